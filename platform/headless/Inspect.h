// What the inspection commands read from the node tree: nodes by path, visible texts, and the
// buttons the `click` command presses.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace nf {

class App;
class Node;

// The first node whose slash-separated names match `path`: its first name is looked for
// breadth first (shallow nodes before deep ones, then sibling order) under the bases, the rest
// is followed child by child.
Node* findNodeByPath(const std::vector<Node*>& bases, std::string_view path);

// The `node PATH` answer: under the top screen, or under the UI root with a leading "/".
std::string nodeJson(App& app, std::string_view path);
// The `texts` answer: every visible text in drawing order.
std::string textsJson(App& app);

// Whether the node shows on screen: active in the hierarchy, not faded out, with a rect that
// is not empty.
bool isVisible(const Node& n);

// Where the visible button under `root` shows whose press handler is `handler` (and whose
// argument is `arg` when one is given): the part of its rect on screen. Empty when none is.
std::optional<Rect> findButton(Node& root, std::string_view handler, std::string_view arg, bool withArg);

}  // namespace nf
