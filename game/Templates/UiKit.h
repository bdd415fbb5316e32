// The game's shared look: colours, text styles, pill and icon buttons, the dialog frame
// ("BlackBg" backdrop + "MainContent" panel), badges and the coin counter. Every screen builds
// from these pieces so the whole game reads as one calm, dark, rounded style.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace nf {
class Node;
class Image;
class Button;
}  // namespace nf

namespace ninefold::ui {

// ---- Colours -------------------------------------------------------------------------------
namespace color {
inline const nf::Color kBgTop = nf::Color::rgba8(31, 36, 64);        // screen gradient, top
inline const nf::Color kBgBottom = nf::Color::rgba8(12, 15, 30);     // screen gradient, bottom
inline const nf::Color kPanelTop = nf::Color::rgba8(50, 57, 102);    // dialog panel gradient
inline const nf::Color kPanelBottom = nf::Color::rgba8(36, 41, 74);
inline const nf::Color kPanelRim = nf::Color::rgba8(74, 84, 140);    // thin light edge of panels
inline const nf::Color kWell = nf::Color::rgba8(24, 28, 50);         // sunken areas (board, bars)
inline const nf::Color kCell = nf::Color::rgba8(40, 46, 82);         // empty board cell
inline const nf::Color kChip = nf::Color::rgba8(40, 46, 80);         // translucent chips (best, coins)
inline const nf::Color kBackdrop{0.02f, 0.03f, 0.07f, 0.72f};        // "BlackBg" at full fade
inline const nf::Color kTextPrimary = nf::Color::rgba8(238, 240, 252);
inline const nf::Color kTextSecondary = nf::Color::rgba8(160, 170, 222);
inline const nf::Color kTextOnLight = nf::Color::rgba8(70, 44, 6);   // on gold
inline const nf::Color kTextOnGreen = nf::Color::rgba8(14, 58, 28);  // on green
inline const nf::Color kGold = nf::Color::rgba8(255, 200, 60);       // crown, coin, best
inline const nf::Color kGoldDeep = nf::Color::rgba8(240, 160, 30);
inline const nf::Color kGreen = nf::Color::rgba8(110, 222, 140);
inline const nf::Color kGreenDeep = nf::Color::rgba8(58, 186, 98);
inline const nf::Color kRed = nf::Color::rgba8(250, 110, 104);
inline const nf::Color kRedDeep = nf::Color::rgba8(220, 70, 70);
inline const nf::Color kBlue = nf::Color::rgba8(78, 88, 150);        // secondary pills
inline const nf::Color kBlueDeep = nf::Color::rgba8(60, 68, 124);
inline const nf::Color kProgressA = nf::Color::rgba8(90, 200, 250);  // progress bar gradient ends
inline const nf::Color kProgressB = nf::Color::rgba8(150, 130, 250);
inline const nf::Color kShadow{0, 0, 0, 0.45f};
}  // namespace color

// ---- Text ----------------------------------------------------------------------------------
// Sizes in reference units (1080 x 1920 layout).
namespace size {
inline constexpr float kHuge = 190;     // the big score
inline constexpr float kTitle = 84;     // dialog titles
inline constexpr float kHeading = 64;   // "Score", sub-titles
inline constexpr float kButton = 60;    // pill labels
inline constexpr float kBody = 46;      // messages
inline constexpr float kSmall = 36;     // captions
}  // namespace size

// A text node stretched over `size` (centered at `pos` in its parent), best-fit between 40% and
// 100% of `fontSize` so translations always fit. Returns the Text component.
nf::Text* makeLabel(nf::Node* parent, const std::string& name, const std::string& text, float fontSize,
                    nf::Color color = color::kTextPrimary, nf::Vec2 size = {800, 100}, nf::Vec2 pos = {0, 0},
                    nf::FontStyle font = nf::FontStyle::Bold);
// Adds the soft drop shadow the big numbers and titles carry.
void addTextShadow(nf::Text* t, float strength = 1);
// Labels that stand together (pills side by side, the rows of one list) are drawn at one size:
// the largest at which every one of them fits its own box, recomputed when a text or a box
// changes (a new language). The component sits on the first label's node.
void shareTextSize(const std::vector<nf::Text*>& labels);

// ---- Icons and plain shapes ------------------------------------------------------------------
// An icon of the vector set ("pause", "home", "bomb", "coin", "crown", "gear", "sound_on", ...)
// in a square of `side` units.
nf::Image* makeIcon(nf::Node* parent, const std::string& name, const std::string& icon, float side,
                    nf::Color color = color::kTextPrimary, nf::Vec2 pos = {0, 0});
// A rounded rectangle (radius in units); gradient when top != bottom.
nf::Image* makeRounded(nf::Node* parent, const std::string& name, nf::Vec2 size, float radius, nf::Color top,
                       nf::Color bottom, nf::Vec2 pos = {0, 0});
// A coin drawn as a gold disc with a bevel (the coin counter's and price tags' coin).
nf::Image* makeCoin(nf::Node* parent, const std::string& name, float side, nf::Vec2 pos = {0, 0});
// The full-screen background gradient of every screen (a node named "Background").
nf::Image* makeScreenBackground(nf::Node* parent);

// ---- Buttons -------------------------------------------------------------------------------
enum class PillStyle {
  Primary,    // green: the main action ("New Game", "Continue")
  Gold,       // yellow: rewards, daily challenge, "Watch"
  Secondary,  // blue-grey: "Home", "No thanks", "Cancel"
  Danger,     // red: the bomb button, "Quit"
  Chip,       // dark translucent (best-score chip, small toggles)
};

// Fill, lip (the darker under-edge) and label colours of a style.
struct PillColors {
  nf::Color top, bottom, lip, label;
};
PillColors pillColors(PillStyle style);

struct PillButton {
  nf::Node* node = nullptr;      // the button node (named `name`)
  nf::Button* button = nullptr;  // handler = the press handler name the harness clicks
  nf::Image* face = nullptr;     // the pill itself
  nf::Text* label = nullptr;     // null when built without text
  nf::Image* icon = nullptr;     // null when built without an icon
};

// A rounded pill (fully round ends) with a darker lip under it and a soft shadow; an optional
// icon left of the label (icon only: centered). `onClick` runs on press.
PillButton makePillButton(nf::Node* parent, const std::string& name, const std::string& handler,
                          const std::string& label, PillStyle style, nf::Vec2 size, nf::Vec2 pos = {0, 0},
                          std::function<void()> onClick = {}, const std::string& icon = {});
// A square rounded button carrying one icon (pause, close, settings): `side` units wide.
PillButton makeIconButton(nf::Node* parent, const std::string& name, const std::string& handler,
                          const std::string& icon, float side, nf::Vec2 pos = {0, 0},
                          std::function<void()> onClick = {}, PillStyle style = PillStyle::Secondary);
// Greys a button out (and stops it reacting) or brings it back.
void setPillEnabled(const PillButton& b, bool on);
void setPillEnabled(nf::Node* buttonNode, bool on);

// ---- Dialog frame --------------------------------------------------------------------------
// A screen root: full-screen node named `name` with the nf::PointerReceiver the stack switches.
std::unique_ptr<nf::Node> makeScreenRoot(const std::string& name);

struct DialogFrame {
  nf::Node* root = nullptr;      // the screen root
  nf::Node* backdrop = nullptr;  // "BlackBg": full screen dimming (an Image, alpha animated)
  nf::Node* panel = nullptr;     // "MainContent": the rounded panel (scale animated)
};
// Adds "BlackBg" (catches every touch outside the panel) and "MainContent" (a rounded gradient
// panel with rim and shadow, `panelSize` units, centered + `offset`) under `root`.
// With `panelScale` above 0 the panel sits in a full-screen "SafeArea" node of that scale, so a
// panel laid out in smaller units (540 wide) still fills the 1080 layout; "SafeArea/MainContent"
// is animated like "MainContent".
DialogFrame makeDialogFrame(nf::Node* root, nf::Vec2 panelSize, nf::Vec2 offset = {0, 0}, float panelScale = 0);
// A round close button ("close" icon) in the panel's top right corner.
// `side` in the panel's units.
PillButton makeCloseButton(nf::Node* panel, const std::string& handler, std::function<void()> onClick = {},
                           float side = 110);
// Narrows a title centred in the panel so that it ends `margin` units before the close button's
// drawn face, however long the translation.
void keepClearOfClose(nf::Text* title, const PillButton& close, float margin = 30);

// ---- Badges and counters ---------------------------------------------------------------------
// A small pill with a text ("New best!", "x2", "Level 7"); auto-width from the text length.
PillButton makeBadge(nf::Node* parent, const std::string& name, const std::string& text, PillStyle style,
                     nf::Vec2 pos = {0, 0}, float height = 90);
// A round number badge (the count on the bomb button, the level discs).
nf::Text* makeCountBadge(nf::Node* parent, const std::string& name, int count, float side, nf::Vec2 pos,
                         nf::Color fill = color::kTextPrimary, nf::Color textColor = color::kRedDeep);

// The coin counter chip: coin + amount (grouped as the language writes numbers). The node is named `name`; its
// "Amount" child holds the Text. setCoinCounter() updates it.
nf::Node* makeCoinCounter(nf::Node* parent, const std::string& name, int64_t coins, nf::Vec2 pos = {0, 0},
                          float height = 110);
void setCoinCounter(nf::Node* counter, int64_t coins);
// A price tag: coin icon + amount, for buy buttons (placed inside a pill as its label).
nf::Node* makePriceTag(nf::Node* parent, const std::string& name, int64_t price, float height,
                       nf::Color textColor, nf::Vec2 pos = {0, 0});

}  // namespace ninefold::ui
