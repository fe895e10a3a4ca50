/*
 * Converts records to JSON and back, where an object maps each decimal tag to a pair of kind name
 * and value. Reading goes from fromJson to fill, which checks the tags and pairs and hands each
 * value to putItem; nested records lead back into fill. Writing goes from toJson to item, and
 * through nestedRecord back to toJson. Both directions must agree on the kind names and on how
 * values are spelt.
 */
#include "RecordJson.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "Hex.h"
#include "platform/Utf8.h"

namespace gh {

namespace {

using Json = RecordJson::Json;

// Indexed by the number KindOf returns, so the order must follow the kinds of IDataXBase. The
// names must match those putItem compares with. Slot 0 has no name because fill takes kind 0 to
// mean an absent tag.
const char* const kKindNames[] = {nullptr,  "short", "int",     "int64", "bytes", "wstring",
                                  "record", "ints",  "records", "utf8",  "float", "int64s"};

// Fractions and numbers such as 1.0 are refused, as they are not stored as integers.
bool integerIn(const Json& value, int64_t lo, int64_t hi, int64_t& out) {
  if (value.is_number_unsigned()) {
    uint64_t u = value.get<uint64_t>();
    // Compared while still unsigned, so a value of 2^63 or more is refused and does not turn
    // negative in the cast. lo is not tested here, so callers must pass a lo of zero or less.
    if (u > static_cast<uint64_t>(hi)) return false;
    out = static_cast<int64_t>(u);
    return true;
  }
  if (!value.is_number_integer()) return false;
  out = value.get<int64_t>();
  return out >= lo && out <= hi;
}

// Also takes a decimal string, since many JSON tools hold numbers as doubles and lose digits
// beyond 2^53.
bool int64Of(const Json& value, int64_t& out) {
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be used up, so "12x" fails although 12 was read.
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
  }
  return integerIn(value, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), out);
}

// JSON has no numbers for NaN and the infinities, so they travel as the strings that floatJson
// writes.
bool floatOf(const Json& value, float& out) {
  if (value.is_number()) {
    double d = value.get<double>();
    // Checked before the cast, because converting a double outside the float range is undefined.
    if (std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
  }
  if (!value.is_string()) return false;
  const std::string& text = value.get_ref<const std::string&>();
  if (text == "nan")
    out = std::numeric_limits<float>::quiet_NaN();
  else if (text == "inf")
    out = std::numeric_limits<float>::infinity();
  else if (text == "-inf")
    out = -std::numeric_limits<float>::infinity();
  else
    return false;
  return true;
}

Json floatJson(float f) {
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  // The shortest text that reads back as the same float, so 1.1f prints as 1.1.
  char text[32];
  // Leaves one byte for the terminator, which to_chars does not write but strtod needs.
  auto result = std::to_chars(text, text + sizeof text - 1, f);
  *result.ptr = '\0';
  // Returned as the double nearest to the short text; widening the float directly would show 1.1f
  // as 1.10000002384.
  return std::strtod(text, nullptr);
}

// Returns false on a wrong lead byte, a sequence cut short or a wrong following byte; out then
// holds what was read so far.
bool utf8ToCodePoints(const std::string& text, std::u32string& out) {
  out.clear();
  for (size_t i = 0; i < text.size();) {
    auto lead = static_cast<unsigned char>(text[i]);
    // The top bits of the lead byte tell how many bytes follow; -1 means it cannot start a
    // character.
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    if (extra < 0 || text.size() - i <= static_cast<size_t>(extra)) return false;
    // Keeps the payload bits of the lead byte. For C3 A9, extra is 1 and C3 & 1F gives 3; the next
    // byte then makes 3 << 6 | 29 = E9, all in hex.
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((next >> 6) != 2) return false;
      c = c << 6 | (next & 0x3F);
    }
    out += c;
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

// Surrogates and values above 10FFFF have no UTF-8 form and become U+FFFD, so such a string does
// not come back unchanged.
std::string codePointsToUtf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) gh::appendUtf8(out, c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? 0xFFFD : c);
  return out;
}

// Items of variable length are read twice: once for the length, then into a buffer that long.
template <class Buffer>
Buffer sizedItem(const XLDataX& record, uint16_t tag,
                 bool (XLDataX::*get)(uint16_t, typename Buffer::value_type*, int&) const) {
  int n = 0;
  (record.*get)(tag, nullptr, n);
  Buffer buffer(static_cast<size_t>(n), typename Buffer::value_type{});
  (record.*get)(tag, buffer.data(), n);
  return buffer;
}

// Number follows from the element getter passed in, so the same code serves 32-bit and 64-bit
// arrays.
template <class Number>
Json numberArray(const XLDataX& record, uint16_t tag, bool (XLDataX::*sizeOf)(uint16_t, int&) const,
                 bool (XLDataX::*elementOf)(uint16_t, int, Number&) const) {
  Json values = Json::array();
  int n = 0;
  (record.*sizeOf)(tag, n);
  for (int i = 0; i < n; ++i) {
    Number value = 0;
    (record.*elementOf)(tag, i, value);
    values.push_back(value);
  }
  return values;
}

// A nested record as the record's getters hand it out: a copy the caller owns.
Json nestedRecord(IDataXBase* nested) {
  // Takes ownership before the cast, so the copy is freed even when it is no XLDataX. A null
  // pointer fails the cast as well and gives JSON null.
  std::unique_ptr<IDataXBase> owned(nested);
  auto* xl = dynamic_cast<const XLDataX*>(nested);
  return xl ? RecordJson::toJson(*xl) : Json();
}

// Takes digits only, without sign or spaces. Leading zeros pass, so "7" and "007" name the same
// tag.
bool tagOf(const std::string& key, uint16_t& tag) {
  unsigned value = 0;
  auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), value);
  if (ec != std::errc() || end != key.data() + key.size() || key.empty() || value > 65535) return false;
  tag = static_cast<uint16_t>(value);
  return true;
}

}  // namespace

// On failure the partly filled record is thrown away and null is returned.
std::unique_ptr<XLDataX> RecordJson::fromJson(const Json& json, std::string& error) {
  auto record = std::make_unique<XLDataX>();
  if (!fill(*record, json, 0, error)) return nullptr;
  return record;
}

bool RecordJson::fill(XLDataX& record, const Json& json, int depth, std::string& error) {
  if (!json.is_object()) {
    error = "a record must be a JSON object from tag to [kind, value]";
    return false;
  }
  // The outermost record has depth 0. The limit also bounds the recursion between fill and
  // putItem.
  if (depth > XLDataX::kMaxDepth) {
    error = "records are nested too deeply";
    return false;
  }
  for (const auto& [key, entry] : json.items()) {
    uint16_t tag = 0;
    if (!tagOf(key, tag)) {
      error = "\"" + key + "\" is not a tag (a decimal number up to 65535)";
      return false;
    }
    // Different keys can give the same tag, such as "7" and "007", so the record itself is asked.
    if (record.KindOf(tag) != 0) {
      error = "tag " + std::to_string(tag) + " is given twice";
      return false;
    }
    if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string()) {
      error = "tag " + std::to_string(tag) + ": expected [kind, value]";
      return false;
    }
    if (!putItem(record, tag, entry[0].get<std::string>(), entry[1], depth, error)) {
      // A message from deeper down is more exact and is kept. This relies on error being empty
      // when the conversion starts.
      if (error.empty())
        error = "tag " + std::to_string(tag) + ": the value does not fit its kind \"" +
                entry[0].get<std::string>() + "\"";
      return false;
    }
  }
  return true;
}

// Returns false with error untouched when the value does not fit; fill then writes the general
// message.
bool RecordJson::putItem(XLDataX& record, uint16_t tag, const std::string& kind, const Json& value, int depth,
                         std::string& error) {
  // Integers are range-checked in this wide variable first, so the narrowing casts below lose
  // nothing.
  int64_t number = 0;
  if (kind == "short")
    return integerIn(value, INT16_MIN, INT16_MAX, number) && record.PutShort(tag, int16_t(number));
  if (kind == "int")
    return integerIn(value, INT32_MIN, INT32_MAX, number) && record.PutInt(tag, int32_t(number));
  if (kind == "int64") return int64Of(value, number) && record.PutInt64(tag, number);
  if (kind == "float") {
    float f = 0;
    return floatOf(value, f) && record.PutFloat(tag, f);
  }
  if (kind == "bytes") {
    std::vector<uint8_t> bytes;
    // data() of an empty vector may be null, so empty bytes pass this address with length 0.
    static const uint8_t kNone = 0;
    return value.is_string() && Hex::decode(value.get<std::string>(), bytes) &&
           record.PutBytes(tag, bytes.empty() ? &kNone : bytes.data(), static_cast<int>(bytes.size()));
  }
  if (kind == "utf8") {
    if (!value.is_string()) return false;
    const std::string& text = value.get_ref<const std::string&>();
    return record.PutUTF8String(tag, text.data(), static_cast<int>(text.size()));
  }
  if (kind == "wstring") {
    std::u32string text;
    return value.is_string() && utf8ToCodePoints(value.get<std::string>(), text) &&
           record.PutWString(tag, text.data(), static_cast<int>(text.size()));
  }
  if (kind == "ints" || kind == "int64s") {
    if (!value.is_array()) return false;
    // Both lists are filled, but only the one for the kind is stored; the narrowing cast matters
    // only for ints, where the range was checked.
    std::vector<int32_t> ints;
    std::vector<int64_t> wides;
    for (const Json& element : value) {
      if (kind == "ints" ? !integerIn(element, INT32_MIN, INT32_MAX, number) : !int64Of(element, number))
        return false;
      ints.push_back(static_cast<int32_t>(number));
      wides.push_back(number);
    }
    return kind == "ints" ? record.PutIntArray(tag, ints.data(), static_cast<int>(ints.size()))
                          : record.PutInt64Array(tag, wides.data(), static_cast<int>(wides.size()));
  }
  if (kind == "record") {
    auto nested = std::make_unique<XLDataX>();
    if (!fill(*nested, value, depth + 1, error)) return false;
    return record.PutDataX(tag, nested.release(), true);
  }
  if (kind == "records") {
    if (!value.is_array()) return false;
    // Owns the elements while they are being filled, so an early return frees those already made.
    std::vector<std::unique_ptr<XLDataX>> elements;
    for (const Json& element : value) {
      elements.push_back(std::make_unique<XLDataX>());
      if (!fill(*elements.back(), element, depth + 1, error)) return false;
    }
    std::vector<IDataXBase*> raw;
    for (auto& element : elements) raw.push_back(element.get());
    if (!record.PutDataXArray(tag, raw.data(), static_cast<int>(raw.size()), true)) return false;
    // Given up only after the array was accepted; after a refusal the unique_ptrs still delete the
    // elements.
    for (auto& element : elements) element.release();
    return true;
  }
  // Sets its own message, which fill then leaves in place.
  error = "tag " + std::to_string(tag) + ": unknown kind \"" + kind + "\"";
  return false;
}

Json RecordJson::toJson(const XLDataX& record) {
  Json json = Json::object();
  for (uint16_t tag : record.Tags())
    json[std::to_string(tag)] = Json::array({kKindNames[record.KindOf(tag)], item(record, tag)});
  return json;
}

Json RecordJson::item(const XLDataX& record, uint16_t tag) {
  switch (record.KindOf(tag)) {
    // Both are read through GetInt. The kind name that toJson puts beside the value keeps them
    // apart for the way back.
    case IDataXBase::kShort:
    case IDataXBase::kInt: {
      int32_t value = 0;
      record.GetInt(tag, value);
      return value;
    }
    // Written as a plain number; int64Of reads this as well as the string form.
    case IDataXBase::kInt64: {
      int64_t value = 0;
      record.GetInt64(tag, value);
      return value;
    }
    case IDataXBase::kFloat: {
      float value = 0;
      record.GetFloat(tag, value);
      return floatJson(value);
    }
    case IDataXBase::kBytes:
      return Hex::encode(sizedItem<std::vector<uint8_t>>(record, tag, &XLDataX::GetBytes));
    case IDataXBase::kUTF8String:
      return sizedItem<std::string>(record, tag, &XLDataX::GetUTF8String);
    case IDataXBase::kWString:
      return codePointsToUtf8(sizedItem<std::u32string>(record, tag, &XLDataX::GetWString));
    case IDataXBase::kIntArray:
      return numberArray(record, tag, &XLDataX::GetIntArraySize, &XLDataX::GetIntArrayElement);
    case IDataXBase::kInt64Array:
      return numberArray(record, tag, &XLDataX::GetInt64ArraySize, &XLDataX::GetInt64ArrayElement);
    case IDataXBase::kDataX: {
      // Starts as null, so a getter that hands out nothing leads to JSON null.
      IDataXBase* nested = nullptr;
      record.GetDataX(tag, &nested);
      return nestedRecord(nested);
    }
    case IDataXBase::kDataXArray: {
      Json values = Json::array();
      int n = 0;
      record.GetDataXArraySize(tag, n);
      for (int i = 0; i < n; ++i) {
        IDataXBase* element = nullptr;
        record.GetDataXArrayElement(tag, i, &element);
        // An element that cannot be converted still adds a null, so the positions match those in
        // the record.
        values.push_back(nestedRecord(element));
      }
      return values;
    }
  }
  // Reached for a kind without a case above.
  return nullptr;
}

}  // namespace gh
