/*
 * Turns floating-point numbers into their shortest text and words into floats, with the library's
 * to_chars and from_chars where they exist and with snprintf and strtof elsewhere. The portable
 * writer finds the fewest digits that read back as the value, lays them out in fixed and in
 * scientific form, and keeps the shorter. Both branches must agree, or the same value would read
 * differently from one platform to another.
 */
#include "platform/NumberText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

namespace gh {

namespace {

// The fewest significant digits of VALUE that read back as it, with its decimal exponent.
void shortestDigits(double value, bool asFloat, std::string& digits, int& exponent) {
  char buffer[40];
  // Precision counts the digits after the point, so this tries 1 to 17 significant digits; 17 are
  // enough for any double, so buffer ends up holding a match. 1234.5 stops at "1.2345e+03": digits
  // "12345", exponent 3.
  for (int precision = 0; precision < 17; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*e", precision, value);
    // A float widened to double must be compared as a float: 0.1f then needs just "1", while as a
    // double it would need many more digits.
    const bool same = asFloat ? std::strtof(buffer, nullptr) == static_cast<float>(value)
                              : std::strtod(buffer, nullptr) == value;
    if (same) break;
  }
  const std::string text(buffer);
  const size_t e = text.find('e');
  digits.clear();
  for (size_t i = 0; i < e; ++i) {
    if (text[i] >= '0' && text[i] <= '9') digits += text[i];
  }
  exponent = std::atoi(text.c_str() + e + 1);
}

std::string scientific(const std::string& digits, int exponent) {
  std::string text = digits.substr(0, 1);
  if (digits.size() > 1) text += "." + digits.substr(1);
  char power[8];
  std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return text + power;
}

// A whole number in fixed form is written exactly, not as its shortest digits padded with zeros.
std::string fixed(double value, const std::string& digits, int exponent) {
  // Digits "123" with exponent -3 get two zeros after the point: "0.00123".
  if (exponent < 0) return "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  const size_t whole = static_cast<size_t>(exponent) + 1;
  if (whole >= digits.size()) {
    char buffer[320];
    // The largest double has 309 digits before the point, which the buffer holds.
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    return buffer;
  }
  return digits.substr(0, whole) + "." + digits.substr(whole);
}

template <typename T>
std::string shortest(T value) {
#if defined(__cpp_lib_to_chars)
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating null, so the end comes from result.ptr.
  return std::string(buffer, result.ptr);
#else
  return portableShortestText(value, std::is_same_v<T, float>);
#endif
}

}  // namespace

std::string portableShortestText(double value, bool asFloat) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  // signbit also sees the sign of negative zero, which becomes "-0". From here on the helpers get
  // the absolute value.
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isinf(value)) return sign + "inf";
  if (value == 0) return sign + "0";
  std::string digits;
  int exponent = 0;
  shortestDigits(std::fabs(value), asFloat, digits, exponent);
  const std::string a = fixed(std::fabs(value), digits, exponent);
  const std::string b = scientific(digits, exponent);
  // 10000 ties with "1e+04" at five characters and stays fixed; 100000 loses to "1e+05".
  return sign + (a.size() <= b.size() ? a : b);
}

std::string shortestText(double value) { return shortest(value); }
std::string shortestText(float value) { return shortest(value); }

std::optional<float> parseFloat(std::string_view word) {
  // strtof would accept a leading "+" but from_chars does not, so it is refused for both.
  if (word.empty() || word.front() == '+') return std::nullopt;
#if defined(__cpp_lib_to_chars)
  float number = 0;
  const auto [end, fault] = std::from_chars(word.data(), word.data() + word.size(), number);
  if (fault != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return number;
#else
  // strtof also reads leading spaces and hexadecimal; a word has neither.
  if (std::isspace(static_cast<unsigned char>(word.front())) || word.find_first_of("xX") != word.npos)
    return std::nullopt;
  // A string_view need not end in a null, which strtof relies on.
  const std::string text(word);
  char* end = nullptr;
  // strtof sets errno on a range error but does not reset it on success, so an old ERANGE would
  // reject a good number.
  errno = 0;
  const float number = std::strtof(text.c_str(), &end);
  if (end != text.c_str() + text.size() || errno == ERANGE) return std::nullopt;
  return number;
#endif
}

}  // namespace gh
