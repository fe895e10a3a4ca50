// Any bytes as the record of a received command, handed to the session's handlers the way the
// driver does after the stream cutter: heartbeat answer, game info, notes, goods list, order answer.
// The last byte picks the command. Nothing may crash, and the wallet never becomes negative.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "net/DataXCmd.h"
#include "net/XLDataX.h"
#include "net/link/NetNode.h"
#include "net/link/SocketReceive.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "services/SharedKeys.h"

namespace {
const char* const kCommands[] = {"s77", "n74", "n75", "s744", "s75"};

bool setUp() {
  gh::LogRecorder::setQuiet(true);
  std::string folder = (std::filesystem::temp_directory_path() / "gamehall-fuzz-XXXXXX").string();
  if (!mkdtemp(folder.data())) std::abort();
  gh::FileUtils::instance().setWritablePath(folder);
  gh::SettingsStore::openShared(folder + "/settings.db");
  gh::NetNode::instance();  // observes the commands
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = setUp();
  (void)ready;
  if (size < 1 || size > (1u << 20)) return 0;
  int n = static_cast<int>(size - 1);
  gh::DataXCmd command(kCommands[data[size - 1] % 5], 0);
  command.set_datax(gh::XLDataX::DecodeFrom(data, n));
  gh::SocketReceive::instance()->parsePacket(command);
  if (gh::SettingsStore::instance().getInt(keys::kNotes, 0) < 0) __builtin_trap();
  return 0;
}
