// A label: UTF-8 text in the bold or regular face at a size, aligned in its rect, wrapped, and
// optionally shrunk to fit (best fit between a minimum and a maximum size).
#pragma once
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/scene/Layout.h"
#include "engine/ui/Graphic.h"

namespace nf {

enum class FontStyle { Regular, Bold };
enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

class Text : public Cloneable<Text, Graphic> {
 public:
  Text() = default;
  explicit Text(std::string s, float size = 48, Color c = {1, 1, 1, 1}) : text(std::move(s)), fontSize(size) { color = c; }

  std::string text;
  FontStyle font = FontStyle::Bold;
  float fontSize = 48;  // node units
  HAlign alignH = HAlign::Center;
  VAlign alignV = VAlign::Middle;
  bool wrap = true;
  bool bestFit = false;
  float minSize = 10, maxSize = 48;
  float lineSpacing = 1;  // multiple of the font's line height
  // A soft shadow under the glyphs (0 alpha: none).
  Color shadowColor{0, 0, 0, 0};
  Vec2 shadowOffset{0, -4};

  void setText(std::string s) { text = std::move(s); }
  float alpha() const { return color.a; }
  void setAlpha(float a) { color.a = a; }

  // The size the text is drawn at in its current rect (best fit applied), node units.
  float resolvedFontSize() const;
  // The laid-out lines at the resolved size, for tests and inspection.
  std::vector<std::string> resolvedLines() const;

  uint64_t contentHash() const override;
  Rect drawBounds(const GraphicContext& ctx) const override;
  void draw(DrawApi& api, const GraphicContext& ctx) const override;

  // The fonts every text measures and draws with; set once by whoever owns them (the shells,
  // tests). Without fonts texts draw nothing and keep their authored size.
  static void setFonts(const FontLibrary* fonts);
  static const FontLibrary* fonts();
  // The smallest size on screen, in pixels, that best fit may shrink a text to (the shells set
  // 12 dp for the screen's density; 0: no floor). A text authored smaller keeps its size.
  static void setMinimumPixelSize(float pixels);
  static float minimumPixelSize();
  // Screen pixels per unit of a node's own coordinates.
  static float pixelScaleOf(const Node& n);

 private:
  struct Layout {
    uint64_t key = 0;
    bool valid = false;
    float size = 0;
    std::vector<TextLine> lines;
    LineMetrics metrics;
    float height = 0;
  };
  const Layout& layoutFor(Vec2 box, float pixelScale) const;
  void place(const Layout& L, const Rect& localRect, std::vector<Vec2>& out) const;
  mutable Layout layout_;
};

}  // namespace nf
