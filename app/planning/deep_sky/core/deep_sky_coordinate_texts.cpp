/*
 * Turns sky angles and object sizes into display text. Right ascension and declination share one
 * split into whole units, minutes and seconds that works on non-negative values, so each caller
 * handles its own sign or wrap-around. Sizes and plain angles take their digits from
 * formatDecimalTrimmed and add the unit or sign here.
 */
#include "planning/deep_sky/core/deep_sky_coordinate_texts.h"

#include <algorithm>
#include <cmath>

#include "base/number_text.h"
#include "planning/deep_sky/core/format_decimal_trimmed.h"

namespace orvane::planning {
namespace {

struct Sexagesimal {
  long long whole;
  long long minutes;
  long long seconds;
};

// Whole units, minutes and rounded seconds of a non-negative value; seconds
// that round to 60 carry into the minutes, and minutes of 60 into the units.
Sexagesimal sexagesimal(double value) {
  const double whole = std::floor(value);
  const double minutesExact = (value - whole) * 60;
  const double minutes = std::floor(minutesExact);
  Sexagesimal parts{static_cast<long long>(whole), static_cast<long long>(minutes),
                    static_cast<long long>(std::round((minutesExact - minutes) * 60))};
  // 359.9999° is 23.999993 h, or 23, 59 and 59.98, whose seconds round to 60; both carries then
  // run and give 24, 0, 0. Seconds go first because their carry can push the minutes to 60.
  if (parts.seconds >= 60) {
    parts.seconds = 0;
    ++parts.minutes;
  }
  if (parts.minutes >= 60) {
    parts.minutes = 0;
    ++parts.whole;
  }
  return parts;
}

}  // namespace

std::string formatRightAscension(double degrees) {
  if (!std::isfinite(degrees)) return "—";
  Sexagesimal parts = sexagesimal(degrees / 15);
  // 359.9999° rounds up to a full day, which is 0 h again.
  if (parts.whole == 24) parts.whole = 0;
  return base::zeroPadded(parts.whole, 2) + "h " + base::zeroPadded(parts.minutes, 2) + "m " +
         base::zeroPadded(parts.seconds, 2) + "s";
}

std::string formatDeclination(double degrees) {
  if (!std::isfinite(degrees)) return "—";
  // The sign comes from the value itself, since the whole part of -0.5 is 0 and would lose it:
  // "-00° 30′ 00″".
  const Sexagesimal parts = sexagesimal(std::fabs(degrees));
  return std::string(degrees >= 0 ? "+" : "-") + base::zeroPadded(parts.whole, 2) + "° " +
         base::zeroPadded(parts.minutes, 2) + "′ " + base::zeroPadded(parts.seconds, 2) + "″";
}

std::string formatAngularSize(const common::DeepSkyObject& object) {
  if (!object.majorAxis) return "";
  const std::string major = formatDecimalTrimmed(*object.majorAxis, 1) + "′";
  if (!object.minorAxis || *object.minorAxis == *object.majorAxis) return major;
  return major + " x " + formatDecimalTrimmed(*object.minorAxis, 1) + "′";
}

double localPeakAltitude(double declination, double latitude) {
  // Latitude 50 and declination -10 give 90 - 60 = 30; a negative result stays below the horizon.
  return std::clamp(90 - std::fabs(latitude - declination), -90.0, 90.0);
}

std::string degreesTrimmed(double degrees, int decimals) {
  std::string text = formatDecimalTrimmed(degrees, decimals);
  if (!text.starts_with('-')) return text;
  // Nothing but minus, zeros and point is a zero, so "-0" becomes "0".
  if (text.find_first_not_of("-0.") == std::string::npos) return text.substr(1);
  return "−" + text.substr(1);
}

}  // namespace orvane::planning
