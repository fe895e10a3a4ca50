/*
 * Shows the choice of grid size and leads on to that size's level map. init() loads the layout,
 * ties the size buttons to chooseSize() and adds the way back; a layout that fails to load makes
 * create() and createScene() return null.
 */
#include "games/slide/screens/HallSceneHrd.h"

#include <string>

#include "games/slide/HRGrid.h"
#include "games/slide/HRRecords.h"
#include "games/slide/screens/HRFlow.h"
#include "kit/BackButton.h"
#include "kit/UIUtils.h"
#include "platform/SettingsStore.h"
#include "platform/ui/LayoutLoader.h"

std::vector<std::string> HallSceneHrd::picturesShown() {
  return gh::ui::LayoutLoader::picturesIn(kLayoutFile);
}

gh::Ptr<gh::Scene> HallSceneHrd::createScene() {
  gh::Ptr<HallSceneHrd> layer = create();
  if (!layer) return nullptr;
  gh::Ptr<gh::Scene> scene = gh::Scene::create();
  scene->addChild(layer);
  return scene;
}

gh::Ptr<HallSceneHrd> HallSceneHrd::create() {
  gh::Ptr<HallSceneHrd> layer = gh::make<HallSceneHrd>();
  return layer->init() ? layer : nullptr;
}

bool HallSceneHrd::init() {
  setName(kName);
  gh::Ptr<gh::ui::Widget> layout = gh::ui::LayoutLoader::load(kLayoutFile);
  if (!layout) return false;
  addChild(layout);
  for (int n = gh::HRGrid::kMinSize; n <= gh::HRGrid::kMaxSize; ++n) {
    // The names run from the smallest valid size to the largest, but the handler takes the size
    // from the button's tag, so name and tag must agree in the layout.
    UIUtils::initButtonClick(this, "Button_" + std::to_string(n), [](gh::Ref* sender) {
      if (auto* button = dynamic_cast<gh::Node*>(sender)) chooseSize(button->getTag());
    });
  }
  for (const char* hidden : {"service", "set"}) {
    if (gh::Node* node = UIUtils::seekNodeByName(this, hidden)) node->setVisible(false);
  }
  BackButton::attach(this, [] { HRFlow::leave(); });
  return true;
}

void HallSceneHrd::chooseSize(int n) {
  if (!gh::HRGrid::isValidSize(n)) return;
  // The size is stored first because the map reads it from there when it opens.
  gh::HRRecords(gh::SettingsStore::instance()).chooseSize(n);
  HRFlow::openMap();
}
