// The text of the progress template, registered in the resource store at program start.
#include "game/Templates/ProgressTemplate.h"

#include <string>

#include "engine/scene/Resources.h"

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

struct RegisterTemplateText {
  RegisterTemplateText() { nf::Resources::registerText(kProgressTemplateName, std::string(kTemplate)); }
};
const RegisterTemplateText kRegistered;

}  // namespace

std::string_view progressTemplateText() { return {kTemplate, sizeof(kTemplate) - 1}; }

}  // namespace ninefold
