#pragma once
#include <string>
#include <vector>

#include "platform/ui/Widget.h"

namespace gh::ui {

// Loads our layout files (every name: "x.json", "x.ExportJson", "x.csb" are all the JSON format
// documented in LayoutLoader.cpp) and searches node trees.
class LayoutLoader {
 public:
  // Unknown keys fail either way; Strict also fails on a picture that is not in the assets (the
  // content check), where Lenient draws the missing-picture placeholder.
  enum class Mode { Lenient, Strict };

  // The root widget, or null with one log line naming the file and the fault.
  static Ptr<Widget> load(const std::string& assetPath, Mode mode = Mode::Lenient);
  // The same from text; `fileName` is only used in the log line.
  static Ptr<Widget> loadFromString(const std::string& json, const std::string& fileName,
                                    Mode mode = Mode::Lenient);

  // The pictures a layout file names, in the order of its nodes; none when it cannot be read (its
  // loading reports that).
  static std::vector<std::string> picturesIn(const std::string& assetPath);

  // Depth-first, pre-order: root first, then each child's subtree in child order; null if none.
  static Node* seekNodeByName(Node* root, const std::string& name);
  static Node* seekNodeByTag(Node* root, int tag);
};

}  // namespace gh::ui
