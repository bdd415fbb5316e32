// The resource store: templates (C++ functions that build a node tree) and texts, by name.
// Screens, cells and blocks are instantiated from templates as the game needs them.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace nf {

class Resources {
 public:
  using Builder = std::function<std::unique_ptr<Node>()>;

  static void registerTemplate(const std::string& name, Builder builder);
  static bool hasTemplate(const std::string& name);
  // Builds the template detached; null (and a log line) when no such template exists.
  static std::unique_ptr<Node> build(const std::string& name);
  // Builds it under a parent, where it wakes up at once if the parent is active.
  static Node* instantiate(const std::string& name, Node& parent);

  static void registerText(const std::string& name, std::string text);
  static const std::string* text(const std::string& name);

 private:
  static std::map<std::string, Builder>& templates();
  static std::map<std::string, std::string>& texts();
};

// Registers a template from the file that defines it, at program start:
//   NF_REGISTER_TEMPLATE("PauseDialog", buildPauseDialog)
// (the game library is linked whole, so every registering file is kept).
struct TemplateRegistrar {
  TemplateRegistrar(const char* name, Resources::Builder b) { Resources::registerTemplate(name, std::move(b)); }
};
#define NF_CONCAT_INNER(a, b) a##b
#define NF_CONCAT(a, b) NF_CONCAT_INNER(a, b)
#define NF_REGISTER_TEMPLATE(name, builder) \
  static ::nf::TemplateRegistrar NF_CONCAT(nfTemplateRegistrar_, __LINE__)(name, builder)

}  // namespace nf
