#pragma once

namespace gh {

// A colour with float channels 0..1 (particle colours and their variances).
struct Color4F {
  float r = 1, g = 1, b = 1, a = 1;
};

}  // namespace gh
