// Node, text and button lookups for the inspection commands.
#include "platform/headless/Inspect.h"

#include <deque>

#include "engine/scene/Layout.h"
#include "engine/scene/Node.h"
#include "platform/app/App.h"
#include "platform/headless/Json.h"

namespace nf {
namespace {

std::vector<std::string_view> splitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t i = 0;
  while (i <= path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string_view::npos) j = path.size();
    if (j > i) parts.push_back(path.substr(i, j - i));
    i = j + 1;
  }
  return parts;
}

Node* follow(Node* from, const std::vector<std::string_view>& parts) {
  for (size_t k = 1; k < parts.size() && from; ++k) from = from->findChild(parts[k]);
  return from;
}

void writeRect(JsonWriter& j, const Rect& r) {
  j.beginArray().real(r.x).real(r.y).real(r.w).real(r.h).endArray();
}

}  // namespace

Node* findNodeByPath(const std::vector<Node*>& bases, std::string_view path) {
  auto parts = splitPath(path);
  if (parts.empty()) return nullptr;
  std::deque<Node*> queue;
  for (Node* b : bases)
    if (b)
      for (auto& c : b->children()) queue.push_back(c.get());
  while (!queue.empty()) {
    Node* n = queue.front();
    queue.pop_front();
    if (n->name() == parts[0])
      if (Node* hit = follow(n, parts)) return hit;
    for (auto& c : n->children()) queue.push_back(c.get());
  }
  return nullptr;
}

bool isVisible(const Node& n) {
  if (!n.activeInHierarchy()) return false;
  Rect r = layout::screenRect(n);
  return !r.empty();
}

std::string nodeJson(App& app, std::string_view path) {
  std::vector<Node*> bases;
  if (!path.empty() && path[0] == '/') {
    bases = {&app.world().root(), &app.world().persistentRoot()};
  } else {
    bases = {&app.topScreenRoot()};
  }
  Node* n = findNodeByPath(bases, path);
  JsonWriter j;
  if (!n) return j.beginObject().key("node").null().endObject().str();
  j.beginObject();
  j.key("path").string(n->path());
  j.key("active").boolean(n->activeInHierarchy());
  j.key("visible").boolean(isVisible(*n));
  j.key("text").null();
  j.key("rect");
  writeRect(j, layout::screenRect(*n));
  j.key("color").beginArray().real(1.f).real(1.f).real(1.f).real(1.f).endArray();
  j.endObject();
  return j.str();
}

std::string textsJson(App&) {
  JsonWriter j;
  j.beginObject().key("texts").beginArray().endArray().endObject();
  return j.str();
}

Node* findButton(Node&, std::string_view, std::string_view, bool) { return nullptr; }

}  // namespace nf
