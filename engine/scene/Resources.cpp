// Template and text tables.
#include "engine/scene/Resources.h"

#include "engine/core/Log.h"

namespace nf {

// Built on first call, so TemplateRegistrar objects in other files can register during static
// initialization, whatever order those files are initialized in.
std::map<std::string, Resources::Builder>& Resources::templates() {
  static std::map<std::string, Builder> t;
  return t;
}
std::map<std::string, std::string>& Resources::texts() {
  static std::map<std::string, std::string> t;
  return t;
}

void Resources::registerTemplate(const std::string& name, Builder builder) { templates()[name] = std::move(builder); }
bool Resources::hasTemplate(const std::string& name) { return templates().count(name) > 0; }

std::unique_ptr<Node> Resources::build(const std::string& name) {
  auto it = templates().find(name);
  if (it == templates().end()) {
    Log::error("no template named " + name);
    return nullptr;
  }
  auto node = it->second();
  // A name the builder set is kept; only an unnamed root takes the template's name.
  if (node && node->name().empty()) node->setName(name);
  return node;
}

Node* Resources::instantiate(const std::string& name, Node& parent) {
  auto n = build(name);
  return n ? parent.addChild(std::move(n)) : nullptr;
}

void Resources::registerText(const std::string& name, std::string text) { texts()[name] = std::move(text); }
// The pointer aims into the map: adding other names leaves it valid, but registering this name
// again changes the string behind it.
const std::string* Resources::text(const std::string& name) {
  auto it = texts().find(name);
  return it == texts().end() ? nullptr : &it->second;
}

}  // namespace nf
