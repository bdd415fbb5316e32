// Screen transitions: the dimming background "BlackBg" fades in over 0.3 s and the panel
// ("MainContent", and "SafeArea/MainContent" where a layout has one) pops in from nothing with a
// slight overshoot; on close the backdrop goes at once and the panel shrinks away.
#include "game/Scripts/Anim/WindowTransition.h"

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTween.h"

namespace ninefold {

namespace {

constexpr float kFadeInTime = 0.3f;
constexpr float kScaleUpTime = 0.3f;
constexpr float kScaleUpDelay = 0.1f;
constexpr float kScaleDownTime = 0.1f;
constexpr float kScaleDownTo = 0.3f;

// Sits on an animated panel: when the window is hidden (a prespawned screen closed by the
// stack) or destroyed, the panel's tweens go with it. Without this the close animation's
// completion would destroy a window the stack only meant to hide.
class PanelTweenGuard : public nf::Component {
 public:
  void OnDisable() override { nf::Tween::killTweensOf(node()); }
};

void guard(nf::Node* panel) {
  if (!panel->getComponent<PanelTweenGuard>()) panel->addComponent<PanelTweenGuard>();
}

// The backdrop's opacity: its group's alpha when it has a CanvasGroup (so the image keeps its
// own dimming strength), else its image's alpha.
void setBackdropAlpha(nf::Node* bg, float a) {
  if (auto* g = bg->getComponent<nf::CanvasGroup>())
    g->alpha = a;
  else if (auto* img = bg->getComponent<nf::Image>())
    img->setAlpha(a);
}

void fadeIn(nf::Node* bg) {
  if (!bg) return;
  setBackdropAlpha(bg, 0);
  if (auto* g = bg->getComponent<nf::CanvasGroup>()) {
    nf::Tween::killTweensOf(nf::Handle<nf::Tracked>(g));
    nf::UiTween::groupAlpha(g, 1, kFadeInTime).setEase(nf::Ease::Linear);
  } else if (auto* img = bg->getComponent<nf::Image>()) {
    nf::Tween::killTweensOf(nf::Handle<nf::Tracked>(img));
    nf::UiTween::alpha(img, 1, kFadeInTime).setEase(nf::Ease::Linear);
  }
}

void fadeOut(nf::Node* bg) {
  if (!bg) return;
  if (auto* g = bg->getComponent<nf::CanvasGroup>()) nf::Tween::killTweensOf(nf::Handle<nf::Tracked>(g));
  if (auto* img = bg->getComponent<nf::Image>()) nf::Tween::killTweensOf(nf::Handle<nf::Tracked>(img));
  setBackdropAlpha(bg, 0);
}

// "BlackBg" beside the panel: in its parent, else in the parent's parent.
nf::Node* backdropOf(nf::Node* panel) {
  nf::Node* p = panel->parent();
  if (!p) return nullptr;
  if (nf::Node* bg = p->findChild("BlackBg")) return bg;
  if (nf::Node* pp = p->parent()) return pp->findChild("BlackBg");
  return nullptr;
}

void scaleUp(nf::Node* panel) {
  guard(panel);
  nf::Tween::killTweensOf(panel);
  panel->localScale = {0, 0, 0};
  nf::Tween::scale(panel, nf::Vec3{1, 1, 1}, kScaleUpTime).setDelay(kScaleUpDelay).setEase(nf::Ease::OutBack);
  fadeIn(backdropOf(panel));
}

void scaleDown(nf::Node* panel, nf::Node* toDestroy) {
  guard(panel);
  nf::Tween::killTweensOf(panel);
  nf::Handle<nf::Node> victim(toDestroy);
  nf::Tween::scale(panel, nf::Vec3{kScaleDownTo, kScaleDownTo, kScaleDownTo}, kScaleDownTime)
      .setEase(nf::Ease::InSine)
      .onComplete([victim] {
        if (nf::Node* v = victim.get()) v->destroy();
      });
  fadeOut(backdropOf(panel));
}

template <class Fn>
void forEachPanel(nf::Node* screen, Fn fn) {
  for (const char* path : {"MainContent", "SafeArea/MainContent"})
    if (nf::Node* panel = screen->find(path)) fn(panel);
}

}  // namespace

void WindowTransition::OnWindowSpawned(nf::Node* screen) {
  if (!screen) return;
  fadeIn(screen->findChild("BlackBg"));
  forEachPanel(screen, [](nf::Node* panel) { scaleUp(panel); });
}

bool WindowTransition::OnWindowDespawned(nf::Node* screen) {
  if (!screen) return false;
  fadeOut(screen->findChild("BlackBg"));
  forEachPanel(screen, [screen](nf::Node* panel) { scaleDown(panel, screen); });
  // The stack removes the window itself (hides or destroys it in the same step).
  return false;
}

}  // namespace ninefold
