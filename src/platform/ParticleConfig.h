#pragma once
#include <optional>
#include <string>

#include "platform/Geometry.h"
#include "platform/Renderer.h"

namespace gh {

// The parameters of a particle effect. Every "…Var" is a variance: a particle takes the base value
// plus a uniform random amount in [-var, +var].
//
// Effect files (the games name them "….plist"; the content is ours) are UTF-8 text, one setting per
// line, "#" starts a comment, blank lines are skipped:
//
//   texture      = turkeyBlock/effect/spark.png    the picture (asset name); required
//   count        = 40                  most particles alive at once, 1..10000; required
//   duration     = 0                   seconds of emission: 0 = all at once, -1 = for ever
//   rate         = 0                   particles per second while emitting; 0 = count / life
//   life         = 1.5 [0.3]           seconds, with variance; stays above 0
//   speed        = 200 [10]            design units per second
//   angle        = 90 [360]            degrees anticlockwise from +x (90 = up)
//   gravity      = 0 -300              acceleration, x y
//   position_var = 0 0                 spread of the start point, x y
//   start_size   = 20 [5]              diameter in design units
//   end_size     = -1 [0]              -1 = keep the start size
//   start_color  = r g b a [vr vg vb va]   channels 0..1
//   end_color    = r g b a [vr vg vb va]
//   auto_remove  = true | false        leave the parent once emission and particles are over
//
// Numbers in brackets are optional (variance 0 when left out). An unknown key, a repeated key, a
// value that is not a number or out of range, or a missing required key rejects the whole file.
struct ParticleConfig {
  std::string texture;
  int count = 0;
  float duration = 0;
  float rate = 0;
  float life = 1, lifeVar = 0;
  float speed = 0, speedVar = 0;
  float angle = 90, angleVar = 0;
  Vec2 gravity;
  Vec2 positionVar;
  float startSize = 10, startSizeVar = 0;
  float endSize = -1, endSizeVar = 0;
  Color4F startColor, startColorVar{0, 0, 0, 0};
  Color4F endColor, endColorVar{0, 0, 0, 0};
  bool autoRemove = true;

  static constexpr int kMaxCount = 10000;
  static constexpr float kForever = -1;
  static constexpr float kKeepStartSize = -1;

  // Reads an effect file's text; on a fault returns nothing and says why in ERROR ("line N: …").
  static std::optional<ParticleConfig> parse(const std::string& text, std::string& error);
  // The effect file by asset name; nothing (with a log line naming the file and the fault) when it
  // is missing or bad.
  static std::optional<ParticleConfig> load(const std::string& assetName);
};

}  // namespace gh
