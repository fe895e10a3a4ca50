/*
 * Checks the scenario runner by feeding it short scripts and looking at what reaches a fake host.
 * Each script is run as text under the name test.scn, so failures can be matched by file, line and
 * message. The fake counts frames and stamps each touch, wheel and key with the count at that
 * moment, which is how the tests prove the timing of a command. The clock, the random generator
 * and the settings store are shared by the whole process, so the fixture opens a store of its own
 * for each test and puts the system clock back afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "main/ScenarioRunner.h"
#include "platform/Clock.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "services/SharedKeys.h"
#include "support/TempDir.h"

namespace {

// Records what the runner asks for; a tiny fake scene of named nodes.
class FakeHost : public ScenarioHost {
 public:
  // Stands in for a scene node: visible by default, so a node made with FakeNode{} is found at
  // once by commands that need a visible one.
  struct FakeNode {
    bool visible = true;
    Point centre;
    std::string text;
  };

  // Counts first and acts afterwards, so showAtFrame and soundAtFrame are numbered from 1: a sound
  // set for frame 2 is in the list once the second frame has run.
  void runFrame() override {
    ++frames;
    if (frames == showAtFrame) nodes["Late"] = FakeNode{};
    // The count() test comes first because reading a map with [] would insert an empty path for
    // every frame.
    if (soundAtFrame.count(frames)) sounds.push_back(soundAtFrame[frames]);
  }
  void setRealtime(bool on) override { realtime = on; }
  void setAutoplay(bool on) override { autoplay = on; }
  // Stores the number of frames already run, so an input sent before the first frame is stamped 0
  // and two inputs with the same stamp fall in the same frame.
  void touch(TouchPhase phase, Point at) override { touches.push_back({phase, at, frames}); }
  void wheel(Point at, Point notches) override { wheels.push_back({at, notches, frames}); }
  void key(gh::KeyCode code, bool pressed) override {
    keys.push_back({code, pressed, frames});
    // Counts on release only, so a tap of Back, which is a press and a release, adds one. The
    // logged line gives the "expect log" check something to find.
    if (code == gh::KeyCode::Back && !pressed) gh::log("back key %d", ++backKeys);
  }
  // One letter is added per change, so a single string shows both that the calls came and their
  // order: "BF" is background, then foreground.
  void enterBackground() override { events += "B"; }
  void enterForeground() override { events += "F"; }
  void login(const LoginRequest& request) override { lastLogin = request; }
  void recordCommand(const std::string& line) override { recordedCommands.push_back(line); }
  // A hidden node and a missing one both give nullopt, so commands that aim at a node treat them
  // alike.
  std::optional<Point> visibleNodeCentre(const std::string& name) override {
    auto found = nodes.find(name);
    if (found == nodes.end() || !found->second.visible) return std::nullopt;
    return found->second.centre;
  }
  std::optional<Point> nodePosition(const std::string& name) override {
    // Asks first, because positions[name] would create an entry and hand back a point for a node
    // that does not exist. Visibility plays no part: a hidden node still has a position.
    if (!nodeExists(name)) return std::nullopt;
    return positions[name];
  }
  bool sceneIs(const std::string& name) override { return name == "HallScene"; }
  bool nodeExists(const std::string& name) override { return nodes.count(name) > 0; }
  // The existence check must stay on the left: nodes[name] would otherwise add a visible node
  // under the name just asked about.
  bool nodeVisible(const std::string& name) override { return nodeExists(name) && nodes[name].visible; }
  // Hidden nodes still give their text; only a missing node gives nullopt, which keeps "no such
  // node" apart from "empty text".
  std::optional<std::string> nodeText(const std::string& name) override {
    if (!nodeExists(name)) return std::nullopt;
    return nodes[name].text;
  }
  std::string describeScene() override { return "HallScene"; }
  bool saveScreenshot(const std::string&) override { return false; }
  // Remembers how long the list is now. Nothing is erased, so the mark can never lie beyond the
  // end of the list.
  void markSounds() override { soundMark = sounds.size(); }
  // Searches from the mark onwards. With two sounds and a mark of 2 the range is empty and every
  // path counts as not played.
  bool soundPlayed(const std::string& path) override {
    // The cast turns the unsigned mark into the signed offset that iterator arithmetic takes.
    return std::find(sounds.begin() + static_cast<long>(soundMark), sounds.end(), path) != sounds.end();
  }

  struct TouchRecord {
    TouchPhase phase;
    Point at;
    int frame;
  };
  struct WheelRecord {
    Point at, notches;
    int frame;
  };
  struct KeyRecord {
    gh::KeyCode code;
    bool pressed;
    int frame;
    // Lets a test compare a whole vector of records in one EXPECT_EQ, covering code, direction and
    // frame together.
    bool operator==(const KeyRecord&) const = default;
  };
  int frames = 0;
  std::vector<std::string> recordedCommands;
  // No frame is numbered -1, so by default no node appears late.
  int showAtFrame = -1;
  bool realtime = false;
  bool autoplay = false;
  int backKeys = 0;
  std::vector<KeyRecord> keys;
  // Starts with one sound already played, so scripts can expect it without running a frame.
  std::vector<std::string> sounds{"audio/song1.mp3"};
  size_t soundMark = 0;
  // Keyed by the frame count kept across all run() calls of a test, not by the frame within one
  // script.
  std::map<int, std::string> soundAtFrame;
  std::string events;
  std::vector<TouchRecord> touches;
  std::vector<WheelRecord> wheels;
  std::map<std::string, FakeNode> nodes;
  // Kept apart from FakeNode::centre: positions answer only nodePosition, while taps and node
  // touches aim at the centre.
  std::map<std::string, Point> positions;
  LoginRequest lastLogin;
};

// Holds one runner and one fake host per test. Several run() calls in a test share them, so
// frames, nodes, stored settings and the sound mark carry over from script to script.
class ScenarioRunnerTest : public ::testing::Test {
 protected:
  // Opens the shared store on a file in this test's own folder, so a value written by one test is
  // not there for the next.
  void SetUp() override { gh::SettingsStore::openShared(dir_.file("s.db")); }
  // The date command sets the process-wide clock; without this, later tests would go on reading
  // the scripted date.
  void TearDown() override { gh::Clock::instance().useSystemTime(); }
  // The file name passed here is the one that error messages repeat, which is why the tests look
  // for "test.scn:" and a line number.
  bool run(const std::string& text) { return runner_.runText(text, "test.scn"); }

  TempDir dir_;
  FakeHost host_;
  // Declared after host_ because it is built from it, and members are constructed in order of
  // declaration.
  ScenarioRunner runner_{host_};
};

}  // namespace

TEST_F(ScenarioRunnerTest, TimeCommandsRunFramesAndMoveTheClock) {
  ASSERT_TRUE(
      run("# a comment\nframes 3\nwait 0.5   # thirty frames\ndate 2026-12-23 09:00:00\nadvance-clock 86400\n"
          "realtime on\nseed 7\n"))
      << runner_.error();
  // The 3 frames asked for plus half a second at 60 frames a second: 3 + 30 = 33.
  EXPECT_EQ(host_.frames, 33);
  EXPECT_TRUE(host_.realtime);
  const gh::LocalDate date = gh::Clock::instance().localDate();
  // 86400 seconds is one day, so the 23rd at 09:00 becomes the 24th at the same hour.
  EXPECT_EQ(date.day, 24);
  EXPECT_EQ(date.hour, 9);
  // A private generator with the same seed gives the value the shared one must produce next. The
  // seed line comes last in the script, so nothing in it draws a number in between.
  gh::Random expected(7);
  EXPECT_EQ(gh::Random::instance().next(), expected.next());
}

TEST_F(ScenarioRunnerTest, TapsTouchDownThenUpOneFrameLater) {
  host_.nodes["Button_game_2"] = {true, {135, 600}, ""};
  host_.nodes["Hidden"] = {false, {1, 1}, ""};
  ASSERT_TRUE(run("tap 10 20\ntap-node Button_game_2\ndrag 100 500 300 500 0.05\n")) << runner_.error();
  // Two touches for each tap and five for the drag: one down, three moves (0.05 s at 60 frames a
  // second is 3 frames) and one up. The drag therefore fills indexes 4 to 8, with its last move at
  // 7.
  ASSERT_EQ(host_.touches.size(), 2u + 2u + 5u);
  EXPECT_EQ(host_.touches[0].phase, ScenarioHost::TouchPhase::Down);
  EXPECT_EQ(host_.touches[1].phase, ScenarioHost::TouchPhase::Up);
  EXPECT_EQ(host_.touches[1].frame, host_.touches[0].frame + 1);
  EXPECT_FLOAT_EQ(host_.touches[2].at.x, 135);
  EXPECT_FLOAT_EQ(host_.touches[7].at.x, 300) << "the last move reaches the end point";
  EXPECT_EQ(host_.touches[8].phase, ScenarioHost::TouchPhase::Up);

  // The node exists but is hidden, so the command fails instead of touching a point nobody could
  // see.
  EXPECT_FALSE(run("tap-node Hidden\n"));
  EXPECT_NE(runner_.error().find("test.scn:1"), std::string::npos);
}

TEST_F(ScenarioRunnerTest, ExpectationsPassAndFailWithWhatWasFound) {
  // Image_using is hidden but present, so "hidden" and "exists" must both hold for it, while
  // "missing" is tried on a name with no node at all.
  host_.nodes["AtlasLabel_note"] = {true, {}, "300"};
  host_.nodes["Image_using"] = {false, {}, ""};
  ASSERT_TRUE(
      run("setting int system_prop_1 300\nexpect setting system_prop_1 300\nexpect scene HallScene\n"
          "expect text AtlasLabel_note 300\nexpect hidden Image_using\nexpect exists Image_using\n"
          "expect missing Nothing\nexpect sound audio/song1.mp3\nkey back\nexpect log \"back key 1\"\n"))
      << runner_.error();
  // Reads the value back through the key constant, which ties the name written in scripts to the
  // one the code uses.
  EXPECT_EQ(gh::SettingsStore::instance().getInt(keys::kNotes), 300);

  // Pairs a failing expectation with the part of the message that tells the actual state. The
  // cases lean on the script above: the setting is "300" because that run stored it.
  struct Case {
    const char* line;
    const char* found;
  } cases[] = {
      {"expect text AtlasLabel_note 299", "shows \"300\""},
      {"expect visible Image_using", "not visible"},
      {"expect setting system_prop_1 1", "is \"300\""},
      {"expect scene StarHallScene", "scene is not StarHallScene"},
      {"expect log \"never written\"", "no log line"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(run(std::string("frames 1\n") + c.line + "\n")) << c.line;
    EXPECT_NE(runner_.error().find("test.scn:2"), std::string::npos) << runner_.error();
    EXPECT_NE(runner_.error().find(c.found), std::string::npos) << runner_.error();
  }
}

TEST_F(ScenarioRunnerTest, WaitUntilRunsFramesUntilTheExpectationHolds) {
  // The limit is one second, or 60 frames, yet exactly 10 must run: the condition is looked at
  // after each frame and the wait ends as soon as it holds.
  host_.showAtFrame = 10;
  ASSERT_TRUE(run("wait-until 1 exists Late\n")) << runner_.error();
  EXPECT_EQ(host_.frames, 10);
  // Nothing ever adds this node, so the time runs out and the message has to say that the
  // condition is still not true.
  EXPECT_FALSE(run("wait-until 0.1 exists Never\n"));
  EXPECT_NE(runner_.error().find("still not true"), std::string::npos);
}

TEST_F(ScenarioRunnerTest, LoginAndAppCommandsReachTheHost) {
  // The keys may follow "login ok" as name=value words. Every field is given a value of its own,
  // so two swapped fields would show.
  ASSERT_TRUE(
      run("login ok user=1001 diamonds=50 type=3 text=abc sex=0 host=127.0.0.1 port=9000\n"
          "background\nforeground\nkey back\n"))
      << runner_.error();
  EXPECT_TRUE(host_.lastLogin.success);
  EXPECT_EQ(host_.lastLogin.userId, 1001);
  EXPECT_EQ(host_.lastLogin.diamonds, 50);
  EXPECT_EQ(host_.lastLogin.userType, 3);
  EXPECT_EQ(host_.lastLogin.text, "abc");
  EXPECT_EQ(host_.lastLogin.sexFlag, 0);
  EXPECT_EQ(host_.lastLogin.host, "127.0.0.1");
  EXPECT_EQ(host_.lastLogin.port, 9000);
  EXPECT_EQ(host_.events, "BF");
  EXPECT_EQ(host_.backKeys, 1);
}

TEST_F(ScenarioRunnerTest, BadLinesStopTheRunWithFileLineAndCommand) {
  // The label exists, is visible and reads as a number, so the bad lines that name it fail for
  // their form. "wait-until 1e300 number AtlasLabel_note = 300" would even hold at once if its
  // time were accepted.
  host_.nodes["AtlasLabel_note"] = {true, {}, "300"};
  // The range cases sit just past a limit where wrapping would look valid: 4294967297 frames would
  // become 1 in 32 bits, 4294967296 diamonds would become 0, and port 70000 would become 4464 in
  // 16 bits.
  const char* bad[] = {
      "jump 3", "key", "key f1", "key sideways a", "touch-node left AtlasLabel_note", "touch-node down",
      "autoplay maybe", "mark now", "expect", "expect sound", "expect no-sound",
      "expect number AtlasLabel_note ~ 3", "expect number AtlasLabel_note == 3",
      "expect number AtlasLabel_note > lots", "expect number AtlasLabel_note 300", "expect setting",
      "expect scene", "wait-until 1 number AtlasLabel_note => 3", "frames -1", "wait soon", "tap 1",
      "date 2026-13-01 00:00:00", "setting int k notanumber", "login maybe", "login ok user=x",
      "touch sideways 1 2", "expect colour X red", "touch cancel 1", "queue", "queue touch down 1",
      "queue key x", "queue key down f1", "queue tap 1 2", "wheel 1 2", "wheel 1 2 up",
      "queue wheel 1 2 3 4 5",
      // numbers out of range are refused, never wrapped or run forever
      "setting int k 2147483648", "setting int k -2147483649", "frames 4294967297",
      "frames 99999999999999999999", "wait 1e300", "wait-until 1e300 number AtlasLabel_note = 300",
      "advance-clock 1e300", "date 99999999999-1-1 00:00:00", "date 2026-1-1 25:00:00",
      "seed 99999999999999999999", "login ok port=70000", "login ok port=-1", "login ok diamonds=4294967296"};
  for (const char* line : bad) {
    EXPECT_FALSE(run(std::string("frames 1\n") + line + "\nframes 5\n")) << line;
    EXPECT_NE(runner_.error().find("test.scn:2"), std::string::npos) << line << ": " << runner_.error();
  }
  EXPECT_FALSE(runner_.runFile(dir_.file("missing.scn")));
  EXPECT_FALSE(runner_.runFile(dir_.path())) << "a folder is not a scenario";
}

TEST_F(ScenarioRunnerTest, BadLinesSayWhatWasExpected) {
  // Holds a whole script line and the beginning of its message. For a known command with wrong
  // arguments the message quotes the usage, and for an unknown word it lists the choices.
  const struct {
    const char* line;
    const char* said;
  } cases[] = {
      {"jump 3", "unknown command \"jump\"; expected one of: seed"},
      {"key f1", "expected \"key [down|up] NAME\""},
      {"expect number N ~ 3",
       "expected \"expect number NAME OP N\", got \"expect number N ~ 3\" (OP is one of"},
      {"wait-until 2 setting K >= x", "expected \"wait-until S setting KEY VALUE | setting KEY OP N\""},
      {"expect colour X red", "unknown expectation \"colour\"; expected one of: scene, visible"},
      {"touch-node down", "expected \"touch-node down|up NAME\", got \"touch-node down\""},
  };
  for (const auto& c : cases) {
    // Passed without a line break at the end, so the last line of a script must be run even when
    // it is not terminated.
    EXPECT_FALSE(run(c.line)) << c.line;
    EXPECT_NE(runner_.error().find(std::string("test.scn:1: ") + c.said), std::string::npos)
        << runner_.error();
  }
  EXPECT_FALSE(run("wait-until 1 number N => 3\n"));
  // The count covers the whole test: neither this wait nor the malformed one in the table ran a
  // frame.
  EXPECT_EQ(host_.frames, 0) << "a malformed expectation stops at once, without waiting";
}

TEST_F(ScenarioRunnerTest, KeysTapOrHold) {
  using Key = FakeHost::KeyRecord;
  using gh::KeyCode;
  // A tap presses, runs a frame, releases and runs another; "key down NAME" or "key up NAME" sends
  // one event and runs one frame. "key down" with no name is a tap of the Down key, while "key up
  // up" releases the Up key.
  ASSERT_TRUE(run("key d\nkey down left\nframes 3\nkey up left\nkey down\nkey up up\nkey back\n"))
      << runner_.error();
  const std::vector<Key> expected = {
      {KeyCode::D, true, 0},     {KeyCode::D, false, 1},    {KeyCode::Left, true, 2},
      {KeyCode::Left, false, 6}, {KeyCode::Down, true, 7},  {KeyCode::Down, false, 8},
      {KeyCode::Up, false, 9},   {KeyCode::Back, true, 10}, {KeyCode::Back, false, 11}};
  EXPECT_EQ(host_.keys, expected);
  // Three taps at two frames, three single events at one and the "frames 3" line: 6 + 3 + 3 = 12.
  EXPECT_EQ(host_.frames, 12);
}

TEST_F(ScenarioRunnerTest, TouchNodeHoldsOnTheNodesCentre) {
  host_.nodes["Tile_1"] = {true, {100, 200}, ""};
  host_.nodes["Gone"] = {false, {1, 1}, ""};
  ASSERT_TRUE(run("touch-node down Tile_1\nframes 10\ntouch-node up Tile_1\nautoplay on\n"))
      << runner_.error();
  ASSERT_EQ(host_.touches.size(), 2u);
  EXPECT_EQ(host_.touches[0].phase, ScenarioHost::TouchPhase::Down);
  EXPECT_EQ(host_.touches[1].phase, ScenarioHost::TouchPhase::Up);
  // The down line runs a frame of its own after touching, then come the 10 frames asked for, so
  // the release is 11 frames later.
  EXPECT_EQ(host_.touches[1].frame - host_.touches[0].frame, 11);
  EXPECT_FLOAT_EQ(host_.touches[1].at.x, 100);
  EXPECT_FLOAT_EQ(host_.touches[1].at.y, 200);
  EXPECT_TRUE(host_.autoplay);
  ASSERT_TRUE(run("autoplay off\n"));
  EXPECT_FALSE(host_.autoplay);
  // A node that is present but hidden is reported the same way as one that does not exist.
  EXPECT_FALSE(run("touch-node down Gone\n"));
  EXPECT_NE(runner_.error().find("no visible node named Gone"), std::string::npos);
}

TEST_F(ScenarioRunnerTest, NumbersSettingsAndPositionsCompareWithWhatWasAsked) {
  host_.nodes["AtlasLabel_note"] = {true, {}, "300"};
  host_.nodes["Label_name"] = {false, {}, "player"};
  host_.positions["Label_name"] = {27, 105.5f};
  gh::SettingsStore::instance().setInt("system_prop_1", 12);
  gh::SettingsStore::instance().setString("name", "a b");
  // Each operator is tried on both sides of its limit. Text that is no number, a missing node and
  // an unset key must fail rather than count as 0, or ">= 0" would pass for them.
  const struct {
    const char* expectation;
    bool holds;
  } cases[] = {
      {"number AtlasLabel_note = 300", true},   {"number AtlasLabel_note = 299", false},
      {"number AtlasLabel_note != 299", true},  {"number AtlasLabel_note != 300", false},
      {"number AtlasLabel_note < 301", true},   {"number AtlasLabel_note < 300", false},
      {"number AtlasLabel_note <= 300", true},  {"number AtlasLabel_note <= 299.5", false},
      {"number AtlasLabel_note > 299", true},   {"number AtlasLabel_note > 300", false},
      {"number AtlasLabel_note >= 300", true},  {"number AtlasLabel_note >= 301", false},
      {"number Label_name = 0", false},         {"number Nothing >= 0", false},
      {"setting system_prop_1 >= 12", true},    {"setting system_prop_1 < 12", false},
      {"setting system_prop_1 12", true},       {"setting unset_key >= 0", false},
      {"setting name \"a b\"", true},           {"setting name a b", true},
      {"position Label_name 27 105.5", true},   {"position Label_name 27.004 105.496", true},
      {"position Label_name 27 105.51", false}, {"position Label_name 105.5 27", false},
      {"position Nothing 0 0", false},
  };
  // The position cases show the tolerance: being 0.004 off still matches, being 0.01 off (105.51
  // against 105.5) does not.
  for (const auto& c : cases) {
    EXPECT_EQ(run(std::string("expect ") + c.expectation), c.holds)
        << c.expectation << ": " << runner_.error();
    // A usage error contains the words expected and an opening quote. Their absence proves that
    // the line was understood and simply did not hold.
    if (!c.holds) {
      EXPECT_EQ(runner_.error().find("expected \""), std::string::npos)
          << "not met, not malformed: " << runner_.error();
    }
  }
  EXPECT_FALSE(run("expect number Label_name >= 0"));
  EXPECT_NE(runner_.error().find("Label_name is \"player\", not a number"), std::string::npos)
      << runner_.error();
}

TEST_F(ScenarioRunnerTest, SoundsCountFromTheLastMark) {
  host_.soundAtFrame[2] = "audio/click.mp3";
  // The list starts with song1 and a mark of 0. The first mark moves it to 1 and hides song1,
  // frame 2 adds the click, and the second mark at 2 hides that as well.
  ASSERT_TRUE(run(
      "expect no-sound audio/click.mp3\nexpect sound audio/song1.mp3\nmark\nexpect no-sound audio/song1.mp3\n"
      "frames 2\nexpect sound audio/click.mp3\nmark\nexpect no-sound audio/click.mp3\n"))
      << runner_.error();
  // A new script does not reset the mark, so song1 stays out of reach although it is still in the
  // list.
  EXPECT_FALSE(run("expect sound audio/song1.mp3\n"));
  EXPECT_NE(runner_.error().find("audio/song1.mp3 was not played"), std::string::npos) << runner_.error();
  host_.soundAtFrame[5] = "audio/win.mp3";
  EXPECT_FALSE(run("expect no-sound audio/win.mp3\nframes 3\nexpect no-sound audio/win.mp3\n"));
  EXPECT_NE(runner_.error().find("test.scn:3: audio/win.mp3 was played"), std::string::npos)
      << runner_.error();
}

// Every command and expectation that --help lists is written up for the scenario writers.
TEST(ScenarioHelpTest, TheReadmeDescribesEveryCommand) {
  const auto readme = gh::readWholeFile(GAMEHALL_SOURCE_DIR "/tests/scenarios/README.md");
  ASSERT_TRUE(readme);
  std::istringstream lines(ScenarioRunner::help());
  std::string line;
  int described = 0;
  while (std::getline(lines, line)) {
    // Only lines indented by two spaces describe a command; headings and other text are passed
    // over.
    if (line.rfind("  ", 0) != 0) continue;
    // The usage runs from the indent to the next double space, where the explanation starts. With
    // no second double space the length is huge and substr stops at the end of the line.
    const std::string usage = line.substr(2, line.find("  ", 2) - 2);
    EXPECT_NE(readme->find("`" + usage + "`"), std::string::npos) << usage;
    ++described;
  }
  // Without this, a change in the help layout that matched no line would let the test pass with
  // nothing checked.
  EXPECT_NE(described, 0);
}

TEST_F(ScenarioRunnerTest, ASettingTheStoreRefusesStopsTheRun) {
  // Must be opened before the shared store and stay alive until the script has run, because it is
  // what makes the write fail.
  gh::SettingsStore holder(dir_.file("held.db"));  // holds the file: the shared store can only read it
  // Silences the log while the refusal is provoked. The switch is global, so the check in between
  // is an EXPECT, which goes on after a failure and still reaches the line that turns it off
  // again.
  gh::LogRecorder::setQuiet(true);
  gh::SettingsStore::openShared(dir_.file("held.db"));
  EXPECT_FALSE(run("setting int system_prop_1 42\n"));
  gh::LogRecorder::setQuiet(false);
  EXPECT_NE(runner_.error().find("test.scn:1: the settings store refused the write"), std::string::npos)
      << runner_.error();
}

TEST_F(ScenarioRunnerTest, QueuedInputsArriveWithTheNextLinesFrame) {
  // A queue line runs no frame, so its input lands in the same frame as the next line that does.
  // The first three lines share frame 0, the cancel gets 1, the key release 2 and both wheels 3.
  ASSERT_TRUE(run(
      "queue touch down 1 2\nqueue key down x\ntouch move 3 4\ntouch cancel 5 6\nqueue key up x\nframes 1\n"
      "queue wheel 7 8 -1.5\nwheel 9 10 0 2\n"))
      << runner_.error();
  EXPECT_EQ(host_.frames, 4);
  ASSERT_EQ(host_.wheels.size(), 2u);
  EXPECT_EQ(host_.wheels[0].frame, 3);
  EXPECT_FLOAT_EQ(host_.wheels[0].at.x, 7);
  EXPECT_FLOAT_EQ(host_.wheels[0].notches.y, -1.5f);
  // The third wheel number is the vertical notches and an optional fourth the horizontal ones,
  // which are 0 when left out.
  EXPECT_FLOAT_EQ(host_.wheels[0].notches.x, 0);
  EXPECT_EQ(host_.wheels[1].frame, 3);
  EXPECT_FLOAT_EQ(host_.wheels[1].notches.x, 2);
  ASSERT_EQ(host_.touches.size(), 3u);
  EXPECT_EQ(host_.touches[0].frame, 0);
  EXPECT_EQ(host_.touches[1].frame, 0);
  EXPECT_EQ(host_.touches[2].phase, ScenarioHost::TouchPhase::Cancel);
  EXPECT_EQ(host_.touches[2].frame, 1);
  EXPECT_EQ(host_.keys,
            (std::vector<FakeHost::KeyRecord>{{gh::KeyCode::X, true, 0}, {gh::KeyCode::X, false, 2}}));
}

// What changes the program other than by input is handed over for a recording, as lines that read
// back to the same commands; inputs, frames and checks are not.
TEST_F(ScenarioRunnerTest, CommandsThatChangeTheProgramAreRecordedAsLinesThatReadBack) {
  // Includes words that need quoting to survive: unquoted, the "#" would begin a comment and the
  // space in the login text would split the word.
  const char* script =
      "seed 3\ndate 2026-12-23 09:00:00\nadvance-clock 5\nsetting string greeting \"a b # c\"\n"
      "login ok user=7 \"text=hi there\"\nbackground\nforeground\nframes 2\ntap 1 2\nkey back\n"
      "autoplay on\nrealtime on\nmark\nexpect scene HallScene\n";
  ASSERT_TRUE(run(script)) << runner_.error();
  const std::vector<std::string> expected = {"seed 3",
                                             "date 2026-12-23 09:00:00",
                                             "advance-clock 5",
                                             "setting string greeting \"a b # c\"",
                                             "login ok user=7 \"text=hi there\"",
                                             "background",
                                             "foreground"};
  EXPECT_EQ(host_.recordedCommands, expected);

  std::string again;
  // The lines are gathered before the second run, since that run adds to the same list.
  for (const std::string& line : host_.recordedCommands) again += line + "\n";
  // Clears the value, so that the text found afterwards can only have come from the replayed line.
  gh::SettingsStore::instance().setString("greeting", "");
  ASSERT_TRUE(run(again)) << runner_.error();
  EXPECT_EQ(gh::SettingsStore::instance().getString("greeting"), "a b # c");
  EXPECT_EQ(host_.lastLogin.text, "hi there");
}
