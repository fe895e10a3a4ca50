/*
 * Builds a widget tree from a JSON layout. load reads the asset and loadFromString parses it,
 * checks the top level and hands the root to build, which calls itself for children. For one
 * object, build checks the keys, has the type's maker create the node, applies the shared keys,
 * and only then adds children. Every Reader of one load writes to the same fault string, which
 * keeps the first fault; any fault discards the whole tree and is logged with its place.
 * picturesIn walks the same JSON for picture names without building anything, and the seek
 * functions search a finished tree.
 */
#include "platform/ui/LayoutLoader.h"

#include <cmath>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LoadingBar.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextAtlas.h"

// Layout file format (the same for "x.json", "x.ExportJson" and "x.csb"):
//
//   { "size": [w, h],          optional: the root's size when the root gives none
//     "root": WIDGET }
//
// WIDGET is an object. Keys every type takes:
//   "type"      string, required: Panel, ImageView, Button, Text, TextAtlas, LoadingBar, ScrollView,
//               Sprite (a plain picture node, not a widget; it cannot be the root) or Node (an empty widget)
//   "name" string   "tag" integer   "z" integer (local z-order)   "visible" bool
//   "pos" [x, y]    "anchor" [x, y]   "size" [w, h]   "scale" number or [sx, sy]   "rotation" degrees
//   "opacity" integer 0-255   "color" [r, g, b] (tint; the text colour of Text)
//   "children" array of WIDGET (a ScrollView's children go into its inner container)
// Widget types (all but Sprite) also take "touch" bool, "enabled" bool, "swallow" bool.
// Per type:
//   Panel       "background" [r, g, b] (solid fill), "backgroundOpacity" 0-255, "image" picture
//   ImageView   "image" picture
//   Button      "normal", "pressed", "disabled" pictures; "title" string, "font" string,
//               "fontSize" number, "titleColor" [r, g, b]
//   Text        "text", "font" strings; "fontSize" number; "area" [w, h] (wrap box);
//               "align" "left" | "center" | "right"; "valign" "top" | "center" | "bottom"
//   TextAtlas   "text" string, "chars" sheet picture, "cell" [w, h], "first" one-character string
//   LoadingBar  "image" picture, "percent" number 0-100
//   ScrollView  "inner" [w, h], "direction" "vertical" | "horizontal" | "both"
//   Sprite      "image" picture, "flipX" bool, "flipY" bool
// Defaults: anchor (0, 0) for Panel and ScrollView, (0.5, 0.5) for the others; a picture widget takes
// its picture's size unless "size" is given. Any other key, a value of the wrong type or an unknown
// type fails the whole load; in strict mode so does a picture that is not in the assets.

namespace gh::ui {

namespace {
using nlohmann::json;

// build refuses a key that is in none of these sets, so a new key must be added here as well as
// where it is read.
const std::set<std::string> kCommonKeys = {"type",    "name",   "tag",     "z",     "visible",
                                           "pos",     "anchor", "size",    "scale", "rotation",
                                           "opacity", "color",  "children"};
const std::set<std::string> kWidgetKeys = {"touch", "enabled", "swallow"};
// Needs an entry for each type in kMakers, even an empty one as for Node, because build looks the
// type up with at(), which throws when it is missing.
const std::map<std::string, std::set<std::string>> kTypeKeys = {
    {"Panel", {"background", "backgroundOpacity", "image"}},
    {"ImageView", {"image"}},
    {"Button", {"normal", "pressed", "disabled", "title", "font", "fontSize", "titleColor"}},
    {"Text", {"text", "font", "fontSize", "area", "align", "valign"}},
    {"TextAtlas", {"text", "chars", "cell", "first"}},
    {"LoadingBar", {"image", "percent"}},
    {"ScrollView", {"inner", "direction"}},
    {"Sprite", {"image", "flipX", "flipY"}},
    {"Node", {}},
};

// Numbers far outside what a layout can mean are refused rather than converted.
constexpr double kLargestNumber = 1e7;
// Bounds the recursion of build. The root has depth 0, so depth 64 still loads and 65 is refused.
constexpr size_t kDeepestNesting = 64;

bool isNumber(const json& value) {
  return value.is_number() && std::fabs(value.get<double>()) <= kLargestNumber;
}
bool isInteger(const json& value) {
  // Unsigned values are tested before any conversion to int64_t: 18446744073709551615 would turn
  // into -1 there and pass the limit. A number written as 1.0 is a float to the parser and no
  // integer here.
  if (value.is_number_unsigned()) return value.get<uint64_t>() <= static_cast<uint64_t>(kLargestNumber);
  return value.is_number_integer() && std::fabs(static_cast<double>(value.get<int64_t>())) <= kLargestNumber;
}

// Reads one object's values, recording the first fault.
class Reader {
 public:
  // Both object and fault are held by reference and must outlive the Reader. The fault string is
  // shared, so ok() also turns false for a fault that another Reader of the same load recorded.
  Reader(const json& object, std::string where, std::string& fault, bool strict)
      : object_(object), where_(std::move(where)), fault_(fault), strict_(strict) {}

  bool ok() const { return fault_.empty(); }
  const std::string& where() const { return where_; }
  bool has(const char* key) const { return object_.contains(key); }
  const json& at(const char* key) const { return object_.at(key); }

  void fail(const std::string& what) {
    // Keeps the earliest fault; makers go on reading after one, and later faults must not replace
    // it.
    if (fault_.empty()) fault_ = where_ + ": " + what;
  }
  bool wrongType(const char* key, const char* expected) {
    fail(std::string("\"") + key + "\" must be " + expected);
    return false;
  }

  bool string(const char* key, std::string& out) {
    // Absent and wrong type both return false and leave out unchanged, so the caller's default
    // stands; only a wrong type records a fault. number, integer, boolean, channel, pair, color
    // and choice do the same.
    if (!has(key)) return false;
    if (!at(key).is_string()) return wrongType(key, "a string");
    out = at(key).get<std::string>();
    return true;
  }
  // A picture name; strictly read, it must name an asset.
  bool picture(const char* key, std::string& out) {
    if (!string(key, out)) return false;
    if (strict_ && !out.empty() && !FileUtils::instance().isFileExist(out))
      fail("missing picture \"" + out + "\" for \"" + key + "\"");
    // False after any earlier fault as well, so makers that test the result load nothing for a
    // node that will be dropped.
    return ok();
  }
  bool number(const char* key, float& out) {
    if (!has(key)) return false;
    if (!isNumber(at(key))) return wrongType(key, "a number");
    out = static_cast<float>(at(key).get<double>());
    return true;
  }
  bool integer(const char* key, int& out) {
    if (!has(key)) return false;
    if (!isInteger(at(key))) return wrongType(key, "an integer");
    // isInteger has limited the value to 10 million either way, so it fits an int.
    out = static_cast<int>(at(key).get<int64_t>());
    return true;
  }
  bool boolean(const char* key, bool& out) {
    if (!has(key)) return false;
    if (!at(key).is_boolean()) return wrongType(key, "true or false");
    out = at(key).get<bool>();
    return true;
  }
  bool channel(const char* key, uint8_t& out) {
    int value = 0;
    if (!integer(key, value)) return false;
    // Checked before the cast, since 256 would wrap to 0 in a uint8_t.
    if (value < 0 || value > 255) return wrongType(key, "an integer 0-255");
    out = static_cast<uint8_t>(value);
    return true;
  }
  bool pair(const char* key, float& first, float& second) {
    if (!has(key)) return false;
    const json& value = at(key);
    // Both numbers are checked before either is stored, so a faulty pair never leaves half a value
    // behind.
    if (!value.is_array() || value.size() != 2 || !isNumber(value[0]) || !isNumber(value[1]))
      return wrongType(key, "[number, number]");
    first = static_cast<float>(value[0].get<double>());
    second = static_cast<float>(value[1].get<double>());
    return true;
  }
  bool color(const char* key, Color3B& out) {
    if (!has(key)) return false;
    const json& value = at(key);
    const auto isChannel = [](const json& v) {
      return isInteger(v) && v.get<int64_t>() >= 0 && v.get<int64_t>() <= 255;
    };
    if (!value.is_array() || value.size() != 3 || !isChannel(value[0]) || !isChannel(value[1]) ||
        !isChannel(value[2]))
      return wrongType(key, "[r, g, b] with integers 0-255");
    out = {static_cast<uint8_t>(value[0].get<int64_t>()), static_cast<uint8_t>(value[1].get<int64_t>()),
           static_cast<uint8_t>(value[2].get<int64_t>())};
    return true;
  }
  template <class Enum>
  bool choice(const char* key, const std::map<std::string, Enum>& choices, Enum& out) {
    std::string text;
    if (!string(key, text)) return false;
    auto it = choices.find(text);
    if (it == choices.end()) return wrongType(key, "one of the documented words");
    out = it->second;
    return true;
  }

 private:
  const json& object_;
  std::string where_;
  std::string& fault_;
  bool strict_;
};

// Sets only what the file gives, so the defaults from the maker stand. It runs after the maker,
// which lets a given "size" override the size a picture brought along. A fault does not stop it;
// build checks for one afterwards.
void applyCommon(Reader& r, Node& node) {
  std::string name;
  if (r.string("name", name)) node.setName(name);
  int integer = 0;
  if (r.integer("tag", integer)) node.setTag(integer);
  if (r.integer("z", integer)) node.setLocalZOrder(integer);
  bool flag = true;
  if (r.boolean("visible", flag)) node.setVisible(flag);
  Vec2 v;
  if (r.pair("pos", v.x, v.y)) node.setPosition(v);
  if (r.pair("anchor", v.x, v.y)) node.setAnchorPoint(v);
  Size size;
  if (r.pair("size", size.width, size.height)) node.setContentSize(size);
  if (r.has("scale")) {
    float scale = 1;
    // An array is read as two factors, anything else as one: [2, 1] doubles the width only, 2
    // doubles both.
    if (r.at("scale").is_array()) {
      if (r.pair("scale", v.x, v.y)) node.setScale(v.x, v.y);
    } else if (r.number("scale", scale)) {
      node.setScale(scale);
    }
  }
  float rotation = 0;
  if (r.number("rotation", rotation)) node.setRotation(rotation);
  uint8_t opacity = 255;
  if (r.channel("opacity", opacity)) node.setOpacity(opacity);
  Color3B color;
  if (r.color("color", color)) node.setColor(color);
}

void applyWidget(Reader& r, Widget& widget) {
  bool flag = false;
  if (r.boolean("touch", flag)) widget.setTouchEnabled(flag);
  if (r.boolean("enabled", flag)) widget.setEnabled(flag);
  if (r.boolean("swallow", flag)) widget.setSwallowTouches(flag);
}

Ptr<Node> makePanel(Reader& r) {
  Ptr<Panel> panel = Panel::create();
  Color3B color;
  if (r.color("background", color)) {
    panel->setBackGroundColorType(Panel::BackGroundColorType::Solid);
    panel->setBackGroundColor(color);
  }
  uint8_t opacity = 255;
  if (r.channel("backgroundOpacity", opacity)) panel->setBackGroundColorOpacity(opacity);
  std::string image;
  if (r.picture("image", image)) panel->setBackGroundImage(image);
  return panel;
}

Ptr<Node> makeImageView(Reader& r) {
  Ptr<ImageView> view = ImageView::create();
  std::string image;
  if (r.picture("image", image)) view->loadTexture(image);
  return view;
}

Ptr<Node> makeButton(Reader& r) {
  Ptr<Button> button = Button::create();
  std::string normal, pressed, disabled, text;
  // Results are not tested: an absent key leaves its name empty, and a faulty one has been
  // recorded, so build drops the button.
  r.picture("normal", normal);
  r.picture("pressed", pressed);
  r.picture("disabled", disabled);
  button->loadTextures(normal, pressed, disabled);
  if (r.string("title", text)) button->setTitleText(text);
  if (r.string("font", text)) button->setTitleFontName(text);
  float size = 0;
  if (r.number("fontSize", size)) button->setTitleFontSize(size);
  Color3B color;
  if (r.color("titleColor", color)) button->setTitleColor(color);
  return button;
}

Ptr<Node> makeText(Reader& r) {
  Ptr<Text> text = Text::create();
  std::string value;
  if (r.string("font", value)) text->setFontName(value);
  float size = 0;
  if (r.number("fontSize", size)) text->setFontSize(size);
  Size area;
  if (r.pair("area", area.width, area.height)) text->setTextAreaSize(area);
  TextAlign align = TextAlign::Left;
  if (r.choice<TextAlign>(
          "align", {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}},
          align))
    text->setTextHorizontalAlignment(align);
  TextVAlign valign = TextVAlign::Top;
  if (r.choice<TextVAlign>(
          "valign",
          {{"top", TextVAlign::Top}, {"center", TextVAlign::Center}, {"bottom", TextVAlign::Bottom}}, valign))
    text->setTextVerticalAlignment(valign);
  if (r.string("text", value)) text->setString(value);
  return text;
}

Ptr<Node> makeTextAtlas(Reader& r) {
  std::string text, chars, first = "0";
  r.string("text", text);
  r.picture("chars", chars);
  float width = 0, height = 0;
  r.pair("cell", width, height);
  // size() counts bytes, so a single character outside ASCII is refused as well.
  if (r.string("first", first) && first.size() != 1) r.wrongType("first", "a one-character string");
  // Fractions of the cell size are cut off, 12.9 becoming 12. An empty "first" is already a fault,
  // but create still runs and needs some character.
  return TextAtlas::create(text, chars, static_cast<int>(width), static_cast<int>(height),
                           first.empty() ? '0' : first[0]);
}

Ptr<Node> makeLoadingBar(Reader& r) {
  Ptr<LoadingBar> bar = LoadingBar::create();
  std::string image;
  if (r.picture("image", image)) bar->loadTexture(image);
  float percent = 100;
  if (r.number("percent", percent)) bar->setPercent(percent);
  return bar;
}

// "inner" is not read here: build applies it after applyCommon, when "size" has been set.
Ptr<Node> makeScrollView(Reader& r) {
  Ptr<ScrollView> view = ScrollView::create();
  ScrollView::Direction direction = ScrollView::Direction::Vertical;
  if (r.choice<ScrollView::Direction>("direction",
                                      {{"vertical", ScrollView::Direction::Vertical},
                                       {"horizontal", ScrollView::Direction::Horizontal},
                                       {"both", ScrollView::Direction::Both}},
                                      direction))
    view->setDirection(direction);
  return view;
}

Ptr<Node> makeSprite(Reader& r) {
  Ptr<Sprite> sprite = Sprite::create();
  std::string image;
  if (r.picture("image", image)) sprite->setTexture(image);
  bool flag = false;
  if (r.boolean("flipX", flag)) sprite->setFlippedX(flag);
  if (r.boolean("flipY", flag)) sprite->setFlippedY(flag);
  return sprite;
}

Ptr<Node> makeNode(Reader&) { return Widget::create(); }

// Any maker added here must return a Widget, since build casts without checking; Sprite is the one
// exception it knows.
const std::map<std::string, std::function<Ptr<Node>(Reader&)>> kMakers = {
    {"Panel", makePanel},
    {"ImageView", makeImageView},
    {"Button", makeButton},
    {"Text", makeText},
    {"TextAtlas", makeTextAtlas},
    {"LoadingBar", makeLoadingBar},
    {"ScrollView", makeScrollView},
    {"Sprite", makeSprite},
    {"Node", makeNode},
};

// Gives places such as "root.children[2] (title)", so a fault can be found by name as well as by
// position.
std::string describe(const std::string& where, const json& object) {
  auto it = object.find("name");
  if (it != object.end() && it->is_string()) return where + " (" + it->get<std::string>() + ")";
  return where;
}

// Every null return leaves a reason in fault, and the caller relies on that for its log line. PATH
// is where the object sits in the document, DEPTH how far below the root.
Ptr<Node> build(const json& object, const std::string& path, size_t depth, bool strict, std::string& fault) {
  if (depth > kDeepestNesting) {
    fault = path + ": widgets nested too deeply";
    return nullptr;
  }
  if (!object.is_object()) {
    fault = path + ": a widget must be an object";
    return nullptr;
  }
  Reader r(object, describe(path, object), fault, strict);
  std::string type;
  if (!r.has("type")) {
    r.fail("missing \"type\"");
    return nullptr;
  }
  if (!r.string("type", type)) return nullptr;
  auto maker = kMakers.find(type);
  if (maker == kMakers.end()) {
    r.fail("unknown type \"" + type + "\"");
    return nullptr;
  }
  const bool isWidget = type != "Sprite";
  const auto& ownKeys = kTypeKeys.at(type);
  // Keys are checked before the node is made, so a "touch" on a Sprite stops here instead of being
  // ignored.
  for (const auto& item : object.items()) {
    const std::string& key = item.key();
    if (kCommonKeys.count(key) || ownKeys.count(key) || (isWidget && kWidgetKeys.count(key))) continue;
    r.fail("unknown key \"" + key + "\" for " + type);
    return nullptr;
  }
  Ptr<Node> node = maker->second(r);
  applyCommon(r, *node);
  if (isWidget) applyWidget(r, static_cast<Widget&>(*node));
  if (type == "ScrollView") {
    Size inner;
    if (r.pair("inner", inner.width, inner.height))
      static_cast<ScrollView&>(*node).setInnerContainerSize(inner);
  }
  // The makers and apply functions carry on past a fault, so this is where a faulty node is given
  // up, before its children are built.
  if (!r.ok()) return nullptr;
  if (!r.has("children")) return node;
  const json& children = r.at("children");
  if (!children.is_array()) {
    r.wrongType("children", "an array");
    return nullptr;
  }
  for (size_t i = 0; i < children.size(); ++i) {
    // The place is extended from path rather than where(), so names do not pile up: a grandchild
    // reads root.children[0].children[2].
    Ptr<Node> child =
        build(children[i], path + ".children[" + std::to_string(i) + "]", depth + 1, strict, fault);
    if (!child) return nullptr;
    // Read before the move, because child no longer owns the node afterwards. Passing it on keeps
    // the order that "z" set.
    const int z = child->getLocalZOrder();
    node->addChild(std::move(child), z);
  }
  return node;
}

Ptr<Widget> fail(const std::string& fileName, const std::string& fault) {
  gh::log("LayoutLoader: %s: %s", fileName.c_str(), fault.c_str());
  return nullptr;
}
}  // namespace

namespace {
// Must list each key read through Reader::picture; picturesIn would miss the pictures of one left
// out.
constexpr const char* kPictureKeys[] = {"image", "normal", "pressed", "disabled", "chars"};

// Lists names parent first, then children in file order; a picture used twice appears twice. Types
// and unknown keys are not checked.
void collectPictures(const json& node, std::vector<std::string>& pictures) {
  if (!node.is_object()) return;
  for (const char* key : kPictureKeys)
    if (const auto value = node.find(key); value != node.end() && value->is_string() && !value->empty())
      pictures.push_back(value->get<std::string>());
  if (const auto children = node.find("children"); children != node.end() && children->is_array())
    for (const json& child : *children) collectPictures(child, pictures);
}
}  // namespace

std::vector<std::string> LayoutLoader::picturesIn(const std::string& assetPath) {
  std::vector<std::string> pictures;
  const std::optional<std::string> text = FileUtils::instance().getStringFromFile(assetPath);
  // With exceptions off, bad JSON gives a discarded value, which is no object; like a missing file
  // it yields an empty list.
  const json document = text ? json::parse(*text, nullptr, false) : json();
  if (document.is_object() && document.contains("root")) collectPictures(document["root"], pictures);
  return pictures;
}

Ptr<Widget> LayoutLoader::load(const std::string& assetPath, Mode mode) {
  std::optional<std::string> text = FileUtils::instance().getStringFromFile(assetPath);
  if (!text) return fail(assetPath, "file not found");
  return loadFromString(*text, assetPath, mode);
}

Ptr<Widget> LayoutLoader::loadFromString(const std::string& text, const std::string& fileName, Mode mode) {
  json document;
  try {
    document = json::parse(text);
  } catch (const json::exception& error) {
    return fail(fileName, std::string("bad JSON: ") + error.what());
  }
  if (!document.is_object()) return fail(fileName, "the top level must be an object");
  std::string fault;
  Reader top(document, "top level", fault, false);
  for (const auto& item : document.items())
    if (item.key() != "size" && item.key() != "root")
      return fail(fileName, "unknown key \"" + item.key() + "\" at the top level");
  Size size;
  const bool hasSize = top.pair("size", size.width, size.height);
  if (!fault.empty()) return fail(fileName, fault);
  // Must come before document["root"], which would insert a null entry in a non-const document.
  if (!document.contains("root")) return fail(fileName, "missing \"root\"");
  const json& rootObject = document["root"];
  // Refused here with a reason; otherwise the cast at the end would return null and nothing would
  // be logged.
  if (rootObject.is_object() && rootObject.contains("type") && rootObject["type"] == "Sprite")
    return fail(fileName, "root: the root must be a widget, not a Sprite");
  Ptr<Node> root = build(rootObject, "root", 0, mode == Mode::Strict, fault);
  if (!root) return fail(fileName, fault);
  // The root's own size wins: a top-level [540, 960] counts only if the root has no "size".
  if (hasSize && !rootObject.contains("size")) root->setContentSize(size);
  return dynamicPtrCast<Widget>(root);
}

// Searches depth first and returns the first match: root itself, then the first child with its
// whole subtree before the second child. With duplicate names a deep match can therefore win over
// a later direct child. The pointer does not own the node.
Node* LayoutLoader::seekNodeByName(Node* root, const std::string& name) {
  if (!root) return nullptr;
  if (root->getName() == name) return root;
  for (const auto& child : root->getChildren())
    if (Node* found = seekNodeByName(child, name)) return found;
  return nullptr;
}

// Same order as seekNodeByName, so the first of several equal tags wins.
Node* LayoutLoader::seekNodeByTag(Node* root, int tag) {
  if (!root) return nullptr;
  if (root->getTag() == tag) return root;
  for (const auto& child : root->getChildren())
    if (Node* found = seekNodeByTag(child, tag)) return found;
  return nullptr;
}

}  // namespace gh::ui
