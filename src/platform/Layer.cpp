/*
 * Sizes the layer from the director once, at construction; later changes aren't followed.
 */
#include "platform/Layer.h"

#include "platform/Director.h"

namespace gh {

Ptr<Layer> Layer::create() { return make<Layer>(); }

Layer::Layer() {
  setContentSize(Director::getInstance().getVisibleSize());
  setCascadeOpacityEnabled(true);
}

}  // namespace gh
