// The overlay of the stand-in services, built from the engine's UI components: a light test-ad
// page with a white card, a white banner strip, and a white consent card over a dimmed screen.
#include "platform/services/ServiceOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/BackKey.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SortOrder.h"
#include "engine/ui/Text.h"

namespace nf {
namespace {

// A light, neutral palette, so the overlay reads as the system's and not the game's.
const Color kPage = Color::hex(0xeef0f3);
const Color kCard = Color::hex(0xffffff);
const Color kInk = Color::hex(0x202124);
const Color kInkSoft = Color::hex(0x5f6368);
const Color kLine = Color::hex(0xdadce0);
const Color kBlue = Color::hex(0x1a73e8);
const Color kBlueSoft = Color::hex(0xe8f0fe);
const Color kBadge = Color::hex(0xfbbc04);
const Color kPill = Color::hex(0x202124, 0.78f);

// A node placed by its top-left corner inside its parent (canvas units, y measured downwards).
Node* place(Node* parent, const std::string& name, float x, float yTop, float w, float h) {
  // The corner is given in canvas units with y downwards, but the parent's own y runs upwards, so
  // yTop is negated: x 36, yTop 100 becomes the position {36, -100} from the parent's top-left
  // corner. The numbers are fixed when the node is built and do not follow a later change of the
  // canvas, which is why build() runs again on a screen change.
  Node* n = parent->createChild(name);
  n->anchorMin = n->anchorMax = {0, 1};
  n->pivot = {0, 1};
  n->anchoredPosition = {x, -yTop};
  n->sizeDelta = {w, h};
  return n;
}

Node* stretch(Node* parent, const std::string& name) {
  Node* n = parent->createChild(name);
  n->stretchToParent();
  return n;
}

// The image takes presses unless the caller switches raycastTarget off; it is returned so that a
// caller can do this in the same statement.
Image* paint(Node* n, Color c, Sprite s = {}) {
  Image* img = n->addComponent<Image>(c, std::move(s));
  return img;
}

Text* write(Node* n, const std::string& text, float size, Color c, FontStyle font = FontStyle::Regular,
            HAlign h = HAlign::Left, VAlign v = VAlign::Middle) {
  Text* t = n->addComponent<Text>(text, size, c);
  t->font = font;
  t->alignH = h;
  t->alignV = v;
  // A label must not catch the press meant for the button it lies on.
  t->raycastTarget = false;
  // Long texts shrink rather than spill out of their box on small screens.
  t->bestFit = true;
  t->maxSize = size;
  // The text may shrink to 60% of its size: a headline of 56 can go down to 33.6. The floor of 12
  // takes over for sizes below 20.
  t->minSize = std::max(12.f, size * 0.6f);
  return t;
}

// Icons sit on badges, cards and buttons, so they let presses through to whatever lies beneath
// them. The box is square and the sprite keeps its own proportions inside it.
Image* icon(Node* parent, const std::string& name, const char* id, float x, float yTop, float size, Color c) {
  Node* n = place(parent, name, x, yTop, size, size);
  Image* img = paint(n, c, Sprite::iconNamed(id));
  img->preserveAspect = true;
  img->raycastTarget = false;
  return img;
}

Button* button(Node* n, const std::string& handler, std::function<void()> action, std::string arg = {}) {
  Button* b = n->addComponent<Button>(handler, std::move(action), std::move(arg));
  return b;
}

// A pill-shaped button with a label; filled, outlined or as a plain text link.
enum class Look { Filled, Outlined, Link };
// The corner radius is half the height, which rounds the ends fully: a height of 120 gives a
// radius of 60 and a label size of 43.2. The name goes to the node and `handler` to the Button, so
// two buttons can share one handler name, as the ad's card and its "Learn more" button do.
Node* pillButton(Node* parent, const std::string& name, const std::string& label, float x, float yTop, float w,
                 float h, Look look, const std::string& handler, std::function<void()> action) {
  Node* n = place(parent, name, x, yTop, w, h);
  Image* bg = paint(n, look == Look::Filled ? kBlue : kCard, Sprite::rounded(h / 2));
  if (look == Look::Outlined) {
    bg->outlineWidth = 3;
    bg->outlineColor = kLine;
  }
  if (look == Look::Link) bg->color = kCard.withAlpha(0.001f);  // still hit, not seen
  Node* t = stretch(n, "Label");
  write(t, label, h * 0.36f, look == Look::Filled ? kCard : kBlue, FontStyle::Bold, HAlign::Center);
  button(n, handler, std::move(action));
  return n;
}

const char* formatHeadline(AdFormat f) {
  switch (f) {
    case AdFormat::Rewarded: return "Rewarded test ad";
    case AdFormat::AppOpen: return "App open test ad";
    case AdFormat::Banner:
    case AdFormat::Interstitial: break;
  }
  return "Interstitial test ad";
}

}  // namespace

// Nothing is drawn here; the root node is made by the first section() call. Both systems and the
// screen signal capture `this`, so they must not outlive the overlay, and the world must outlive
// it because the destructor still calls into it.
ServiceOverlay::ServiceOverlay(World& world, std::function<double()> now) : world_(&world), now_(std::move(now)) {
  updateSystem_ = world_->addSystem(Phase::Update, [this](World&) { refresh(); });
  // Added after the pointer router's input phase, which latches the back key first.
  inputSystem_ = world_->addSystem(Phase::Input, [this](World&) { input(); });
  // Sections are laid out with numbers computed from the canvas size and the safe area, so a
  // changed screen needs new nodes rather than moved ones.
  screenChanged_ = world_->screenChanged.connect([this] { build(); });
}

// The systems go first, since they would otherwise call refresh() and input() on a dead object.
// The root is reached through its handle and tested, as it can be null when nothing was ever
// shown.
ServiceOverlay::~ServiceOverlay() {
  world_->removeSystem(updateSystem_);
  world_->removeSystem(inputSystem_);
  if (Node* r = root_.get()) r->destroy();
}

Node* ServiceOverlay::root() const { return root_.get(); }

// Gives the caller a fresh, empty, full-size node for one part of the overlay. It creates the root
// if needed, retires the part's previous node and then restores the drawing order, so the build
// methods can be called again at any time without stacking copies.
Node* ServiceOverlay::section(const char* name) {
  Node* r = root_.get();
  if (!r) {
    r = stretch(&world_->persistentRoot(), kRootName);
    r->addComponent<SortOrder>(kSortOrder);
    root_ = r;
  }
  clearSection(name);
  Node* s = stretch(r, name);
  // Sections keep a fixed order: the banner below the ad, the ad below the form.
  for (const char* o : {"Banner", "FullScreenAd", "ConsentForm"}) {
    // The nodes are collected before any is moved, because setAsLastSibling() changes the indices
    // this loop walks over. Moving each name to the end in turn leaves the wanted order:
    // [ConsentForm, Banner] stays as it is after the "Banner" pass, then the "ConsentForm" pass
    // makes it [Banner, ConsentForm]. Inactive nodes are old ones waiting for their removal and
    // are left out.
    std::vector<Node*> live;
    for (size_t i = 0; i < r->childCount(); ++i)
      if (r->child(i)->name() == o && r->child(i)->activeSelf()) live.push_back(r->child(i));
    for (Node* n : live) n->setAsLastSibling();
  }
  return s;
}

void ServiceOverlay::clearSection(const char* name) {
  Node* r = root_.get();
  if (!r) return;
  for (size_t i = 0; i < r->childCount(); ++i) {
    Node* c = r->child(i);
    // A node retired earlier in the same frame can still be in the child list under the same name;
    // the two state tests keep it from being destroyed twice.
    if (c->name() == name && c->activeSelf() && !c->destroyPending()) {
      // Hidden at once, gone at the end of the frame (it may be the one being clicked).
      c->setActive(false);
      c->destroy();
    }
  }
}

// Everything a part needs is kept in members (the ad, the strip, the form's kind, page and
// switches), so a rebuild in the middle of a countdown or a choice continues where it was.
void ServiceOverlay::build() {
  if (bannerUp_) buildBanner();
  if (adUp_) buildAd();
  if (formUp_) buildForm();
}

// ---- Full-screen ad ----

void ServiceOverlay::showAd(AdScreen screen) {
  ad_ = std::move(screen);
  adUp_ = true;
  buildAd();
}

// Clearing adUp_ makes refresh() return early and, with no form up, gives the back key to the game
// again. Resetting ad_ releases the callbacks that the network handed over.
void ServiceOverlay::hideAd() {
  adUp_ = false;
  ad_ = {};
  clearSection("FullScreenAd");
}

bool ServiceOverlay::adShown() const { return adUp_; }

// The screen's safe area is in pixels while nodes are placed in canvas units, hence the divisions
// by k. With a safe-area top of 90 pixels and a scale of 1.5, the header starts at 60 + 28 = 88
// units. A scale of zero counts as 1 to avoid dividing by it.
void ServiceOverlay::buildAd() {
  Node* s = section("FullScreenAd");
  const World::Screen& sc = world_->screen();
  const Vec2 c = layout::rectSize(world_->persistentRoot());
  const float k = sc.canvasScale > 0 ? sc.canvasScale : 1;
  const float top = sc.safeArea.y / k + 28;
  const float bottomInset = std::max(0.f, (sc.size.y - sc.safeArea.bottom()) / k);
  const bool rewarded = ad_.format == AdFormat::Rewarded;

  // The page takes every press that misses the card and the buttons.
  paint(s, kPage);

  Node* badge = place(s, "TestAdLabel", 36, top, 190, 64);
  paint(badge, kBadge, Sprite::rounded(14))->raycastTarget = false;
  write(stretch(badge, "Text"), "Test Ad", 34, kInk, FontStyle::Bold, HAlign::Center);

  // The badge, the close button and the countdown pill share one centre line at top + 32: -20 plus
  // half of 104, -2 plus half of 68, and half of 64.
  const float closeSize = 104;
  Node* close = place(s, "Close", c.x - 36 - closeSize, top - 20, closeSize, closeSize);
  Image* closeBg = paint(close, kCard, Sprite::circle());
  closeBg->shadow.enabled = true;
  closeBg->shadow.color = {0, 0, 0, 0.18f};
  closeBg->shadow.offset = {0, -4};
  closeBg->shadow.blur = 14;
  icon(close, "X", "close", closeSize * 0.28f, closeSize * 0.28f, closeSize * 0.44f, kInk);
  // The callback is looked up in ad_ at the moment of the press and not copied into the button, so
  // the button acts for the ad that is current then.
  button(close, "AdClose", [this] {
    if (ad_.onClose) ad_.onClose();
  });

  const float pillW = rewarded ? 330 : 300;
  // Placed from the right edge inwards: margin, close button, a gap of 20, then the pill. On a
  // canvas 1080 wide, a rewarded ad's pill starts at 1080 - 36 - 104 - 20 - 330 = 590.
  Node* pill = place(s, "Countdown", c.x - 36 - closeSize - 20 - pillW, top - 2, pillW, 68);
  paint(pill, kPill, Sprite::rounded(34))->raycastTarget = false;
  countdown_ = write(stretch(pill, "Text"), "", 32, kCard, FontStyle::Bold, HAlign::Center);

  // The card with its media, headline, text and call to action.
  const float cardW = std::min(c.x - 96, 920.f);
  const float mediaH = cardW * 0.56f;
  // The fixed 560 holds the headline, the body text and the button under the media; the extra 110
  // is the room of the reward row, the same step y takes after that row. A card 920 wide has 515.2
  // of media and is 1075.2 high, or 1185.2 when rewarded.
  const float cardH = mediaH + 560 + (rewarded ? 110 : 0);
  const float avail = c.y - top - 120 - bottomInset - 80;
  // Centres the card in the space between the header and the bottom margin. When the card is
  // taller than that space the offset is held at 0, so it starts below the header instead of
  // sliding up over it.
  const float cardTop = top + 120 + std::max(0.f, (avail - cardH) / 2);
  Node* card = place(s, "Card", (c.x - cardW) / 2, cardTop, cardW, cardH);
  Image* cardBg = paint(card, kCard, Sprite::rounded(44));
  cardBg->shadow.enabled = true;
  cardBg->shadow.color = {0, 0, 0, 0.12f};
  cardBg->shadow.offset = {0, -10};
  cardBg->shadow.blur = 36;
  Button* cardPress = button(card, "AdClick", [this] {
    if (ad_.onClick) ad_.onClick();
  });
  // The card is one large button; shrinking all of it under a finger would look wrong, so a press
  // shows as a slight tint.
  cardPress->pressedScale = 1;
  cardPress->pressedTint = {0.97f, 0.97f, 0.98f, 1};

  Node* media = place(card, "Media", 24, 24, cardW - 48, mediaH - 24);
  Image* mediaBg = paint(media, kCard, Sprite::rounded(30));  // white: the gradient gives the colour
  mediaBg->raycastTarget = false;
  mediaBg->gradient.enabled = true;
  mediaBg->gradient.top = rewarded ? Color::hex(0x5f6368) : (ad_.format == AdFormat::AppOpen ? Color::hex(0x34a853) : Color::hex(0x8ab4f8));
  mediaBg->gradient.bottom = rewarded ? Color::hex(0x202124) : (ad_.format == AdFormat::AppOpen ? Color::hex(0x0f9d58) : Color::hex(0x1967d2));
  const float iconSize = mediaH * 0.36f;
  icon(media, "Icon", rewarded ? "play" : (ad_.format == AdFormat::AppOpen ? "home" : "star"),
       (cardW - 48 - iconSize) / 2, (mediaH - 24 - iconSize) / 2, iconSize, kCard);

  float y = mediaH + 36;
  write(place(card, "Headline", 48, y, cardW - 96, 80), formatHeadline(ad_.format), 56, kInk, FontStyle::Bold);
  y += 92;
  write(place(card, "Body", 48, y, cardW - 96, 150),
        "This ad comes from the simulated ad network. Nothing is paid and no one is charged.", 38, kInkSoft,
        FontStyle::Regular, HAlign::Left, VAlign::Top)->bestFit = false;
  y += 170;
  if (rewarded) {
    Node* reward = place(card, "Reward", 48, y, cardW - 96, 86);
    paint(reward, kBlueSoft, Sprite::rounded(24))->raycastTarget = false;
    icon(reward, "Star", "star", 24, 17, 52, kBlue);
    rewardLine_ = write(place(reward, "Text", 96, 0, cardW - 96 - 120, 86), "", 34, kBlue, FontStyle::Bold);
    y += 110;
  } else {
    // Without this reset the handle could still point at the reward row of an earlier ad, and
    // refresh() would write to it.
    rewardLine_ = {};
  }
  // Measured from the card's bottom edge, so the button keeps its margin of 48 whether or not the
  // reward row is there.
  pillButton(card, "LearnMore", "Learn more", 48, cardH - 48 - 124, cardW - 96, 124, Look::Filled, "AdClick", [this] {
    if (ad_.onClick) ad_.onClick();
  });

  // Elapsed time along the bottom edge.
  Node* track = place(s, "Progress", 0, c.y - bottomInset - 14, c.x, 14);
  paint(track, kLine)->raycastTarget = false;
  Node* bar = stretch(track, "Bar");
  Image* fill = paint(bar, kBlue);
  fill->raycastTarget = false;
  fill->fillMethod = FillMethod::Horizontal;
  fill->fillAmount = 0;
  progress_ = fill;
  // The count of seconds is never negative, so -1 matches none and the refresh() below must write
  // the texts. Otherwise a page rebuilt in the middle of a second would keep empty labels until
  // the next one.
  shownSeconds_ = -1;
  refresh();
}

// ---- Banner ----

void ServiceOverlay::showBanner(BannerStrip strip) {
  banner_ = std::move(strip);
  bannerUp_ = true;
  buildBanner();
}

// The strip's data stays in banner_, but with bannerUp_ off a later build() does not draw it.
void ServiceOverlay::hideBanner() {
  bannerUp_ = false;
  clearSection("Banner");
}

bool ServiceOverlay::bannerShown() const { return bannerUp_; }

void ServiceOverlay::buildBanner() {
  // Unlike the ad and the form, this section gets no image of its own, so presses outside the
  // strip still reach the game.
  Node* s = section("Banner");
  const World::Screen& sc = world_->screen();
  const Vec2 c = layout::rectSize(world_->persistentRoot());
  const float k = sc.canvasScale > 0 ? sc.canvasScale : 1;
  // From dp to pixels to canvas units: 56 dp at 2.625 pixels each is 147 pixels, which at a canvas
  // scale of 1.5 is 98 units.
  const float h = banner_.heightDp * banner_.pixelsPerDp / k;
  const bool bottom = banner_.position == BannerPosition::Bottom;
  const float inset = bottom ? std::max(0.f, (sc.size.y - sc.safeArea.bottom()) / k) : sc.safeArea.y / k;

  Node* strip = s->createChild("Strip");
  // Both anchors lie on the same horizontal edge and span the full width, so a width delta of 0
  // means as wide as the canvas. The inset then moves the strip off the edge, clear of the unsafe
  // area.
  strip->anchorMin = {0, bottom ? 0.f : 1.f};
  strip->anchorMax = {1, bottom ? 0.f : 1.f};
  strip->pivot = {0.5f, bottom ? 0.f : 1.f};
  strip->anchoredPosition = {0, bottom ? inset : -inset};
  strip->sizeDelta = {0, h};
  paint(strip, kCard);
  button(strip, "BannerClick", [this] {
    if (banner_.onClick) banner_.onClick();
  })->pressedScale = 1;
  // The hairline belongs on the edge that faces the game: the top of a bottom banner, the lower
  // edge of a top one.
  Node* line = place(strip, "Line", 0, bottom ? 0 : h - 2, c.x, 2);
  paint(line, kLine)->raycastTarget = false;

  // Content sized from the strip's height, so it reads the same on every screen.
  const float pad = h * 0.16f;
  const float iconBox = h - 2 * pad;
  Node* art = place(strip, "Art", pad, pad, iconBox, iconBox);
  Image* artBg = paint(art, kCard, Sprite::rounded(iconBox * 0.22f));
  artBg->raycastTarget = false;
  artBg->gradient.enabled = true;
  artBg->gradient.top = Color::hex(0x8ab4f8);
  artBg->gradient.bottom = Color::hex(0x1967d2);
  icon(art, "Icon", "star", iconBox * 0.22f, iconBox * 0.22f, iconBox * 0.56f, kCard);

  const float ctaW = h * 1.7f, ctaH = h * 0.5f;
  const float textX = pad * 2 + iconBox;
  // What remains after the art and the "Open" pill, with one pad between text and pill and one at
  // the right edge. For a height of 98 on a canvas of 1080 this is 1080 - 98 - 166.6 - 31.36,
  // about 784.
  const float textW = c.x - textX - ctaW - pad * 2;
  const float badgeW = h * 0.95f, badgeH = h * 0.3f;
  Node* badge = place(strip, "TestAdLabel", textX, pad, badgeW, badgeH);
  paint(badge, kBadge, Sprite::rounded(badgeH * 0.25f))->raycastTarget = false;
  write(stretch(badge, "Text"), "Test Ad", badgeH * 0.62f, kInk, FontStyle::Bold, HAlign::Center);
  write(place(strip, "Title", textX + badgeW + pad * 0.6f, pad, textW - badgeW - pad * 0.6f, badgeH), "Test banner ad",
        badgeH * 0.8f, kInk, FontStyle::Bold);
  // The two escaped bytes are the UTF-8 form of the multiplication sign, so the text reads like
  // "360 × 56".
  std::string size = std::to_string(banner_.widthDp) + " \xC3\x97 " + std::to_string(banner_.heightDp);
  write(place(strip, "Size", textX, pad + badgeH + h * 0.06f, textW, h - 2 * pad - badgeH - h * 0.06f),
        "Simulated " + size + " ad", h * 0.2f, kInkSoft);

  Node* cta = place(strip, "Open", c.x - pad - ctaW, (h - ctaH) / 2, ctaW, ctaH);
  Image* ctaBg = paint(cta, kCard, Sprite::rounded(ctaH / 2));
  ctaBg->outlineWidth = std::max(2.f, h * 0.025f);
  ctaBg->outlineColor = kBlue;
  // The pill is a drawing and no button; a press on it falls through to the strip, whose button
  // covers the whole banner.
  ctaBg->raycastTarget = false;
  write(stretch(cta, "Text"), "Open", ctaH * 0.42f, kBlue, FontStyle::Bold, HAlign::Center);
}

// ---- Consent form ----

void ServiceOverlay::showForm(FormKind kind, std::function<void(bool)> onChoice) {
  // The form opens on its first page each time, while the option switches keep what the player
  // last set in this overlay.
  formKind_ = kind;
  onChoice_ = std::move(onChoice);
  formUp_ = true;
  formOptionsPage_ = false;
  buildForm();
}

void ServiceOverlay::hideForm() {
  formUp_ = false;
  onChoice_ = {};
  clearSection("ConsentForm");
}

bool ServiceOverlay::formShown() const { return formUp_; }

// y is both input and result: it enters as the first free line of the card, moves down past each
// block, and is left where the caller puts its buttons. A block added here must advance it by its
// own height, or the buttons will cover it.
void ServiceOverlay::buildFormPurposes(Node* card, float w, float& y) {
  const bool privacy = formKind_ == FormKind::PrivacyOptions;
  Node* badge = place(card, "Emblem", (w - 128) / 2, y, 128, 128);
  paint(badge, kBlueSoft, Sprite::circle())->raycastTarget = false;
  icon(badge, "Icon", privacy ? "gear" : "lock", 30, 30, 68, kBlue);
  y += 156;
  write(place(card, "Title", 56, y, w - 112, 150),
        privacy ? "Privacy and ad choices" : "Ninefold asks for your consent to use your personal data for:", 50, kInk,
        FontStyle::Bold, HAlign::Center);
  y += privacy ? 110 : 170;
  if (privacy) {
    write(place(card, "Subtitle", 56, y, w - 112, 100), "You can change the choice you made earlier at any time.", 36,
          kInkSoft, FontStyle::Regular, HAlign::Center);
    y += 120;
  }
  struct Purpose {
    const char* icon;
    const char* text;
  };
  const Purpose purposes[] = {
      {"star", "Personalised advertising and content, advertising and content measurement, audience research and "
               "services development"},
      {"lock", "Storing and/or accessing information on a device"},
  };
  int i = 0;
  for (const Purpose& p : purposes) {
    // The first purpose is the longer text and gets the taller row. With the gaps of 16 the two
    // rows move y by 186 + 126 = 312.
    const float rowH = i == 0 ? 170 : 110;
    Node* row = place(card, "Purpose" + std::to_string(i++), 56, y, w - 112, rowH);
    icon(row, "Icon", p.icon, 0, 10, 56, kBlue);
    write(place(row, "Text", 84, 0, w - 112 - 84, rowH), p.text, 36, kInk, FontStyle::Regular, HAlign::Left,
          VAlign::Top);
    y += rowH + 16;
  }
  Node* sep = place(card, "Separator", 56, y, w - 112, 2);
  paint(sep, kLine)->raycastTarget = false;
  y += 28;
  Text* fine = write(place(card, "Details", 56, y, w - 112, 250),
                     "Your personal data will be processed and information from your device (cookies, unique "
                     "identifiers and other device data) may be stored by, accessed by and shared with our "
                     "partners, or used specifically by this app. You can change your choice at any time in the "
                     "game's settings.",
                     32, kInkSoft, FontStyle::Regular, HAlign::Left, VAlign::Top);
  fine->lineSpacing = 1.1f;
  y += 280;
}

void ServiceOverlay::buildFormOptions(Node* card, float w, float& y) {
  write(place(card, "Title", 56, y, w - 112, 90), "Manage your choices", 50, kInk, FontStyle::Bold, HAlign::Left);
  y += 110;
  write(place(card, "Subtitle", 56, y, w - 112, 110),
        "Choose what this app and its partners may do with your data. Switched off, ads are still shown but are "
        "not personalised.",
        32, kInkSoft, FontStyle::Regular, HAlign::Left, VAlign::Top);
  y += 140;
  struct Option {
    const char* name;
    const char* label;
    bool* value;
  };
  // Each row points at the member it switches, so the values survive the rebuild that follows
  // every press.
  const Option options[] = {{"Personalised", "Personalised advertising", &optionPersonalized_},
                            {"Measurement", "Ad and content measurement", &optionMeasurement_},
                            {"Storage", "Store and access information on your device", &optionStorage_}};
  for (const Option& o : options) {
    Node* row = place(card, std::string("Option") + o.name, 56, y, w - 112, 130);
    paint(row, kCard)->raycastTarget = true;
    write(place(row, "Label", 0, 0, w - 112 - 160, 130), o.label, 38, kInk, FontStyle::Regular);
    Node* track = place(row, "Switch", w - 112 - 132, 35, 132, 60);
    paint(track, *o.value ? kBlue : kLine, Sprite::rounded(30))->raycastTarget = false;
    // The knob keeps 6 units from either end of the track: off it starts at 6, on at 78, and 78 +
    // 48 = 126 of 132.
    Node* knob = place(track, "Knob", *o.value ? 132 - 54 : 6, 6, 48, 48);
    Image* k = paint(knob, kCard, Sprite::circle());
    k->raycastTarget = false;
    k->shadow.enabled = true;
    k->shadow.color = {0, 0, 0, 0.2f};
    k->shadow.offset = {0, -2};
    k->shadow.blur = 6;
    // The options array is gone by the time the button is pressed, so the lambda takes a copy of
    // the pointer, which leads to a member of the overlay.
    bool* value = o.value;
    button(row, "ConsentOption", [this, value] {
      *value = !*value;
      buildForm();
    }, o.name)->pressedScale = 1;
    y += 130;
    Node* sep = place(card, std::string("Line") + o.name, 56, y, w - 112, 2);
    paint(sep, kLine)->raycastTarget = false;
    y += 12;
  }
  y += 28;
}

void ServiceOverlay::buildForm() {
  Node* s = section("ConsentForm");
  const Vec2 c = layout::rectSize(world_->persistentRoot());
  paint(s, Color{0, 0, 0, 0.5f});  // the dimmed game; takes every press outside the card

  // Keeps 40 units free on each side up to a width of 940: a canvas of 720 gives 640, one of 1080
  // gives 940.
  const float w = std::min(c.x - 80, 940.f);
  Node* card = s->createChild("Card");
  float y = 56;
  // The content is laid out top-down first; the card's height follows it.
  if (formOptionsPage_) {
    buildFormOptions(card, w, y);
  } else {
    buildFormPurposes(card, w, y);
  }
  auto choose = [this](bool personalized) {
    // The callback may close the form; keep it alive for the call.
    std::function<void(bool)> cb = onChoice_;
    if (cb) cb(personalized);
  };
  const float bw = w - 112, bh = 120;
  if (formOptionsPage_) {
    // The switch is read when the button is pressed. The answer carries just the personalised-ads
    // value; the other two switches stay in the overlay.
    pillButton(card, "Confirm", "Confirm choices", 56, y, bw, bh, Look::Filled, "ConsentConfirm",
               [this, choose] { choose(optionPersonalized_); });
    y += bh + 20;
    pillButton(card, "Back", "Back", 56, y, bw, 96, Look::Link, "ConsentBack", [this] {
      formOptionsPage_ = false;
      buildForm();
    });
    y += 96;
  } else {
    pillButton(card, "Consent", "Consent", 56, y, bw, bh, Look::Filled, "ConsentAccept", [choose] { choose(true); });
    y += bh + 20;
    pillButton(card, "DoNotConsent", "Do not consent", 56, y, bw, bh, Look::Outlined, "ConsentDecline",
               [choose] { choose(false); });
    y += bh + 12;
    // Changing the page means setting the flag and building the form again. The pressed button
    // belongs to the old section, which is hidden at once but lives until the end of the frame.
    pillButton(card, "ManageOptions", "Manage options", 56, y, bw, 96, Look::Link, "ConsentManage", [this] {
      formOptionsPage_ = true;
      buildForm();
    });
    y += 96;
  }
  y += 40;
  // Too tall for a small screen: shrink the whole card to fit.
  const float scale = std::min(1.f, (c.y - 80) / y);
  card->anchorMin = card->anchorMax = {0.5f, 0.5f};
  card->pivot = {0.5f, 0.5f};
  card->sizeDelta = {w, y};
  card->localScale = {scale, scale, 1};
  Image* bg = paint(card, kCard, Sprite::rounded(40));
  bg->shadow.enabled = true;
  bg->shadow.color = {0, 0, 0, 0.25f};
  bg->shadow.offset = {0, -12};
  bg->shadow.blur = 40;
}

// ---- Every frame ----

void ServiceOverlay::refresh() {
  if (!adUp_) return;
  // Time comes from the clock handed to the constructor, not from counted frames, so a long frame
  // does not slow the countdown. For a length of 5 opened at 100, the time 102.3 gives 2.3
  // elapsed, 2.7 left, a bar at 0.46 and the label "3 s".
  const double elapsed = std::max(0.0, now_() - ad_.opensAt);
  const double left = std::max(0.0, ad_.length - elapsed);
  if (Image* p = progress_.get()) {
    // An ad without a length shows a full bar instead of dividing by zero.
    float v = ad_.length > 0 ? static_cast<float>(std::min(1.0, elapsed / ad_.length)) : 1.f;
    if (std::fabs(p->fillAmount - v) > 1e-4f) p->setFillAmount(v);
  }
  // Rounded up, so the last second still reads 1. The small subtraction stops a rounding error
  // such as 3.0000000004 from showing as 4.
  const int secs = static_cast<int>(std::ceil(left - 1e-6));
  // The texts change once per second; the bar above moves on its own finer step.
  if (secs == shownSeconds_) return;
  shownSeconds_ = secs;
  const bool rewarded = ad_.format == AdFormat::Rewarded;
  if (Text* t = countdown_.get()) {
    std::string n = std::to_string(secs);
    t->setText(secs <= 0 ? (rewarded ? "Reward earned" : "Closing")
                         : (rewarded ? "Reward in " + n + " s" : "Closes in " + n + " s"));
  }
  if (Text* r = rewardLine_.get())
    r->setText(secs <= 0 ? "Reward earned" : "Watch to the end to earn your reward");
}

void ServiceOverlay::input() {
  // With nothing modal up, the key is left alone for the game to read.
  if (!modal() || !BackKey::wentDown()) return;
  // The back key belongs to the ad or the form while one is up; the game does not see it.
  BackKey::endFrame();
  // A form lies above the ad, so while it is up the key is swallowed and neither of them acts on
  // it.
  if (adUp_ && !formUp_ && ad_.onBack) ad_.onBack();
}

}  // namespace nf
