#pragma once
#include "games/tiles/screens/TileGameLayer.h"

// The tile game in its circle look (skin 4): tiles carry circles, a long tile is a track with a
// bead that rises under the finger, and a circle animation marks every tap.
class GameLayer : public TileGameLayer {
 public:
  static constexpr const char* kName = "GameLayer";

  static gh::Ptr<gh::Scene> createScene(int song);
  static gh::Ptr<GameLayer> create(int song);
  GameLayer() : TileGameLayer(gh::TileVariant::Circle) {}

 protected:
  std::string backgroundPicture() const override { return "picture/GameScene/bg.png"; }
  std::string beginPicture() const override { return "picture/GameScene/begin.png"; }
  std::string countdownDigits() const override { return "picture/HallScene/number_altas_r_score.png"; }
  std::string countdownBacking() const override { return "picture/GameScene/countdown_light.png"; }
  void setPauseFlag(bool paused) override;
  gh::Vec2 titlePosition() const override { return {gh::TileBoard::kWidth / 2, 100}; }
  gh::Vec2 bestScorePosition() const override { return {280, 67}; }
  void decorateTile(TileView& view, const gh::Block& block) override;
  void showTapped(const gh::TileEvent& event, TileView* view) override;
  void syncHold() override;
  void showBonus(const gh::TileEvent& event) override;
  void beforeResult() override;
  gh::Vec2 pressPoint(const gh::Block& block) const override;
  bool holdDone() const override { return board().hold().complete; }

 private:
  void addGuides(gh::Node* tile, float height);
  void syncHoldParts(TileView& view);
  void removeCircleAnimation();

  gh::Sprite* circleAnimation_ = nullptr;  // repeating, while a long tile is held
};
