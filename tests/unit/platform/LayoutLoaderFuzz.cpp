// Layout text from anywhere must load or fail cleanly.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Log.h"
#include "platform/ui/LayoutLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gh::LogRecorder::setQuiet(true);
  const std::string text(reinterpret_cast<const char*>(data), size);
  gh::ui::LayoutLoader::loadFromString(text, "fuzz.json");
  return 0;
}
