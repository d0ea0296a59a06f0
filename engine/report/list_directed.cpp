#include "engine/report/list_directed.h"

#include <limits>
#include <string>

#include "engine/report/edit_descriptors.h"

namespace zanto {
namespace {

// Field layouts of list-directed items (width, significant digits, exponent
// digits), as the reference compiler's run-time library chooses them.
constexpr int kIntegerWidth = 11;      // INTEGER(4): sign and 10 digits
constexpr int kLongIntegerWidth = 20;  // INTEGER(8): sign and 19 digits
constexpr int kRealWidth = 25;         // DOUBLE PRECISION: 1PG25.17E3
constexpr int kRealDigits = 17;
constexpr int kRealExponent = 3;
constexpr int kSingleWidth = 16;  // REAL: 1PG16.9E2
constexpr int kSingleDigits = 9;
constexpr int kSingleExponent = 2;

// The exponent form of a list-directed real has one digit before the point
// and one digit fewer after it than the fixed form has significant digits.
constexpr int kScale = 1;
constexpr int kExponentDigitsLess = 1;

}  // namespace

std::string ListInt(long long v) {
  const bool fits32 = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
  return " " + FormatI(fits32 ? kIntegerWidth : kLongIntegerWidth, v);
}

std::string ListReal(double v) {
  return " " + GeneralField(kRealWidth, kRealDigits, kRealExponent, kScale, kExponentDigitsLess, v);
}

std::string ListRealSingle(float v) {
  return " " + GeneralField(kSingleWidth, kSingleDigits, kSingleExponent, kScale,
                            kExponentDigitsLess, static_cast<double>(v), /*single=*/true);
}

std::string ListText(std::string_view text) {
  return " " + std::string(text);
}

std::string ListRecord(std::span<const ListItem> items) {
  std::string record;
  bool after_text = false;
  for (const ListItem& item : items) {
    switch (item.kind) {
      case ListItem::Kind::kInteger:
        record += ListInt(item.integer);
        break;
      case ListItem::Kind::kReal:
        record += ListReal(item.real);
        break;
      case ListItem::Kind::kRealSingle:
        record += ListRealSingle(static_cast<float>(item.real));
        break;
      case ListItem::Kind::kText:
        // Consecutive texts join without a separator.
        if (after_text) {
          record += item.text;
        } else {
          record += ListText(item.text);
        }
        break;
    }
    after_text = item.kind == ListItem::Kind::kText;
  }
  return record;
}

std::string ListRecord(std::initializer_list<ListItem> items) {
  return ListRecord(std::span<const ListItem>(items.begin(), items.size()));
}

}  // namespace zanto
