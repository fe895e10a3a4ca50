/*
 * Turns argv into a DesktopOptions value, or into an error text and no value. parse walks the
 * arguments once from left to right; each branch tests the option's name and, where one is needed,
 * that a usable value follows, and whatever fails these tests drops through to one shared "bad
 * argument" exit. The helpers at the top judge single values without throwing. Recording against
 * script needs two options together, so that check waits until the loop has seen them all. The
 * help text joins a hand-written option list with the command list that ScenarioRunner builds from
 * its tables.
 */
#include "main/DesktopOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "main/ScenarioRunner.h"

namespace {
// The whole text as a number within the range of long.
bool parseLong(const char* text, long& value) {
  char* end = nullptr;
  // strtol reports overflow through errno and does not clear it on success, so an old ERANGE would
  // otherwise reject a good number.
  errno = 0;
  value = std::strtol(text, &end, 10);
  // "12x" leaves end at the x and fails; an empty text needs its own test, because there end
  // already stands at the terminator.
  return *text && *end == '\0' && errno != ERANGE;
}

bool isFolder(const char* path) {
  // The error_code overload makes a missing or unreadable path a plain false instead of an
  // exception.
  std::error_code error;
  return *path && std::filesystem::is_directory(path, error);
}
// Writes RENDERER on a match only, so parse can pass options.renderer straight from its condition.
bool rendererNamed(const char* name, gh::WindowRenderer& renderer) {
  static const std::pair<const char*, gh::WindowRenderer> kNames[] = {
      {"auto", gh::WindowRenderer::Auto},
      {"gl", gh::WindowRenderer::Gl},
      {"software", gh::WindowRenderer::Software},
      {"own", gh::WindowRenderer::Own}};
  for (const auto& [known, kind] : kNames) {
    if (std::strcmp(name, known) != 0) continue;
    renderer = kind;
    return true;
  }
  return false;
}
}  // namespace

std::string DesktopOptions::usage() {
  // A new option needs its line here as well as its branch in parse.
  return std::string(
             "usage: gamehall [--headless] [--mute] [--autoplay] [--scale F] [--data-dir DIR] [--assets "
             "DIR]\n"
             "                [--seed N] [--frames N] [--script FILE.scn] [--record FILE.scn] [--digest]\n"
             "                [--renderer auto|gl|software|own]\n"
             "                [--draw-every-frame] [--frame-times FILE] [--java JAR [--java-opt OPT]...]\n"
             "  --headless      no window and no sound; frames of exactly 1/60 s, as fast as possible\n"
             "  --frames N      run N frames, then exit (in a window too)\n"
             "  --script FILE   run a scenario file, then exit\n"
             "  --record FILE   write the session (window, headless or scenario run) as a scenario that\n"
             "                  replays it: gamehall --headless --script FILE on a fresh --data-dir\n"
             "  --digest        at exit print \"digest HASH\": the hash of every stored key and value and\n"
             "                  of the running scene's nodes (names, positions, visibility, texts)\n"
             "  --draw-every-frame  draw every headless frame on the off-screen surface, as a window would\n"
             "  --frame-times FILE  write a line per frame: its number, the running screen's name and the\n"
             "                  milliseconds of its update and drawing\n"
             "  --data-dir DIR  the writable folder (settings store), default $XDG_DATA_HOME/gamehall\n"
             "  --assets DIR    the asset folder, default ../share/gamehall beside the program (the\n"
             "                  build's own when it runs from the build)\n"
             "  --seed N        fix the random source\n"
             "  --scale F       window size as a factor of 540 x 960\n"
             "  --renderer R    who draws the window: auto (SDL's GL renderer on a GPU, else own), gl,\n"
             "                  software (SDL's) or own (the program's pixel loops)\n"
             "  --mute          no sound\n"
             "  --autoplay      the running screen's player plays (a screen without one says so once)\n"
             "  --java JAR      start the desktop Java part (login, adverts, payment) from JAR\n"
             "  --java-opt OPT  an option for its VM, e.g. -Dgamehall.user=1001 (repeatable)\n"
             "scenario commands, one a line, '#' starts a comment (tests/scenarios/README.md):\n") +
         ScenarioRunner::help();
}

std::optional<DesktopOptions> DesktopOptions::parse(int argc, char** argv, std::string& error) {
  DesktopOptions options;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    // Tested before argv[i + 1] in the branches below, so an option that lacks its value falls
    // through to the error.
    const bool hasValue = i + 1 < argc;
    long number = 0;
    if (!std::strcmp(arg, "--headless")) {
      options.headless = true;
    } else if (!std::strcmp(arg, "--mute")) {
      options.mute = true;
    } else if (!std::strcmp(arg, "--autoplay")) {
      options.autoplay = true;
    } else if (!std::strcmp(arg, "--data-dir") && hasValue && *argv[i + 1]) {
      options.dataDir = argv[++i];
    } else if (!std::strcmp(arg, "--assets") && hasValue && isFolder(argv[i + 1])) {
      options.assetDir = argv[++i];
    } else if (!std::strcmp(arg, "--script") && hasValue) {
      options.scriptPath = argv[++i];
    } else if (!std::strcmp(arg, "--record") && hasValue && *argv[i + 1]) {
      options.recordPath = argv[++i];
    } else if (!std::strcmp(arg, "--digest")) {
      options.digest = true;
    } else if (!std::strcmp(arg, "--draw-every-frame")) {
      options.drawEveryFrame = true;
    } else if (!std::strcmp(arg, "--frame-times") && hasValue && *argv[i + 1]) {
      options.frameTimesPath = argv[++i];
    } else if (!std::strcmp(arg, "--seed") && hasValue && parseLong(argv[i + 1], number)) {
      // The condition has already stored the value in number, so the index just has to step over
      // it.
      options.seed = number;
      ++i;
    } else if (!std::strcmp(arg, "--frames") && hasValue && parseLong(argv[i + 1], number) && number >= 0) {
      options.frames = number;
      ++i;
    } else if (!std::strcmp(arg, "--java") && hasValue) {
      options.javaClassPath = argv[++i];
    } else if (!std::strcmp(arg, "--java-opt") && hasValue) {
      // Repeats add up here in order, while a repeated single-value option keeps its last value.
      options.javaOptions.push_back(argv[++i]);
    } else if (!std::strcmp(arg, "--renderer") && hasValue && rendererNamed(argv[i + 1], options.renderer)) {
      ++i;
    } else if (!std::strcmp(arg, "--scale") && hasValue && std::atof(argv[i + 1]) > 0) {
      options.scale = static_cast<float>(std::atof(argv[++i]));
    } else {
      // Names the option and not its value: "--seed x" gives "bad argument: --seed".
      error = std::string("bad argument: ") + arg;
      return std::nullopt;
    }
  }
  std::error_code ignored;
  // Compares files rather than spellings, so "a.scn" and "./a.scn" clash; a recording that does
  // not exist yet sets ignored and gives false.
  if (!options.recordPath.empty() &&
      std::filesystem::equivalent(options.recordPath, options.scriptPath, ignored)) {
    error = "--record would overwrite the --script file " + options.scriptPath;
    return std::nullopt;
  }
  return options;
}
