// UI tweens as getter/setter tweens owned by the component they change.
#include "engine/ui/UiTween.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"

namespace nf {

// Builds each tween from two closures, one that reads the current value and one that writes the
// next, and hands them to Tween with the target and duration. A null component gives an empty
// TweenHandle instead of a tween. The closures capture raw pointers, so the Tracked handle passed
// as owner has to refer to the same component they touch.
TweenHandle UiTween::color(Graphic* g, Color to, float duration) {
  if (!g) return {};
  return Tween::color(Handle<Tracked>(g), [g] { return g->color; }, [g](Color c) { g->color = c; }, to, duration);
}

TweenHandle UiTween::alpha(Graphic* g, float to, float duration) {
  if (!g) return {};
  return Tween::alpha(Handle<Tracked>(g), [g] { return g->color; }, [g](Color c) { g->color = c; }, to, duration);
}

// A CanvasGroup wins over a graphic, so the node's children fade along with it. With neither on
// the node, alpha receives null and returns an empty handle.
TweenHandle UiTween::fade(Node* n, float to, float duration) {
  if (!n) return {};
  if (auto* grp = n->getComponent<CanvasGroup>()) return groupAlpha(grp, to, duration);
  return alpha(n->getComponent<Graphic>(), to, duration);
}

TweenHandle UiTween::groupAlpha(CanvasGroup* g, float to, float duration) {
  if (!g) return {};
  return Tween::value(Handle<Tracked>(g), [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, to, duration);
}

TweenHandle UiTween::fillAmount(Image* img, float to, float duration) {
  if (!img) return {};
  // Writes through setFillAmount, unlike borderWidth below, which assigns the field directly.
  return Tween::value(Handle<Tracked>(img), [img] { return img->fillAmount; }, [img](float v) { img->setFillAmount(v); }, to,
                      duration);
}

TweenHandle UiTween::borderWidth(Image* img, float to, float duration) {
  if (!img) return {};
  return Tween::value(Handle<Tracked>(img), [img] { return img->borderWidth; }, [img](float v) { img->borderWidth = v; }, to,
                      duration);
}

TweenHandle UiTween::scrollVertical(ScrollView* s, float to, float duration) {
  if (!s) return {};
  return Tween::value(Handle<Tracked>(s), [s] { return s->verticalNormalizedPosition(); },
                      [s](float v) { s->setVerticalNormalizedPosition(v); }, to, duration);
}

TweenHandle UiTween::scrollHorizontal(ScrollView* s, float to, float duration) {
  if (!s) return {};
  return Tween::value(Handle<Tracked>(s), [s] { return s->horizontalNormalizedPosition(); },
                      [s](float v) { s->setHorizontalNormalizedPosition(v); }, to, duration);
}

}  // namespace nf
