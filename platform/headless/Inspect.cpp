// Node, text and button lookups for the inspection commands.
#include "platform/headless/Inspect.h"

#include <deque>

#include "engine/scene/Layout.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"
#include "platform/app/App.h"
#include "engine/core/Json.h"

namespace nf {
namespace {

// Answers questions about the live node tree for the inspection and click commands. A path is
// split into names, findNodeByPath() searches for the first name and follow() walks the rest, and
// nodeJson() writes the node it gets. textsJson() instead filters the list that collectUi() fills
// and keeps its order, and findButton() takes the first match among the visible buttons. The
// returned nodes are plain pointers into the tree, which keeps owning them.
std::vector<std::string_view> splitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t i = 0;
  while (i <= path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string_view::npos) j = path.size();
    // Empty parts are dropped, so "/a//b/" gives a and b. The leading slash is lost here, which is
    // why nodeJson() tests for it itself.
    if (j > i) parts.push_back(path.substr(i, j - i));
    i = j + 1;
  }
  return parts;
}

Node* follow(Node* from, const std::vector<std::string_view>& parts) {
  // Starts at 1 because the caller has already matched the first name; a missing child ends the
  // walk with null.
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
  // Only the children of the bases are queued, so a base itself cannot match the first name.
  for (Node* b : bases)
    if (b)
      for (auto& c : b->children()) queue.push_back(c.get());
  while (!queue.empty()) {
    Node* n = queue.front();
    queue.pop_front();
    // A matching first name does not settle the search: for a/b, an a without a child b is passed
    // over and a later a can still win.
    if (n->name() == parts[0])
      if (Node* hit = follow(n, parts)) return hit;
    for (auto& c : n->children()) queue.push_back(c.get());
  }
  return nullptr;
}

bool isVisible(const Node& n) {
  if (!n.activeInHierarchy()) return false;
  if (CanvasGroup::alphaOf(n) <= 0.01f) return false;
  if (const Graphic* g = n.getComponent<Graphic>(); g && g->enabled() && g->effectiveColor().a <= 0.01f) return false;
  Rect r = layout::screenRect(n);
  if (const World* w = n.world()) r = r.intersect({0, 0, w->screen().size.x, w->screen().size.y});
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
  // An unknown path is an answer, {"node":null}, and not a failure, so the script goes on.
  if (!n) return j.beginObject().key("node").null().endObject().str();
  j.beginObject();
  j.key("path").string(n->path());
  j.key("active").boolean(n->activeInHierarchy());
  j.key("visible").boolean(isVisible(*n));
  j.key("text");
  if (const Text* t = n->getComponent<Text>()) {
    j.string(t->text);
  } else {
    j.null();
  }
  j.key("rect");
  writeRect(j, layout::screenRect(*n));
  // The authored colour of the node's graphic (white when it draws nothing itself).
  Color c{1, 1, 1, 1};
  if (const Graphic* g = n->getComponent<Graphic>()) c = g->color;
  j.key("color").beginArray().real(c.r).real(c.g).real(c.b).real(c.a).endArray();
  j.endObject();
  return j.str();
}

std::string textsJson(App& app) {
  std::vector<UiItem> items;
  collectUi(app.world(), items);
  Vec2 size = app.screenSize();
  Rect screen{0, 0, size.x, size.y};
  JsonWriter j;
  j.beginObject().key("texts").beginArray();
  for (const UiItem& it : items) {
    auto* t = dynamic_cast<const Text*>(it.graphic);
    if (!t || t->text.empty() || !t->enabled()) continue;
    // The two alphas multiply: 0.1 under a context alpha of 0.05 gives 0.005, and the text is left
    // out.
    if (t->effectiveColor().a * it.ctx.alpha <= 0.01f) continue;
    Rect shown = it.screenRect.intersect(screen);
    if (it.clipped) shown = shown.intersect(it.clip);
    if (shown.empty()) continue;
    j.beginObject().key("text").string(t->text).key("rect");
    // Writes the full rect; clipping to the screen and to the mask decides only whether the text
    // is listed.
    writeRect(j, it.screenRect);
    j.endObject();
  }
  j.endArray().endObject();
  return j.str();
}

std::optional<Rect> findButton(Node& root, std::string_view handler, std::string_view arg, bool withArg) {
  std::vector<Node*> roots{&root};
  // The whole UI when the game does not say which screen is on top.
  if (World* w = root.world(); w && &root == &w->root()) roots.push_back(&w->persistentRoot());
  for (Node* r : roots) {
    for (const ButtonInfo& b : visibleButtons(*r)) {
      if (b.handler != handler) continue;
      // Without withArg the argument is ignored, and the first button with that handler wins.
      if (withArg && b.arg != arg) continue;
      return b.screenRect;
    }
  }
  return std::nullopt;
}

}  // namespace nf
