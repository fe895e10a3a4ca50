#pragma once
#include "games/tiles/screens/TileGameLayer.h"

// The tile game in one of its skins (1-3): each black tile shows the skin's picture, and a long
// tile fills from the finger up as it scrolls by.
class GameLayer_New : public TileGameLayer {
 public:
  static constexpr const char* kName = "GameLayer_New";

  static gh::Ptr<gh::Scene> createScene(int song);
  static gh::Ptr<GameLayer_New> create(int song);
  GameLayer_New() : TileGameLayer(gh::TileVariant::Skinned) {}

 protected:
  std::string backgroundPicture() const override;
  std::string beginPicture() const override;
  std::string countdownDigits() const override { return "picture/SelectQu/number_altas_r_score.png"; }
  std::string countdownBacking() const override { return "picture/GameScene/countdown_dark.png"; }
  void setPauseFlag(bool paused) override;
  gh::Vec2 titlePosition() const override { return {gh::TileBoard::kWidth / 2, 120}; }
  gh::Vec2 bestScorePosition() const override { return {290, 77}; }
  void decorateTile(TileView& view, const gh::Block& block) override;
  void showTapped(const gh::TileEvent& event, TileView* view) override;
  void syncHold() override;
  void showBonus(const gh::TileEvent& event) override;
  gh::Vec2 pressPoint(const gh::Block& block) const override;
  bool holdDone() const override;

 private:
  // The picture of the skin in use; FORMAT holds the skin number as "%d".
  std::string skinPicture(const char* format) const;
  std::string blockPicture() const;
};
