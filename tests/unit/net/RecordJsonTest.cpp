/*
 * Checks the JSON form of records, where an object maps a decimal tag to a [kind, value] pair, and
 * the hex text used for bytes. Records go from JSON to a record and back, and are compared both
 * item by item and as encoded bytes. Bad input must give no record and a message that says where
 * the trouble is.
 */
#include <gtest/gtest.h>

#include "Hex.h"
#include "RecordCompare.h"
#include "RecordJson.h"

using gh::RecordJson;
using Json = RecordJson::Json;

namespace {
std::string encodeHex(const gh::XLDataX& record) {
  std::vector<uint8_t> bytes(static_cast<size_t>(record.EncodedLength()));
  int n = static_cast<int>(bytes.size());
  // The result is ignored because Encode returns false when it fills the area exactly, as it does
  // here.
  record.Encode(bytes.data(), n);
  return gh::Hex::encode(bytes);
}
}  // namespace

TEST(RecordJson, EveryKindBothWays) {
  const char* text = R"({"1": ["short", -2], "2": ["int", 7], "3": ["int64", "-9007199254740993"],
    "4": ["bytes", "00ff"], "5": ["wstring", "AB\u00e9\ud83d\ude00"], "6": ["record", {"1": ["int", 1]}],
    "7": ["ints", [1, -1]], "8": ["records", [{}, {"2": ["utf8", "x"]}]], "9": ["utf8", "h\u00e9"],
    "10": ["float", 1.1], "11": ["int64s", [5, "6"]], "12": ["float", "-inf"]})";
  std::string error;
  auto record = RecordJson::fromJson(Json::parse(text), error);
  ASSERT_TRUE(record) << error;
  int64_t wide = 0;
  ASSERT_TRUE(record->GetInt64(3, wide));
  // The value is -(2^53 + 1), which a double cannot hold; reading the text through one would give
  // ...992.
  EXPECT_EQ(wide, -9007199254740993LL);

  Json back = RecordJson::toJson(*record);
  // Tag 10 follows 9, where sorting the keys as text would put it right after 1. The surrogate
  // pair has become one character, and 1.1 comes back without the extra digits of a float widened
  // to double.
  EXPECT_EQ(back.dump(),
            R"({"1":["short",-2],"2":["int",7],"3":["int64",-9007199254740993],"4":["bytes","00ff"],)"
            R"("5":["wstring","ABé😀"],"6":["record",{"1":["int",1]}],"7":["ints",[1,-1]],)"
            R"("8":["records",[{},{"2":["utf8","x"]}]],"9":["utf8","hé"],"10":["float",1.1],)"
            R"("11":["int64s",[5,6]],"12":["float","-inf"]})")
      << "tags in ascending numeric order, floats in their shortest form";
  auto again = RecordJson::fromJson(back, error);
  ASSERT_TRUE(again) << error;
  EXPECT_TRUE(SameRecord(*record, *again));
  EXPECT_EQ(encodeHex(*record), encodeHex(*again));
}

TEST(RecordJson, RejectsWhatIsNotARecord) {
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {R"([1])", "object"},
      {R"({"x": ["int", 1]})", "not a tag"},
      {R"({"65536": ["int", 1]})", "not a tag"},
      {R"({"5": ["int", 1], "05": ["int", 2]})", "given twice"},
      {R"({"5": ["int", 2147483648]})", "tag 5"},
      {R"({"5": ["short", 40000]})", "tag 5"},
      {R"({"5": ["int64", "12x"]})", "tag 5"},
      {R"({"5": ["bytes", "abc"]})", "tag 5"},
      {R"({"5": ["float", 1e300]})", "tag 5"},
      {R"({"5": ["long", 1]})", "unknown kind"},
      {R"({"5": ["int"]})", "[kind, value]"},
      {R"({"5": ["record", {"1": ["ints", [1.5]]}]})", "tag 1"},
  };
  // Tags are compared as numbers, so "05" repeats "5". For a nested record the message names the
  // inner tag, here 1 and not 5.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(RecordJson::fromJson(Json::parse(c.json), error)) << c.json;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.json << " gave: " << error;
  }
}

TEST(Hex, ReadsEitherCaseAndSkipsSpace) {
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(gh::Hex::decode("38 5A\n00ff\n", bytes));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0x38, 0x5A, 0x00, 0xFF}));
  EXPECT_EQ(gh::Hex::encode(bytes), "385a00ff");
  // Three digits leave half a byte, which is refused, not padded.
  EXPECT_FALSE(gh::Hex::decode("385", bytes));
  EXPECT_FALSE(gh::Hex::decode("38zz", bytes));
}
