// The layout loader over any text: a widget tree or null, never a crash.
#include <cstdint>
#include <string>

#include "platform/Log.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/Widget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gh::LogRecorder::setQuiet(true);
  const std::string text(reinterpret_cast<const char*>(data), size);
  gh::Ptr<gh::ui::Widget> root = gh::ui::LayoutLoader::loadFromString(text, "fuzz.json");
  if (root) gh::ui::LayoutLoader::seekNodeByName(root, "Button_game_1");
  return 0;
}
