// Screens are laid out for a portrait window; a window too short for that layout (a phone held
// sideways) gets a wide arrangement instead: the screen is drawn at the size it has on the
// reference phone, kept above the banner's strip, and the parts its template names move to
// their wide places, side by side. A taller window gets the portrait places back.
#pragma once
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace nf {
class World;
}

namespace ninefold::ui {

// How much larger than in canvas units a screen is drawn in the window (1 in every window but a
// short one). The portrait layout is 1920 units tall; fitted to the height of a landscape window
// under about 660 dp tall it would be drawn more than 10 % smaller than on the reference phone
// (a phone held sideways: half its size, texts under 12 dp, buttons under a finger). Such a
// window draws the screen at the reference phone's size (2.625 units a dp) in its wide
// arrangement instead, or as near it as lets the arrangement's room of kWideRoom fit.
inline constexpr nf::Vec2 kWideRoom{1900, 880};
float wideLayoutScale(const nf::World& w);

class WideLayout : public nf::Component {
 public:
  // The panel and its size in the wide arrangement; it is centred in the room above the banner.
  void setPanel(nf::Node* panel, nf::Vec2 wideSize);
  // The nodes, as one block that keeps their portrait spacing, centred at `centre` (their
  // parent's units) in the wide arrangement. A block under the screen root is centred in the
  // room above the banner.
  void column(std::initializer_list<nf::Node*> nodes, nf::Vec2 centre);
  // One node at `pos` (its parent's units), with a new size when `size` is given.
  void place(nf::Node* n, nf::Vec2 pos);
  void place(nf::Node* n, nf::Vec2 pos, nf::Vec2 size);
  // Runs after every change of arrangement (true: the wide one), for parts placed by code.
  std::function<void(bool wide)> onArranged;

  bool wide() const { return wide_; }
  // The room above the banner in the screen root's units (wide arrangement only).
  nf::Vec2 room() const { return room_; }

  void OnEnable() override;
  void OnDisable() override { conn_.disconnect(); }
  void Update() override;

 private:
  struct Place {
    nf::Handle<nf::Node> node;
    nf::Vec2 wide, wideSize;
    bool sized = false;
    bool centredAboveBanner = false;
    nf::Vec2 portrait, portraitSize;  // recorded when the wide arrangement is taken
  };
  Place& entry(nf::Node* n);
  void arrange();
  std::vector<Place> places_;
  bool wide_ = false;
  float scale_ = 1;
  float lift_ = 0;
  nf::Vec2 room_;
  nf::ScopedConnection conn_;
};

// The screen root's wide arrangement (added on first use).
WideLayout& wideLayout(nf::Node* screenRoot);

}  // namespace ninefold::ui
