/*
 * Holds the portable number writer to the text that std::to_chars gives, first on chosen values
 * and then on random ones, and checks which words parseFloat accepts. The expected text is
 * computed by the library during the test, so no table of strings has to be kept.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>

#include "platform/NumberText.h"

namespace {

template <typename T>
std::string libraryText(T value) {
  // Without a precision, to_chars writes the shortest text that reads back to the same value,
  // which fits easily. It adds no terminator, so result.ptr marks the end.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// The portable writer (the browser build's) must write what the library writes, byte for byte:
// stored values and the state digest depend on it.
TEST(NumberTextTest, PortableWriterMatchesTheLibrary) {
  // Covers signed zero, the extremes, infinities and the places where notation changes: 100 stays
  // "100", while 1e15 is shorter as "1e+15".
  const double doubles[] = {0.0,
                            -0.0,
                            1.0,
                            -1.0,
                            0.1,
                            0.5,
                            1.5,
                            100.0,
                            123456.0,
                            1e15,
                            1e16,
                            1e21,
                            1e22,
                            123456789012345680.0,
                            1e-5,
                            0.0001,
                            0.001234,
                            3.14159,
                            2.5e-7,
                            1.0 / 3,
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::min(),
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
  for (double value : doubles) EXPECT_EQ(gh::portableShortestText(value, false), libraryText(value)) << value;
  const float floats[] = {0.1f, 0.3f, 1.5f, 16777216.0f, 1e10f, 3.4e38f, 1e-38f, 1e-45f, 2.0f / 3, 60.0f};
  // The flag asks for single precision: 0.1f must give "0.1", although the same value taken as a
  // double needs 0.10000000149011612.
  for (float value : floats) EXPECT_EQ(gh::portableShortestText(value, true), libraryText(value)) << value;

  // A fixed seed, so that a failure can be repeated.
  std::mt19937_64 random(7);
  std::uniform_int_distribution<int> exponent(-30, 30);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  for (int i = 0; i < 2000; ++i) {
    // The values lie between 1e-30 and 1e31, so the narrowing to float below neither overflows nor
    // reaches zero.
    const double value = mantissa(random) * std::pow(10.0, exponent(random));
    // Stops at the first mismatch, sparing the log up to 2000 similar ones.
    ASSERT_EQ(gh::portableShortestText(value, false), libraryText(value)) << value;
    const float single = static_cast<float>(value);
    ASSERT_EQ(gh::portableShortestText(single, true), libraryText(single)) << single;
  }
}

TEST(NumberTextTest, ParseFloatTakesWholeWordsOnly) {
  EXPECT_EQ(gh::parseFloat("1.5"), 1.5f);
  EXPECT_EQ(gh::parseFloat("-2e3"), -2000.0f);
  EXPECT_EQ(gh::parseFloat("7"), 7.0f);
  // The refused words cover an empty word, a plus sign, trailing letters, plain text, a value too
  // large for a float and a leading space.
  for (const char* word : {"", "+1", "1.5x", "abc", "1e999", " 1"})
    EXPECT_FALSE(gh::parseFloat(word)) << word;
}

}  // namespace
