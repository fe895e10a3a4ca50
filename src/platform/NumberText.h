#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace gh {

// Numbers as text and back, alike on every standard library (some have no floating-point
// std::to_chars or std::from_chars): the shortest text that reads back as the same value, in
// fixed or scientific form, whichever is shorter (fixed on a tie), as std::to_chars writes it.
std::string shortestText(double value);
std::string shortestText(float value);

// A whole word read as a float ("1.5", "-2e3"); nothing for anything else, a sign "+" included.
std::optional<float> parseFloat(std::string_view word);

// What shortestText uses where the library has no std::to_chars for floating point; the tests
// hold it to std::to_chars.
std::string portableShortestText(double value, bool asFloat);

}  // namespace gh
