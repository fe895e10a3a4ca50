/*
 * Draws the board's state as circles, tracks and beads; the rules stay with the board. Tiles get
 * their pictures in decorateTile(), taps arrive as events in showTapped(), and syncHold() copies
 * the current LongHold into sprites. Sprites needed again are found by name or through plain
 * pointers, while the node tree owns them. The ring of a hold lies on the board node, not in the
 * tile, so beforeResult() has to take away one that is still repeating.
 */
#include "games/tiles/screens/GameLayer.h"

#include "platform/Animate.h"
#include "platform/CompositeActions.h"
#include "platform/InstantActions.h"
#include "platform/IntervalActions.h"
#include "services/AppGlobals.h"

namespace {
constexpr float kR = gh::TileBoard::kRow;
constexpr float kLongScale = 0.75f;
constexpr int kCircleZ = 19;
constexpr int kHoldZ = 20;
constexpr int kBonusZ = 10;
constexpr int kCircleFrames = 8;
constexpr float kFrameSeconds = 0.05f;
constexpr float kBonusSeconds = 2.0f;
constexpr gh::Color3B kBonusColor{230, 40, 40};
// These names must match the ones addGuides() gives its sprites, or the lookups during a hold find
// nothing and the guides stay as they were.
const char* const kGuides[] = {"BlockBg", "BlockCirle", "BlockLine"};

gh::Ptr<gh::Animation> circleFrames() {
  gh::Ptr<gh::Animation> animation = gh::Animation::create({}, kFrameSeconds);
  for (int frame = 1; frame <= kCircleFrames; ++frame)
    animation->addSpriteFrameWithFile("picture/GameScene/circle/" + std::to_string(frame) + ".png");
  return animation;
}

gh::Ptr<gh::Sprite> topLeftPicture(const std::string& picture, const char* name, gh::Vec2 at) {
  gh::Ptr<gh::Sprite> sprite = gh::Sprite::create(picture);
  sprite->setName(name);
  sprite->setAnchorPoint({0, 1});
  sprite->setPosition(at);
  return sprite;
}
}  // namespace

gh::Ptr<gh::Scene> GameLayer::createScene(int song) {
  gh::Ptr<GameLayer> layer = create(song);
  if (!layer) return nullptr;
  gh::Ptr<gh::Scene> scene = gh::Scene::create();
  scene->addChild(layer);
  return scene;
}

gh::Ptr<GameLayer> GameLayer::create(int song) {
  gh::Ptr<GameLayer> layer = gh::make<GameLayer>();
  layer->setName(kName);
  return layer->initGame(song) ? layer : nullptr;
}

void GameLayer::setPauseFlag(bool paused) { IsPause = paused; }

void GameLayer::decorateTile(TileView& view, const gh::Block& block) {
  gh::Ptr<gh::Sprite> circle = gh::Sprite::create("picture/GameScene/circle.png");
  circle->setName("BlockCircle");
  if (block.height > kR) {
    // The long tile is drawn at 0.75 as a whole; its pictures are placed in its own units.
    view.node->setScale(kLongScale);
    circle->setPosition(block.width / 2, 54);
    if (block.visible) addGuides(view.node, block.height);
  } else {
    circle->setPosition(block.width / 2, block.height / 2);
    circle->setScale(0.75f);
    circle->setVisible(!gh::TileBoard::isSameColor(block.color, gh::kTileGrey));
  }
  view.picture = circle.get();
  view.node->addChild(circle, kCircleZ);
}

void GameLayer::addGuides(gh::Node* tile, float height) {
  // The guides hang from their top edge, so a smaller height during a hold lifts the bottom while
  // the top stays put. For a tile 600 high the track is 488 tall and ends at y 112; the line is
  // 466 tall and ends at y 134.
  gh::Ptr<gh::Sprite> track = topLeftPicture("picture/GameScene/body_line.png", "BlockBg", {0, height});
  track->setContentSize({108, height - 112});
  tile->addChild(track, 1);
  tile->addChild(topLeftPicture("picture/GameScene/top_line.png", "BlockCirle", {0, height + 49}), 1);
  gh::Ptr<gh::Sprite> line = topLeftPicture("picture/GameScene/line.png", "BlockLine", {54, height});
  line->setContentSize({2, height - 134});
  tile->addChild(line, 2);
}

void GameLayer::showTapped(const gh::TileEvent& event, TileView* view) {
  const gh::Block& tile = board().block(event.tileId);
  gh::Ptr<gh::Sprite> ring = gh::Sprite::create("picture/GameScene/circle/1.png");
  if (event.isLongPress) {
    // circleAnimation_ can follow just one ring, so an earlier one goes first; otherwise it would
    // repeat on the board with no pointer left to remove it by.
    removeCircleAnimation();
    ring->setName("HoldCircle");
    ring->setPosition(board().hold().circleAnim);
    ring->runAction(gh::RepeatForever::create(gh::Animate::create(circleFrames())));
    circleAnimation_ = ring.get();
  } else {
    // The ring of a short tap plays one pass of 8 frames at 0.05 s, 0.4 s in all, and then removes
    // itself, so no pointer to it is kept.
    ring->setPosition(tile.x + tile.width / 2, tile.y + tile.height / 2);
    ring->runAction(gh::Sequence::create(gh::Animate::create(circleFrames()), gh::RemoveSelf::create()));
    if (view && view->picture) view->picture->setVisible(false);
  }
  boardNode()->addChild(ring, kCircleZ);
}

void GameLayer::removeCircleAnimation() {
  if (!circleAnimation_) return;
  circleAnimation_->removeFromParent();
  circleAnimation_ = nullptr;
}

void GameLayer::beforeResult() { removeCircleAnimation(); }

void GameLayer::syncHold() {
  const gh::LongHold& hold = board().hold();
  if (hold.tileId < 0) return;
  // The ring can end before the hold does: once it stops running it is removed, while the parts
  // inside the tile go on being updated.
  if (circleAnimation_) {
    if (hold.circleAnimRunning) {
      circleAnimation_->setPosition(hold.circleAnim);
    } else {
      removeCircleAnimation();
    }
  }
  if (TileView* view = viewOf(hold.tileId)) syncHoldParts(*view);
}

void GameLayer::syncHoldParts(TileView& view) {
  const gh::LongHold& hold = board().hold();
  gh::Node* tile = view.node;
  // The fill and cap are made at the first sync of a held tile and found by name at later ones, so
  // they are not added twice.
  auto* fill = static_cast<gh::Sprite*>(tile->getChildByName("HoldFill"));
  if (!fill) {
    gh::Ptr<gh::Sprite> made = gh::Sprite::create("picture/GameScene/body.png");
    made->setName("HoldFill");
    made->setAnchorPoint({0, 0});
    fill = made.get();
    tile->addChild(made, kHoldZ);
    gh::Ptr<gh::Sprite> cap = gh::Sprite::create("picture/GameScene/top.png");
    cap->setName("HoldCap");
    cap->setAnchorPoint({0, 0});
    tile->addChild(cap, kHoldZ);
  }
  gh::Node* cap = tile->getChildByName("HoldCap");
  // Positions here are in the tile's own units, and the long tile's 0.75 scale comes on top: a
  // fillY of 100 lies 75 units up in the tile's parent.
  fill->setPosition(0, hold.fillY);
  cap->setPosition(0, hold.capY);
  // A height below zero is drawn as 0, so -12 from the hold leaves an empty track.
  if (gh::Node* track = tile->getChildByName("BlockBg"))
    track->setContentSize({108, std::max(hold.bgHeight, 0.0f)});
  if (gh::Node* line = tile->getChildByName("BlockLine"))
    line->setContentSize({2, std::max(hold.lineHeight, 0.0f)});
  if (view.picture) view.picture->setPositionY(hold.circleY);
  const auto opacity = static_cast<uint8_t>(hold.partsOpacity);
  for (gh::Node* part : {static_cast<gh::Node*>(fill), cap, static_cast<gh::Node*>(view.picture)}) {
    if (!part) continue;
    part->setVisible(hold.partsVisible);
    part->setOpacity(opacity);
  }
  for (const char* name : kGuides) {
    if (gh::Node* guide = tile->getChildByName(name)) {
      guide->setVisible(hold.partsVisible);
      guide->setOpacity(opacity);
    }
  }
}

void GameLayer::showBonus(const gh::TileEvent& event) {
  gh::Ptr<gh::LabelAtlas> label = makeNumberLabel("+" + std::to_string(event.amount));
  label->setName("HoldBonus");
  label->setColor(kBonusColor);
  label->setPosition(event.x, event.y);
  label->runAction(gh::Sequence::create(gh::DelayTime::create(kBonusSeconds), gh::RemoveSelf::create()));
  boardNode()->addChild(label, kBonusZ);
}

// Aims at the middle of the tile's lowest row whatever its height, so a long tile is pressed near
// its foot and not halfway up.
gh::Vec2 GameLayer::pressPoint(const gh::Block& block) const {
  return {block.x + gh::TileBoard::kColumn / 2, block.y + kR / 2};
}
