#pragma once

namespace orvane::common::inline geo {

// Degrees as stored points carry them: the value written with exactly six
// fraction digits and read back (12.3456784 gives 12.345678).
double roundCoordinate6(double value);

// Whether a equals b rounded to six digits, within half a unit of the sixth
// digit; false when either is not a number.
bool sameCoordinate6(double a, double b);

}  // namespace orvane::common::geo
