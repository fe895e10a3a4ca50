/*
 * Converts between UTF-8 bytes and code points. Decoding classifies each lead byte, gathers its
 * continuation bytes and then checks the result as a whole, so bad input costs a replacement
 * character and never stops the loop. Encoding picks the shortest form by the size of the code
 * point and does not check for surrogates.
 */
#include "platform/Utf8.h"

namespace gh {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Length of the sequence a lead byte starts and the bits it carries; 0 for a byte that cannot lead.
int sequenceLength(unsigned char lead, char32_t& bits) {
  if (lead < 0x80) {
    bits = lead;
    return 1;
  }
  // 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1 could only begin overlong forms of
  // ASCII.
  if (lead >= 0xC2 && lead < 0xE0) {
    bits = lead & 0x1F;
    return 2;
  }
  if (lead >= 0xE0 && lead < 0xF0) {
    bits = lead & 0x0F;
    return 3;
  }
  if (lead >= 0xF0 && lead < 0xF5) {
    bits = lead & 0x07;
    return 4;
  }
  return 0;
}

}  // namespace

std::vector<char32_t> decodeUtf8(const std::string& text) {
  // Smallest code point for each sequence length; E0 80 80 decodes to 0, below 0x800, and is
  // rejected as overlong.
  static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  std::vector<char32_t> out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    char32_t cp = 0;
    int length = sequenceLength(static_cast<unsigned char>(text[i]), cp);
    if (length == 0) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    int taken = 1;
    // Stops before a byte that does not continue the sequence, so that byte is read afresh as a
    // lead: E4 41 gives U+FFFD, then 'A'.
    while (taken < length && i + taken < text.size() &&
           (static_cast<unsigned char>(text[i + taken]) & 0xC0) == 0x80) {
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + taken]) & 0x3F);
      ++taken;
    }
    bool valid = taken == length && cp >= kMinimum[length] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
    out.push_back(valid ? cp : kReplacement);
    i += taken;
  }
  return out;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // U+20AC becomes E2 82 AC.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string encodeUtf8(const char32_t* begin, const char32_t* end) {
  std::string out;
  for (const char32_t* p = begin; p != end; ++p) appendUtf8(out, *p);
  return out;
}

}  // namespace gh
