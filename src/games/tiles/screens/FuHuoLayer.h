#pragma once
#include "kit/ModalLayer.h"
#include "platform/ui/Widget.h"

// The revive offer after a failed game: pay 20 notes, or watch an advert (a limited number of
// times a day), or decline and see the result.
class FuHuoLayer : public ModalLayer {
 public:
  static constexpr const char* kLayoutFile = "picture/FuoHuo.json";
  static constexpr int kPrice = 20;
  static constexpr int kFreePerDay = 20;
  static constexpr float kPaidShift = 110;

  static gh::Ptr<FuHuoLayer> create();

 protected:
  void onBackKey() override { decline(); }

 private:
  bool init();
  void applyFreeRule();
  void payWithNotes();
  void takeFree();
  void decline();
  void revive();

  gh::Node* root_ = nullptr;
};
