#pragma once

#include <cstdint>
#include <type_traits>

namespace orvane::base {

// Calendar arithmetic of the proleptic Gregorian calendar with astronomical
// years (year 0 is 1 BC), after H. Hinnant, "chrono-Compatible Low-Level Date
// Algorithms". Int is the arithmetic type: 64 bits for everyday fields, wider
// where any 64-bit fields must give the exact count (DateTime).

// a / b rounded toward minus infinity.
template <typename Int = std::int64_t>
constexpr Int floorDivide(std::type_identity_t<Int> a, std::type_identity_t<Int> b) {
  const Int q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Days from 1970-01-01 to the date (negative before it). A month or day
// outside its range carries over: month 13 is January of the next year, day 0
// the last day of the month before.
template <typename Int = std::int64_t>
constexpr Int daysFromCivil(std::type_identity_t<Int> year, std::type_identity_t<Int> month,
                            std::type_identity_t<Int> day) {
  const Int monthIndex = month - 1;
  const Int yearCarry = floorDivide<Int>(monthIndex, 12);
  const int normalMonth = static_cast<int>(monthIndex - yearCarry * 12) + 1;
  const Int marchYear = year + yearCarry - (normalMonth <= 2);
  const Int era = floorDivide<Int>(marchYear, 400);
  const Int yearOfEra = marchYear - era * 400;                                                  // [0, 399]
  const Int dayOfYear = (153 * (normalMonth > 2 ? normalMonth - 3 : normalMonth + 9) + 2) / 5;  // March-based
  const Int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;          // [0, 146096]
  return era * 146097 + dayOfEra - 719468 + (day - 1);
}

}  // namespace orvane::base
