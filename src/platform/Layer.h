#pragma once
#include "platform/Node.h"

namespace gh {

// A full-screen container (content size = visible size, anchor 0, 0).
class Layer : public Node {
 public:
  static Ptr<Layer> create();
  Layer();
};

}  // namespace gh
