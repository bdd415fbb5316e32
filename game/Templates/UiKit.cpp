// The shared look's building blocks: every screen composes its nodes from these so colours,
// radii, shadows and text fitting stay the same across the game.
#include "game/Templates/UiKit.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <cmath>

#include "engine/render/Font.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/TouchArea.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerReceiver.h"
#include "game/Localization/Formatting.h"
#include "game/Localization/LocalizedText.h"
#include "game/Templates/WideLayout.h"

namespace ninefold::ui {

namespace {

nf::Node* place(nf::Node* parent, const std::string& name, nf::Vec2 size, nf::Vec2 pos) {
  nf::Node* n = parent->createChild(name);
  n->sizeDelta = size;
  n->anchoredPosition = pos;
  return n;
}

}  // namespace

nf::Text* makeLabel(nf::Node* parent, const std::string& name, const std::string& text, float fontSize,
                    nf::Color c, nf::Vec2 size, nf::Vec2 pos, nf::FontStyle font) {
  nf::Node* n = place(parent, name, size, pos);
  auto* t = n->addComponent<nf::Text>(text, fontSize, c);
  t->font = font;
  t->bestFit = true;
  t->maxSize = fontSize;
  t->minSize = std::max(10.f, fontSize * 0.4f);
  t->raycastTarget = false;
  return t;
}

namespace {

// The size every label of a group is drawn at: each label's best fit at its authored maximum,
// the smallest of those becomes everybody's maximum.
class SharedTextSize : public nf::Cloneable<SharedTextSize, nf::Component> {
 public:
  std::vector<nf::Handle<nf::Text>> labels;
  std::vector<float> authoredMax;

  void Update() override {
    uint64_t key = 1469598103934665603ull;
    auto mix = [&key](uint64_t v) { key = (key ^ v) * 1099511628211ull; };
    for (const nf::Handle<nf::Text>& h : labels) {
      const nf::Text* t = h.get();
      if (!t || !t->node()) continue;
      mix(std::hash<std::string>{}(t->text));
      const nf::Vec2 box = nf::layout::rectSize(*t->node());
      mix(static_cast<uint64_t>(box.x * 16) * 31 + static_cast<uint64_t>(box.y * 16));
      mix(static_cast<uint64_t>(nf::Text::pixelScaleOf(*t->node()) * 4096));
    }
    if (key == key_) return;
    key_ = key;
    float shared = 0;
    bool any = false;
    for (size_t i = 0; i < labels.size(); ++i) {
      nf::Text* t = labels[i].get();
      if (!t || !t->node() || t->text.empty()) continue;
      t->maxSize = authoredMax[i];
      const float own = t->resolvedFontSize();
      shared = any ? std::min(shared, own) : own;
      any = true;
    }
    if (!any) return;
    for (size_t i = 0; i < labels.size(); ++i)
      if (nf::Text* t = labels[i].get()) t->maxSize = std::min(authoredMax[i], shared);
  }

 private:
  uint64_t key_ = 0;
};

}  // namespace

void shareTextSize(const std::vector<nf::Text*>& labels) {
  if (labels.empty() || !labels.front() || !labels.front()->node()) return;
  auto* group = labels.front()->node()->addComponent<SharedTextSize>();
  for (nf::Text* t : labels) {
    if (!t) continue;
    group->labels.emplace_back(t);
    group->authoredMax.push_back(t->maxSize);
  }
}

void addTextShadow(nf::Text* t, float strength) {
  if (!t) return;
  t->shadowColor = nf::Color{0.02f, 0.03f, 0.08f, 0.55f * strength};
  t->shadowOffset = {0, -std::max(3.f, t->fontSize * 0.045f)};
}

nf::Image* makeIcon(nf::Node* parent, const std::string& name, const std::string& icon, float side,
                    nf::Color c, nf::Vec2 pos) {
  nf::Node* n = place(parent, name, {side, side}, pos);
  auto* img = n->addComponent<nf::Image>(c, nf::Sprite::iconNamed(icon));
  img->preserveAspect = true;
  img->raycastTarget = false;
  return img;
}

nf::Image* makeRounded(nf::Node* parent, const std::string& name, nf::Vec2 size, float radius, nf::Color top,
                       nf::Color bottom, nf::Vec2 pos) {
  nf::Node* n = place(parent, name, size, pos);
  auto* img = n->addComponent<nf::Image>(nf::Color{1, 1, 1, 1}, nf::Sprite::rounded(radius));
  if (top == bottom) {
    img->color = top;
  } else {
    img->gradient.enabled = true;
    img->gradient.top = top;
    img->gradient.bottom = bottom;
  }
  img->raycastTarget = false;
  return img;
}

nf::Image* makeCoin(nf::Node* parent, const std::string& name, float side, nf::Vec2 pos) {
  nf::Node* n = place(parent, name, {side, side}, pos);
  auto* img = n->addComponent<nf::Image>(nf::Color{1, 1, 1, 1}, nf::Sprite::circle());
  img->gradient.enabled = true;
  img->gradient.top = nf::Color::rgba8(255, 222, 110);
  img->gradient.bottom = nf::Color::rgba8(236, 160, 28);
  img->bevel = 0.6f;
  img->shadow.enabled = true;
  img->shadow.color = nf::Color{0, 0, 0, 0.3f};
  img->shadow.offset = {0, -side * 0.06f};
  img->shadow.blur = side * 0.12f;
  img->raycastTarget = false;
  return img;
}

nf::Image* makeScreenBackground(nf::Node* parent) {
  nf::Node* n = parent->createChild("Background");
  n->stretchToParent();
  auto* img = n->addComponent<nf::Image>(nf::Color{1, 1, 1, 1});
  img->gradient.enabled = true;
  img->gradient.top = color::kBgTop;
  img->gradient.bottom = color::kBgBottom;
  return img;
}

PillColors pillColors(PillStyle style) {
  switch (style) {
    case PillStyle::Primary:
      return {nf::Color::rgba8(118, 226, 146), nf::Color::rgba8(64, 190, 104), nf::Color::rgba8(40, 150, 78),
              color::kTextOnGreen};
    case PillStyle::Gold:
      return {nf::Color::rgba8(255, 210, 80), nf::Color::rgba8(244, 166, 36), nf::Color::rgba8(196, 122, 20),
              color::kTextOnLight};
    case PillStyle::Secondary:
      return {nf::Color::rgba8(82, 92, 156), nf::Color::rgba8(64, 72, 132), nf::Color::rgba8(42, 48, 94),
              color::kTextPrimary};
    case PillStyle::Danger:
      return {nf::Color::rgba8(252, 116, 108), nf::Color::rgba8(228, 78, 76), nf::Color::rgba8(170, 44, 52),
              color::kTextPrimary};
    case PillStyle::Chip:
      return {nf::Color{0.25f, 0.28f, 0.45f, 0.55f}, nf::Color{0.2f, 0.23f, 0.38f, 0.55f},
              nf::Color{0, 0, 0, 0}, color::kTextPrimary};
  }
  return pillColors(PillStyle::Secondary);
}

namespace {

// The pill body: a lip image (the node's background, darker, slightly lower) and the face over
// it. The button tints the face when pressed.
PillButton buildPill(nf::Node* parent, const std::string& name, const std::string& handler, PillStyle style,
                     nf::Vec2 size, nf::Vec2 pos, float radius, std::function<void()> onClick) {
  const PillColors pc = pillColors(style);
  PillButton b;
  b.node = place(parent, name, size, pos);
  const float lip = style == PillStyle::Chip ? 0.f : std::max(6.f, size.y * 0.08f);
  if (lip > 0) {
    nf::Image* under = makeRounded(b.node, "Lip", size, radius, pc.lip, pc.lip, {0, -lip});
    under->raycastTarget = true;
    under->shadow.enabled = true;
    under->shadow.color = nf::Color{0, 0, 0, 0.35f};
    under->shadow.offset = {0, -size.y * 0.08f};
    under->shadow.blur = size.y * 0.22f;
  }
  b.face = makeRounded(b.node, "Face", size, radius, pc.top, pc.bottom, {0, 0});
  if (style != PillStyle::Chip) b.face->bevel = 0.25f;
  // The face takes the press (the button sits on the node above it).
  b.face->raycastTarget = true;
  b.button = b.node->addComponent<nf::Button>(handler, std::move(onClick));
  // A finger's size of touch area however small the pill is drawn.
  b.node->addComponent<nf::TouchArea>();
  b.button->targetGraphic = nf::Handle<nf::Graphic>(b.face);
  return b;
}

}  // namespace

namespace {

// Keeps an icon and its label centred as one group: the label is measured at the size it is
// drawn at (translations change it at run time) and the icon follows the text's left edge.
class PillContentLayout : public nf::Cloneable<PillContentLayout, nf::Component> {
 public:
  nf::Handle<nf::Node> icon, label;
  float iconX = 0, labelX = 0, boxW = 0;

  void Update() override {
    nf::Node* i = icon.get();
    nf::Node* l = label.get();
    const nf::FontLibrary* fonts = nf::Text::fonts();
    auto* t = l ? l->getComponent<nf::Text>() : nullptr;
    if (!i || !t || !fonts) return;
    const nf::FontFace face = t->font == nf::FontStyle::Bold ? nf::FontFace::Bold : nf::FontFace::Regular;
    float w = 0;
    for (const std::string& line : t->resolvedLines()) w = std::max(w, fonts->advance(line, face, t->resolvedFontSize()));
    w = std::min(boxW, w);
    // The text stays centred in its box; the icon moves in to keep its gap to the text, which
    // centres the pair.
    const nf::Vec2 ip{iconX + (boxW - w) * 0.5f, i->anchoredPosition.y};
    if (!(i->anchoredPosition == ip)) i->anchoredPosition = ip;
    (void)labelX;
  }
};

}  // namespace

PillButton makePillButton(nf::Node* parent, const std::string& name, const std::string& handler,
                          const std::string& label, PillStyle style, nf::Vec2 size, nf::Vec2 pos,
                          std::function<void()> onClick, const std::string& icon) {
  PillButton b = buildPill(parent, name, handler, style, size, pos, size.y * 0.5f, std::move(onClick));
  const PillColors pc = pillColors(style);
  const float iconSide = size.y * 0.5f;
  const float pad = size.y * 0.35f;
  if (!icon.empty() && label.empty()) {
    b.icon = makeIcon(b.node, "Icon", icon, iconSide, pc.label);
    return b;
  }
  float textW = size.x - 2 * pad;
  float textX = 0;
  float iconX = 0;
  if (!icon.empty()) {
    const float gap = size.y * 0.16f;
    textW -= iconSide + gap;
    textX = (iconSide + gap) * 0.5f;
    iconX = -size.x * 0.5f + pad + iconSide * 0.5f;
    b.icon = makeIcon(b.node, "Icon", icon, iconSide, pc.label, {iconX, 0});
  }
  // A long translation wraps onto a second line before it shrinks.
  b.label = makeLabel(b.node, "Label", label, std::min(size::kButton, size.y * 0.46f), pc.label,
                      {textW, size.y * 0.8f}, {textX, 0});
  b.label->lineSpacing = 0.9f;
  if (b.icon) {
    auto* lay = b.node->addComponent<PillContentLayout>();
    lay->icon = nf::Handle<nf::Node>(b.icon->node());
    lay->label = nf::Handle<nf::Node>(b.label->node());
    lay->iconX = iconX;
    lay->labelX = textX;
    lay->boxW = textW;
  }
  return b;
}

PillButton makeIconButton(nf::Node* parent, const std::string& name, const std::string& handler,
                          const std::string& icon, float side, nf::Vec2 pos, std::function<void()> onClick,
                          PillStyle style) {
  PillButton b = buildPill(parent, name, handler, style, {side, side}, pos, side * 0.28f, std::move(onClick));
  b.icon = makeIcon(b.node, "Icon", icon, side * 0.46f, pillColors(style).label);
  return b;
}

void setPillEnabled(nf::Node* node, bool on) {
  if (!node) return;
  if (auto* btn = node->getComponent<nf::Button>()) btn->interactable = on;
  // A disabled pill keeps its shape but loses its colour strength.
  const float a = on ? 1.f : 0.45f;
  for (const char* part : {"Face", "Lip", "Label", "Icon"}) {
    if (nf::Node* p = node->findChild(part)) {
      if (auto* img = p->getComponent<nf::Image>()) img->color.a = a;
      if (auto* t = p->getComponent<nf::Text>()) t->color.a = a;
    }
  }
}

void setPillEnabled(const PillButton& b, bool on) { setPillEnabled(b.node, on); }

std::unique_ptr<nf::Node> makeScreenRoot(const std::string& name) {
  auto root = std::make_unique<nf::Node>(name);
  root->stretchToParent();
  root->addComponent<nf::PointerReceiver>();
  return root;
}

DialogFrame makeDialogFrame(nf::Node* root, nf::Vec2 panelSize, nf::Vec2 offset, float panelScale) {
  DialogFrame f;
  f.root = root;
  f.backdrop = root->createChild("BlackBg");
  f.backdrop->stretchToParent();
  // Larger than the screen, so the scale-in of a tablet layout never shows an undimmed edge.
  f.backdrop->sizeDelta = {400, 400};
  auto* dim = f.backdrop->addComponent<nf::Image>(color::kBackdrop);
  dim->raycastTarget = true;  // swallows touches meant for what lies under the dialog
  // The transitions fade this group, so the image keeps its dimming strength.
  f.backdrop->addComponent<nf::CanvasGroup>();

  nf::Node* holder = root;
  if (panelScale > 0) {
    holder = root->createChild("SafeArea");
    holder->stretchToParent();
    holder->localScale = {panelScale, panelScale, 1};
  }
  f.panel = holder->createChild("MainContent");
  f.panel->sizeDelta = panelSize;
  f.panel->anchoredPosition = offset;
  // Radii and shadows are given on screen units; a scaled panel takes them back to its own.
  const float k = panelScale > 0 ? 1 / panelScale : 1;
  auto* body = f.panel->addComponent<nf::Image>(nf::Color{1, 1, 1, 1}, nf::Sprite::rounded(72 * k));
  body->gradient.enabled = true;
  body->gradient.top = color::kPanelTop;
  body->gradient.bottom = color::kPanelBottom;
  body->shadow.enabled = true;
  body->shadow.color = nf::Color{0, 0, 0, 0.5f};
  body->shadow.offset = {0, -28 * k};
  body->shadow.blur = 70 * k;
  body->outlineWidth = 3 * k;
  body->outlineColor = color::kPanelRim.withAlpha(0.55f);
  body->raycastTarget = true;
  // In a short window the panel keeps its size and is centred above the banner; a dialog too
  // tall for that window gives its panel a wide size and places its parts itself.
  wideLayout(root).setPanel(f.panel, panelSize);
  return f;
}

PillButton makeCloseButton(nf::Node* panel, const std::string& handler, std::function<void()> onClick, float side) {
  const nf::Vec2 half = panel->sizeDelta * 0.5f;
  PillButton b = buildPill(panel, "CloseButton", handler, PillStyle::Secondary, {side, side}, {0, 0}, side * 0.5f,
                           std::move(onClick));
  // Anchored to the panel's top right corner, so a panel resized later keeps it there.
  b.node->setAnchors({1, 1}, {1, 1});
  const float inset = side * 0.31f;
  b.node->anchoredPosition = {-side * 0.5f - inset, -side * 0.5f - inset};
  (void)half;
  b.icon = makeIcon(b.node, "Icon", "close", side * 0.42f, color::kTextPrimary);
  return b;
}

void keepClearOfClose(nf::Text* title, const PillButton& close, float margin) {
  nf::Node* t = title ? title->node() : nullptr;
  nf::Node* panel = close.node ? close.node->parent() : nullptr;
  if (!t || !panel) return;
  // The close button is anchored to the panel's top right corner; its face is what is drawn.
  const nf::Node* face = close.node->findChild("Face");
  const float faceW = face ? face->sizeDelta.x : close.node->sizeDelta.x;
  const float closeLeft = panel->sizeDelta.x * 0.5f + close.node->anchoredPosition.x - faceW * 0.5f;
  const float half = closeLeft - margin - std::fabs(t->anchoredPosition.x);
  if (half > 0 && t->sizeDelta.x > 2 * half) {
    t->sizeDelta.x = 2 * half;
    t->layoutDirty = true;
  }
}

PillButton makeBadge(nf::Node* parent, const std::string& name, const std::string& text, PillStyle style,
                     nf::Vec2 pos, float height) {
  const PillColors pc = pillColors(style);
  // Width from a rough glyph estimate; the label best-fits inside anyway.
  const float fontSize = height * 0.52f;
  const float width = std::clamp(float(text.size()) * fontSize * 0.56f + height, height * 1.6f, 900.f);
  PillButton b;
  b.node = place(parent, name, {width, height}, pos);
  const float lip = std::max(4.f, height * 0.08f);
  if (style != PillStyle::Chip) makeRounded(b.node, "Lip", {width, height}, height * 0.5f, pc.lip, pc.lip, {0, -lip});
  b.face = makeRounded(b.node, "Face", {width, height}, height * 0.5f, pc.top, pc.bottom);
  b.label = makeLabel(b.node, "Label", text, fontSize, pc.label, {width - height * 0.5f, height * 0.9f});
  b.label->wrap = false;
  return b;
}

nf::Text* makeCountBadge(nf::Node* parent, const std::string& name, int count, float side, nf::Vec2 pos,
                         nf::Color fill, nf::Color textColor) {
  nf::Node* n = place(parent, name, {side, side}, pos);
  auto* disc = n->addComponent<nf::Image>(fill, nf::Sprite::circle());
  disc->raycastTarget = false;
  disc->shadow.enabled = true;
  disc->shadow.color = nf::Color{0, 0, 0, 0.3f};
  disc->shadow.offset = {0, -side * 0.05f};
  disc->shadow.blur = side * 0.15f;
  nf::Text* t = makeLabel(n, "Count", std::to_string(count), side * 0.6f, textColor, {side * 0.9f, side * 0.9f});
  t->wrap = false;
  return t;
}

nf::Node* makeCoinCounter(nf::Node* parent, const std::string& name, int64_t coins, nf::Vec2 pos, float height) {
  const float width = height * 3.3f;
  nf::Node* n = place(parent, name, {width, height}, pos);
  auto* chip = n->addComponent<nf::Image>(color::kChip.withAlpha(0.85f), nf::Sprite::rounded(height * 0.5f));
  chip->raycastTarget = false;
  const float coin = height * 0.66f;
  makeCoin(n, "Coin", coin, {-width * 0.5f + height * 0.5f, 0});
  nf::Text* t = makeLabel(n, "Amount", "", height * 0.44f, color::kGold, {width - height * 1.2f, height * 0.8f},
                          {height * 0.35f, 0});
  t->wrap = false;
  showNumber(t, coins);
  return n;
}

void setCoinCounter(nf::Node* counter, int64_t coins) {
  if (!counter) return;
  if (nf::Node* a = counter->findChild("Amount"))
    showNumber(a->getComponent<nf::Text>(), coins);
}

nf::Node* makePriceTag(nf::Node* parent, const std::string& name, int64_t price, float height, nf::Color textColor,
                       nf::Vec2 pos) {
  const std::string s = formatNumber(price);
  const float fontSize = height * 0.8f;
  const float textW = float(s.size()) * fontSize * 0.62f + 8;
  const float coin = height * 0.9f;
  const float gap = height * 0.25f;
  const float width = coin + gap + textW;
  nf::Node* n = place(parent, name, {width, height}, pos);
  makeCoin(n, "Coin", coin, {-width * 0.5f + coin * 0.5f, 0});
  nf::Text* t = makeLabel(n, "Amount", s, fontSize, textColor, {textW, height}, {width * 0.5f - textW * 0.5f, 0});
  t->wrap = false;
  showNumber(t, price);
  return n;
}

}  // namespace ninefold::ui
