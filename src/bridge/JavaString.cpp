/*
 * Converts text in two stages, UTF-8 to UTF-16 and UTF-16 to a Java string, and the same in
 * reverse. utf16 and utf8 are pure conversions that need no VM; toJava and toUtf8 wrap them with
 * the JNI calls and clear any exception those raise, so callers see only null or an empty string.
 */
#include "bridge/JavaString.h"

#include "platform/Utf8.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// One code point from text at i (advanced past it); a malformed sequence gives U+FFFD and skips
// its lead byte only, so the next character is read from the byte after it.
char32_t nextCodePoint(const std::string& text, size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t c = 0;
  // The smallest value that needs this sequence length. It rejects overlong forms: C0 80 decodes
  // to 0, which is below 0x80, so it yields U+FFFD.
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, c = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, c = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, c = lead & 0x07, least = 0x10000;
  } else {
    return kReplacement;
  }
  // i is already past the lead byte and at most text.size(), so the subtraction cannot wrap.
  if (text.size() - i < static_cast<size_t>(extra)) return kReplacement;
  for (int k = 0; k < extra; ++k) {
    const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
    if (!isContinuation(next)) return kReplacement;
    // Each continuation byte adds six bits: C3 A9 starts with c = 3 and gives 3 << 6 | 0x29 =
    // 0xE9.
    c = c << 6 | (next & 0x3F);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
  // Reached only for a valid sequence; the error returns above leave i just after the lead byte.
  i += static_cast<size_t>(extra);
  return c;
}

}  // namespace

std::u16string JavaString::utf16(const std::string& utf8) {
  std::u16string out;
  // Enough for any input, since no sequence yields more UTF-16 units than it has bytes.
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const char32_t c = nextCodePoint(utf8, i);
    if (c < 0x10000) {
      out += static_cast<char16_t>(c);
    } else {
      // Splits the 20 bits above 0x10000 into two halves: U+1F600 leaves 0xF600, which gives D83D
      // and DE00.
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return out;
}

std::string JavaString::utf8(const std::u16string& utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (size_t i = 0; i < utf16.size(); ++i) {
    const char16_t unit = utf16[i];
    char32_t c = unit;
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] <= 0xDFFF) {
      // The inverse of the split in utf16; ++i consumes the low half so the loop does not read it
      // again.
      c = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (utf16[++i] - 0xDC00);
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      c = kReplacement;
    }
    gh::appendUtf8(out, c);
  }
  return out;
}

jstring JavaString::toJava(JNIEnv* env, const std::string& utf8) {
  const std::u16string units = utf16(utf8);
  jstring text =
      env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
  if (!text) env->ExceptionClear();
  return text;
}

std::string JavaString::toUtf8(JNIEnv* env, jstring text) {
  if (!text) return {};
  std::u16string units(static_cast<size_t>(env->GetStringLength(text)), u'\0');
  env->GetStringRegion(text, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    return {};
  }
  return utf8(units);
}
