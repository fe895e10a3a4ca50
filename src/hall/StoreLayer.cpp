/*
 * Sells diamonds for money and notes for diamonds, on two pages of one dialog. A tap goes from
 * touchBtnCallBack() to order() or exchange(), which send a request and call startWaiting(); a
 * notification or the timer then ends the wait in answered(). waiting_ ties these together: it
 * blocks a second request and decides which notification may end the wait. Observers live from
 * onEnter() to onExit(), so answers are heard only while the dialog is on stage.
 */
#include "hall/StoreLayer.h"

#include <string>

#include "kit/DigitCounter.h"
#include "kit/GameToast.h"
#include "kit/UIUtils.h"
#include "net/link/NetNode.h"
#include "net/link/PayUtil.h"
#include "net/link/ShopGoodsInfo.h"
#include "net/link/SocketSend.h"
#include "platform/CompositeActions.h"
#include "platform/IntervalActions.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Sprite.h"
#include "services/UserData.h"

namespace {
constexpr const char* kClose = "Button_close";
constexpr const char* kToExchange = "Button_zuanshi";
constexpr const char* kToPurchase = "Button_note";
constexpr const char* kPanel = "Image_bg";
constexpr const char* kUpdateGameInfo = "updateGameInfo";
constexpr const char* kUpdateNote = "updateNote";
constexpr const char* kAnswerTimer = "storeAnswer";
constexpr const char* kWaitingText = "请稍候…";
// Widest a row's figures may be drawn; longer ones (absurd values from the server) are shrunk.
constexpr float kDiamondsWidth = 150;
constexpr float kPriceWidth = 92;

std::string numbered(const char* stem, int n) { return stem + std::to_string(n); }

// Sets the figure, then shrinks the label if it is too wide: 300 units in a space of 150 gives a
// scale of 0.5. A figure that fits puts the scale back to 1. A missing label, or one that cannot
// show digits, is left as it is.
void showFitted(gh::Node* label, long long value, float maxWidth) {
  if (!label || !DigitCounter::set(label, value)) return;
  const float width = label->getContentSize().width;
  label->setScale(width > maxWidth ? maxWidth / width : 1.0f);
}
}  // namespace

gh::Ptr<StoreLayer> StoreLayer::createLayer(int kind) {
  gh::Ptr<StoreLayer> layer = gh::make<StoreLayer>();
  return layer->init(kind) ? layer : nullptr;
}

bool StoreLayer::init(int kind) {
  if (!initWithLayout("StoreLayer", kLayoutFile, kPanel)) return false;

  bind(kClose);
  bind(kToExchange);
  purchasePage_ = UIUtils::seekNodeByName(this, "Image_bg_1");
  fillGoodsRows();
  exchangePage_ = UIUtils::seekNodeByName(this, "Image_bg_2");
  updateDiamonds();
  bind(kToPurchase);
  showExchangeRates();
  addWaitingMark();
  showPage(kind);
  // A layout that lacks either page makes createLayer() return null.
  return purchasePage_ && exchangePage_;
}

void StoreLayer::bind(const std::string& name) {
  UIUtils::initButtonTouch(this, name,
                           [this](gh::Ref* sender, auto type) { touchBtnCallBack(sender, type); });
}

// Before the goods arrive, or with too few of them, the rows stay empty and their buttons unbound.
void StoreLayer::fillGoodsRows() {
  // Six goods are the least that pass, which keeps the index row - 1 valid for all six rows.
  // Raising kRowCount means raising kFewestGoodsShown with it.
  if (gh::gShopGoods.size() <= kFewestGoodsShown) return;
  for (int row = 1; row <= kRowCount; ++row) {
    const gh::ShopGoodsInfo& goods = gh::gShopGoods[static_cast<size_t>(row - 1)];
    showFitted(UIUtils::seekNodeByName(this, numbered("AtlasLabel_coin_", row)), goods.diamonds,
               kDiamondsWidth);
    showFitted(UIUtils::seekNodeByName(this, numbered("AtlasLabel_price_", row)), goods.wholePrice(),
               kPriceWidth);
    bind(numbered("Button_", row));
  }
}

void StoreLayer::showExchangeRates() {
  // Row i + 1 offers kExchangeDiamonds[i], so row 2 costs 18 diamonds. touchBtnCallBack() relies
  // on the same pairing when it turns a button name back into an amount.
  for (size_t i = 0; i < kExchangeDiamonds.size(); ++i) {
    const int row = static_cast<int>(i + 1);
    DigitCounter::set(UIUtils::seekNodeByName(this, numbered("AtlasLabel_change_", row)),
                      kExchangeDiamonds[i]);
    DigitCounter::set(UIUtils::seekNodeByName(this, numbered("AtlasLabel_notes_", row)),
                      gh::NetNode::notesForDiamonds(kExchangeDiamonds[i]));
    bind(numbered("Button_change_", row));
  }
}

// A plate over the middle of the dialog with a turning star: the server has not answered yet.
void StoreLayer::addWaitingMark() {
  gh::Ptr<gh::Sprite> plate = gh::Sprite::create("public/waiting_plate.png");
  plate->setName(kWaitingName);
  plate->setPosition(gh::kDesignWidth / 2.0f, gh::kDesignHeight / 2.0f);
  plate->setVisible(false);
  gh::Ptr<gh::Sprite> spinner = gh::Sprite::create("public/waiting.png");
  spinner->setPosition(48, 40);
  spinner->runAction(gh::RepeatForever::create(gh::RotateBy::create(1.0f, 360)));
  plate->addChild(spinner);
  gh::Ptr<gh::Label> text = gh::Label::createWithSystemFont(kWaitingText, "Helvetica", 26);
  text->setTextColor({60, 50, 40, 255});
  text->setPosition(140, 40);
  plate->addChild(text);
  // A plain pointer is enough, as the plate becomes a child of this layer.
  waitingMark_ = plate.get();
  addChild(plate, 100);
}

void StoreLayer::onEnter() {
  ModalLayer::onEnter();
  // The first of the two exchange notifications settles the wait. When updateNote comes first the
  // toast reports success, and the updateGameInfo after it finds nothing waiting and just
  // refreshes the diamonds.
  observe(kUpdateGameInfo, Waiting::Exchange, [this](const std::any&) {
    updateDiamonds();
    return kExchangeRefused;  // the new count without the notes: the server kept the diamonds
  });
  observe(kUpdateNote, Waiting::Exchange, [](const std::any&) { return kExchanged; });
  observe(gh::NetNode::kOrderAnswered, Waiting::Order, [](const std::any& paying) {
    // The pointer form of any_cast yields null for a payload that is not a bool, which then counts
    // as a refusal instead of throwing.
    const bool* started = std::any_cast<bool>(&paying);
    return started && *started ? kOrderPlaced : kOrderRefused;
  });
}

// TEXT tells the answer to NAME; it ends the wait only when the wait is for ANSWERS.
void StoreLayer::observe(const char* name, Waiting answers,
                         const std::function<const char*(const std::any&)>& text) {
  gh::NotificationCenter::getInstance().addObserver(
      this,
      [this, answers, text](const std::any& object) {
        // Runs before the check on waiting_, because the updateGameInfo text also refreshes the
        // diamond count, which is wanted when no exchange is pending too.
        const char* said = text(object);
        if (waiting_ == answers) answered(said);
      },
      name);
}

void StoreLayer::onExit() {
  auto& centre = gh::NotificationCenter::getInstance();
  // The list must match the names observed in onEnter(): the callbacks hold this, and one left
  // behind could be called after the layer is gone.
  for (const char* name : {kUpdateGameInfo, kUpdateNote, gh::NetNode::kOrderAnswered})
    centre.removeObserver(this, name);
  ModalLayer::onExit();
}

void StoreLayer::startWaiting(Waiting what) {
  gh::log("shop: waiting for the server's answer");
  waiting_ = what;
  waitingMark_->setVisible(true);
  // Keyed by name so that answered() can cancel it.
  scheduleOnce([this](float) { answered(kNoAnswer); }, kAnswerSeconds, kAnswerTimer);
}

// Ends a wait whether it was answered or timed out. Clearing waiting_ lets the shop buttons work
// again, and cancelling the timer keeps a second toast from following a real answer.
void StoreLayer::answered(const char* text) {
  waiting_ = Waiting::Nothing;
  waitingMark_->setVisible(false);
  unschedule(kAnswerTimer);
  GameToast::show(text);
}

void StoreLayer::updateDiamonds() {
  // goldNum is the diamond count, whatever its name suggests; exchange() checks its price against
  // the same field.
  DigitCounter::set(UIUtils::seekNodeByName(this, "AtlasLabel_coin"), UserData::getInstance()->goldNum);
}

void StoreLayer::showPage(int kind) {
  if (purchasePage_) purchasePage_->setVisible(kind == kPurchasePage);
  // Any kind other than kPurchasePage opens the exchange page.
  if (exchangePage_) exchangePage_->setVisible(kind != kPurchasePage);
}

// The server answers with the notes ("n75") and the new diamond count ("n74"); nothing is
// deducted here.
void StoreLayer::exchange(int diamonds) {
  // One request at a time, shared with order(): a pending exchange blocks a purchase and the other
  // way round.
  if (waiting_ != Waiting::Nothing) return;
  // Spares the server a request that cannot be paid: with 17 diamonds, the 18-diamond row ends in
  // the toast.
  if (UserData::getInstance()->goldNum < diamonds) {
    GameToast::show(kTooFewDiamonds);
    return;
  }
  // The wait starts only if the call reports true; otherwise waiting_ stays Nothing and the player
  // can tap again.
  if (gh::SocketSend::instance()->useCoinByNumber(diamonds)) startWaiting(Waiting::Exchange);
}

void StoreLayer::order(int index) {
  if (waiting_ != Waiting::Nothing) return;
  if (gh::PayUtil::getInstance()->doOrder(this, index)) startWaiting(Waiting::Order);
}

void StoreLayer::touchBtnCallBack(gh::Ref* sender, gh::ui::Widget::TouchEventType type) {
  auto* button = dynamic_cast<gh::Node*>(sender);
  if (!button || type != gh::ui::Widget::TouchEventType::Ended || isClosing()) return;
  const std::string& name = button->getName();
  if (name == kClose) return close();
  if (name == kToExchange) return showPage(kExchangePage);
  if (name == kToPurchase) return showPage(kPurchasePage);
  // Names are compared whole, so Button_change_1 is never taken for Button_1. Closing and changing
  // pages come earlier and stay possible during a wait.
  for (size_t i = 0; i < kExchangeDiamonds.size(); ++i)
    if (name == numbered("Button_change_", static_cast<int>(i + 1))) return exchange(kExchangeDiamonds[i]);
  // Rows count from 1 but goods from 0: Button_3 orders index 2.
  for (int row = 1; row <= kRowCount; ++row)
    if (name == numbered("Button_", row)) return order(row - 1);
}
