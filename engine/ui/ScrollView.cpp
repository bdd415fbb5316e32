// Scrolling: content follows the pointer in the viewport's units, then glides (inertia) and
// springs back inside its range (elasticity), as mobile lists do.
#include "engine/ui/ScrollView.h"

#include <cmath>

#include "engine/scene/Layout.h"
#include "engine/scene/World.h"

namespace nf {
namespace {
// Critically damped spring step towards target (the usual smooth-damp).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.f / smoothTime;
  float x = omega * dt;
  float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}
// Rubber band: the further past the edge, the less the content follows.
float rubber(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1 : 1);
}
}  // namespace

Node* ScrollView::viewNode() const {
  if (Node* v = viewport.get()) return v;
  return node();
}

Vec2 ScrollView::screenToViewLocal(Vec2 screen) const {
  Node* v = viewNode();
  return layout::localToScreen(*v).inverse().apply(screen);
}

// Allowed range of the content's anchored position, per axis: [min, max].
static void contentRange(const Node& view, const Node& content, Vec2& lo, Vec2& hi) {
  Vec2 vs = layout::rectSize(view), cs = layout::rectSize(content);
  Vec2 pos = content.anchoredPosition;
  // Where the content's edges sit in the viewport's local space, for the current position.
  Vec2 lp = layout::localPosition(content);
  Rect vr = layout::localRect(view);
  Rect cr = layout::localRect(content);
  float cx0 = lp.x + cr.x * content.localScale.x, cy0 = lp.y + cr.y * content.localScale.y;
  float cw = cs.x * content.localScale.x, ch = cs.y * content.localScale.y;
  // Horizontal: the content's left edge may go from vr.x (start) to vr.right() - cw (end).
  float leftMax = vr.x, leftMin = std::min(vr.x, vr.right() - cw);
  lo.x = pos.x + (leftMin - cx0);
  hi.x = pos.x + (leftMax - cx0);
  // Vertical: the top edge from vr.bottom() (y up: the top) down to vr.y + ch.
  float cyTop = cy0 + ch;
  float topMin = vr.bottom(), topMax = std::max(vr.bottom(), vr.y + ch);
  lo.y = pos.y + (topMin - cyTop);
  hi.y = pos.y + (topMax - cyTop);
  (void)vs;
}

Vec2 ScrollView::overshoot(Vec2 pos) const {
  Node* c = content.get();
  if (!c) return {};
  Vec2 saved = c->anchoredPosition, lo, hi;
  c->anchoredPosition = pos;
  contentRange(*viewNode(), *c, lo, hi);
  c->anchoredPosition = saved;
  Vec2 o;
  if (pos.x < lo.x) o.x = pos.x - lo.x;
  if (pos.x > hi.x) o.x = pos.x - hi.x;
  if (pos.y < lo.y) o.y = pos.y - lo.y;
  if (pos.y > hi.y) o.y = pos.y - hi.y;
  return o;
}

Vec2 ScrollView::normalizedPosition() const {
  Node* c = content.get();
  if (!c) return {0, 1};
  Vec2 lo, hi;
  contentRange(*viewNode(), *c, lo, hi);
  Vec2 p = c->anchoredPosition;
  // x 0 = left edge shown (content at hi.x), y 1 = top shown (content at lo.y).
  float nx = hi.x - lo.x > 0.001f ? (hi.x - p.x) / (hi.x - lo.x) : 0;
  float ny = hi.y - lo.y > 0.001f ? 1 - (p.y - lo.y) / (hi.y - lo.y) : 1;
  return {nx, ny};
}

void ScrollView::setNormalizedPosition(Vec2 n) {
  Node* c = content.get();
  if (!c) return;
  Vec2 lo, hi;
  contentRange(*viewNode(), *c, lo, hi);
  if (horizontal) c->anchoredPosition.x = hi.x - std::clamp(n.x, 0.f, 1.f) * (hi.x - lo.x);
  if (vertical) c->anchoredPosition.y = lo.y + (1 - std::clamp(n.y, 0.f, 1.f)) * (hi.y - lo.y);
  velocity_ = {};
  c->layoutDirty = true;
  valueChanged.raise(normalizedPosition());
}

void ScrollView::setVerticalNormalizedPosition(float y) { setNormalizedPosition({normalizedPosition().x, y}); }
void ScrollView::setHorizontalNormalizedPosition(float x) { setNormalizedPosition({x, normalizedPosition().y}); }

void ScrollView::OnPointerDown(const PointerEventData&) { velocity_ = {}; }

void ScrollView::OnBeginDrag(const PointerEventData& e) {
  Node* c = content.get();
  if (!c) return;
  dragging_ = true;
  velocity_ = {};
  pointerStartLocal_ = screenToViewLocal(e.position);
  contentStartPos_ = c->anchoredPosition;
  prevPos_ = c->anchoredPosition;
}

void ScrollView::OnDrag(const PointerEventData& e) {
  Node* c = content.get();
  if (!c || !dragging_) return;
  Vec2 local = screenToViewLocal(e.position);
  Vec2 d = local - pointerStartLocal_;
  Vec2 pos = contentStartPos_ + d;
  if (!horizontal) pos.x = c->anchoredPosition.x;
  if (!vertical) pos.y = c->anchoredPosition.y;
  Vec2 o = overshoot(pos);
  Vec2 vs = layout::rectSize(*viewNode());
  if (movement == ScrollMovement::Elastic) {
    pos.x += rubber(o.x, vs.x) - o.x;
    pos.y += rubber(o.y, vs.y) - o.y;
  } else if (movement == ScrollMovement::Clamped) {
    pos = pos - o;
  }
  c->anchoredPosition = pos;
  c->layoutDirty = true;
}

void ScrollView::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollView::Update() {
  Node* c = content.get();
  World* w = world();
  if (!c || !w) return;
  float dt = static_cast<float>(w->clock().unscaledDeltaTime());
  if (dt <= 0) return;
  Vec2 pos = c->anchoredPosition;
  if (!dragging_) {
    Vec2 o = overshoot(pos);
    float* vel[2] = {&velocity_.x, &velocity_.y};
    float* p[2] = {&pos.x, &pos.y};
    float ov[2] = {o.x, o.y};
    bool axis[2] = {horizontal, vertical};
    for (int k = 0; k < 2; ++k) {
      if (!axis[k]) {
        *vel[k] = 0;
        continue;
      }
      if (movement == ScrollMovement::Elastic && ov[k] != 0) {
        *p[k] = smoothDamp(*p[k], *p[k] - ov[k], *vel[k], elasticity, dt);
      } else if (inertia) {
        *vel[k] *= std::pow(decelerationRate, dt);
        if (std::fabs(*vel[k]) < 1) *vel[k] = 0;
        *p[k] += *vel[k] * dt;
      } else {
        *vel[k] = 0;
      }
    }
    if (movement == ScrollMovement::Clamped) {
      Vec2 o2 = overshoot(pos);
      pos = pos - o2;
      if (o2.x != 0) velocity_.x = 0;
      if (o2.y != 0) velocity_.y = 0;
    }
    if (!(pos == c->anchoredPosition)) {
      c->anchoredPosition = pos;
      c->layoutDirty = true;
    }
  } else if (inertia) {
    // The speed the content was moving at while held, smoothed over frames.
    Vec2 v = (pos - prevPos_) * (1 / dt);
    velocity_ = lerp(velocity_, v, std::min(1.f, dt * 10));
  }
  if (!(pos == prevPos_)) valueChanged.raise(normalizedPosition());
  prevPos_ = pos;
}

}  // namespace nf
