/*
 * Builds the locked-level notice as a modal layer dressed by an HRTipBox; the yes button and the
 * back key both end in dismiss().
 */
#include "games/slide/screens/HRPassLevelLayer.h"

#include "games/slide/screens/HRTipBox.h"

gh::Ptr<HRPassLevelLayer> HRPassLevelLayer::create() {
  gh::Ptr<HRPassLevelLayer> layer = gh::make<HRPassLevelLayer>();
  return layer->init() ? layer : nullptr;
}

bool HRPassLevelLayer::init() {
  setName(kName);
  initModal(HRTipBox::kNoDim);
  HRTipBox box(this, "tips/tips_logo.png", kText, 80);
  setPanel(box.panel());
  box.addButton("HRPassYes", "tips/yes.png", "tips/yes1.png", {box.width() / 2, box.height() / 2 - 50},
                [this] { dismiss(); });
  return true;
}

void HRPassLevelLayer::dismiss() {
  // The callback runs to its end before close() is called.
  if (onDismiss_) onDismiss_();
  close();
}
