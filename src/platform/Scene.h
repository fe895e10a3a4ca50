#pragma once
#include "platform/Node.h"

namespace gh {

// The root of a screen; its content size is the visible size (540 x 960).
class Scene : public Node {
 public:
  static Ptr<Scene> create();
  Scene();
};

}  // namespace gh
