// The game screen's dialogs, result screens and ways out.
#include <algorithm>

#include "bridge/JavaBridge.h"
#include "games/blocks/ElsfkKeys.h"
#include "games/blocks/ElsfkSave.h"
#include "games/blocks/screens/ElsfkBoardView.h"
#include "games/blocks/screens/ElsfkDialog.h"
#include "games/blocks/screens/ElsfkFinishTipsLayer.h"
#include "games/blocks/screens/ElsfkFlow.h"
#include "games/blocks/screens/ElsfkGamesScence.h"
#include "games/blocks/screens/ElsfkLevel.h"
#include "games/blocks/screens/ElsfkPlayState.h"
#include "kit/DigitCounter.h"
#include "kit/UIUtils.h"
#include "platform/CompositeActions.h"
#include "platform/Device.h"
#include "platform/EaseActions.h"
#include "platform/InstantActions.h"
#include "platform/IntervalActions.h"
#include "platform/Label.h"
#include "platform/ParticleSystem.h"
#include "platform/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Text.h"

namespace {
namespace bk = keys::blocks;
using gh::ElsfkMode;

constexpr const char* kPauseLayout = "Elsfk_isContinue/isContinue.ExportJson";
constexpr const char* kUndoOfferLayout = "newPopup/backNode.csb";
constexpr const char* kRewardLayout = "newPopup/continueNode.csb";
constexpr const char* kStepOfferLayout = "newPopup/stepNode.csb";
constexpr const char* kTimedLayout = "elsPopup/overNode.csb";
constexpr const char* kClassicLayout = "gameOverSucc/gameOverSucc.ExportJson";
constexpr const char* kSuccessLayout = "gameOverSuccJ/gameOverSuccJ.ExportJson";
constexpr const char* kFailLayout = "gameOver/gameScene_2.ExportJson";
constexpr float kPopupScale = 0.75f;
constexpr int kPauseZ = 20;
constexpr int kOfferZ = 50;
constexpr int kStepOfferZ = 1000;
constexpr int kTimedZ = 20;
constexpr int kClassicZ = 30;
constexpr int kLevelResultZ = 50;
constexpr const char* kPauseText = "请选择你的操作~";
// The order matters: gameOverNode() uses its outcome as an index here, so 1 is "winLayer", 2
// "overLayer", 3 "challeng" and 4 "challengLose". The first entry belongs to reviveLayer().
constexpr const char* kTimedLayers[] = {"reviveLayer", "winLayer", "overLayer", "challeng", "challengLose"};
// ElsfkLevelRun.cpp holds the same value for its own score, so the two have to change together.
constexpr int kBonusPerStep = 50;
constexpr int kExtraSteps = 8;
constexpr const char* kMusicOnPicture = "elsNewGame/pop/music.png";
constexpr const char* kMusicOffPicture = "elsNewGame/pop/mucis.png";
constexpr const char* kMusicKnobPicture = "elsNewGame/pop/knob.png";
constexpr float kSwitchFontSize = 18;
constexpr int kEndgameReviveSeconds = 30;
constexpr int kStageReviveSeconds = 300;
constexpr float kBonusTick = 0.3f;
constexpr float kStarGap = 0.2f;

gh::SettingsStore& store() { return gh::SettingsStore::instance(); }

void setDialogNumber(ElsfkDialog& dialog, const char* name, long long value) {
  if (gh::Node* node = dialog.find(name)) DigitCounter::set(node, value);
}

void pulse(gh::Node* node) {
  node->setVisible(true);
  // The second step undoes the first: a scale of 1 goes to 1.3 and back to 1.
  node->runAction(gh::Sequence::create(gh::ScaleBy::create(0.1f, 1.3f), gh::ScaleBy::create(0.1f, 1 / 1.3f)));
  elsfkSound::playEffect("music/xingxing.mp3");
}
}  // namespace

gh::Ptr<ElsfkDialog> ElsfkGamesScence::openDialog(const std::string& layout, float scale, int z) {
  gh::Ptr<ElsfkDialog> dialog = ElsfkDialog::create(layout, scale);
  // A layout that cannot be loaded gives null, and each caller decides how the game goes on
  // without its dialog.
  if (!dialog) return nullptr;
  dialog->showOn(this, z);
  if (isSubtreePaused()) dialog->resumeSubtree();  // dialogs run while the game waits
  return dialog;
}

// --- pause ---------------------------------------------------------------------------------------

void ElsfkGamesScence::back() {
  // pauseAll() stops this screen's node tree and pasueDrop() the board's drop. Both are undone on
  // the two paths that go on with the same game: a dialog that does not load, and goOn.
  pauseAll();
  board_->pasueDrop();
  gh::Ptr<ElsfkDialog> dialog = openDialog(kPauseLayout, 1.0f, kPauseZ);
  if (!dialog) {
    resumeAll();
    board_->continueDrop();
    return;
  }
  dialog->setName(kPauseName);
  gh::Ptr<gh::Label> text = gh::Label::createWithSystemFont(kPauseText, "Helvetica", 30);
  text->setTextColor({30, 144, 255, 255});
  text->setPosition(282, 587);
  text->setName("pauseText");
  dialog->addChild(text, 1);
  // The actions are stored inside the dialog, so they take a plain pointer; a counted one would
  // make the dialog hold itself.
  ElsfkDialog* shown = dialog.get();
  const auto goOn = [this, shown] {
    resumeAll();
    // The dialog leaves the tree here, but bind() and onBackKey() keep a reference while the
    // action runs, so the captured values can still be used on the next line.
    shown->dismiss();
    board_->continueDrop();
  };
  dialog->bind("no", goOn);
  dialog->onBack(goOn);
  dialog->bind("rect", [this] {
    // newGame() gives this screen up for a new one, so the drop is not continued here.
    resumeAll();
    board_->delMemory();
    newGame();
  });
  dialog->bind("back", [this] {
    resumeAll();
    globals_.NowSpecicalBlocks = 0;
    board_->delMemory();
    gh::ElsfkSave save = gh::ElsfkSave::shared();
    save.flush();
    if (mode_ == ElsfkMode::Level) {
      toLevelMap();
    } else {
      // In the modes other than Level the cleared rows are handed to the save before leaving.
      save.keepClassicRows(clearedRows_);
      toHall();
    }
    xGetNative();
  });
}

// --- offers --------------------------------------------------------------------------------------

void ElsfkGamesScence::openUndoOffer() {
  // The drop is not paused here, yet each way out continues it: a failed load, the close button,
  // the back key and the end of the reward.
  gh::Ptr<ElsfkDialog> dialog = openDialog(kUndoOfferLayout, kPopupScale, kOfferZ);
  if (!dialog) {
    board_->continueDrop();
    return;
  }
  ElsfkDialog* shown = dialog.get();
  dialog->bind("lingqu", [this, shown] {
    xGetInsert(1);
    shown->dismiss();
    // The landing is undone only when the reward is closed, and the drop goes on after that, so no
    // piece falls in between.
    openReward([this] {
      undoLanding();
      board_->continueDrop();
    });
  });
  const auto close = [this, shown] {
    shown->dismiss();
    board_->continueDrop();
  };
  dialog->bind("close", close);
  dialog->onBack(close);
}

void ElsfkGamesScence::openReward(std::function<void()> onContinue) {
  gh::Ptr<ElsfkDialog> dialog = openDialog(kRewardLayout, kPopupScale, kOfferZ);
  // onContinue also runs when the reward dialog does not load, so a caller can rely on it to
  // restart the game.
  if (!dialog) {
    onContinue();
    return;
  }
  ElsfkDialog* shown = dialog.get();
  const auto take = [shown, onContinue] {
    // dismiss() marks the dialog as done, so a second press cannot take the reward twice.
    shown->dismiss();
    onContinue();
  };
  dialog->bind("continue", take);
  dialog->onBack(take);  // the reward is earned; the back key takes it too
}

void ElsfkGamesScence::openStepOffer() {
  board_->pasueDrop();
  gh::Ptr<ElsfkDialog> dialog = openDialog(kStepOfferLayout, kPopupScale, kStepOfferZ);
  // Null when the layout did not load; giveUp tests for it, as it also serves that case.
  ElsfkDialog* shown = dialog.get();
  const auto giveUp = [this, shown] {
    if (shown) shown->dismiss();
    // Cleared before onGameOver(), so the end is entered with no win recorded.
    globals_.isWin = 0;
    onGameOver();
  };
  if (!dialog) {
    giveUp();
    return;
  }
  dialog->bind("lingqu", [this, shown] {
    xGetInsert(1);
    shown->dismiss();
    // The count is set and not added to: whatever it was before, it is 8 afterwards.
    stepsLeft_ = kExtraSteps;
    setStepNum();
    board_->continueDrop();
  });
  dialog->bind("close", giveUp);
  dialog->onBack(giveUp);
}

void ElsfkGamesScence::reviveLayer() {
  // The screen stays paused through this dialog and the reward after it. It resumes in giveUp or
  // when the reward is closed.
  pauseAll();
  gh::Ptr<ElsfkDialog> dialog = openDialog(kTimedLayout, kPopupScale, kTimedZ);
  ElsfkDialog* shown = dialog.get();
  const auto giveUp = [this, shown] {
    resumeAll();
    if (shown) shown->dismiss();
    onGameOver();
  };
  if (!dialog) {
    giveUp();
    return;
  }
  // One layout holds the panels of all five cases, so the others have to be hidden.
  for (const char* layer : kTimedLayers)
    if (gh::Node* node = dialog->find(layer)) node->setVisible(std::string(layer) == "reviveLayer");
  dialog->bind("revive", [this, shown] {
    xGetInsert(1);
    shown->dismiss();
    // Opened while the screen is still paused; openDialog() resumes the new dialog's own subtree,
    // so its buttons work.
    openReward([this] {
      resumeAll();
      board_->continueDrop();
      // The seconds are added to what is left: from 0 the endgame goes on with 30 and the other
      // mode with 300.
      timeLeft_ += mode_ == ElsfkMode::Endgame ? kEndgameReviveSeconds : kStageReviveSeconds;
      setNumber("time", timeLeft_);
      clockRunning_ = true;
      // The restarted clock begins with an empty accumulator, so time gathered before the pause
      // does not count against the added seconds.
      clockAccumulator_ = 0;
    });
  });
  dialog->bind("revive_back", giveUp);
  dialog->onBack(giveUp);
}

// --- rules panels of the timed modes --------------------------------------------------------------

// The keys under the rules, above the buttons (in the layout's units), where the device has keys.
void ElsfkGamesScence::addKeysToRules(gh::Node* panel) {
  if (!panel || !gh::Device::hasKeys()) return;
  gh::Ptr<gh::Label> keys = gh::Label::createWithSystemFont(kKeys, "Helvetica", 24, gh::Size{440, 0},
                                                            gh::TextAlign::Center, gh::TextVAlign::Top);
  keys->setName("rulesKeys");
  keys->setTextColor({37, 86, 156, 255});
  keys->setPosition(360, 548);
  panel->addChild(keys, 1);
}

// The prefix picks the panel's widgets by name, such as prefix + "_continue". The panel starts
// hidden and is opened by ruleClickBack().
void ElsfkGamesScence::bindRulesPanel(const std::string& panel, const std::string& prefix) {
  rulesPanelName_ = panel;
  showNode(panel, false);
  addKeysToRules(seek(panel));
  UIUtils::initButtonClick(layout_, prefix + "_continue", [this](gh::Ref*) {
    // The button stays bound for as long as the layout lives, so it acts only while the panel is
    // open.
    if (rulesOpen_) closeRules();
  });
  UIUtils::initButtonClick(layout_, prefix + "_back", [this](gh::Ref*) {
    if (!rulesOpen_) return;
    resumeAll();
    elsfkSound::setBJMusic();
    toHall();
  });
  gh::Node* spot = seek(prefix + "_music");
  // Without this node no toggle is made; musicToggle_ stays null and showMusicState() does
  // nothing.
  if (!spot) return;
  gh::Ptr<gh::ui::Button> toggle = gh::ui::Button::create(kMusicOnPicture);
  toggle->setName("musicToggle");
  // The layout's node only marks the spot: the toggle takes over its position and scale, goes one
  // step above it in the same parent, and the node is hidden.
  toggle->setPosition(spot->getPosition());
  toggle->setScale(spot->getScaleX(), spot->getScaleY());
  addSwitchParts(*toggle);
  toggle->addClickEventListener([this](gh::ui::Widget*) {
    if (rulesOpen_) music(!ElsfkPlayState::instance().g_isSetMusic);
  });
  musicToggle_ = toggle.get();
  spot->getParent()->addChild(toggle, spot->getLocalZOrder() + 1);
  spot->setVisible(false);
}

void ElsfkGamesScence::ruleClickBack() {
  gh::Node* panel = seek(rulesPanelName_);
  // Tested before the pause, since without the panel there would be no button to resume the game.
  if (!panel) return;
  pauseAll();
  rulesOpen_ = true;
  panel->setVisible(true);
  // A setting that was never stored counts as on. The flag is read before showMusicState(), which
  // draws from it.
  ElsfkPlayState::instance().g_isSetMusic = store().getInt(bk::kSetMusic, 1) != 0;
  showMusicState();
}

void ElsfkGamesScence::closeRules() {
  resumeAll();
  rulesOpen_ = false;
  showNode(rulesPanelName_, false);
}

void ElsfkGamesScence::music(bool on) {
  // Set first, because showMusicState() reads this flag and not the argument.
  ElsfkPlayState::instance().g_isSetMusic = on;
  gh::ElsfkSave::shared().setMusic(on);
  showMusicState();
  elsfkSound::playMusic();
}

void ElsfkGamesScence::addSwitchParts(gh::Node& toggle) {
  gh::Ptr<gh::ui::ImageView> knob = gh::ui::ImageView::create(kMusicKnobPicture);
  knob->setName("knob");
  toggle.addChild(knob, 1);
  gh::Ptr<gh::ui::Text> word = gh::ui::Text::create("", "Helvetica", kSwitchFontSize);
  word->setName("word");
  toggle.addChild(word, 1);
}

// The knob sits right when on, left when off; the word fills the other end.
void ElsfkGamesScence::showMusicState() {
  if (!musicToggle_) return;
  const bool on = ElsfkPlayState::instance().g_isSetMusic;
  musicToggle_->loadTextureNormal(on ? kMusicOnPicture : kMusicOffPicture);
  const gh::Size size = musicToggle_->getContentSize();
  // On a toggle 80 wide and 30 high the knob's centre is at 65 when on and at 15 when off; the
  // word takes the other of the two.
  const float knobX = on ? size.width - size.height / 2 : size.height / 2;
  if (gh::Node* knob = musicToggle_->getChildByName("knob")) knob->setPosition(knobX, size.height / 2);
  if (auto* word = dynamic_cast<gh::ui::Text*>(musicToggle_->getChildByName("word"))) {
    word->setString(on ? "♪开" : "♪关");
    word->setTextColor(on ? gh::Color4B{255, 255, 255, 255} : gh::Color4B{80, 80, 80, 255});
    word->setPosition(size.width - knobX, size.height / 2);
  }
}

// --- notices and counts --------------------------------------------------------------------------

void ElsfkGamesScence::SpeedNoice() {
  gh::Node* sprite = seek("speedSprite");
  elsfkSound::playEffect("music/speed.mp3");
  if (!sprite) return;
  // Stays set until the last step of the sequence, 0.5 + 0.5 = 1 second later, when the drop may
  // continue.
  speedNoticeRunning_ = true;
  board_->pasueDrop();
  // A notice that is still running is cut off together with its closing callback, so only the
  // newest one continues the drop.
  sprite->stopAllActions();
  sprite->setVisible(true);
  sprite->setOpacity(255);
  // An earlier run leaves the sprite faded out and at the end of its way, so visibility, opacity
  // and x are all set back.
  sprite->setPositionX(40);
  sprite->runAction(gh::Sequence::create(gh::EaseOut::create(gh::MoveTo::create(0.5f, {200, 780}), 0.5f),
                                         gh::FadeOut::create(0.5f), gh::Hide::create(),
                                         gh::CallFunc::create([this] {
                                           speedNoticeRunning_ = false;
                                           // A game that ended during the notice must not start
                                           // dropping again.
                                           if (!gameEnded_) board_->continueDrop();
                                         })));
}

void ElsfkGamesScence::playAimBadge() {
  gh::Node* badge = seek("com_aim1");
  gh::Node* aim = seek("com_aim");
  if (!badge || !aim) return;
  badge->stopAllActions();
  badge->setVisible(true);
  badge->setScale(1.0f);
  // An earlier run leaves the badge small and at the aim's position, so scale and position start
  // afresh.
  badge->setPosition(aimBadgeStart_);
  badge->runAction(gh::Sequence::create(
      gh::Spawn::create(gh::ScaleTo::create(1.0f, 0.5f), gh::MoveTo::create(1.0f, aim->getPosition())),
      gh::Hide::create(), gh::CallFunc::create([aim] { aim->setVisible(true); })));
}

void ElsfkGamesScence::bonusTime() {
  gh::Node* picture = seek("bonusTime");
  elsfkSound::playEffect("music/bonusTime.mp3");
  if (!picture) return;
  picture->setVisible(true);
  picture->setScale(0.0f);
  picture->runAction(gh::ScaleTo::create(0.7f, 1.0f));
}

void ElsfkGamesScence::playSchedule() {
  showNode("bonusTime", false);
  // Counts the ticks paid so far; NumUpdateF() stops paying when it reaches bonusSteps_.
  bonusShown_ = 0;
  // The first run is not a repeat, hence the minus one: 5 bonus steps need 4 repeats.
  schedule([this](float) { NumUpdateF(); }, kBonusTick, static_cast<unsigned>(bonusSteps_ - 1), 0,
           "NumUpdateF");
  // Comes one tick after the last payment: with 5 steps that is 6 * 0.3 = 1.8 seconds, so
  // isVictory() runs with the full score. restartInPlace() cancels both timers by their keys.
  scheduleOnce([this](float) { isVictory(); }, (bonusSteps_ + 1) * kBonusTick, "bonusResult");
}

void ElsfkGamesScence::NumUpdateF() {
  // Stops a tick too many, and also keeps the division below away from a bonusSteps_ of 0.
  if (bonusShown_ >= bonusSteps_) return;
  ++bonusShown_;
  // Each tick turns one step left into 50 points, so both numbers on the screen move together.
  score_ += kBonusPerStep;
  setNumber("totalNum", score_);
  stepsLeft_ = std::max(0, stepsLeft_ - 1);
  setNumber("stepNum", stepsLeft_);
  // The bar and stars run a little ahead of the number. With 5 steps the lead is 260 / 5 = 52
  // points, so a score of 1050 is drawn as 1102; above 10 steps the whole-number division leaves
  // exactly 50.
  const int shown = score_ + (kBonusPerStep * bonusSteps_ + 10) / bonusSteps_;
  setProgressBar(shown);
  setStartVi(shown);
  gh::Ptr<gh::ParticleSystem> burst = gh::ParticleSystem::createExplosion(12);
  burst->setPosition(462, 639);
  burst->runAction(
      gh::Sequence::create(gh::BezierTo::create(1.0f, {{400, 800}, {150, 940}, {0, gh::kDesignHeight}}),
                           gh::RemoveSelf::create()));
  addChild(burst, 10);
  elsfkSound::playEffect("music/addNum.mp3");
}

void ElsfkGamesScence::extraTime(int bonus) {
  gh::Node* picture = seek("extra");
  gh::Node* aim = seek("com_aim");
  // The bonus is added before decideEndgame(), which therefore judges the raised total. When a
  // picture is missing this runs at once, so the endgame is decided either way.
  const auto done = [this, bonus] {
    showNode("extra", false);
    shownPoints_ += bonus;
    setNumber("NowP", shownPoints_);
    decideEndgame();
  };
  if (!picture || !aim) {
    done();
    return;
  }
  setNumber("extra_num", bonus);
  picture->setVisible(true);
  picture->setScale(1.0f);
  // The number grows for 0.8 seconds and flies to the aim for 1.5, so the bonus counts after 2.3
  // seconds.
  picture->runAction(gh::Sequence::create(
      gh::ScaleTo::create(0.8f, 1.1f),
      gh::Spawn::create(gh::ScaleTo::create(1.5f, 0.3f), gh::MoveTo::create(1.5f, aim->getPosition())),
      gh::CallFunc::create(done)));
}

// --- results -------------------------------------------------------------------------------------

int ElsfkGamesScence::gameOverStart(int score, ElsfkDialog& dialog) {
  // The result indexes the three marks below, so starsFor() must not give more than 3.
  const int stars = starsFor(score);
  gh::Node* marks[] = {dialog.find("start1"), dialog.find("start2"), dialog.find("start3")};
  for (gh::Node* mark : marks)
    if (mark) mark->setVisible(false);
  for (int i = 0; i < stars; ++i) {
    gh::Node* mark = marks[i];
    if (!mark) continue;
    // Three stars light up one after another, at 0, 0.2 and 0.4 seconds; one or two light up
    // together.
    const float delay = stars == 3 ? i * kStarGap : 0.0f;
    mark->runAction(
        gh::Sequence::create(gh::DelayTime::create(delay), gh::CallFunc::create([mark] { pulse(mark); })));
  }
  return stars;
}

// The map shows the most stars a level was ever cleared with.
void ElsfkGamesScence::keepLevelStars(int stars) { gh::ElsfkSave::shared().keepLevelStars(level_, stars); }

void ElsfkGamesScence::gameOverSucc() {
  xGetInsert(level_);
  gh::Ptr<ElsfkDialog> dialog = openDialog(kSuccessLayout, 1.0f, kLevelResultZ);
  // The larger value wins: replaying level 3 when level 10 is open keeps 10. It is saved before
  // the dialog is tested, so a missing layout does not cost the progress.
  gh::ElsfkSave::shared().setHighestOpenLevel(std::max(ElsfkLevel::storedMaxLevel().value, level_ + 1));
  globals_.NowSpecicalBlocks = 0;
  if (!dialog) return;
  if (auto* levels = dialog->find("levels"))
    DigitCounter::set(levels, store().getInt(bk::kAtPresentLevel, 1));
  const int stars = gameOverStart(score_, *dialog);
  keepLevelStars(stars);
  // Follows the stars: with three of them the sound comes after 0.61 seconds, when the last has
  // started at 0.4.
  scheduleOnce([](float) { elsfkSound::playEffect("music/victory.mp3"); }, kStarGap * stars + 0.01f,
               "victorySound");
  // More stars leave more time for the effects: 4.4 seconds with one star, 5.2 with three.
  scheduleOnce([](float) { elsfkSound::setBJMusic(); }, kStarGap * stars * 2 + 4.0f, "stopEffects");
  // The present level is not changed on this path, so the new game is for the same level.
  dialog->bind("rect", [this] {
    gameEnded_ = false;
    newGame();
  });
  dialog->bind("next", [this, shown = dialog.get()] {
    // After the last level there is nothing to open; the notice is laid over this dialog, which
    // stays usable below it.
    if (level_ >= gh::ElsfkDefine::kLevelCount) {
      if (auto notice = ElsfkFinishTipsLayer::create()) notice->showOn(shown, 100);
      return;
    }
    // Stored before newGame(), as the next screen is a new object and gets no level passed to it.
    gh::ElsfkSave::shared().setPresentLevel(level_ + 1);
    newGame();
  });
  const auto home = [this] {
    elsfkSound::setBJMusic();
    if (mode_ == ElsfkMode::Classic) {
      toHall();
    } else {
      toLevelMap();
    }
  };
  dialog->bind("backHall", home);
  dialog->onBack(home);
}

void ElsfkGamesScence::gameOverFail() {
  if (mode_ == ElsfkMode::Level) xGetInsert(level_);
  gh::Ptr<ElsfkDialog> dialog = openDialog(kFailLayout, 1.0f, kLevelResultZ);
  // The level's counters are reset even when the dialog did not load.
  if (mode_ == ElsfkMode::Level) {
    if (dialog) setDialogNumber(*dialog, "levels", level_);
    setNumber("stepNum", 0);
    globals_.NowSpecicalBlocks = 0;
  }
  elsfkSound::playEffect("music/fail.mp3");
  scheduleOnce([](float) { elsfkSound::setBJMusic(); }, 5.8f, "stopEffects");
  if (!dialog) return;
  // The restart removes this dialog while its own action runs; the reference held in bind() keeps
  // it alive until the action is over.
  dialog->bind("rect", [this] { restartInPlace(); });
  const auto home = [this] {
    elsfkSound::setBJMusic();
    if (mode_ == ElsfkMode::Level) {
      toLevelMap();
    } else {
      toHall();
    }
  };
  dialog->bind("backHall", home);
  dialog->onBack(home);
}

void ElsfkGamesScence::classicResult() {
  board_->stopDrop();
  board_->pasueDrop();
  gh::Ptr<ElsfkDialog> dialog = openDialog(kClassicLayout, 1.0f, kClassicZ);
  // Read before the new score is saved, so that the dialog shows the old best and the comparison
  // is made against it.
  const int historyBest = bestClassicScore();
  // Only a higher score is a new best: 900 after a best of 900 is not.
  const bool best = historyBest < shownPoints_;
  if (dialog) {
    setDialogNumber(*dialog, "now_pint", shownPoints_);
    if (gh::Node* history = dialog->find("history_pint")) DigitCounter::set(history, historyBest);
    if (gh::Node* mark = dialog->find("new")) mark->setVisible(best);
    if (gh::Node* mark = dialog->find("noNew")) mark->setVisible(!best);
  }
  // Saved before the dialog is tested, so the best score is kept even when the layout is missing.
  if (best) gh::ElsfkSave::shared().keepClassicBest(shownPoints_);
  elsfkSound::playEffect(best ? "music/victory.mp3" : "music/fail.mp3");
  scheduleOnce([](float) { elsfkSound::setBJMusic(); }, 5.5f, "stopEffects");
  if (!dialog) return;
  dialog->bind("rect", [this] { restartInPlace(); });
  dialog->bind("next", [this] {
    gh::ElsfkSave::shared().setPresentLevel(level_ + 1);
    newGame();
  });
  dialog->bind("back", [this] { toHall(); });
  dialog->onBack([this] { toHall(); });
}

// Ends a timed game. The outcome is an index into kTimedLayers from 1 to 4 and picks the panel
// shown, the numbers filled in and the buttons bound.
void ElsfkGamesScence::gameOverNode(int outcome) {
  gameEnded_ = true;
  pauseAll();
  clockRunning_ = false;
  gh::Ptr<ElsfkDialog> dialog = openDialog(kTimedLayout, kPopupScale, kTimedZ);
  const int stage = ElsfkPlayState::instance().manda_whGame;
  const char* shownLayer = kTimedLayers[outcome];
  // The win or loss is recorded before the dialog is tested, so it holds even if no dialog
  // appears.
  if (outcome == 1) {
    globals_.canju_level += 1;
    setCunDanData();
  } else if (outcome == 2) {
    gh::ElsfkSave::shared().dropEndgame();
  }
  if (!dialog) return;
  for (const char* layer : kTimedLayers)
    if (gh::Node* node = dialog->find(layer)) node->setVisible(layer == shownLayer);
  // Wraps a way out so that the screen is resumed and the music set before it is taken. The
  // wrapper gets a member function, so one helper serves both newGame and toHall.
  const auto leaveBy = [this](void (ElsfkGamesScence::*way)()) {
    return [this, way] {
      resumeAll();
      elsfkSound::setBJMusic();
      (this->*way)();
    };
  };
  const auto again = [this] {
    resumeAll();
    elsfkSound::setBJMusic();
    gameEnded_ = false;
    newGame();
  };
  switch (outcome) {
    case 1:
      // canju_level was already raised above: after winning level 4 it is 5, and the aim shown is
      // that of level 4.
      setDialogNumber(*dialog, "win_aim", gh::ElsfkDefine::CanJuNeddScoreByLevel(globals_.canju_level - 1));
      setDialogNumber(*dialog, "win_score", shownPoints_);
      dialog->bind("win_next", leaveBy(&ElsfkGamesScence::newGame));
      dialog->bind("win_back", leaveBy(&ElsfkGamesScence::toHall));
      break;
    case 2:
      // A loss leaves canju_level as it was, so here the aim is read without the minus one.
      setDialogNumber(*dialog, "over_aim", gh::ElsfkDefine::CanJuNeddScoreByLevel(globals_.canju_level));
      setDialogNumber(*dialog, "over_score", shownPoints_);
      dialog->bind("over_again", again);
      dialog->bind("over__back", leaveBy(&ElsfkGamesScence::toHall));
      break;
    case 3:
      setDialogNumber(*dialog, "challeng_aim", getLoading(stage));
      setDialogNumber(*dialog, "challeng_score", shownPoints_);
      dialog->bind("challeng_next", leaveBy(&ElsfkGamesScence::newGame));
      dialog->bind("challeng_back", leaveBy(&ElsfkGamesScence::toHall));
      break;
    default:
      setDialogNumber(*dialog, "lose_aim", getLoading(stage));
      setDialogNumber(*dialog, "lose_score", shownPoints_);
      dialog->bind("lose_again", again);
      dialog->bind("lose_back", leaveBy(&ElsfkGamesScence::toHall));
      break;
  }
  // Whichever panel is shown, the back key leads to the hall.
  dialog->onBack(leaveBy(&ElsfkGamesScence::toHall));
}

// --- ways out ------------------------------------------------------------------------------------

void ElsfkGamesScence::leave() {
  // Set once and tested by newGame(), toHall() and toLevelMap(), so only the first of several
  // presses leaves the screen.
  leaving_ = true;
  releaseMove();
  reset();
}

void ElsfkGamesScence::newGame() {
  if (leaving_) return;
  leave();
  // When the game screen is not opened the hall is tried. It has to be toHallScene(), since
  // toHall() would return at once now that leaving_ is set.
  if (!ElsfkFlow::openGame()) toHallScene();
}

// Starts again in the same scene object, unlike newGame(), so what a new object would have by
// itself is cleared by hand here.
void ElsfkGamesScence::restartInPlace() {
  globals_.isWin = 0;
  gameEnded_ = false;
  reset();
  // These timers belong to this node, which lives on. Left running, the 5.8-second "stopEffects"
  // of a lost game could fire in the next one.
  for (const char* key :
       {"bonusTime", "playSchedule", "NumUpdateF", "bonusResult", "victorySound", "stopEffects"})
    unschedule(key);
  // A game that ended while paused would otherwise start again paused.
  resumeAll();
  removeAllChildren();
  // These point to children that were just removed, so they are cleared before setUp() or anything
  // else can use them.
  layout_ = nullptr;
  boardView_ = nullptr;
  previewView_ = nullptr;
  undoButton_ = nullptr;
  musicToggle_ = nullptr;
  // A screen that cannot be built again is left for the hall.
  if (!setUp()) toHall();
}

void ElsfkGamesScence::toHall() {
  if (leaving_) return;
  leave();
  toHallScene();
}

void ElsfkGamesScence::toHallScene() { ElsfkFlow::openHall(); }

void ElsfkGamesScence::toLevelMap() {
  if (leaving_) return;
  leave();
  ElsfkFlow::openMap();
}

// The whole game waits; its dialogs keep running.
void ElsfkGamesScence::pauseAll() {
  // A second call changes nothing. Pauses are not counted, so a single resumeAll() ends them
  // however often this was called.
  if (isSubtreePaused()) return;
  // This also pauses the dialogs that are already open, so the loop has to wake them again. Later
  // ones are resumed by openDialog().
  pauseSubtree();
  for (const gh::Ptr<gh::Node>& child : getChildren())
    if (dynamic_cast<ElsfkDialog*>(child.get())) child->resumeSubtree();
}

void ElsfkGamesScence::resumeAll() {
  if (isSubtreePaused()) resumeSubtree();
}
