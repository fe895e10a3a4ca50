/*
 * Runs a particle emitter from a copied configuration. Each update first ages and moves the live
 * particles, which frees places, then emits new ones, and last may take the node out of its
 * parent. Life, velocity and the per-second size and colour steps are fixed at a particle's birth,
 * so changing those settings later touches just the particles born afterwards, whereas gravity and
 * the picture act on live ones too.
 */
#include "platform/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Random.h"

namespace gh {

namespace {

// A life that is a whole number of frames ends on its last frame despite rounding.
constexpr float kLifeEpsilon = 1e-5f;

// Uniform in [-1, 1).
float spread() { return static_cast<float>(Random::instance().nextDouble() * 2 - 1); }

// Draws one random number even when var is 0, so adding, dropping or reordering calls changes what
// a seeded run shows.
float varied(float base, float var) { return base + var * spread(); }

float clampUnit(float value) { return std::clamp(value, 0.0f, 1.0f); }

Color4F variedColour(const Color4F& base, const Color4F& var) {
  return Color4F{clampUnit(varied(base.r, var.r)), clampUnit(varied(base.g, var.g)),
                 clampUnit(varied(base.b, var.b)), clampUnit(varied(base.a, var.a))};
}

uint8_t toByte(float channel) { return static_cast<uint8_t>(std::lround(clampUnit(channel) * 255)); }

ParticleConfig explosionDefaults(int count) {
  ParticleConfig config;
  config.count = std::clamp(count, 1, ParticleConfig::kMaxCount);
  config.life = 1.5f;
  config.lifeVar = 0.5f;
  config.speed = 120;
  config.speedVar = 40;
  config.angle = 90;
  // A spread of 360 either side of 90 degrees covers whole turns, so no direction is favoured.
  config.angleVar = 360;
  config.startSize = 16;
  config.startSizeVar = 6;
  config.endSize = 4;
  config.endColor = Color4F{1, 1, 1, 0};
  return config;
}

}  // namespace

// Each effect file is read and parsed once, then kept under its asset root and name (a game makes
// one effect per cleared cell); a file that could not be read is tried again next time.
Ptr<ParticleSystem> ParticleSystem::create(const std::string& effectFile) {
  static std::unordered_map<std::string, ParticleConfig> kept;
  const std::string key = FileUtils::instance().assetRoot() + '\n' + effectFile;
  auto found = kept.find(key);
  if (found == kept.end()) {
    std::optional<ParticleConfig> config = ParticleConfig::load(effectFile);
    if (!config) return nullptr;
    found = kept.emplace(key, std::move(*config)).first;
  }
  // The new system copies the kept configuration, so its setters leave the cached one as it was.
  return createWithConfig(found->second);
}

Ptr<ParticleSystem> ParticleSystem::createWithConfig(const ParticleConfig& config) {
  Ptr<ParticleSystem> system = make<ParticleSystem>();
  system->setConfig(config);
  return system;
}

Ptr<ParticleSystem> ParticleSystem::createExplosion(int count) {
  return createWithConfig(explosionDefaults(count));
}

ParticleSystem::ParticleSystem() = default;

void ParticleSystem::setConfig(const ParticleConfig& config) {
  config_ = config;
  setTexture(config.texture);
}

void ParticleSystem::setTexture(const std::string& assetPath) {
  config_.texture = assetPath;
  texture_ = Director::getInstance().getTextureCache().addImage(assetPath);
}

// Lowering the count cuts live particles off the end of the vector at once; advance fills gaps
// from the back, so these need not be the newest.
void ParticleSystem::setTotalParticles(int count) {
  config_.count = std::clamp(count, 1, ParticleConfig::kMaxCount);
  if (particles_.size() > static_cast<size_t>(config_.count)) particles_.resize(config_.count);
}

void ParticleSystem::resetSystem() {
  particles_.clear();
  active_ = true;
  elapsed_ = 0;
  pending_ = 0;
}

void ParticleSystem::stopSystem() {
  active_ = false;
  pending_ = 0;
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void ParticleSystem::update(float dt) {
  advance(dt);
  if (active_) emit(dt);
  // Stays last: leaving the parent can drop the final reference and delete this object.
  if (!active_ && particles_.empty() && config_.autoRemove && getParent()) removeFromParent();
}

// New particles start where they are born and move from the next step on.
void ParticleSystem::emit(float dt) {
  // setConfig can lower the count without trimming particles_; with 50 live and a count of 30, the
  // min makes the room 0 instead of letting the unsigned subtraction wrap.
  const size_t room = static_cast<size_t>(config_.count) - std::min(particles_.size(), size_t(config_.count));
  if (config_.duration == 0) {
    for (size_t i = 0; i < room; ++i) addParticle();
    active_ = false;
    return;
  }
  // Without a set rate, a full count is born per mean life: 30 particles living 1.5 s give 20 per
  // second.
  const float rate = config_.rate > 0 ? config_.rate : config_.count / config_.life;
  // The fraction is carried over: at 20 per second and a step of 0.125 s, 2.5 are owed, 2 are born
  // and 0.5 waits, so the next step has 3.
  pending_ += rate * dt;
  const size_t due = static_cast<size_t>(pending_);
  pending_ -= static_cast<float>(due);
  // Particles due beyond the room are dropped rather than owed, so no burst follows when places
  // free up.
  for (size_t i = 0; i < std::min(due, room); ++i) addParticle();
  elapsed_ += dt;
  // A negative duration fails the first test, and emission runs until stopSystem is called.
  if (config_.duration > 0 && elapsed_ >= config_.duration) stopSystem();
}

void ParticleSystem::addParticle() {
  const ParticleConfig& c = config_;
  Particle p;
  // The floor keeps the divisions below away from zero when the variation uses up the whole life.
  p.timeLeft = std::max(0.01f, varied(c.life, c.lifeVar));
  p.position = Vec2{c.positionVar.x * spread(), c.positionVar.y * spread()};
  const float radians = varied(c.angle, c.angleVar) * static_cast<float>(M_PI) / 180;
  const float speed = varied(c.speed, c.speedVar);
  p.velocity = Vec2{std::cos(radians) * speed, std::sin(radians) * speed};
  p.size = std::max(0.0f, varied(c.startSize, c.startSizeVar));
  const float endSize =
      c.endSize == ParticleConfig::kKeepStartSize ? p.size : std::max(0.0f, varied(c.endSize, c.endSizeVar));
  p.sizeStep = (endSize - p.size) / p.timeLeft;
  p.colour = variedColour(c.startColor, c.startColorVar);
  const Color4F end = variedColour(c.endColor, c.endColorVar);
  p.colourStep = Color4F{(end.r - p.colour.r) / p.timeLeft, (end.g - p.colour.g) / p.timeLeft,
                         (end.b - p.colour.b) / p.timeLeft, (end.a - p.colour.a) / p.timeLeft};
  particles_.push_back(p);
}

void ParticleSystem::advance(float dt) {
  const Vec2 gravity = config_.gravity;
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.timeLeft -= dt;
    if (p.timeLeft <= kLifeEpsilon) {
      // The last particle takes the dead one's place, and i stays put so that it is stepped in
      // this pass too; the draw order may change.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    // Velocity changes before position, so from rest a gravity of -100 and a step of 0.5 s already
    // move the particle by -25.
    p.velocity.x += gravity.x * dt;
    p.velocity.y += gravity.y * dt;
    p.position.x += p.velocity.x * dt;
    p.position.y += p.velocity.y * dt;
    p.size = std::max(0.0f, p.size + p.sizeStep * dt);
    p.colour =
        Color4F{clampUnit(p.colour.r + p.colourStep.r * dt), clampUnit(p.colour.g + p.colourStep.g * dt),
                clampUnit(p.colour.b + p.colourStep.b * dt), clampUnit(p.colour.a + p.colourStep.a * dt)};
    ++i;
  }
}

void ParticleSystem::draw(Renderer& renderer, const Affine& transform) {
  const float opacity = getDisplayedOpacity() / 255.0f;
  if (opacity == 0 || particles_.empty()) return;
  const Color3B tint = getDisplayedColor();
  const float aspect = texture_ && texture_->width() > 0 ? float(texture_->height()) / texture_->width() : 1;
  const Rect whole = texture_ ? Rect{0, 0, float(texture_->width()), float(texture_->height())} : Rect{};
  for (const Particle& p : particles_) {
    const Color4B colour{toByte(p.colour.r * tint.r / 255), toByte(p.colour.g * tint.g / 255),
                         toByte(p.colour.b * tint.b / 255), toByte(p.colour.a * opacity)};
    const float width = p.size, height = p.size * aspect;
    if (colour.a == 0 || width <= 0) continue;
    const Rect box{p.position.x - width / 2, p.position.y - height / 2, width, height};
    if (!texture_) {
      renderer.fillRect(box, transform, colour);
      continue;
    }
    // drawTexture maps a rectangle that starts at (0, 0), so the box corner goes into the
    // translation; with a scale of 2, a corner at x = -5 shifts tx by -10.
    Affine m = transform;
    m.tx += transform.a * box.x + transform.c * box.y;
    m.ty += transform.b * box.x + transform.d * box.y;
    renderer.drawTexture(*texture_, whole, {width, height}, m, colour);
  }
}

}  // namespace gh
