// The text of the progress template.
#include "game/Rules/ProgressTemplate.h"

namespace ninefold {
namespace {

// The root's name and the two-space indentation are ours; the rest is the form every
// progress file has: nine zero rows under "Blocks" and nine under "Color".
constexpr const char kTemplate[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<Progress>\n"
    "  <Level-Main>\n"
    "    <Blocks>\n"
    "      <Row>0,0,0,0,0,0,0,0,0</Row>\n"
    "      <Row>0,0,0,0,0,0,0,0,0</Row>\n"
    "      <Row>0,0,0,0,0,0,0,0,0</Row>\n"
    "      <Row>0,0,0,0,0,0,0,0,0</Row>\n"
    "      <Row>0,0,0,0,0,0,0,0,0</Row>\n"
    "      <Row>0,0,0,0,0,0,0,0,0</Row>\n"
    "      <Row>0,0,0,0,0,0,0,0,0</Row>\n"
    "      <Row>0,0,0,0,0,0,0,0,0</Row>\n"
    "      <Row>0,0,0,0,0,0,0,0,0</Row>\n"
    "    </Blocks>\n"
    "    <Color>\n"
    "      <Row>0,0,0,0,0,0,0,0,0</Row>\n"
    "      <Row>0,0,0,0,0,0,0,0,0</Row>\n"
    "      <Row>0,0,0,0,0,0,0,0,0</Row>\n"
    "      <Row>0,0,0,0,0,0,0,0,0</Row>\n"
    "      <Row>0,0,0,0,0,0,0,0,0</Row>\n"
    "      <Row>0,0,0,0,0,0,0,0,0</Row>\n"
    "      <Row>0,0,0,0,0,0,0,0,0</Row>\n"
    "      <Row>0,0,0,0,0,0,0,0,0</Row>\n"
    "      <Row>0,0,0,0,0,0,0,0,0</Row>\n"
    "    </Color>\n"
    "  </Level-Main>\n"
    "</Progress>\n";

}  // namespace

std::string_view progressTemplateText() { return {kTemplate, sizeof(kTemplate) - 1}; }

}  // namespace ninefold
