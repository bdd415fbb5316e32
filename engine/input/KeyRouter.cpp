// Key delivery, focus navigation between the buttons of the screen on top, and the focus ring.
#include "engine/input/KeyRouter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/input/BackKey.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace nf {
namespace {

constexpr const char* kNames[] = {"Left", "Right", "Up", "Down", "Tab", "Enter", "Space", "Escape"};

// The key handlers under a screen, depth first, that are active.
void collectHandlers(Node& n, std::vector<Handle<Component>>& out) {
  if (!n.activeInHierarchy()) return;
  for (auto& c : n.components())
    if (dynamic_cast<KeyHandler*>(c.get()) && c->isActiveAndEnabled()) out.emplace_back(c.get());
  for (auto& child : n.children()) collectHandlers(*child, out);
}

// Reading order: rows from the top (centres within half a button's height share a row), then
// from the left.
bool readsBefore(const ButtonInfo& a, const ButtonInfo& b) {
  const Vec2 ca = a.screenRect.center(), cb = b.screenRect.center();
  const float rowTolerance = 0.5f * std::min(a.screenRect.h, b.screenRect.h);
  if (std::fabs(ca.y - cb.y) > rowTolerance) return ca.y < cb.y;
  return ca.x < cb.x;
}

// The nearest button in the arrow's direction: distance along it, with sideways offsets
// counted double so that the button straight ahead wins over a closer one off to the side.
const ButtonInfo* inDirection(const std::vector<ButtonInfo>& list, const ButtonInfo& from, Vec2 dir) {
  const Vec2 c0 = from.screenRect.center();
  const ButtonInfo* best = nullptr;
  float bestScore = 0;
  for (const ButtonInfo& b : list) {
    if (b.button == from.button) continue;
    const Vec2 d = b.screenRect.center() - c0;
    const float along = d.x * dir.x + d.y * dir.y;
    if (along <= 1) continue;
    const float side = std::fabs(d.x * dir.y - d.y * dir.x);
    const float score = along + 2 * side;
    if (!best || score < bestScore) best = &b, bestScore = score;
  }
  return best;
}

}  // namespace

std::optional<Key> keyNamed(std::string_view name) {
  for (size_t i = 0; i < std::size(kNames); ++i)
    if (name == kNames[i]) return static_cast<Key>(i);
  return std::nullopt;
}

const char* keyName(Key k) { return kNames[static_cast<size_t>(k)]; }

KeyRouter::KeyRouter(World& world, Setup setup) : world_(world), setup_(std::move(setup)) {
  inputSystem_ = world_.addSystem(Phase::Input, [this](World&) {
    while (!queue_.empty()) {
      const Key k = queue_.front();
      queue_.pop_front();
      deliver(k);
    }
  });
  // Before the renderer draws: the ring follows what it surrounds, animations included.
  ringSystem_ = world_.addSystem(Phase::Render, [this](World&) { updateRing(); });
}

KeyRouter::~KeyRouter() {
  world_.removeSystem(inputSystem_);
  world_.removeSystem(ringSystem_);
}

Button* KeyRouter::focusedButton() const { return focused_.get(); }

void KeyRouter::deliver(Key k) {
  if (setup_.blocked && setup_.blocked()) {
    // An ad or a form is up: the keyboard only has its back key.
    if (k == Key::Escape) BackKey::press();
    return;
  }
  Node* screen = setup_.topScreen ? setup_.topScreen() : nullptr;
  if (!screen) {
    if (k == Key::Escape) BackKey::press();
    return;
  }
  if (focusScreen_.get() != screen) {
    focusScreen_ = Handle<Node>(screen);
    focused_ = {};
  }
  used_ = true;
  std::vector<Handle<Component>> handlers;
  collectHandlers(*screen, handlers);
  for (const Handle<Component>& h : handlers)
    if (Component* c = h.get(); c && c->isActiveAndEnabled())
      if (dynamic_cast<KeyHandler*>(c)->OnKey(k)) return;
  if (k == Key::Escape) {
    BackKey::press();
    return;
  }
  navigate(k, *screen);
}

bool KeyRouter::navigate(Key k, Node& screen) {
  std::vector<ButtonInfo> list = visibleButtons(screen);
  if (list.empty()) return false;
  std::sort(list.begin(), list.end(), readsBefore);
  auto current = std::find_if(list.begin(), list.end(), [&](const ButtonInfo& b) { return b.button == focused_.get(); });
  if (k == Key::Enter || k == Key::Space) {
    // The press a click would make, through the button's own action and the game's gate.
    if (current != list.end()) current->button->click();
    return current != list.end();
  }
  const ButtonInfo* next = nullptr;
  if (current == list.end()) {
    next = &list.front();
  } else if (k == Key::Tab) {
    next = std::next(current) == list.end() ? &list.front() : &*std::next(current);
  } else {
    const Vec2 dir = k == Key::Left ? Vec2{-1, 0} : k == Key::Right ? Vec2{1, 0} : k == Key::Up ? Vec2{0, -1} : Vec2{0, 1};
    next = inDirection(list, *current, dir);
  }
  if (next) focused_ = Handle<Button>(next->button);
  return next != nullptr;
}

void KeyRouter::updateRing() {
  Node* ring = ring_.get();
  if (!ring) {
    if (!used_) return;
    Node* r = world_.persistentRoot().createChild("KeyFocusRing");
    auto* img = r->addComponent<Image>(Color::rgba8(255, 214, 90, 235), Sprite::rounded(24));
    img->raycastTarget = false;
    ring_ = Handle<Node>(r);
    ring = r;
  }
  std::optional<Rect> target;
  bool ofHandler = false;
  Node* screen = setup_.topScreen ? setup_.topScreen() : nullptr;
  if (screen && screen == focusScreen_.get() && !(setup_.blocked && setup_.blocked())) {
    std::vector<Handle<Component>> handlers;
    collectHandlers(*screen, handlers);
    for (const Handle<Component>& h : handlers)
      if (Component* c = h.get())
        if ((target = dynamic_cast<KeyHandler*>(c)->keyFocusRect())) {
          ofHandler = true;
          break;
        }
    if (!target)
      if (Button* b = focused_.get(); b && b->isActiveAndEnabled() && b->node()->activeInHierarchy())
        target = layout::screenRect(*b->node());
  }
  if (!target || target->empty()) {
    if (ring->activeSelf()) ring->setActive(false);
    return;
  }
  // The ring sits a little outside what it surrounds, in the parent's own units: round like a
  // pill round a button, a rounded box with room to spare round what a handler has chosen.
  const float dp = std::max(1.f, world_.screen().dpi / 160.f);
  const float pad = (ofHandler ? 10.f : 3.f) * dp;
  const Rect r{target->x - pad, target->y - pad, target->w + 2 * pad, target->h + 2 * pad};
  const Affine toLocal = layout::localToScreen(*ring->parent()).inverse();
  const Vec2 a = toLocal.apply({r.x, r.y}), b = toLocal.apply({r.right(), r.bottom()});
  // Anchored at the middle of the parent's rect, which need not be its local origin.
  const Rect parentRect = layout::localRect(*ring->parent());
  const Vec2 centre{(a.x + b.x) / 2 - (parentRect.x + parentRect.w / 2), (a.y + b.y) / 2 - (parentRect.y + parentRect.h / 2)};
  const Vec2 size{std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  const float unitsPerPixel = size.x / std::max(1.f, r.w);
  auto* img = ring->getComponent<Image>();
  const float radius = std::min(size.x, size.y) * 0.5f;
  img->sprite = Sprite::rounded(ofHandler ? std::min(radius, 14 * dp * unitsPerPixel) : radius);
  img->borderWidth = 3.5f * dp * unitsPerPixel;
  ring->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  if (!(ring->anchoredPosition == centre) || !(ring->sizeDelta == size)) {
    ring->anchoredPosition = centre;
    ring->sizeDelta = size;
    ring->layoutDirty = true;
  }
  if (!ring->activeSelf()) ring->setActive(true);
  if (ring->parent()->children().back().get() != ring) ring->setAsLastSibling();
}

}  // namespace nf
