// A burst of small shapes from a template description (line-clear sparkles, confetti, the bomb
// blast): every particle gets a direction, speed, size, colour and shape at random within the
// template's ranges, then flies under gravity and fades out. Drawn in the node's own units.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/ui/Graphic.h"

namespace nf {

enum class ParticleShape { Square, Circle, RoundedSquare, Hexagon, Star };

struct ParticleTemplate {
  int count = 24;
  float lifetime = 0.7f, lifetimeJitter = 0.25f;  // seconds; jitter as a fraction
  float speedMin = 300, speedMax = 900;             // node units per second
  float angleMin = 0, angleMax = 360;               // launch direction, degrees, 0 = right, CCW
  Vec2 gravity{0, -1800};                           // node units per second squared
  float drag = 1.5f;                                // speed lost per second, as a fraction
  float sizeMin = 10, sizeMax = 26;                 // node units
  float endSize = 0.3f;                             // size at the end of life, fraction of start
  float spinMax = 360;                              // degrees per second, either way
  Vec2 spawnArea{0, 0};                             // particles start anywhere in this box
  std::vector<Color> colors{{1, 1, 1, 1}};
  std::vector<ParticleShape> shapes{ParticleShape::Square};
  bool playOnEnable = true;
  bool destroyWhenDone = false;  // remove the node when the last particle dies
  uint32_t seed = 1;
};

class ParticleBurst : public Cloneable<ParticleBurst, Graphic> {
 public:
  ParticleBurst() { raycastTarget = false; }
  explicit ParticleBurst(ParticleTemplate t) : config(std::move(t)) { raycastTarget = false; }

  ParticleTemplate config;

  void play();
  void stop() { particles_.clear(); }
  bool playing() const { return !particles_.empty(); }
  size_t liveCount() const { return particles_.size(); }
  // Advances the particles by dt seconds (Update does it with the frame's game time).
  void simulate(float dt);

  void OnEnable() override;
  void Update() override;
  uint64_t contentHash() const override;
  Rect drawBounds(const GraphicContext& ctx) const override;
  void draw(DrawApi& api, const GraphicContext& ctx) const override;
  bool animating() const override { return playing(); }

 private:
  struct Particle {
    Vec2 pos, vel;
    float age, life, size, angle, spin;
    Color color;
    ParticleShape shape;
  };
  std::vector<Particle> particles_;
  uint32_t rng_ = 1;
  uint64_t step_ = 0;
  uint32_t plays_ = 0;
};

}  // namespace nf
