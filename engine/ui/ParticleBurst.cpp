// Particle bursts: spawned at once from the template, simulated on game time, drawn as shapes.
#include "engine/ui/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawApi.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace nf {
namespace {
constexpr float kPi = 3.14159265f;
// Xorshift step on the caller's state, which must not be zero because zero would stay zero. The
// low 24 bits divided by 2^24 fit a float exactly and give 0 up to but not including 1.
float rnd(uint32_t& s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return float(s & 0xFFFFFF) / float(0x1000000);
}
float range(uint32_t& s, float a, float b) { return a + (b - a) * rnd(s); }
}  // namespace

// Replaces any running burst. The same seed and play number repeat the same burst, as long as the
// random draws below keep their order; adding or moving one changes everything after it.
void ParticleBurst::play() {
  const ParticleTemplate& t = config;
  // Counting the play first gives each replay its own starting state.
  rng_ = t.seed * 2654435761u + (++plays_) * 40503u;
  if (rng_ == 0) rng_ = 1;
  particles_.clear();
  particles_.reserve(size_t(std::max(0, t.count)));
  for (int i = 0; i < t.count; ++i) {
    Particle p;
    float a = range(rng_, t.angleMin, t.angleMax) * kPi / 180.f;
    float v = range(rng_, t.speedMin, t.speedMax);
    p.pos = {range(rng_, -t.spawnArea.x / 2, t.spawnArea.x / 2), range(rng_, -t.spawnArea.y / 2, t.spawnArea.y / 2)};
    p.vel = {std::cos(a) * v, std::sin(a) * v};
    p.age = 0;
    // With lifetime 0.7 and jitter 0.25 this gives 0.525 to 0.875 seconds. The floor keeps the
    // division by life in draw() away from zero.
    p.life = std::max(0.05f, t.lifetime * (1 + range(rng_, -t.lifetimeJitter, t.lifetimeJitter)));
    p.size = range(rng_, t.sizeMin, t.sizeMax);
    p.angle = range(rng_, 0, 360);
    p.spin = range(rng_, -t.spinMax, t.spinMax);
    // An empty list gives white without using up a random number.
    p.color = t.colors.empty() ? Color{1, 1, 1, 1} : t.colors[size_t(rnd(rng_) * float(t.colors.size())) % t.colors.size()];
    p.shape = t.shapes.empty() ? ParticleShape::Square
                               : t.shapes[size_t(rnd(rng_) * float(t.shapes.size())) % t.shapes.size()];
    particles_.push_back(p);
  }
  ++step_;
}

// A zero dt returns before step_ moves, so a paused clock leaves the content hash unchanged.
void ParticleBurst::simulate(float dt) {
  if (particles_.empty() || dt <= 0) return;
  // Drag 1.5 at dt 0.02 keeps 0.97 of the velocity; the clamp makes a long frame stop a particle
  // instead of reversing it.
  float keep = std::max(0.f, 1 - config.drag * dt);
  for (auto& p : particles_) {
    p.age += dt;
    p.vel = p.vel * keep + config.gravity * dt;
    p.pos = p.pos + p.vel * dt;
    p.angle += p.spin * dt;
  }
  // Removing the expired here keeps age / life below 1 in draw().
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  ++step_;
  // Comes last, so no member is touched after destroy(). A burst emptied by stop() returns at the
  // top and keeps its node.
  if (particles_.empty() && config.destroyWhenDone && node()) node()->destroy();
}

void ParticleBurst::OnEnable() {
  if (config.playOnEnable) play();
}

void ParticleBurst::Update() {
  if (World* w = world()) simulate(float(w->clock().deltaTime()));
}

uint64_t ParticleBurst::contentHash() const {
  // The particle count makes stop() show up here, since it leaves step_ alone.
  return HashBuilder{}.c(effectiveColor()).i(int64_t(step_)).i(int64_t(plays_)).i(int64_t(particles_.size())).h;
}

Rect ParticleBurst::drawBounds(const GraphicContext& ctx) const {
  if (particles_.empty()) return {};
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (auto& p : particles_) {
    Vec2 s = ctx.toScreen.apply(p.pos);
    // The full starting size serves as radius, which leaves room for a square's corners at any
    // rotation.
    float r = p.size * ctx.pixelScale;
    x0 = std::min(x0, s.x - r), y0 = std::min(y0, s.y - r), x1 = std::max(x1, s.x + r), y1 = std::max(y1, s.y + r);
  }
  return {x0 - 2, y0 - 2, x1 - x0 + 4, y1 - y0 + 4};
}

void ParticleBurst::draw(DrawApi& api, const GraphicContext& ctx) const {
  Color tint = effectiveColor();
  for (auto& p : particles_) {
    float t = p.age / p.life;
    float size = p.size * lerp(1.f, config.endSize, t) * ctx.pixelScale;
    if (size < 0.3f) continue;
    Color c{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a * ctx.alpha};
    // Full strength for most of the life, then a quick fade.
    c.a *= t < 0.6f ? 1.f : std::max(0.f, 1 - (t - 0.6f) / 0.4f);
    if (c.a <= 0.002f) continue;
    Vec2 s = ctx.toScreen.apply(p.pos);
    float h = size / 2;
    switch (p.shape) {
      case ParticleShape::Circle: api.fillCircle(s, h, c); break;
      // Half the side times 1.41 is about half the diagonal, so the square's side equals size.
      case ParticleShape::Square: api.fillPolygon(s, h * 1.41f, 4, p.angle + 45, c); break;
      case ParticleShape::RoundedSquare: api.fillPolygon(s, h * 1.41f, 4, p.angle + 45, c, h * 0.35f); break;
      case ParticleShape::Hexagon: api.fillPolygon(s, h, 6, p.angle, c); break;
      case ParticleShape::Star: {
        Path st;
        for (int i = 0; i < 10; ++i) {
          float a = (p.angle + i * 36.f) * kPi / 180.f;
          // Ten points 36 degrees apart alternate between outer and inner radius, making five
          // tips.
          float r = i % 2 ? h * 0.45f : h;
          Vec2 q{s.x + r * std::cos(a), s.y + r * std::sin(a)};
          if (i == 0)
            st.moveTo(q);
          else
            st.lineTo(q);
        }
        st.close();
        api.fillPath(st, Affine{}, c);
        break;
      }
    }
  }
}

}  // namespace nf
