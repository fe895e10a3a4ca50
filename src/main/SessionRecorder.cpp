/*
 * Turns what happens in a session into scenario lines in a text file. Inputs gather in
 * comingInputs_ until frameRan closes the frame they belong to, while frames without input are
 * only counted in idleFrames_. That count is written out before the next input or command line,
 * which keeps the file in the order of the session. start has to come first, so that the seed and
 * the date head the file, and finish last.
 */
#include "main/SessionRecorder.h"

#include <array>
#include <optional>

namespace {
const char* phaseName(ScenarioHost::TouchPhase phase) {
  // The enum's number is the index, so the names must stand in the order of TouchPhase's values.
  static const char* const kNames[] = {"down", "move", "up", "cancel"};
  return kNames[static_cast<int>(phase)];
}

// The scenario name of a key, found through the names scenarios accept.
std::optional<std::string> keyName(gh::KeyCode key) {
  static const std::array<const char*, 7> kNamed = {"back", "enter", "space", "left", "right", "up", "down"};
  for (const char* name : kNamed)
    if (gh::keyCodeFromName(name) == key) return name;
  for (char letter = 'a'; letter <= 'z'; ++letter)
    if (gh::keyCodeFromName(std::string(1, letter)) == key) return std::string(1, letter);
  return std::nullopt;
}

// Nine significant digits: a float read back from the text is the same float.
std::string coordinate(float value) {
  char text[32];
  // For example, 0.1f becomes 0.100000001.
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}
}  // namespace

std::unique_ptr<SessionRecorder> SessionRecorder::create(const std::string& path) {
  // Mode "w" empties a file that already exists at this path.
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) return nullptr;
  return std::unique_ptr<SessionRecorder>(new SessionRecorder(file));
}

SessionRecorder::~SessionRecorder() {
  // Closes the file when finish was not called; idle frames still being counted are then not
  // written.
  if (file_) std::fclose(file_);
}

bool SessionRecorder::finish() {
  // A repeated call gives the same result again and touches no file.
  if (!file_) return !failed_;
  writeIdleFrames();
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}

void SessionRecorder::start(long seed, const gh::LocalDate& date) {
  char line[64];
  std::snprintf(line, sizeof line, "date %04d-%02d-%02d %02d:%02d:%02d", date.year, date.month, date.day,
                date.hour, date.minute, date.second);
  write("# a recorded session: gamehall --headless --script FILE replays it");
  write("seed " + std::to_string(seed));
  write(line);
}

void SessionRecorder::touch(ScenarioHost::TouchPhase phase, ScenarioHost::Point at) {
  comingInputs_.push_back(std::string("touch ") + phaseName(phase) + " " + coordinate(at.x) + " " +
                          coordinate(at.y));
}

void SessionRecorder::wheel(ScenarioHost::Point at, ScenarioHost::Point notches) {
  // The vertical notches go before the horizontal ones, the reverse of the Point's order.
  comingInputs_.push_back("wheel " + coordinate(at.x) + " " + coordinate(at.y) + " " + coordinate(notches.y) +
                          " " + coordinate(notches.x));
}

void SessionRecorder::key(gh::KeyCode key, bool pressed) {
  const auto name = keyName(key);
  const std::string line = std::string("key ") + (pressed ? "down " : "up ") + name.value_or("?");
  // No screen reacts to a key without a scenario name; it stays in the file as a note.
  if (!name) {
    writeIdleFrames();
    write("# " + line + " (a key scenarios cannot name)");
    return;
  }
  comingInputs_.push_back(line);
}

void SessionRecorder::command(const std::string& line) {
  // Frames already run must precede the command. Inputs still waiting for their frame stay queued
  // and land after it.
  writeIdleFrames();
  write(line);
}

// Each input line runs one frame, so all but the frame's last are only queued.
void SessionRecorder::frameRan() {
  if (comingInputs_.empty()) {
    ++idleFrames_;
    return;
  }
  writeIdleFrames();
  // Three inputs after 12 idle frames give "frames 12", two "queue" lines and a plain last line
  // that runs the frame.
  for (size_t i = 0; i + 1 < comingInputs_.size(); ++i) write("queue " + comingInputs_[i]);
  write(comingInputs_.back());
  comingInputs_.clear();
}

void SessionRecorder::write(const std::string& line) {
  if (!file_) return;
  // A failure sticks in failed_ until finish reports it; later lines are still attempted.
  if (std::fputs((line + "\n").c_str(), file_) < 0 || std::fflush(file_) != 0) failed_ = true;
}

void SessionRecorder::writeIdleFrames() {
  if (idleFrames_ > 0) write("frames " + std::to_string(idleFrames_));
  idleFrames_ = 0;
}
