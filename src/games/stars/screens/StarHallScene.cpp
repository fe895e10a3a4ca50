/*
 * Builds the star game's hall: background, logo, three blinking lamps and three buttons. Sounds
 * are preloaded and new-player props granted while the screen is put together, before it is shown.
 * Each button press and the back key ends in a StarFlow call that moves to another screen, except
 * the continue button without a saved game, which opens a notice over the hall. Saved state is
 * read once during the build, so the badge, the continue button and the level count show what
 * StarSave held at that moment.
 */
#include "games/stars/screens/StarHallScene.h"

#include "games/stars/StarLayouts.h"
#include "games/stars/StarSave.h"
#include "games/stars/screens/StarFlow.h"
#include "games/stars/screens/StarPassLevelLayer.h"
#include "games/stars/screens/StarSound.h"
#include "kit/BackButton.h"
#include "platform/CompositeActions.h"
#include "platform/IntervalActions.h"
#include "platform/Label.h"
#include "platform/Sprite.h"
#include "platform/ui/Button.h"

namespace {
constexpr float kW = gh::kDesignWidth;
constexpr float kH = gh::kDesignHeight;
constexpr const char* kSounds[] = {"star/music/bonus_time.mp3", "star/music/defeat.mp3",
                                   "star/music/grade_win.mp3",  "star/music/great.mp3",
                                   "star/music/over_win.mp3",   "star/music/pop_star.mp3",
                                   "star/music/ready_go.mp3",   "star/music/unbelievable.mp3"};
// The screen's pictures.
constexpr const char* kBackground = "star/starUI/bg2.jpg";
constexpr const char* kLogo = "star/starUI/logo.png";
constexpr const char* kLamp = "star/starUI/deng.png";
constexpr const char* kSavedBadge = "star/starUI/cundan.png";
constexpr const char* kStart = "star/starUI/but1.png";
constexpr const char* kStartPressed = "star/starUI/but1_1.png";
constexpr const char* kContinue = "star/starUI/but2.png";
constexpr const char* kContinuePressed = "star/starUI/but2_2.png";
constexpr const char* kLevels = "star/starUI/but3.png";
constexpr const char* kLevelsPressed = "star/starUI/but3_3.png";
constexpr const char* kCountFont = "fonts/Marker Felt.ttf";
constexpr gh::Color4B kCountColor{13, 148, 255, 255};

gh::Ptr<gh::Sprite> addSprite(gh::Node* parent, const char* picture, gh::Vec2 at) {
  gh::Ptr<gh::Sprite> sprite = gh::Sprite::create(picture);
  sprite->setPosition(at);
  sprite->setScale(0.75f);
  parent->addChild(sprite);
  return sprite;
}

// The returned raw pointer stays valid because the parent holds the button as its child. Buttons
// sit at z-order 1, above the pictures added by addSprite, whatever the order of the calls.
gh::ui::Button* addButton(gh::Node* parent, const char* name, const char* normal, const char* pressed,
                          gh::Vec2 at) {
  gh::Ptr<gh::ui::Button> button = gh::ui::Button::create(normal, pressed);
  button->setName(name);
  button->setPosition(at);
  button->setScale(0.75f);
  parent->addChild(button, 1);
  return button.get();
}

}  // namespace

// This list is kept by hand next to the constants: a picture newly used on the hall has to be
// added here as well, or it is left out of the decoding before the screen opens. The notice's
// pictures are not part of it.
std::vector<std::string> StarHallScene::picturesShown() {
  return {kBackground, kLogo,         kLamp,   kSavedBadge,      kStart,
          kContinue,   kStartPressed, kLevels, kContinuePressed, kLevelsPressed};
}

gh::Ptr<gh::Scene> StarHallScene::createScene() {
  gh::Ptr<StarHallScene> layer = create();
  if (!layer) return nullptr;
  gh::Ptr<gh::Scene> scene = gh::Scene::create();
  scene->addChild(layer);
  return scene;
}

gh::Ptr<StarHallScene> StarHallScene::create() {
  gh::Ptr<StarHallScene> layer = gh::make<StarHallScene>();
  return layer->init() ? layer : nullptr;
}

bool StarHallScene::init() {
  setName(kName);
  for (const char* sound : kSounds) StarSound::preload(sound);
  // Runs each time a hall is built, not just on the first start; init has no once-only check of
  // its own.
  gh::StarSave::shared().grantNewPlayerProps(kPropsForNewPlayer);
  addSprite(this, kBackground, {kW / 2, kH / 2});
  addSprite(this, kLogo, {kW / 2, kH - 140});
  addLamps();
  addButtons();
  BackButton::attach(this, [] { StarFlow::leaveGame(); });
  return true;
}

// Each lamp waits its turn, goes out, stays out and comes back, so they blink one after another.
void StarHallScene::addLamps() {
  const float xs[] = {kW / 2 - 120, kW / 2 - 40, kW / 2 + 40};
  // The wait is part of the repeated sequence, so the rounds last 3.5, 4 and 4.5 seconds. The
  // lamps first go out at 0.5, 1.0 and 1.5 seconds, then at 4, 5 and 6: the gap between neighbours
  // grows by half a second each round.
  const float waits[] = {0.5f, 1.0f, 1.5f};
  for (int i = 0; i < 3; ++i) {
    gh::Ptr<gh::Sprite> lamp = addSprite(this, kLamp, {xs[i], kH / 2 + 260});
    lamp->runAction(gh::RepeatForever::create(
        gh::Sequence::create(gh::DelayTime::create(waits[i]), gh::FadeOut::create(0.5f),
                             gh::DelayTime::create(2.0f), gh::FadeIn::create(0.5f))));
  }
}

void StarHallScene::addButtons() {
  addButton(this, "Button_start", kStart, kStartPressed, {kW / 2, kH / 2 + 140})
      ->addClickEventListener([this](gh::ui::Widget*) { startGame(); });

  // Read once and copied into the click handler, so the badge and the button's behaviour agree for
  // as long as this hall is open.
  const bool saved = gh::StarSave::shared().hasSavedGame();
  addButton(this, "Button_continue", kContinue, kContinuePressed, {kW / 2, kH / 2 + 10})
      ->addClickEventListener([this, saved](gh::ui::Widget*) {
        if (saved) {
          continueGame();
          return;
        }
        // The notice picks its text from this flag inside create(), so the flag must be cleared
        // first; otherwise a locked level tapped earlier on the map would make it show the wrong
        // message.
        gh::StarSave::shared().setLockedLevelTapped(false);
        if (gh::Ptr<StarPassLevelLayer> notice = StarPassLevelLayer::create())
          notice->showOn(this, StarPassLevelLayer::kZOrder);
      });
  if (saved) addSprite(this, kSavedBadge, {kW / 2 + 180, kH / 2 + 50})->setName("StarSavedBadge");

  gh::ui::Button* levels = addButton(this, "Button_level", kLevels, kLevelsPressed, {kW / 2, kH / 2 - 140});
  levels->addClickEventListener([this](gh::ui::Widget*) { chuangGuan(); });
  addLevelCount(levels);
}

void StarHallScene::addLevelCount(gh::Node* button) {
  const int open = gh::StarSave::shared().openLevelsForHall();
  // The labels are children of the button, so positions are in the button's own unscaled size and
  // shrink with its 0.75 scale. For a button 400 wide and 120 high, the three parts stand at x
  // 150, 180 and 220, all at y 35.
  const gh::Size size = button->getContentSize();
  const float y = size.height / 4 + 5;
  const struct {
    const char* name;
    std::string text;
    float x;
  } parts[] = {{"StarOpenLevels", std::to_string(open), size.width / 2 - 50},
               {"StarLevelSlash", "/", size.width / 2 - 20},
               {"StarAllLevels", std::to_string(gh::StarLayouts::kLevelCount), size.width / 2 + 20}};
  for (const auto& part : parts) {
    gh::Ptr<gh::Label> label = gh::Label::createWithSystemFont(part.text, kCountFont, 20);
    label->setName(part.name);
    label->setTextColor(kCountColor);
    label->setPosition({part.x, y});
    button->addChild(label);
  }
}

void StarHallScene::startGame() { StarFlow::startEndless(); }

void StarHallScene::continueGame() { StarFlow::openEndless(); }

void StarHallScene::chuangGuan() { StarFlow::openMap(); }
