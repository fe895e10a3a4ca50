#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Node.h"
#include "platform/ParticleConfig.h"

namespace gh {

// An explosion-style emitter: it sends out particles from its position (all at once, over a time,
// or for ever), moves them by their speed and the gravity, fades their colour and size from the
// start to the end values over their life, and leaves its parent when it is done (auto-remove).
// Particles live in the emitter's own coordinates, so they follow it when it moves. The simulation
// runs on the scheduler's update, once the node is running; random values come from the
// process-wide gh::Random, so a seeded run repeats exactly. A missing picture draws each particle
// as a filled square of its colour.
class ParticleSystem : public Node {
 public:
  // The effect file by asset name (see ParticleConfig for the format); null when it is missing or
  // bad (logged with the file and the fault).
  static Ptr<ParticleSystem> create(const std::string& effectFile);
  static Ptr<ParticleSystem> createWithConfig(const ParticleConfig& config);
  // An explosion of COUNT particles with neutral defaults, to be tuned by the setters.
  static Ptr<ParticleSystem> createExplosion(int count);
  ParticleSystem();

  const ParticleConfig& getConfig() const { return config_; }
  // The whole configuration at once; the picture is loaded again.
  void setConfig(const ParticleConfig& config);

  void setTexture(const std::string& assetPath);
  const std::string& getTexturePath() const { return config_.texture; }
  void setTotalParticles(int count);
  int getTotalParticles() const { return config_.count; }
  void setDuration(float seconds) { config_.duration = seconds; }
  void setEmissionRate(float perSecond) { config_.rate = perSecond; }
  void setLife(float seconds) { config_.life = seconds; }
  void setLifeVar(float seconds) { config_.lifeVar = seconds; }
  void setSpeed(float speed) { config_.speed = speed; }
  void setSpeedVar(float speed) { config_.speedVar = speed; }
  void setAngle(float degrees) { config_.angle = degrees; }
  void setAngleVar(float degrees) { config_.angleVar = degrees; }
  void setGravity(const Vec2& gravity) { config_.gravity = gravity; }
  void setPosVar(const Vec2& spread) { config_.positionVar = spread; }
  void setStartSize(float size) { config_.startSize = size; }
  void setStartSizeVar(float size) { config_.startSizeVar = size; }
  void setEndSize(float size) { config_.endSize = size; }
  void setEndSizeVar(float size) { config_.endSizeVar = size; }
  void setStartColor(const Color4F& colour) { config_.startColor = colour; }
  void setStartColorVar(const Color4F& colour) { config_.startColorVar = colour; }
  void setEndColor(const Color4F& colour) { config_.endColor = colour; }
  void setEndColorVar(const Color4F& colour) { config_.endColorVar = colour; }
  void setAutoRemoveOnFinish(bool remove) { config_.autoRemove = remove; }
  bool isAutoRemoveOnFinish() const { return config_.autoRemove; }

  // Starts emitting afresh (the live particles are dropped).
  void resetSystem();
  // Stops emitting; the live particles play out.
  void stopSystem();
  // Still emitting.
  bool isActive() const { return active_; }
  size_t getParticleCount() const { return particles_.size(); }

  void onEnter() override;
  void update(float dt) override;
  void draw(Renderer& renderer, const Affine& transform) override;

 private:
  struct Particle {
    Vec2 position, velocity;
    Color4F colour, colourStep;  // change per second
    float size = 0, sizeStep = 0;
    float timeLeft = 0;
  };

  void emit(float dt);
  void addParticle();
  void advance(float dt);

  ParticleConfig config_;
  std::shared_ptr<Texture> texture_;
  std::vector<Particle> particles_;
  bool active_ = true;
  float elapsed_ = 0;
  float pending_ = 0;  // particles owed to the emission rate
};

}  // namespace gh
