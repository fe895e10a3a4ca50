/*
 * Browses the skins one at a time and lets the player buy or select the one shown. skin_ is the
 * page on view; arrows and swipes change it through moveLeft() and moveRight(), and updateData()
 * then redraws everything from skin_, the wallet and the stored selection. Buying and selecting
 * write to the wallet or the settings first and redraw afterwards, since updateData() reads both
 * back.
 */
#include "hall/SkinLayer.h"

#include <cstdio>
#include <string>

#include "hall/HallScene.h"
#include "kit/DigitCounter.h"
#include "kit/TipPicture.h"
#include "kit/UIUtils.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/EventListenerTouchOneByOne.h"
#include "platform/SettingsStore.h"
#include "platform/ui/ImageView.h"
#include "services/SharedKeys.h"
#include "services/Wallet.h"

namespace {
constexpr const char* kClose = "Button_close";
constexpr const char* kLeft = "Button_left";
constexpr const char* kRight = "Button_right";
constexpr const char* kGet = "Button_get";
constexpr const char* kUse = "Button_use";
constexpr const char* kPanel = "Image_bg";

std::string skinPicture(int skin) {
  char path[48];
  std::snprintf(path, sizeof path, "picture/Skin/skin_%d.png", skin);
  return path;
}
}  // namespace

gh::Ptr<SkinLayer> SkinLayer::create() {
  gh::Ptr<SkinLayer> layer = gh::make<SkinLayer>();
  return layer->init() ? layer : nullptr;
}

bool SkinLayer::isOwned(int skin) { return Wallet::shared().owns(keys::skinKey(skin)); }

bool SkinLayer::init() {
  gh::Node* layout = initWithLayout("SkinLayer", kLayoutFile, kPanel);
  if (!layout) return false;
  for (const char* name : {kClose, kLeft, kRight, kGet, kUse})
    UIUtils::initButtonTouch(this, name,
                             [this](gh::Ref* sender, auto type) { touchBtnCallBack(sender, type); });
  listenForSwipes(layout);

  const int selected = gh::SettingsStore::instance().getInt(keys::kIsSelect, 1);
  // skin_ must stay within 1 to kSkinCount because skin_ - 1 indexes Price_Skin. A stored 7 opens
  // the dialog on skin 1; the stored value itself is left alone.
  skin_ = selected >= 1 && selected <= kSkinCount ? selected : 1;
  updateData();
  return true;
}

// On the layout, drawn above the dialog's own blocker: a swipe that begins anywhere but on a button
// is seen here, and swallowed, so nothing beneath gets it.
void SkinLayer::listenForSwipes(gh::Node* on) {
  gh::Ptr<gh::EventListenerTouchOneByOne> listener = gh::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](gh::Touch* touch, gh::Event*) {
    anchor_ = touch->getLocation();
    // Claims the touch; without true the move events that drive the swipe would not come.
    return true;
  };
  listener->onTouchMoved = [this](gh::Touch* touch, gh::Event*) { onSwipeMoved(touch->getLocation()); };
  gh::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, on);
}

// Turns a page once the finger is more than kSwipeStep from the anchor on either axis, then moves
// the anchor there, so one long drag can turn several pages. From x = 300, a move to 401 gives dx
// = 101 and goes left; the next page needs x above 501. The positive direction is tested first, so
// dx = -150 with dy = 120 also goes left.
void SkinLayer::onSwipeMoved(const gh::Vec2& point) {
  if (isClosing()) return;
  const float dx = point.x - anchor_.x;
  const float dy = point.y - anchor_.y;
  if (dx > kSwipeStep || dy > kSwipeStep) {
    moveLeft();
  } else if (dx < -kSwipeStep || dy < -kSwipeStep) {
    moveRight();
  } else {
    return;
  }
  anchor_ = point;
}

void SkinLayer::show(const char* name, bool visible) {
  if (gh::Node* node = UIUtils::seekNodeByName(this, name)) node->setVisible(visible);
}

void SkinLayer::updateData() {
  if (auto* preview = dynamic_cast<gh::ui::ImageView*>(UIUtils::seekNodeByName(this, "Image_skin")))
    preview->loadTexture(skinPicture(skin_));
  DigitCounter::set(UIUtils::seekNodeByName(this, "AtlasLabel_cost"), Price_Skin[skin_ - 1]);

  const bool owned = isOwned(skin_);
  // The selection counts only for an owned skin, so exactly one of three states shows: price with
  // lock and get button, use button, or in-use mark.
  const bool inUse = owned && gh::SettingsStore::instance().getInt(keys::kIsSelect, 1) == skin_;
  for (const char* name : {"Image_prop_icon", "AtlasLabel_cost", kGet}) show(name, !owned);
  show("Image_lock", !owned);
  show(kUse, owned && !inUse);
  show("Image_using", inUse);

  show(kLeft, skin_ != 1);
  show(kRight, skin_ != kSkinCount);
}

void SkinLayer::moveLeft() {
  // Stops at the first skin instead of wrapping round; moveRight() does the same at the last.
  if (skin_ > 1) --skin_;
  updateData();
}

void SkinLayer::moveRight() {
  if (skin_ < kSkinCount) ++skin_;
  updateData();
}

void SkinLayer::buySkin() {
  Wallet wallet = Wallet::shared();
  {
    // The inner block ends the life of this object before updateData() and refreshHall() run.
    const Wallet::Change change(wallet);
    if (wallet.spend(keys::kNotes, Price_Skin[skin_ - 1]))
      wallet.own(keys::skinKey(skin_));
    else
      TipPicture::show(this, kTipPicture);
  }
  updateData();
  refreshHall();
}

void SkinLayer::useSkin() {
  gh::SettingsStore& store = gh::SettingsStore::instance();
  // Stored before updateData(), which reads this key back to replace the use button with the
  // in-use mark. Ownership is not checked here: the use button shows only for an owned skin.
  store.setInt(keys::kIsSelect, skin_);
  store.flush();
  updateData();
  store.setInt(keys::kUseSkin, skin_);
  store.flush();
}

void SkinLayer::refreshHall() {
  if (!getParent()) return;
  // The hall is looked up among the dialog's siblings, so its figures refresh only when both share
  // a parent; elsewhere this does nothing.
  if (auto* hall = dynamic_cast<HallScene*>(getParent()->getChildByName(HallScene::kName)))
    hall->updateData();
}

void SkinLayer::touchBtnCallBack(gh::Ref* sender, gh::ui::Widget::TouchEventType type) {
  auto* button = dynamic_cast<gh::Node*>(sender);
  if (!button || type != gh::ui::Widget::TouchEventType::Ended || isClosing()) return;
  const std::string& name = button->getName();
  if (name == kClose)
    close();
  else if (name == kLeft)
    moveLeft();
  else if (name == kRight)
    moveRight();
  else if (name == kGet)
    buySkin();
  else if (name == kUse)
    useSkin();
}
