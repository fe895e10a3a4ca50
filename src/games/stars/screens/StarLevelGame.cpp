/*
 * Plays one fixed layout from loading to its outcome panel. init loads the table, fills the board
 * for the stored level and then builds the view and the HUD from it. A tap goes to the board
 * first; its report then drives the removal on screen, the score kept in the shared StarRun and
 * the message line. When the report says the board is finished, selectUI chooses between failed,
 * cleared and all cleared, and the panel's buttons leave through StarFlow. The same StarRun also
 * serves the endless game, so the score is cleared on entry and on the way to the map.
 */
#include "games/stars/screens/StarLevelGame.h"

#include <algorithm>

#include "bridge/JavaBridge.h"
#include "games/stars/StarRun.h"
#include "games/stars/StarSave.h"
#include "games/stars/screens/StarFlow.h"
#include "games/stars/screens/starSpecialEffect.h"
#include "kit/GameToast.h"
#include "kit/ModalLayer.h"
#include "platform/CompositeActions.h"
#include "platform/IntervalActions.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "platform/ui/Button.h"

namespace {
constexpr float kW = gh::kDesignWidth;
constexpr float kH = gh::kDesignHeight;
constexpr const char* kDigits = "star/game/0-9num.png";
constexpr float kPanelButtonDrop = 128;  // from the panel's middle to its buttons, which stay on it

gh::StarRun& run() { return gh::StarRun::current(); }

gh::Sprite* addSprite(gh::Node* parent, const char* picture, gh::Vec2 at, float scale = 0.75f) {
  gh::Ptr<gh::Sprite> sprite = gh::Sprite::create(picture);
  sprite->setPosition(at);
  sprite->setScale(scale);
  parent->addChild(sprite);
  return sprite.get();
}

// Clears the level's points from the shared run before leaving. The outcome panels have already
// copied the score into their label by then.
void openMap() {
  run().clearGrade();
  StarFlow::openMap();
}
}  // namespace

gh::Ptr<gh::Scene> StarLevelGame::createScene() {
  gh::Ptr<StarLevelGame> layer = create();
  if (!layer) {
    GameToast::show(kDamagedLevel);  // on the map, where the player waits
    return nullptr;
  }
  gh::Ptr<gh::Scene> scene = gh::Scene::create();
  scene->addChild(layer);
  return scene;
}

gh::Ptr<StarLevelGame> StarLevelGame::create() {
  gh::Ptr<StarLevelGame> layer = gh::make<StarLevelGame>();
  return layer->init() ? layer : nullptr;
}

StarLevelGame::StarLevelGame() : StarPlayScreen(gh::StarRule::Level) {}

bool StarLevelGame::init() {
  if (!initPlayScreen(kName, 2)) return false;
  // The order matters: the table must be loaded before createByTag fills the board, view_ is built
  // from the filled board, and buildHud prints level_, which createByTag sets. Each failure makes
  // create() return null instead of a half-built screen.
  mapInster();
  if (!createByTag()) return false;
  run().clearGrade();
  view_.build(board_);
  buildHud();
  return true;
}

void StarLevelGame::mapInster() {
  // A failed load leaves the count at zero, which createByTag reports as false.
  if (layouts_.count() == 0) layouts_.load();
}

// A stored level outside the table plays the nearest one rather than nothing.
bool StarLevelGame::createByTag() {
  if (layouts_.count() == 0) return false;
  const int stored = gh::StarSave::shared().presentLevel(1);
  // With 75 layouts a stored 0 plays level 1 and a stored 80 plays level 75. The clamp also makes
  // layout(level_) valid to look up, and needs the non-empty table checked above.
  level_ = std::clamp(stored, 1, layouts_.count());
  if (level_ != stored) gh::log("StarLevelGame: level %d is not in the table, playing %d", stored, level_);
  return board_.fillFromLayout(*layouts_.layout(level_));
}

void StarLevelGame::buildHud() {
  addBackButton();
  addPicture("star/game/level.png", {0.25f * kW - 60, kH - 100}, 0.75f, 1);
  addDigits("StarLevelNum", kDigits, 44, 58, {0.25f * kW - 60, kH - 100}, 0.55f, level_, kLevelTag);
  addPicture("star/game/level_aim.png", {0.5f * kW, kH - 60}, 0.75f, 1);
  scoreLabel_ = addDigits("StarScore", kDigits, 44, 58, {0.5f * kW, 0.5f * kH + 300}, 0.75f, 0, kScoreTag);
  addMessageLine({0.5f * kW, 0.5f * kH + 350});

  const float y = 0.5f * kH + 300;
  addPicture("star/game/jewel_bg.png", {0.25f * kW - 50, y}, 0.75f, 1);
  addPicture("star/level/zuanshi.png", {0.25f * kW - 105, y}, 0.75f, 2);
  gh::Ptr<gh::ui::Button> shop =
      gh::ui::Button::create("star/level/enter_store1.png", "star/level/enter_store2.png");
  shop->setName("StarStoreButton");
  shop->setScale(0.55f);
  shop->setPosition({0.25f * kW, y});
  shop->addClickEventListener([this](gh::ui::Widget*) { storePressed_ = true; });
  addChild(shop, 2);
  gh::Ptr<gh::Label> jewels = gh::Label::createWithSystemFont("1", "", 25);
  jewels->setName("StarJewels");
  jewels->setTextColor({0, 79, 168, 255});
  jewels->setPosition({0.25f * kW - 50, y});
  addChild(jewels, 3, kJewelTag);
}

// The store opens nothing, but the back key after it is spent on it.
bool StarLevelGame::backKeyUsedUp() { return std::exchange(storePressed_, false); }

void StarLevelGame::onBoardTap(gh::Vec2, const gh::Star* hit) {
  if (!hit) return;
  const gh::StarTapReport report = board_.tap(hit->column, hit->row);
  // A tap that removes nothing changes neither score nor message, so the last message stays.
  if (!report.removed) return;
  removeBoardGroup(report);
  run().addPoints(report.points);
  showScore(run().grade());
  setMessage(format("消除%d颗星星,得分:%d ", report.groupSize, report.points));
  // Comes last because selectUI records and shows run().grade(), which must already include this
  // group's points.
  if (report.finished) selectUI();
}

void StarLevelGame::selectUI() {
  // Set before any outcome is chosen, so the level counts as ended on all three paths.
  setEnded();
  if (board_.totalStarNum() > 0) {
    gameOver();
    return;
  }
  if (level_ % 2 == 0) xGetInsert(6);
  // The last level has no successor, so it branches off before level_ is raised; level_ therefore
  // stays inside the table.
  if (level_ == gh::StarLayouts::kLevelCount) {
    openGame();
    return;
  }
  // The record must be made before level_ moves on. Clearing level 12 stores the score under 12
  // and then sets level_ to 13, the value that nextLevel and retentionData work with from there.
  gh::StarSave::shared().recordClearedLevel(level_, run().grade());
  ++level_;
  nextLevel();
}

// A plate centred on the panel, with a caption to the left of the score, which stands right of centre.
void StarLevelGame::addScoreCaption(gh::Node* layer) {
  addSprite(layer, "star/game/score_plate.png", {kW / 2, kH / 2 - 65}, 1.0f);
  gh::Ptr<gh::Label> caption = gh::Label::createWithSystemFont("得分", "", 30);
  caption->setName("StarOutcomeCaption");
  caption->setTextColor({255, 244, 214, 255});
  caption->setPosition({kW / 2 - 85, kH / 2 - 65});
  layer->addChild(caption);
}

// Builds the dialog shared by all three outcomes and returns its panel, not the layer, so that
// callers can place buttons in panel coordinates; the layer is the panel's parent. Children are
// added from back to front, so the face lies partly behind the panel and the title on top. The
// score is copied from the run here, so the run must not be cleared earlier.
gh::Node* StarLevelGame::addOutcomeLayer(const char* name, const char* light, const char* face,
                                         const char* title, gh::Vec2 faceAt) {
  gh::Ptr<ModalLayer> layer = ModalLayer::create({0, 0, 0, 0});
  layer->setName(name);
  layer->holdBackKey();
  addSprite(layer, "star/game/color_bg.png", {kW / 2, kH / 2});
  gh::Sprite* glow = addSprite(layer, light, {kW / 2, kH / 2 + 200});
  // The lit picture turns 30 degrees every half second, a full turn in six seconds; the unlit one
  // of a failed level stands still. Wrapping light in std::string compares the text, not the
  // pointers.
  if (std::string(light) == "star/game/level_light.png")
    glow->runAction(gh::RepeatForever::create(gh::RotateBy::create(0.5f, 30)));
  addSprite(layer, face, faceAt, 1.0f);
  gh::Sprite* panel = addSprite(layer, "star/game/level_bg.png", {kW / 2, kH / 2 - 50}, 1.0f);
  panel->setName("StarOutcomePanel");
  addSprite(layer, title, {kW / 2, kH / 2 + 80}, 0.55f);
  addScoreCaption(layer);
  gh::Ptr<gh::LabelAtlas> score = gh::LabelAtlas::create(std::to_string(run().grade()), kDigits, 44, 58, '0');
  score->setName("StarOutcomeScore");
  score->setAnchorPoint({0.5f, 0.5f});
  score->setScale(0.55f);
  score->setPosition({kW / 2 + 40, kH / 2 - 65});
  layer->addChild(score);
  layer->showOn(this, kDialogZ);
  return panel;
}

void StarLevelGame::addPanelButton(gh::Node* panel, const char* name, const char* normal, const char* pressed,
                                   float x, std::function<void()> press) {
  gh::Ptr<gh::ui::Button> button = gh::ui::Button::create(normal, pressed);
  button->setName(name);
  // Measured in the panel's own coordinates: on a panel 400 high the button's middle is at 200 -
  // 128 = 72 from the bottom.
  button->setPosition({x, panel->getContentSize().height / 2 - kPanelButtonDrop});
  button->addClickEventListener([press = std::move(press)](gh::ui::Widget*) { press(); });
  panel->addChild(button);
}

void StarLevelGame::nextLevel() {
  sound_.effect("star/music/over_win.mp3");
  gh::Node* panel = addOutcomeLayer("StarLevelCleared", "star/game/level_light.png", "star/game/animal.png",
                                    "star/game/win.png", {kW / 2 + 30, kH / 2 + 200});
  const float w = panel->getContentSize().width;
  // selectUI has already raised level_, so this is the level to come and next - 1 is the one just
  // cleared. After clearing 12, again plays 12 and next plays 13. The handlers copy the number and
  // do not depend on this screen's fields.
  const int next = level_;
  addPanelButton(panel, "Button_back", "over/back.png", "over/back_1.png", w / 2 - 130, openMap);
  addPanelButton(panel, "Button_again", "over/again.png", "over/again_1.png", w / 2, [next] {
    run().clearGrade();
    StarFlow::playLevel(next - 1);
  });
  addPanelButton(panel, "Button_next", "over/next.png", "over/next_1.png", w / 2 + 130,
                 [next] { StarFlow::playLevel(next); });
}

void StarLevelGame::gameOver() {
  xGetInsert(gh::StarSave::shared().presentLevel(level_));
  sound_.effect("star/music/defeat.mp3");
  gh::Node* panel = addOutcomeLayer("StarLevelFailed", "star/game/level_unlight.png", "star/game/cry.png",
                                    "star/game/defeat.png", {kW / 2, kH / 2 + 200});
  // level_ is not raised after a failure, so again replays the same level.
  const int level = level_;
  addPanelButton(panel, "Button_again", "star/game/again.png", "star/game/again1.png",
                 panel->getContentSize().width / 2, [level] { StarFlow::playLevel(level); });
  // The close button belongs to the whole layer, not the panel, because its corner position is
  // given in screen coordinates.
  gh::Node* layer = panel->getParent();
  gh::Ptr<gh::ui::Button> close = gh::ui::Button::create("over/cls.png", "over/cls1.png");
  close->setName("Button_close");
  close->setScale(0.75f);
  close->setPosition({50, kH - 50});
  close->addClickEventListener([](gh::ui::Widget*) { openMap(); });
  layer->addChild(close);
  // The timer belongs to the layer whose raw pointer it captures, so it ends with that layer. It
  // adds a tear once a second.
  layer->schedule([layer](float) { createTear(layer); }, 1.0f, "createTear");
}

void StarLevelGame::openGame() {
  sound_.effect("star/music/over_win.mp3");
  gh::Node* panel = addOutcomeLayer("StarAllCleared", "star/game/level_light.png", "star/game/animal.png",
                                    "star/game/tongguan.png", {kW / 2 + 30, kH / 2 + 200});
  addPanelButton(panel, "Button_yes", "star/game/yes.png", "star/game/yes1.png",
                 panel->getContentSize().width / 2, openMap);
}

void StarLevelGame::retentionData() { gh::StarSave::shared().setPresentLevel(level_); }

std::optional<gh::Vec2> StarLevelGame::chooseBoardTap() {
  // The plan is worked out once per screen, from the level's full starting layout and not from the
  // board as it stands. Later calls just ask for the next step that fits the current board, and no
  // step means no tap.
  if (!planned_) {
    plan_.solve(*layouts_.layout(level_));  // only when a player plays: the search takes a while
    planned_ = true;
  }
  const std::optional<StarCell> cell = plan_.next(board_);
  if (!cell) return std::nullopt;
  return cellCentre(cell->column, cell->row);
}

std::vector<std::string> StarLevelGame::playerButtons() const { return StarPlayer::kLevelButtons; }
