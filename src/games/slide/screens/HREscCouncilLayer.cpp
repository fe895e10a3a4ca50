/*
 * Builds the quit dialog on a tip box. The yes button leaves through HRFlow, while the no button
 * and the back key both end in dismiss().
 */
#include "games/slide/screens/HREscCouncilLayer.h"

#include "games/slide/screens/HRFlow.h"
#include "games/slide/screens/HRGameScene.h"
#include "games/slide/screens/HRTipBox.h"

gh::Ptr<HREscCouncilLayer> HREscCouncilLayer::create() {
  gh::Ptr<HREscCouncilLayer> layer = gh::make<HREscCouncilLayer>();
  return layer->init() ? layer : nullptr;
}

bool HREscCouncilLayer::init() {
  setName(kName);
  initModal(HRTipBox::kNoDim);
  HRTipBox box(this, "tips/esc_logo1.png", kText, 60);
  setPanel(box.panel());
  const float w = box.width();
  const float h = box.height();
  box.addButton("HREscYes", "tips/yes.png", "tips/yes1.png", {w / 2 + 100, h / 2 - 50},
                [] { HRFlow::leave(); });
  box.addButton("HREscNo", "tips/esc.png", "tips/esc1.png", {w / 2 - 100, h / 2 - 50}, [this] { dismiss(); });
  return true;
}

// The flag has to drop with the dialog: while it is set, takesSwipes() refuses swipes and
// openEscCouncil() opens no new dialog.
void HREscCouncilLayer::dismiss() {
  HRGameScene::setEscCouncilOpen(false);
  close();
}
