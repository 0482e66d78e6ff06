#pragma once

#include <stdexcept>
#include <string_view>

namespace orvane::user_data {

// A coordinate number text that does not read; the message names the text
// ("not a number: 4x") or says the degree-minute-second text was empty.
class CoordinateFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One coordinate number in degrees. A hemisphere letter at the end or the
// start sets the sign (N, E positive; S, W negative). With degree, minute or
// second marks (° ' ′ ″ ’ ” ") or the separators space, underscore, colon,
// comma or semicolon the text reads as degrees, minutes and seconds, the sign
// taken from the degrees; otherwise as a plain real number.
// Throws CoordinateFormatError when the text does not read.
double parseCoordinateNumber(std::string_view text);

}  // namespace orvane::user_data
