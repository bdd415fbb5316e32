// The widget demo: a game-like screen with score, meter, a board of bevelled tiles, hexagons, a
// scrolling list of languages, a toggle, a radial timer, pill buttons with icons and sparkles.
#include "engine/ui/DemoScreen.h"

#include <string>
#include <vector>

#include "engine/scene/Layout.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/PointerReceiver.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SortOrder.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace nf::ui {
namespace {

// Design size in canvas units. The positions and sizes in the build functions below are written
// for this area, and FitDesign scales the whole of it to the real canvas.
constexpr float kW = 1080, kH = 1920;

// Tile colours, indexed from 0 to 8 by the digits in the board rows. The hexagon row takes its
// index modulo 9, so a change in the number of colours has to be carried over there too.
const Color kPalette[9] = {Color::hex(0xff6b81), Color::hex(0xffdc3c), Color::hex(0x42effa),
                           Color::hex(0xb0f04a), Color::hex(0x9197ff), Color::hex(0xff9a4d),
                           Color::hex(0xc47dff), Color::hex(0x3fe184), Color::hex(0xff8ee6)};
const Color kInk = Color::hex(0xf2f4ff);
const Color kGold = Color::hex(0xffd25a);
const Color kPanel = Color::hex(0x1d2338);
const Color kSlot = Color::hex(0x2a3150);

// Keeps the 1080 x 1920 design inside whatever canvas it gets, scaled uniformly and centred
// (tablets get the phone layout, a little smaller, with the background running to the edges).
class FitDesign : public Cloneable<FitDesign, Component> {
 public:
  FitDesign() = default;
  FitDesign(const FitDesign& o) : Cloneable<FitDesign, Component>(o) {}
  void OnEnable() override {
    // The callback goes through a handle instead of a raw pointer, so a screen change does nothing
    // once this component is gone.
    Handle<FitDesign> self(this);
    if (World* w = world())
      conn_ = w->screenChanged.connect([self] {
        if (FitDesign* f = self.get()) f->fit();
      });
    fit();
  }
  void OnDisable() override { conn_.disconnect(); }
  // Takes the smaller of the two ratios, so the design fits in both directions. In a parent of
  // 1440 x 1920 the ratios are 1.33 and 1; the scale is 1 and 180 units stay free on each side.
  // Without a parent there is nothing to measure and the node is left as it is.
  void fit() {
    Node* n = node();
    if (!n || !n->parent()) return;
    Vec2 avail = layout::rectSize(*n->parent());
    float s = std::min(avail.x / kW, avail.y / kH);
    // The size stays at the design size and only the scale varies, so the fixed offsets of the
    // children hold on every canvas.
    n->sizeDelta = {kW, kH};
    n->localScale = {s, s, 1};
  }

 private:
  ScopedConnection conn_;
};

// Creates a child pinned to one point of its parent. Both anchors are the same point, so sizeDelta
// is the child's real size and pos its offset from that point. Anchors run up, so {0, 1} is the
// top left corner and a negative y in pos moves down from the top.
Node* place(Node& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
  Node* n = parent.createChild(name);
  n->anchorMin = n->anchorMax = anchor;
  n->anchoredPosition = pos;
  n->sizeDelta = size;
  return n;
}

Image* tileImage(Node* n, Color c, float radius) {
  auto* img = n->addComponent<Image>(c, Sprite::rounded(radius));
  img->bevel = 1;
  // Shadow offsets use canvas direction, y up, so -6 drops the shadow below the tile.
  img->shadow = {true, Color{0.02f, 0.03f, 0.08f, 0.45f}, {0, -6}, 10, 0};
  return img;
}

// Text that shrinks to fit its box instead of being laid out at one fixed size: bestFit may go
// from the given size down to 40 percent of it, for example from 150 to 60. It is no raycast
// target, so a press on the words is left to the button behind them.
Text* label(Node& parent, const std::string& name, const std::string& s, float size, Color c, Vec2 anchor, Vec2 pos,
            Vec2 box, FontStyle font = FontStyle::Bold, HAlign h = HAlign::Center) {
  Node* n = place(parent, name, anchor, pos, box);
  auto* t = n->addComponent<Text>(s, size, c);
  t->font = font;
  t->alignH = h;
  t->bestFit = true;
  t->maxSize = size;
  t->minSize = size * 0.4f;
  t->raycastTarget = false;
  return t;
}

Node* icon(Node& parent, const std::string& id, Vec2 anchor, Vec2 pos, float side, Color c) {
  Node* n = place(parent, "icon_" + id, anchor, pos, {side, side});
  // The hexagon is a shape of its own rather than an icon of the set.
  auto* img = n->addComponent<Image>(c, id == "hexagon" ? Sprite::hexagon() : Sprite::iconNamed(id));
  if (id == "hexagon") img->sprite.cornerRadius = 4;
  img->preserveAspect = true;
  // Like the labels, icons let the pointer through to the widget they decorate.
  img->raycastTarget = false;
  return n;
}

// A rounded pill button with an optional icon before its text.
Node* pill(Node& parent, const std::string& name, const std::string& handler, Vec2 pos, Vec2 size, Color c,
           const std::string& iconId, const std::string& text, Color ink, float textSize = 64) {
  // Anchored at the middle of the parent's bottom edge, so pos.y counts upwards from the bottom of
  // the design.
  Node* n = place(parent, name, {0.5f, 0}, pos, size);
  // A radius of half the height turns both ends into half circles.
  auto* img = n->addComponent<Image>(c, Sprite::rounded(size.y / 2));
  img->bevel = 0.8f;
  img->gradient = {true, {1.08f, 1.08f, 1.08f, 1}, {0.92f, 0.92f, 0.92f, 1}};
  img->shadow = {true, Color{0.0f, 0.0f, 0.05f, 0.5f}, {0, -10}, 18, 0};
  // The action does nothing in the demo; the handler name is what findVisibleButton matches, and a
  // click still raises the button's clicked signal.
  n->addComponent<Button>(Button(handler, [] {}));
  float iconSide = size.y * 0.46f;
  // Room for the text after side margins that grow with the height up to 80 units in total. A pill
  // of 860 x 140 gives up 63 units and keeps 797.
  float textW = size.x - std::min(80.f, size.y * 0.45f);
  if (!iconId.empty()) {
    // Icon and text centred together as one group.
    float gap = 22;
    const FontLibrary* f = Text::fonts();
    // Without a font library the width is estimated at 0.55 of the text size for each byte of the
    // string, which is enough to place the group roughly.
    float tw = f ? f->advance(text, FontFace::Bold, textSize) : float(text.size()) * textSize * 0.55f;
    // A long text is capped at what the icon and gap leave over, so the group stays inside the
    // pill and the label's bestFit shrinks the words.
    tw = std::min(tw, textW - iconSide - gap);
    float total = iconSide + gap + tw;
    // The group runs from -total / 2 to +total / 2 and each part is placed by its centre. With an
    // icon of 64, a gap of 22 and a text of 200, total is 286: the icon sits at -111 and the text
    // at 43.
    icon(*n, iconId, {0.5f, 0.5f}, {-total / 2 + iconSide / 2, 4}, iconSide, ink);
    // The box is 6 units wider than the measured text, so a text that just fits is not shrunk by
    // bestFit.
    label(*n, "label", text, textSize, ink, {0.5f, 0.5f}, {-total / 2 + iconSide + gap + tw / 2, 4}, {tw + 6, size.y * 0.8f});
  } else {
    label(*n, "label", text, textSize, ink, {0.5f, 0.5f}, {0, 4}, {textW, size.y * 0.8f});
  }
  return n;
}

void buildTopBar(Node& root) {
  Node* pause = place(root, "BtnPause", {0, 1}, {110, -130}, {124, 124});
  auto* pimg = pause->addComponent<Image>(Color::hex(0x323a5c), Sprite::rounded(34));
  pimg->bevel = 0.7f;
  pimg->shadow = {true, Color{0, 0, 0.05f, 0.5f}, {0, -8}, 14, 0};
  pause->addComponent<Button>(Button("BtnPauseClick", [] {}));
  icon(*pause, "pause", {0.5f, 0.5f}, {0, 4}, 62, kInk);

  Text* score = label(root, "Score", "1,284", 150, kInk, {0.5f, 1}, {0, -140}, {520, 170});
  score->shadowColor = Color{0, 0, 0.05f, 0.35f};
  score->shadowOffset = {0, -6};

  Node* best = place(root, "Best", {1, 1}, {-170, -138}, {250, 96});
  auto* bimg = best->addComponent<Image>(Color::hex(0x2b3252), Sprite::rounded(48));
  // The best score is a display only, so its panel takes no pointer hits.
  bimg->raycastTarget = false;
  icon(*best, "crown", {0, 0.5f}, {58, 2}, 52, kGold);
  label(*best, "value", "2,760", 50, kGold, {0, 0.5f}, {158, 2}, {150, 70});
}

void buildMeter(Node& root) {
  Node* meter = place(root, "LevelMeter", {0.5f, 1}, {0, -300}, {800, 34});
  auto* track = meter->addComponent<Image>(Color::hex(0x262d4a), Sprite::rounded(17));
  track->raycastTarget = false;
  Node* fill = place(*meter, "Fill", {0.5f, 0.5f}, {0, 0}, {800, 34});
  auto* fimg = fill->addComponent<Image>(Color::hex(0x7fa8ff), Sprite::rounded(17));
  // The gradient is multiplied by the image colour, so the colour is set to white here; the blue
  // passed above would tint both gradient ends.
  fimg->color = Color{1, 1, 1, 1};
  fimg->gradient = {true, Color::hex(0x5ad1ff), Color::hex(0x9b7dff), true};
  fimg->fillMethod = FillMethod::Horizontal;
  // Shows the left 0.62 x 800 = 496 units. The image clips the finished shape, so the fill ends in
  // a straight edge and the gradient still spans the full 800.
  fimg->fillAmount = 0.62f;
  fimg->raycastTarget = false;
  struct End {
    const char* name;
    float x;
    Color c;
    const char* text;
  };
  // The badges sit at 420 on either side while the bar ends at 400. With a radius of 38 each
  // reaches in to 382 and covers the rounded end of the bar.
  for (End e : {End{"LevelFrom", -420, Color::hex(0xffb822), "7"}, End{"LevelTo", 420, Color::hex(0x5d668f), "8"}}) {
    Node* b = place(*meter, e.name, {0.5f, 0.5f}, {e.x, 0}, {76, 76});
    auto* img = b->addComponent<Image>(e.c, Sprite::circle());
    img->bevel = 0.9f;
    img->shadow = {true, Color{0, 0, 0.05f, 0.45f}, {0, -5}, 8, 0};
    label(*b, "n", e.text, 44, kInk, {0.5f, 0.5f}, {0, 2}, {60, 60});
  }
}

// Besides building the board, appends to sparkAnchors the tile that buildSparkles later hangs its
// burst on, so the board has to be built first.
void buildBoard(Node& root, std::vector<Node*>& sparkAnchors) {
  // A 7 x 5 board of rounded cells with some placed tiles, and a row of hexagons under it.
  Node* card = place(root, "Board", {0.5f, 1}, {0, -705}, {980, 630});
  auto* cimg = card->addComponent<Image>(kPanel, Sprite::rounded(44));
  cimg->shadow = {true, Color{0, 0, 0.04f, 0.55f}, {0, -12}, 30, 0};
  cimg->outlineWidth = 3;
  cimg->outlineColor = Color::hex(0x2e3658);
  cimg->raycastTarget = false;
  // One string per row from the top: a dot is a free cell, a digit an index into kPalette. Each
  // string needs 7 characters, because the loop below reads 7 columns without checking the length.
  const char* rows[4] = {"..4....", ".00..44", "3311.2.", "3377.22"};
  float cell = 112, gap = 10;
  // Centre of the top left cell, measured from the middle of the card. Seven cells and six gaps
  // are 844 wide, so x0 is -422 + 56 = -366. Four rows at a step of 122 give 183, and the extra 62
  // lifts the grid to y0 = 245, leaving room for the hexagons at the bottom.
  float x0 = -(7 * cell + 6 * gap) / 2 + cell / 2, y0 = 1.5f * (cell + gap) + 62;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 7; ++c) {
      // Rows count downwards while canvas y runs up, so the row offset is subtracted.
      Vec2 p{x0 + c * (cell + gap), y0 - r * (cell + gap)};
      Node* slot = place(*card, "cell", {0.5f, 0.5f}, p, {cell, cell});
      auto* simg = slot->addComponent<Image>(kSlot, Sprite::rounded(18));
      simg->raycastTarget = false;
      char ch = rows[r][c];
      // A free cell keeps its empty slot and gets no tile.
      if (ch == '.') continue;
      Node* t = place(*slot, "img_Placed", {0.5f, 0.5f}, {0, 0}, {cell, cell});
      tileImage(t, kPalette[ch - '0'], 18);
      // Row 2, column 5 holds the digit 2. The chosen cell must carry a tile: a free one has
      // already left the loop body above, and there would be no anchor and no sparkles.
      if (r == 2 && c == 5) sparkAnchors.push_back(t);
    }
  // The fit highlight: a bright outline on two free cells.
  for (Vec2 p : {Vec2{x0 + 4 * (cell + gap), y0 - 0 * (cell + gap)}, Vec2{x0 + 5 * (cell + gap), y0}}) {
    // Both cells lie in the top row, columns 4 and 5, where the row string has dots.
    Node* h = place(*card, "img_Highlighter", {0.5f, 0.5f}, p, {cell, cell});
    auto* img = h->addComponent<Image>(Color{1, 1, 1, 0.92f}, Sprite::rounded(18));
    // A border width makes the image draw as a ring, so the slot stays visible inside the outline.
    img->borderWidth = 7;
    img->raycastTarget = false;
  }
  // Hexagons: pointy and flat, filled, ringed and with a radial fill.
  Node* hexRow = place(*card, "Hexes", {0.5f, 0}, {0, 72}, {900, 110});
  for (int i = 0; i < 7; ++i) {
    Node* hx = place(*hexRow, "hex", {0.5f, 0.5f}, {-378.f + i * 126, 0}, {104, 104});
    // Steps of two through the palette keep neighbours different: 0, 2, 4, then the ring at 3,
    // then 8, 1 and 3. Odd positions use the flat topped form. The centres run from -378 to 378.
    auto* img = hx->addComponent<Image>(i == 3 ? kSlot : kPalette[(i * 2) % 9], Sprite::hexagon(i % 2 == 1));
    img->bevel = i == 3 ? 0 : 0.9f;
    img->shadow = {i != 3, Color{0, 0, 0.05f, 0.45f}, {0, -5}, 8, 0};
    img->sprite.cornerRadius = 8;
    img->raycastTarget = false;
    // The middle hexagon is an outline only, without bevel or shadow, and its slot colour is
    // replaced by a translucent white.
    if (i == 3) {
      img->borderWidth = 6;
      img->color = Color{1, 1, 1, 0.85f};
    }
  }
}

void buildMiddle(Node& root) {
  // Left: the language list in a masked scroll view.
  Node* view = place(root, "Languages", {0, 0}, {290, 705}, {500, 360});
  auto* vimg = view->addComponent<Image>(kPanel, Sprite::rounded(36));
  vimg->shadow = {true, Color{0, 0, 0.04f, 0.5f}, {0, -10}, 24, 0};
  view->addComponent<Mask>();
  auto* sv = view->addComponent<ScrollView>();
  Node* content = view->createChild("Content");
  // The content spans the width of the view and hangs from its top edge. With the pivot at the top
  // too, a larger height extends it downwards and the first row stays in place.
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot = {0.5f, 1};
  struct Lang {
    const char* name;
    const char* play;
  };
  const Lang langs[] = {{"English", "Play"},         {"Français", "Jouer"},  {"Deutsch", "Spielen"},
                        {"Русский", "Играть"},       {"Ελληνικά", "Παίξε"},   {"Tiếng Việt", "Chơi"},
                        {"中文", "开始游戏"},          {"日本語", "プレイ"},     {"한국어", "플레이"},
                        {"Español", "Jugar"},        {"Türkçe", "Oyna"},     {"Português", "Jogar"}};
  // y is the top edge of the next row, starting 22 below the top of the content. Each row takes 92
  // units but is drawn 80 high, which leaves gaps of 12. The first row's centre is at -22 - 46 =
  // -68.
  float rowH = 92, y = -22;
  int i = 0;
  for (const Lang& l : langs) {
    Node* row = place(*content, std::string("Lang_") + l.name, {0.5f, 1}, {0, y - rowH / 2}, {456, rowH - 12});
    // Row 1 is shown as the chosen language: the brighter fill here and the check mark below test
    // the same index and have to change together.
    auto* rimg = row->addComponent<Image>(i == 1 ? Color::hex(0x4a5796) : Color::hex(0x2c3354), Sprite::rounded(26));
    rimg->bevel = 0.4f;
    // The rows share one handler name and differ by the argument. A search by handler alone
    // returns the first visible row; the language name picks a certain one.
    row->addComponent<Button>(Button("BtnLanguageClick", [] {}, l.name));
    label(*row, "name", l.name, 40, kInk, {0, 0.5f}, {180, 2}, {220, 60}, FontStyle::Bold, HAlign::Left);
    label(*row, "play", l.play, 36, Color::hex(0xaab3dd), {1, 0.5f}, {-105, 2}, {190, 60}, FontStyle::Regular, HAlign::Right);
    if (i == 1) icon(*row, "check", {0, 0.5f}, {40, 2}, 38, kGold);
    y -= rowH;
    ++i;
  }
  // After twelve rows y is -22 - 12 x 92 = -1126, so the height is 1148 with the same 22 units of
  // padding at the bottom. That is taller than the 360 of the view, which is what gives the list
  // something to scroll.
  content->sizeDelta = {0, -y + 22};
  sv->content = content;
  sv->vertical = true;

  // Right: a sound toggle and a radial timer.
  Node* side = place(root, "Side", {1, 0}, {-270, 705}, {440, 360});
  auto* simg = side->addComponent<Image>(kPanel, Sprite::rounded(36));
  simg->shadow = {true, Color{0, 0, 0.04f, 0.5f}, {0, -10}, 24, 0};
  simg->raycastTarget = false;

  Node* row = place(*side, "SoundToggle", {0.5f, 1}, {0, -62}, {380, 100});
  icon(*row, "sound_on", {0, 0.5f}, {40, 0}, 56, kInk);
  label(*row, "title", "Sound", 44, kInk, {0, 0.5f}, {150, 0}, {140, 60}, FontStyle::Bold, HAlign::Left);
  Node* track = place(*row, "Track", {1, 0.5f}, {-70, 0}, {130, 68});
  // The track is the one image of the switch that stays a raycast target; both knobs and the green
  // overlay turn it off, so a press lands on the node that holds the Toggle.
  auto* timg = track->addComponent<Image>(Color::hex(0x3a4266), Sprite::rounded(34));
  (void)timg;
  Node* knobOff = place(*track, "KnobOff", {0, 0.5f}, {34, 0}, {56, 56});
  knobOff->addComponent<Image>(Color::hex(0xc9cde0), Sprite::circle())->raycastTarget = false;
  // The whole "on" look, fill and right hand knob, is one subtree as large as the track, so the
  // Toggle needs a single node as its graphic.
  Node* on = place(*track, "On", {0.5f, 0.5f}, {0, 0}, {130, 68});
  auto* onImg = on->addComponent<Image>(Color::hex(0x3fe184), Sprite::rounded(34));
  onImg->gradient = {true, {1.1f, 1.1f, 1.1f, 1}, {0.9f, 0.9f, 0.9f, 1}};
  onImg->raycastTarget = false;
  Node* knobOn = place(*on, "Knob", {1, 0.5f}, {-34, 0}, {56, 56});
  auto* kimg = knobOn->addComponent<Image>(Color::hex(0xffffff), Sprite::circle());
  kimg->shadow = {true, Color{0, 0, 0, 0.35f}, {0, -3}, 5, 0};
  kimg->raycastTarget = false;
  auto* tg = track->addComponent<Toggle>();
  tg->handler = "BtnSoundClick";
  tg->graphic = on;
  tg->setIsOn(true, false);

  // The radial timer: a dim ring, the remaining time as a radial fill, the value in the middle.
  Node* timer = place(*side, "Timer", {0.5f, 0}, {-70, 122}, {196, 196});
  auto* back = timer->addComponent<Image>(Color::hex(0x2a3150), Sprite::circle());
  back->borderWidth = 22;
  back->raycastTarget = false;
  Node* arc = place(*timer, "Remaining", {0.5f, 0.5f}, {0, 0}, {196, 196});
  auto* aimg = arc->addComponent<Image>(kGold, Sprite::circle());
  aimg->borderWidth = 22;
  // The arc has the size and border width of the dim ring behind it, so it covers that ring
  // exactly for 0.7 of the turn, 252 degrees, beginning at the top.
  aimg->fillMethod = FillMethod::Radial360;
  aimg->fillOrigin = fill_origin::kRadialTop;
  aimg->fillAmount = 0.7f;
  aimg->raycastTarget = false;
  label(*timer, "value", "0:42", 52, kInk, {0.5f, 0.5f}, {0, 3}, {130, 70});
  icon(*side, "coin", {0.5f, 0}, {120, 170}, 64, kGold);
  label(*side, "coins", "1,240", 42, kGold, {0.5f, 0}, {120, 100}, {150, 56});
}

void buildButtons(Node& root) {
  pill(root, "BtnContinue", "BtnContinueClick", {0, 420}, {860, 140}, Color::hex(0x46d987), "play", "Continue",
       Color::hex(0x0f3a22), 66);
  // The two half width pills span -430 to -14 and 14 to 430, so their outer edges line up with the
  // 860 wide pill above.
  pill(root, "BtnNewGame", "BtnNewGameClick", {-222, 262}, {416, 128}, Color::hex(0x4a5190), "", "New Game", kInk, 58);
  pill(root, "BtnHex", "BtnHexClick", {222, 262}, {416, 128}, Color::hex(0x4a5190), "hexagon", "Hex", kInk, 58);
  // Icon and text are left empty because this pill has two lines; title and date are added below
  // as labels above and below the middle.
  Node* daily = pill(root, "BtnDaily", "BtnDailyClick", {-122, 100}, {616, 140}, Color::hex(0xffbf2e), "", "",
                     Color::hex(0x4a2a00));
  label(*daily, "title", "Daily Challenge", 56, Color::hex(0x4a2a00), {0.5f, 0.5f}, {0, 20}, {560, 70});
  label(*daily, "date", "December 23 · 44%", 36, Color::hex(0x6b4300), {0.5f, 0.5f}, {0, -34}, {560, 48}, FontStyle::Regular);
  pill(root, "BtnBomb", "BtnBombClick", {316, 100}, {228, 140}, Color::hex(0xff5a5f), "bomb", "2", kInk, 62);
}

void buildSparkles(const std::vector<Node*>& anchors) {
  // A line-clear burst on its own layer above the board.
  for (Node* a : anchors) {
    // The burst is a child of its tile, so it follows the tile's position and the scale of the
    // design.
    Node* fx = a->createChild("ClearBurst");
    fx->sizeDelta = {10, 10};
    fx->addComponent<SortOrder>(10);
    ParticleTemplate t;
    t.count = 26;
    t.lifetime = 1.2f;
    t.speedMin = 250;
    t.speedMax = 700;
    t.gravity = {0, -900};
    t.sizeMin = 12;
    t.sizeMax = 26;
    t.colors = {kPalette[2], kPalette[1], Color{1, 1, 1, 1}, kPalette[8]};
    t.shapes = {ParticleShape::Star, ParticleShape::RoundedSquare, ParticleShape::Circle};
    t.seed = 7;
    auto* p = fx->addComponent<ParticleBurst>(t);
    p->simulate(0.22f);
  }
}

}  // namespace

// The background belongs to the outer node, which stretches over the parent, while the widgets go
// into the inner design node that FitDesign scales. So the gradient reaches the screen edges even
// where the design leaves space.
Node* buildDemoScreen(Node& parent) {
  Node* screen = parent.createChild("WidgetDemo");
  screen->stretchToParent();
  screen->addComponent<PointerReceiver>();
  auto* bg = screen->addComponent<Image>(Color{1, 1, 1, 1});
  bg->gradient = {true, Color::hex(0x2a3353), Color::hex(0x0f1322)};
  screen->addComponent<CanvasGroup>();

  Node* design = place(*screen, "SafeArea", {0.5f, 0.5f}, {0, 0}, {kW, kH});
  // FitDesign measures its node's parent, so it belongs on this inner node and not on the screen
  // itself.
  design->addComponent<FitDesign>();
  std::vector<Node*> sparks;
  buildTopBar(*design);
  buildMeter(*design);
  buildBoard(*design, sparks);
  buildMiddle(*design);
  buildButtons(*design);
  // Runs after buildBoard, which fills the list.
  buildSparkles(sparks);
  return screen;
}

}  // namespace nf::ui
