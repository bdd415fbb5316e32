// Tweens of UI values on top of engine/tween: a graphic's colour or alpha, a group's alpha, an
// image's fill amount or border width, a scroll view's position. Each tween is owned by the
// component it changes, so it dies with it.
#pragma once
#include "engine/tween/Tween.h"

namespace nf {

class Graphic;
class Image;
class CanvasGroup;
class ScrollView;

struct UiTween {
  UiTween() = delete;
  static TweenHandle color(Graphic* g, Color to, float duration);
  static TweenHandle alpha(Graphic* g, float to, float duration);
  // Alpha of the graphic on the node (first one), as the game's fade helpers ask for a node.
  static TweenHandle fade(Node* n, float to, float duration);
  static TweenHandle groupAlpha(CanvasGroup* g, float to, float duration);
  static TweenHandle fillAmount(Image* img, float to, float duration);
  static TweenHandle borderWidth(Image* img, float to, float duration);
  static TweenHandle scrollVertical(ScrollView* s, float to, float duration);
  static TweenHandle scrollHorizontal(ScrollView* s, float to, float duration);
};

}  // namespace nf
