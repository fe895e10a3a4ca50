/*
 * Sizes a new scene once, at construction, from the Director's visible area.
 */
#include "platform/Scene.h"

#include "platform/Director.h"

namespace gh {

Ptr<Scene> Scene::create() { return make<Scene>(); }

Scene::Scene() { setContentSize(Director::getInstance().getVisibleSize()); }

}  // namespace gh
