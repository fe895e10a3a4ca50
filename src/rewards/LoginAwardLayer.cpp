/*
 * Shows the sign-in dialog and hands the claim to a LoginAwardRun, which keeps the stored state
 * and pays. On opening, the seven places get their pictures and names from LoginPropAward, then
 * showMarks sets the marks and the claim button from the run's state. A claim goes through the run
 * first, after which the marks are drawn again from a fresh reading and the popup opens.
 */
#include "rewards/LoginAwardLayer.h"

#include <string>

#include "bridge/JavaBridge.h"
#include "kit/UIUtils.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Text.h"
#include "rewards/RewardPictures.h"
#include "rewards/RewardPopup.h"

namespace {
constexpr const char* kGet = "Button_get";
constexpr const char* kClose = "Button_close";
constexpr const char* kCloseOther = "Button_close_1";

const RewardPopup::Look kAwardLook{"AwardNode",
                                   "signinSystem/prop_show_bg.png",
                                   "signinSystem/ok.png",
                                   "Button_close_node",
                                   "signinSystem/number_altas_r_score.png",
                                   60,
                                   180,
                                   130};

// Builds the layout's node names: numbered("Image_prop_", 3) is "Image_prop_3".
std::string numbered(const char* name, int day) { return name + std::to_string(day); }
}  // namespace

gh::Ptr<LoginAwardLayer> LoginAwardLayer::create() {
  gh::Ptr<LoginAwardLayer> layer = gh::make<LoginAwardLayer>();
  return layer->init() ? layer : nullptr;
}

LoginAwardLayer::LoginAwardLayer() : run_(gh::SettingsStore::instance(), gh::Clock::instance()) {}

bool LoginAwardLayer::init() {
  if (!initWithLayout(kName, kLayoutFile, "Image_bg", kDim)) return false;
  for (const char* name : {kGet, kClose, kCloseOther})
    UIUtils::initButtonTouch(this, name,
                             [this](gh::Ref* sender, auto type) { touchBtnCallBack(sender, type); });
  getButton_ = dynamic_cast<gh::ui::Button*>(UIUtils::seekNodeByName(this, kGet));
  showLoginAwardData();
  return true;
}

void LoginAwardLayer::showLoginAwardData() {
  for (int day = 1; day <= LoginAwardRun::kTableDays; ++day) {
    // Days count from 1 in the node names and from 0 in the table.
    const LoginAward& award = LoginPropAward[day - 1];
    if (auto* picture =
            dynamic_cast<gh::ui::ImageView*>(UIUtils::seekNodeByName(this, numbered("Image_prop_", day))))
      picture->loadTexture(RewardPictures::signIn(award.propId));
    if (auto* name = dynamic_cast<gh::ui::Text*>(UIUtils::seekNodeByName(this, numbered("Label_prop_", day))))
      name->setString(award.name);
    if (gh::Node* tomorrow = UIUtils::seekNodeByName(this, numbered("Image_tomorrow_", day)))
      tomorrow->setVisible(false);
  }
  showMarks(run_.today());
}

void LoginAwardLayer::showMarks(LoginAwardRun::Today today) {
  // With day 3 unclaimed, days 1 and 2 show as got, day 3 has no mark and days 4 to 7 show
  // haveNot. After the claim day 3 is got and day 4 carries the tomorrow mark.
  const auto marks = LoginAwardRun::marks(today);
  for (int day = 1; day <= LoginAwardRun::kTableDays; ++day) {
    const LoginAwardRun::DayMarks& mark = marks[day - 1];
    if (gh::Node* got = UIUtils::seekNodeByName(this, numbered("Image_have_get_", day)))
      got->setVisible(mark.haveGet);
    if (gh::Node* open = UIUtils::seekNodeByName(this, numbered("Image_have_not_", day)))
      open->setVisible(mark.haveNot);
    if (gh::Node* next = UIUtils::seekNodeByName(this, numbered("Image_tomorrow_", day)))
      next->setVisible(mark.tomorrow);
  }
  if (getButton_) getButton_->setEnabled(LoginAwardRun::canClaim(today));
}

void LoginAwardLayer::claim() {
  xGetNativeHall();
  const std::optional<LoginAwardRun::Claim> claimed = run_.claim();
  // Empty when today was already claimed: the dialog then stays as it is, with no second popup.
  if (!claimed) return;
  showMarks(run_.today());
  // The index stops at 6, so a claim on day 9 shows day 7's reward.
  showGetAward(claimed->index);
}

void LoginAwardLayer::showGetAward(int index) {
  const LoginAward& award = LoginPropAward[index];
  // Display only: run_.claim() has already paid, so a popup that cannot be created costs no
  // reward.
  if (gh::Ptr<RewardPopup> popup =
          RewardPopup::create(kAwardLook, RewardPictures::signIn(award.propId), award.count))
    popup->showOn(this, 1);
}

void LoginAwardLayer::touchBtnCallBack(gh::Ref* sender, gh::ui::Widget::TouchEventType type) {
  auto* button = dynamic_cast<gh::Node*>(sender);
  if (!button || type != gh::ui::Widget::TouchEventType::Ended || isClosing()) return;
  // Both close buttons, and any other name, end in the else branch.
  if (button->getName() == kGet)
    claim();
  else
    close();
}
