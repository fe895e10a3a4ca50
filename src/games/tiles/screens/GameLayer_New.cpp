/*
 * Draws the board for the numbered skins, with picture paths that depend on the skin in use.
 * decorateTile() dresses visible tiles when their view is made, showTapped() hides the picture of
 * a short tile, and syncHold() sizes a fill on the held tile from the board's LongHold. The bonus
 * label hangs on that fill, so syncHold() must have made it before showBonus() can show anything.
 */
#include "games/tiles/screens/GameLayer_New.h"

#include <cstdio>

#include "platform/Clock.h"
#include "services/AppGlobals.h"

namespace {
constexpr float kR = gh::TileBoard::kRow;
constexpr float kC = gh::TileBoard::kColumn;
constexpr int kHoldZ = 20;
// The cap picture is drawn for a column of 180 units.
constexpr float kCapScale = kC / 180;
constexpr gh::Color3B kBonusColor{230, 40, 40};
}  // namespace

gh::Ptr<gh::Scene> GameLayer_New::createScene(int song) {
  gh::Ptr<GameLayer_New> layer = create(song);
  if (!layer) return nullptr;
  gh::Ptr<gh::Scene> scene = gh::Scene::create();
  scene->addChild(layer);
  return scene;
}

gh::Ptr<GameLayer_New> GameLayer_New::create(int song) {
  gh::Ptr<GameLayer_New> layer = gh::make<GameLayer_New>();
  layer->setName(kName);
  return layer->initGame(song) ? layer : nullptr;
}

// This look sets a pause flag of its own, apart from the IsPause of the circle look.
void GameLayer_New::setPauseFlag(bool paused) { IsPause_New = paused; }

std::string GameLayer_New::skinPicture(const char* format) const {
  char path[96];
  // FORMAT must take exactly one int. The buffer holds 95 characters and the closing null; a
  // longer path would be cut and name another file.
  std::snprintf(path, sizeof path, format, skin());
  return path;
}

std::string GameLayer_New::backgroundPicture() const {
  return skinPicture("picture/GameScene/skin_%d/bg.png");
}

std::string GameLayer_New::beginPicture() const { return skinPicture("picture/GameScene/skin_%d/begin.png"); }

std::string GameLayer_New::blockPicture() const {
  switch (skin()) {
    case 1:
      // The parity of the millisecond clock picks one of two pictures: 1000 gives block_1 and 1001
      // gives block_2. Tiles built within the same millisecond therefore look alike.
      return gh::Clock::instance().nowMillis() % 2 ? "picture/GameScene/skin_1/block_2.png"
                                                   : "picture/GameScene/skin_1/block_1.png";
    case 2:
      return "picture/GameScene/skin_2/block_1.png";
    default:
      return "picture/GameScene/skin_3/block.png";
  }
}

void GameLayer_New::decorateTile(TileView& view, const gh::Block& block) {
  if (!block.visible) return;  // white tiles show the board beneath them
  if (block.height > kR) {
    gh::Ptr<gh::Sprite> body = gh::Sprite::create(skinPicture("picture/GameScene/skin_%d/blockL.png"));
    body->setAnchorPoint({0, 1});
    // Sized to the column and hung by its top-left corner at the tile's height, the body covers
    // the tile from y 0 to its top.
    body->setContentSize({kC, block.height});
    body->setPosition(0, block.height);
    view.node->addChild(body, 1);
    gh::Ptr<gh::Sprite> circle = gh::Sprite::create(skinPicture("picture/GameScene/skin_%d/circle.png"));
    circle->setPosition(kC / 2, 40);
    view.node->addChild(circle, 3);
    gh::Ptr<gh::Sprite> line = gh::Sprite::create(skinPicture("picture/GameScene/skin_%d/line.png"));
    line->setAnchorPoint({0.5f, 0});
    line->setContentSize({5, block.height});
    line->setPosition(kC / 2, 60);
    view.node->addChild(line, 2);
    return;
  }
  gh::Ptr<gh::Sprite> picture = gh::Sprite::create(blockPicture());
  picture->setName("BlockSkin");
  picture->setAnchorPoint({0, 0});
  picture->setScale(0.75f);
  // A tile may already be grey when its view is built; its picture then starts hidden, as it would
  // be after a tap.
  picture->setVisible(!gh::TileBoard::isSameColor(block.color, gh::kTileGrey));
  view.picture = picture.get();
  view.node->addChild(picture, 1);
}

void GameLayer_New::showTapped(const gh::TileEvent& event, TileView* view) {
  if (!event.isLongPress && view && view->picture) view->picture->setVisible(false);
}

void GameLayer_New::syncHold() {
  const gh::LongHold& hold = board().hold();
  if (hold.tileId < 0) return;
  TileView* view = viewOf(hold.tileId);
  if (!view) return;
  gh::Node* tile = view->node;
  // Looking the fill up by name first keeps a held tile to one fill and one cap, however often the
  // hold is synced.
  gh::Node* fill = tile->getChildByName("HoldFill");
  if (!fill) {
    gh::Ptr<gh::Sprite> made = gh::Sprite::create(skinPicture("picture/GameScene/skin_%d/body.png"));
    made->setName("HoldFill");
    made->setAnchorPoint({0, 0});
    fill = made.get();
    tile->addChild(made, kHoldZ);
    gh::Ptr<gh::Sprite> cap = gh::Sprite::create(skinPicture("picture/GameScene/skin_%d/top.png"));
    cap->setName("HoldCap");
    cap->setAnchorPoint({0, 0});
    cap->setScale(kCapScale);
    tile->addChild(cap, kHoldZ);
  }
  fill->setContentSize({hold.fillWidth, hold.fillHeight});
  gh::Node* cap = tile->getChildByName("HoldCap");
  cap->setPosition(0, hold.capY);
  cap->setVisible(hold.capVisible);
}

void GameLayer_New::showBonus(const gh::TileEvent& event) {
  TileView* view = viewOf(event.tileId);
  gh::Node* fill = view ? view->node->getChildByName("HoldFill") : nullptr;
  if (!fill) return;
  gh::Ptr<gh::LabelAtlas> label = makeNumberLabel("+" + std::to_string(event.amount));
  label->setName("HoldBonus");
  label->setColor(kBonusColor);
  // The position counts from the fill, not from the board. The label has no timer of its own, so
  // it stays for as long as the fill does.
  label->setPosition(event.x, event.y);
  fill->addChild(label);
}

gh::Vec2 GameLayer_New::pressPoint(const gh::Block& block) const {
  return {block.x + kC / 2, block.y + kR / 2};
}

// This look judges a hold by its fill, not by the complete flag: with a height of 600, a fill of
// 599 is unfinished and one of 600 is done.
bool GameLayer_New::holdDone() const { return board().hold().fillHeight >= board().hold().height; }
