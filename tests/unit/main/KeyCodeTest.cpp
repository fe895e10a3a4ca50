/*
 * Checks the two ways a key code is made, from an SDL key symbol and from a scenario's key name,
 * each with a table of inputs and expected results. An unmapped symbol gives KeyCode::Unknown,
 * while an unmapped name gives an empty optional.
 */
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "platform/KeyCode.h"

namespace {

using gh::KeyCode;

// Several symbols may share one code: Return and keypad Enter both give Enter, and Escape,
// Backspace and 4 all give Back.
TEST(KeyCodeTest, TheGamesKeysComeFromTheirSdlSymbols) {
  const struct {
    int symbol;
    KeyCode key;
  } cases[] = {{SDLK_a, KeyCode::A},
               {SDLK_d, KeyCode::D},
               {SDLK_p, KeyCode::P},
               {SDLK_z, KeyCode::Z},
               {SDLK_LEFT, KeyCode::Left},
               {SDLK_RIGHT, KeyCode::Right},
               {SDLK_UP, KeyCode::Up},
               {SDLK_DOWN, KeyCode::Down},
               {SDLK_SPACE, KeyCode::Space},
               {SDLK_RETURN, KeyCode::Enter},
               {SDLK_KP_ENTER, KeyCode::Enter},
               {SDLK_ESCAPE, KeyCode::Back},
               {SDLK_BACKSPACE, KeyCode::Back},
               {4, KeyCode::Back},
               {SDLK_F5, KeyCode::Unknown},
               {SDLK_0, KeyCode::Unknown}};
  for (const auto& c : cases) EXPECT_EQ(gh::keyCodeFromSdl(c.symbol), c.key) << c.symbol;
}

// Names are lower case and must match as a whole, so "A", "ab" and the empty name are refused.
TEST(KeyCodeTest, ScenarioKeyNamesAreExactlyTheGamesKeys) {
  const struct {
    const char* name;
    std::optional<KeyCode> key;
  } cases[] = {{"back", KeyCode::Back},   {"left", KeyCode::Left}, {"right", KeyCode::Right},
               {"up", KeyCode::Up},       {"down", KeyCode::Down}, {"space", KeyCode::Space},
               {"enter", KeyCode::Enter}, {"a", KeyCode::A},       {"x", KeyCode::X},
               {"z", KeyCode::Z},         {"A", std::nullopt},     {"esc", std::nullopt},
               {"menu", std::nullopt},    {"", std::nullopt},      {"ab", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(gh::keyCodeFromName(c.name), c.key) << c.name;
}

}  // namespace
