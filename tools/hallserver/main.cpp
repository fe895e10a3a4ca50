// hallserver: the development hall server, on loopback only; it stops by itself after a time limit.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/hallserver/HallServer.h"

namespace {

// The defaults and limits quoted here are set in main, so a change there needs the same change in
// this text.
constexpr const char* kUsage = R"(usage: hallserver [options]
  --port N         port on 127.0.0.1 (default 47400; 0 picks a free one)
  --diamonds N     diamonds of every user at the first c74 (default 50)
  --goods N        how many development goods to offer, 0 to 20 (default 6)
  --no-pong        do not answer pings (c77), to try the client's reconnection
  --pay-type T     pay type of every order answer (default 1; 7 also pays, others do not)
  --delay-ms N     hold every chunk read and every answer N ms, as a far network (default 0)
  --key HEX8       the frame key constant shared with the client (default: the client's default)
  --seconds S      stop after S seconds (default 1800)
)";

// The whole text must be a decimal number from lo to hi: 12x stops at the x and is refused. For a
// number too large for long, strtol gives the largest long, which is above every hi used here. out
// changes only on success.
bool parseInt(const char* text, long lo, long hi, long& out) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (!end || *end != '\0' || value < lo || value > hi) return false;
  out = value;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  gh::HallServerConfig config;
  config.port = 47400;
  config.goods = gh::HallServer::defaultGoods();
  // The dereference relies on the default constant being one that parse accepts.
  config.key = *gh::FrameKey::parse(gh::FrameKey::kDefaultConstant);
  long seconds = 1800;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    long number = 0;
    bool ok = true;
    // Handled before the check for a value, because this option takes none and may stand last.
    if (option == "--no-pong") {
      config.answerPings = false;
      continue;
    }
    // The conditions also parse. For --port 70000 parseInt fails, the remaining conditions do not
    // match, and the last else leads to the usage text and status 2, as for an unknown option.
    if (!value) {
      ok = false;
    } else if (option == "--port" && (ok = parseInt(value, 0, 65535, number))) {
      config.port = static_cast<uint16_t>(number);
    } else if (option == "--diamonds" && (ok = parseInt(value, 0, 1'000'000'000, number))) {
      config.diamonds = static_cast<int>(number);
    } else if (option == "--goods" && (ok = parseInt(value, 0, gh::HallServer::kMostGoods, number))) {
      config.goods = gh::HallServer::developmentGoods(static_cast<size_t>(number));
    } else if (option == "--pay-type" && (ok = parseInt(value, -1000, 1000, number))) {
      config.payType = static_cast<int>(number);
    } else if (option == "--delay-ms" && (ok = parseInt(value, 0, 60'000, number))) {
      config.delayMs = static_cast<int>(number);
    } else if (option == "--seconds" && (ok = parseInt(value, 1, 86400, number))) {
      seconds = number;
    } else if (option == "--key") {
      const auto key = gh::FrameKey::parse(value);
      ok = key.has_value();
      if (ok) config.key = *key;
    } else {
      ok = false;
    }
    if (!ok) {
      std::fputs(kUsage, stderr);
      return 2;
    }
    ++i;
  }

  gh::HallServer server(config);
  if (!server.start()) return 1;
  // The port comes from the server, as config.port may be 0.
  std::printf("hallserver listening on 127.0.0.1:%u for %ld s\n", server.port(), seconds);
  // Flushed so that a program reading this through a pipe learns the port at once.
  std::fflush(stdout);
  // steady_clock ignores changes of the wall clock. Each step waits at most 100 ms, so the
  // deadline is checked often even when no client is active.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < deadline) server.step(100);
  std::printf("hallserver: time limit reached, stopping\n");
  return 0;
}
