/*
 * Computes the exposure value of a setting, formats it as text and compares two settings with
 * tolerances.
 */
#include "common/settings/exposure_setting.h"

#include <array>
#include <charconv>
#include <cmath>

namespace orvane::common::inline settings {
namespace {

// Fixed-point digits with a point whatever the process locale.
std::string fixed(double value, int decimals) {
  std::array<char, 64> buffer{};
  const auto converted =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
  // to_chars writes no terminating zero, so the end pointer sets the length.
  return std::string(buffer.data(), converted.ptr);
}

}  // namespace

double exposureValue100(const ExposureSetting& exposure) {
  // At f/2.8 and 1/100 s this is log2(784), about 9.615, at ISO 100; ISO 400 takes 2 off.
  return std::log2(exposure.fNumber * exposure.fNumber / exposure.shutterSeconds) -
         std::log2(static_cast<double>(exposure.iso) / 100.0);
}

std::string exposureText(const ExposureSetting& exposure) {
  return "ISO=" + std::to_string(exposure.iso) + " f=" + fixed(exposure.fNumber, 1) +
         " shutter=" + fixed(exposure.shutterSeconds * 1000.0, 4) + "ms EV100=" + fixed(exposureValue100(exposure), 3);
}

bool sameExposureSetting(const ExposureSetting& a, const ExposureSetting* b) {
  // The null test must stay first, as the rest reads through b.
  if (b == nullptr || a.iso != b->iso) return false;
  if (std::abs(a.fNumber - b->fNumber) > 0.05) return false;
  if (a.shutterSeconds > 0 && b->shutterSeconds > 0) {
    // A ratio judges short and long times alike: 0.0102 s matches 0.01 s, 0.0104 s does not.
    const double ratio = b->shutterSeconds / a.shutterSeconds;
    return ratio > 0.97 && ratio < 1.03;
  }
  return a.shutterSeconds == b->shutterSeconds;
}

}  // namespace orvane::common::settings
