// Keyboard play: the keys the shells report (arrows, Tab, Enter, Space, Escape) go first to a
// key handler on the screen on top (the game's keyboard play), then to the focus navigation
// between that screen's buttons (Tab and the arrows move the focus, Enter and Space press the
// focused button); an Escape nobody takes is the back key. A ring is drawn round what has the
// keyboard's focus.
#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/World.h"

namespace nf {

class Button;
class Node;

enum class Key { Left, Right, Up, Down, Tab, Enter, Space, Escape };

// "Left", "Right", "Up", "Down", "Tab", "Enter", "Space", "Escape" (exact spelling).
std::optional<Key> keyNamed(std::string_view name);
const char* keyName(Key k);

// A component on a screen that takes keys before the focus navigation does.
class KeyHandler {
 public:
  virtual ~KeyHandler() = default;
  // True when the key was taken (the navigation and the back key then do not see it).
  virtual bool OnKey(Key k) = 0;
  // The screen rect the focus ring should surround while this handler has something chosen.
  virtual std::optional<Rect> keyFocusRect() const { return std::nullopt; }
};

class KeyRouter {
 public:
  struct Setup {
    std::function<Node*()> topScreen;  // the screen that takes input now
    std::function<bool()> blocked;     // a modal overlay has the input (only Escape passes, as back)
  };
  // Registers its input phase; make it before the pointer router, so that an Escape turned
  // into the back key is seen in the same frame.
  KeyRouter(World& world, Setup setup);
  ~KeyRouter();
  KeyRouter(const KeyRouter&) = delete;
  KeyRouter& operator=(const KeyRouter&) = delete;

  // Queued; delivered in the next frame's input phase, in order.
  void press(Key k) { queue_.push_back(k); }
  bool pending() const { return !queue_.empty(); }
  // The button the navigation has focused (null when none).
  Button* focusedButton() const;
  // The node of the focus ring (inactive while nothing has the keyboard's focus).
  Node* ring() const { return ring_.get(); }

 private:
  void deliver(Key k);
  bool navigate(Key k, Node& screen);
  void updateRing();
  World& world_;
  Setup setup_;
  int inputSystem_ = 0, ringSystem_ = 0;
  std::deque<Key> queue_;
  Handle<Button> focused_;
  Handle<Node> focusScreen_, ring_;
  bool used_ = false;
};

}  // namespace nf
