/*
 * Compares two records for tests and reports where they first differ. SameRecord walks the tags,
 * picks a comparison by kind and calls itself for nested records, extending the path as it goes
 * down. The two helpers turn strings and number arrays into standard containers that can be
 * compared directly.
 */
#pragma once
#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <string>
#include <vector>

#include "net/XLDataX.h"

// The bytes of a kind-4 or kind-9 item.
inline std::string RecordText(const gh::XLDataX& r, uint16_t tag, int kind) {
  // The first get, with a null destination, only yields the size; the second fills the text. The
  // length is carried separately, so zero bytes inside the value survive.
  int n = 0;
  if (kind == gh::IDataXBase::kBytes) {
    if (!r.GetBytes(tag, nullptr, n)) return "<missing>";
    std::string text(static_cast<size_t>(n), '\0');
    r.GetBytes(tag, reinterpret_cast<uint8_t*>(text.data()), n);
    return text;
  }
  if (!r.GetUTF8String(tag, nullptr, n)) return "<missing>";
  std::string text(static_cast<size_t>(n), '\0');
  r.GetUTF8String(tag, text.data(), n);
  return text;
}

// The elements of a kind-7 or kind-11 item, widened.
inline std::vector<int64_t> RecordNumbers(const gh::XLDataX& r, uint16_t tag, int kind) {
  std::vector<int64_t> values;
  int n = 0;
  // A size that cannot be read gives {-1}, which differs from the empty result of an empty array.
  if (kind == gh::IDataXBase::kIntArray ? !r.GetIntArraySize(tag, n) : !r.GetInt64ArraySize(tag, n))
    return {-1};
  for (int i = 0; i < n; ++i) {
    int32_t small = 0;
    int64_t wide = 0;
    // An element that cannot be read is left out, so the result is shorter than the array's size.
    if (kind == gh::IDataXBase::kIntArray && r.GetIntArrayElement(tag, i, small)) values.push_back(small);
    if (kind == gh::IDataXBase::kInt64Array && r.GetInt64ArrayElement(tag, i, wide)) values.push_back(wide);
  }
  return values;
}

// Compares two records item by item through the public get operations.
inline testing::AssertionResult SameRecord(const gh::XLDataX& a, const gh::XLDataX& b,
                                           const std::string& path = "") {
  using gh::IDataXBase;
  // Once the tag lists match, the loop can look up each tag of a in b without checking for extra
  // items there.
  if (a.Tags() != b.Tags()) return testing::AssertionFailure() << path << ": tags differ";
  for (uint16_t tag : a.Tags()) {
    // The path names the place of a difference: "/8[1]/2" is tag 2 in the second element of the
    // array at tag 8.
    std::string at = path + "/" + std::to_string(tag);
    int kind = a.KindOf(tag);
    // Kinds must be compared before values, because GetInt reads both shorts and ints and would
    // find a short 1 equal to an int 1.
    if (kind != b.KindOf(tag)) return testing::AssertionFailure() << at << ": kinds differ";
    bool same = true;
    switch (kind) {
      case IDataXBase::kShort:
      case IDataXBase::kInt: {
        int32_t x = 0, y = 0;
        same = a.GetInt(tag, x) && b.GetInt(tag, y) && x == y;
        break;
      }
      case IDataXBase::kInt64: {
        int64_t x = 0, y = 0;
        same = a.GetInt64(tag, x) && b.GetInt64(tag, y) && x == y;
        break;
      }
      case IDataXBase::kFloat: {
        float x = 0, y = 0;
        // Comparing bits lets a NaN match itself and keeps 0.0 and -0.0 apart, neither of which ==
        // would do.
        same = a.GetFloat(tag, x) && b.GetFloat(tag, y) &&
               std::bit_cast<uint32_t>(x) == std::bit_cast<uint32_t>(y);
        break;
      }
      case IDataXBase::kBytes:
      case IDataXBase::kUTF8String:
        same = RecordText(a, tag, kind) == RecordText(b, tag, kind);
        break;
      case IDataXBase::kWString: {
        int n = 0, m = 0;
        a.GetWString(tag, nullptr, n);
        b.GetWString(tag, nullptr, m);
        // data() is not null even for an empty string, so the gets below copy instead of asking
        // for the length again.
        std::u32string x(static_cast<size_t>(n), U'\0'), y(static_cast<size_t>(m), U'\0');
        same = a.GetWString(tag, x.data(), n) && b.GetWString(tag, y.data(), m) && x == y;
        break;
      }
      case IDataXBase::kIntArray:
      case IDataXBase::kInt64Array:
        same = RecordNumbers(a, tag, kind) == RecordNumbers(b, tag, kind);
        break;
      case IDataXBase::kDataX: {
        IDataXBase *x = nullptr, *y = nullptr;
        a.GetDataX(tag, &x);
        b.GetDataX(tag, &y);
        // GetDataX hands out objects that the caller owns. Wrapping them before the checks frees
        // them on the early returns too.
        std::unique_ptr<IDataXBase> ox(x), oy(y);
        if (!x || !y) return testing::AssertionFailure() << at << ": no nested record";
        auto inner = SameRecord(static_cast<gh::XLDataX&>(*x), static_cast<gh::XLDataX&>(*y), at);
        if (!inner) return inner;
        break;
      }
      case IDataXBase::kDataXArray: {
        // The starting values differ, so if both size reads failed and left them alone, the
        // records would not count as equal.
        int n = -1, m = -2;
        a.GetDataXArraySize(tag, n);
        b.GetDataXArraySize(tag, m);
        if (n != m) return testing::AssertionFailure() << at << ": array sizes " << n << " and " << m;
        for (int i = 0; i < n; ++i) {
          IDataXBase *x = nullptr, *y = nullptr;
          a.GetDataXArrayElement(tag, i, &x);
          b.GetDataXArrayElement(tag, i, &y);
          std::unique_ptr<IDataXBase> ox(x), oy(y);
          auto inner = SameRecord(static_cast<gh::XLDataX&>(*x), static_cast<gh::XLDataX&>(*y),
                                  at + "[" + std::to_string(i) + "]");
          if (!inner) return inner;
        }
        break;
      }
      // A kind without a case fails here instead of passing unchecked.
      default:
        return testing::AssertionFailure() << at << ": unknown kind " << kind;
    }
    if (!same) return testing::AssertionFailure() << at << ": values differ";
  }
  return testing::AssertionSuccess();
}
