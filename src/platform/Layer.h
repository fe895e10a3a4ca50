#pragma once
#include "platform/Node.h"

namespace gh {

// A full-screen container (content size = visible size, anchor 0, 0). Its opacity cascades to its
// children, so a screen or dialog that fades takes its content with it.
class Layer : public Node {
 public:
  static Ptr<Layer> create();
  Layer();
};

}  // namespace gh
