/*
 * Checks that JSON layout text turns into a tree of widgets and that bad text gives null plus a
 * log line naming the fault. Pictures and layouts are written into the fixture's own asset folder
 * before a load, then nodes are looked up by name or tag and read back through their concrete
 * types. The captured log is the second result of a load, so tests that judge it clear it before
 * each attempt. A missing picture is tolerated in the default mode and fails the load in strict
 * mode.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "PlatformFixture.h"
#include "platform/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/LoadingBar.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextAtlas.h"

namespace {

using gh::ui::LayoutLoader;

// The values are chosen to be told apart from defaults: the button's size differs from its 110 x
// 45 picture, its z of 2 lifts it from first place in the file to last in the child list, and
// "group" is hidden so that the nodes inside it can show inherited visibility. A key that is
// dropped or misread therefore shows up as a wrong number below.
const char* kGoodLayout = R"({ "size": [540, 960],
  "root": { "type": "Panel", "name": "root", "background": [10, 20, 30], "children": [
    { "type": "Button", "name": "Button_game_1", "pos": [135, 600], "anchor": [0.5, 0.5], "size": [220, 90],
      "normal": "pic/btn.png", "pressed": "pic/btn_p.png", "title": "Play", "fontSize": 24, "tag": 1, "z": 2 },
    { "type": "TextAtlas", "name": "AtlasLabel_note", "pos": [150, 900], "text": "0",
      "chars": "pic/digits.png", "cell": [18, 40], "first": "+" },
    { "type": "Node", "name": "group", "visible": false, "children": [
      { "type": "Text", "name": "Text_tip", "text": "hi", "fontSize": 30, "color": [255, 0, 0] },
      { "type": "Sprite", "name": "Image_icon", "image": "pic/btn.png", "scale": [2, 3], "opacity": 128 } ] },
    { "type": "LoadingBar", "name": "bar", "image": "pic/btn.png", "percent": 40 },
    { "type": "ScrollView", "name": "list", "size": [200, 300], "inner": [200, 900], "children": [
      { "type": "ImageView", "name": "row_1", "image": "pic/btn.png", "tag": 9 } ] } ] } })";

class Layouts : public PlatformTest {};

TEST_F(Layouts, AGoodFileBuildsEveryWidget) {
  writePicture("pic/btn.png", 110, 45);
  writePicture("pic/digits.png", 216, 40);
  // The same JSON is stored under three extensions, so the loader has to accept the content
  // whatever the file is called.
  for (const char* name : {"layout/Hall.json", "layout/Hall.ExportJson", "layout/Hall.csb"}) {
    writeFile(name, kGoodLayout);
    gh::Ptr<gh::ui::Widget> root = LayoutLoader::load(name);
    ASSERT_TRUE(root) << name;
    EXPECT_FLOAT_EQ(root->getContentSize().height, 960);
    // Only direct children count: button, atlas, group, bar and list. The nodes inside "group" and
    // "list" are not included.
    EXPECT_EQ(root->getChildrenCount(), 5u);
  }
  // The last of the three files is not kept from the loop, since its pointer ends with each pass,
  // so the tree is loaded again for the detailed checks.
  gh::Ptr<gh::ui::Widget> root = LayoutLoader::load("layout/Hall.json");
  auto* button = dynamic_cast<gh::ui::Button*>(LayoutLoader::seekNodeByName(root, "Button_game_1"));
  ASSERT_NE(button, nullptr);
  EXPECT_FLOAT_EQ(button->getContentSize().width, 220);  // the layout's size wins over the picture's
  EXPECT_EQ(button->getTitleText(), "Play");
  EXPECT_EQ(button->getTag(), 1);
  EXPECT_EQ(button->getLocalZOrder(), 2);
  EXPECT_EQ(root->getChildren().back().get(), button);  // highest z last
  auto* atlas = dynamic_cast<gh::ui::TextAtlas*>(LayoutLoader::seekNodeByName(root, "AtlasLabel_note"));
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->getAtlas()->getFirstChar(), '+');
  // The atlas has no "size" key, so its width comes from the text: one character times a cell 18
  // wide.
  EXPECT_FLOAT_EQ(atlas->getContentSize().width, 18);
  auto* sprite = dynamic_cast<gh::Sprite*>(LayoutLoader::seekNodeByName(root, "Image_icon"));
  ASSERT_NE(sprite, nullptr);
  EXPECT_FLOAT_EQ(sprite->getScaleY(), 3);
  EXPECT_EQ(sprite->getOpacity(), 128);
  // The sprite has no "visible" key of its own. It counts as hidden because its parent "group" is
  // set to false.
  EXPECT_FALSE(sprite->isVisibleWithAncestors());
  EXPECT_NE(dynamic_cast<gh::ui::Text*>(LayoutLoader::seekNodeByName(root, "Text_tip")), nullptr);
  EXPECT_FLOAT_EQ(dynamic_cast<gh::ui::LoadingBar*>(LayoutLoader::seekNodeByName(root, "bar"))->getPercent(),
                  40);
  auto* list = dynamic_cast<gh::ui::ScrollView*>(LayoutLoader::seekNodeByName(root, "list"));
  ASSERT_NE(list, nullptr);
  EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 900);
  // Both searches must go below the top level to find the row in the scroll view, and they must
  // end at the same node.
  EXPECT_EQ(LayoutLoader::seekNodeByTag(root, 9), LayoutLoader::seekNodeByName(root, "row_1"));
  EXPECT_EQ(LayoutLoader::seekNodeByName(root, "nothing"), nullptr);
}

TEST_F(Layouts, SearchIsPreOrderFirstMatch) {
  const char* layout = R"({ "root": { "type": "Node", "children": [
      { "type": "Node", "name": "outer", "children": [ { "type": "Node", "name": "x", "tag": 1 } ] },
      { "type": "Node", "name": "x", "tag": 2 } ] } })";
  gh::Ptr<gh::ui::Widget> root = LayoutLoader::loadFromString(layout, "search.json");
  ASSERT_TRUE(root);
  // Pre-order visits root, "outer", the "x" with tag 1 and only then the "x" with tag 2. A search
  // level by level would meet tag 2 first, so the tag tells the two orders apart.
  EXPECT_EQ(LayoutLoader::seekNodeByName(root, "x")->getTag(), 1);
  EXPECT_EQ(LayoutLoader::seekNodeByName(nullptr, "x"), nullptr);
}

TEST_F(Layouts, EachKindOfFaultFailsWithALineNamingFileAndFault) {
  struct Case {
    const char* text;
    const char* fault;
  };
  // Each text holds one fault, and the second field is the part of the message that must appear.
  // The nested case also fixes the path format, "root.children[0] (t)", with the node's name in
  // brackets. In the last case 1e300 is a valid JSON number but lies far beyond the largest float,
  // about 3.4e38, so it is refused as a size.
  const Case cases[] = {
      {"{ \"root\": ", "bad JSON"},
      {"[1, 2]", "the top level must be an object"},
      {R"({ "size": [1, 2] })", "missing \"root\""},
      {R"({ "root": { "type": "Slider" } })", "unknown type \"Slider\""},
      {R"({ "root": { "name": "x" } })", "missing \"type\""},
      {R"({ "root": { "type": "Panel", "colour": [1, 2, 3] } })", "unknown key \"colour\""},
      {R"({ "root": { "type": "Panel", "children": [ { "type": "Text", "name": "t", "percent": 3 } ] } })",
       "root.children[0] (t): unknown key \"percent\""},
      {R"({ "root": { "type": "Panel", "pos": "10, 20" } })", "\"pos\" must be [number, number]"},
      {R"({ "root": { "type": "Panel", "tag": 1.5 } })", "\"tag\" must be an integer"},
      {R"({ "root": { "type": "Panel", "opacity": 300 } })", "\"opacity\" must be an integer 0-255"},
      {R"({ "root": { "type": "Button", "title": 5 } })", "\"title\" must be a string"},
      {R"({ "root": { "type": "Text", "align": "middle" } })", "\"align\" must be one of"},
      {R"({ "root": { "type": "Panel", "children": {} } })", "\"children\" must be an array"},
      {R"({ "root": { "type": "Sprite" } })", "the root must be a widget"},
      {R"({ "root": { "type": "Panel", "size": [1e300, 5] } })", "\"size\" must be [number, number]"},
  };
  for (const Case& c : cases) {
    // Clearing per case makes the count below mean one line for this load, not a total over the
    // loop.
    gh::LogRecorder::clear();
    EXPECT_FALSE(LayoutLoader::loadFromString(c.text, "bad.json")) << c.text;
    // An assertion, not an expectation, because the next line reads element 0 and must not run on
    // an empty log.
    ASSERT_EQ(gh::LogRecorder::lines().size(), 1u) << c.text;
    const std::string& line = gh::LogRecorder::lines()[0];
    EXPECT_NE(line.find("bad.json"), std::string::npos) << line;
    EXPECT_NE(line.find(c.fault), std::string::npos) << line;
  }
  // Builds 200 nodes inside each other and closes each one again. The JSON stays well formed, so
  // the depth is the only reason left for the load to fail.
  std::string deep = R"({ "root": )";
  for (int i = 0; i < 200; ++i) deep += R"({ "type": "Node", "children": [ )";
  deep += R"({ "type": "Node" })";
  for (int i = 0; i < 200; ++i) deep += " ] }";
  deep += " }";
  gh::LogRecorder::clear();
  EXPECT_FALSE(LayoutLoader::loadFromString(deep, "deep.json"));
  EXPECT_TRUE(gh::LogRecorder::contains("nested too deeply"));

  gh::LogRecorder::clear();
  EXPECT_FALSE(LayoutLoader::load("layout/none.json"));
  EXPECT_TRUE(gh::LogRecorder::contains("layout/none.json: file not found"));
}

// In the default mode a picture that can't be found costs a log line, not the widget, and the size
// from the layout still applies.
TEST_F(Layouts, MissingPicturesKeepTheLayoutSize) {
  gh::Ptr<gh::ui::Widget> root = LayoutLoader::loadFromString(
      R"({ "root": { "type": "Button", "normal": "pic/gone.png", "size": [80, 40] } })", "gone.json");
  ASSERT_TRUE(root);
  EXPECT_FLOAT_EQ(root->getContentSize().width, 80);
  EXPECT_TRUE(gh::LogRecorder::contains("pic/gone.png"));
}

TEST_F(Layouts, StrictLoadingFailsOnAMissingPictureNamingFileAndKey) {
  writePicture("pic/here.png", 8, 8);
  struct Case {
    const char* widget;
    const char* fault;  // empty: loads
  };
  const Case cases[] = {
      {R"({ "type": "ImageView", "name": "icon", "image": "pic/here.png" })", ""},
      {R"({ "type": "ImageView", "name": "icon", "image": "pic/gone.png" })",
       "root.children[0] (icon): missing picture \"pic/gone.png\" for \"image\""},
      {R"({ "type": "Button", "normal": "pic/here.png", "pressed": "pic/gone.png" })", "for \"pressed\""},
      {R"({ "type": "TextAtlas", "chars": "pic/gone.png", "cell": [1, 1] })", "for \"chars\""},
      {R"({ "type": "Sprite", "image": "pic/gone.png" })", "for \"image\""},
      {R"({ "type": "LoadingBar", "image": "pic/here.png", "colour": [1, 2, 3] })", "unknown key \"colour\""},
  };
  for (const Case& c : cases) {
    // Wraps the widget as the only child of a panel, which is why the expected path is
    // "root.children[0]" and why even a Sprite, refused as a root, can be tried here.
    const std::string text =
        std::string(R"({ "root": { "type": "Panel", "children": [ )") + c.widget + " ] } }";
    gh::LogRecorder::clear();
    const bool loaded =
        LayoutLoader::loadFromString(text, "strict.json", LayoutLoader::Mode::Strict) != nullptr;
    // An empty fault string starts with its terminating zero, so this reads as "loads exactly when
    // no fault is expected".
    EXPECT_EQ(loaded, *c.fault == 0) << c.widget;
    if (loaded) continue;
    const auto& lines = gh::LogRecorder::lines();
    // Looks for one line that holds both the place and the fault. Other lines may be logged beside
    // it, so neither the number of lines nor their order is checked.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find("strict.json: root") != std::string::npos && line.find(c.fault) != std::string::npos;
    })) << c.widget;
  }
}

}  // namespace
