#pragma once
#include <string>
#include <vector>

namespace gh {

// Code points of a UTF-8 text; a malformed or cut-off sequence reads as U+FFFD.
std::vector<char32_t> decodeUtf8(const std::string& text);
// The UTF-8 form of code points [begin, end).
std::string encodeUtf8(const char32_t* begin, const char32_t* end);
// Appends the UTF-8 form of one code point (at most U+10FFFF).
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace gh
