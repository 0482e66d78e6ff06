/*
 * Computes where a rainbow or sundog stands for a Sun direction, the colour of a star, the label
 * of an hour and the UTC instant of local fields. The public functions do not call each other and
 * keep no state between calls. Angles enter and leave in degrees and become radians just for the
 * trigonometric calls. A marker that cannot appear comes back as nullopt, so the result has to be
 * tested before use.
 */
#include "common/sky/sky_appearance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "astronomy/engine/zone_offset_hours.h"
#include "common/format/date_formatters.h"
#include "common/format/icu_date_text.h"

namespace orvane::common::inline sky {

namespace {

constexpr double kRadians = std::numbers::pi / 180.0;

// std::fmod keeps the sign of its first argument, so a negative remainder is lifted by one turn:
// -10 becomes 350.
double modulo360(double degrees) {
  const double r = std::fmod(degrees, 360.0);
  return r < 0 ? r + 360.0 : r;
}

double angularSeparation(const SkyDirection& a, const SkyDirection& b) {
  const double cosine = std::sin(a.altitude * kRadians) * std::sin(b.altitude * kRadians) +
                        std::cos(a.altitude * kRadians) * std::cos(b.altitude * kRadians) *
                            std::cos((a.azimuth - b.azimuth) * kRadians);
  // Rounding can push the cosine of two coinciding directions just past 1, where acos would give
  // NaN.
  return std::acos(std::clamp(cosine, -1.0, 1.0)) / kRadians;
}

// Clamping comes before the cast, since a value outside 0..255 would spill into the neighbouring
// channels once shifted.
std::uint32_t channel(double value) { return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0, 255.0))); }

}  // namespace

std::optional<SkyTargetMarker> rainbowMarker(const LookAngles& sun) {
  if (sun.elevation <= 0 || sun.elevation >= 42) return std::nullopt;
  // With the Sun at azimuth 250 and elevation 12, the marker lands at azimuth 430 - 360 = 70,
  // altitude 30.
  return SkyTargetMarker{"rainbow", "Rainbow", modulo360(sun.azimuth + 180), 42 - sun.elevation, "landscape",
                         ArgbColor{0xFFFF8A3D}, {}};
}

std::optional<SkyTargetMarker> sundogMarker(const LookAngles& sun, std::optional<SkyDirection> focus) {
  if (sun.elevation <= 0 || sun.elevation >= 61) return std::nullopt;
  // Azimuth circles shrink with height, so 22 degrees of arc span more azimuth: at elevation 60
  // the offset is 44, and a Sun at azimuth 350 has its sundogs at 306 and 34.
  const double c = std::clamp(std::cos(sun.elevation * kRadians), 0.05, 1.0);
  const SkyDirection left{modulo360(sun.azimuth - 22 / c), sun.elevation};
  const SkyDirection right{modulo360(sun.azimuth + 22 / c), sun.elevation};
  const SkyDirection chosen =
      focus && angularSeparation(left, *focus) < angularSeparation(right, *focus) ? left : right;
  return SkyTargetMarker{"sundog", "Sundog", chosen.azimuth, chosen.altitude, "wb_sunny", ArgbColor{0xFFFFD36A}, {}};
}

ArgbColor starColorFromBV(double colorIndex) {
  const double x = 0.92 * std::clamp(colorIndex, -0.4, 2.0);
  // Ballesteros' temperature, in hundreds of kelvin.
  const double t = 4600 * (1 / (x + 1.7) + 1 / (x + 0.62)) / 100;
  // A colour index of 0.65 gives x = 0.598 and t of about 57.8, hence red 255, green 242 and blue
  // 231.
  double red = 255;
  double green = 99.4708025861 * std::log(t) - 161.1195681661;
  if (t > 66) {
    red = 329.698727446 * std::pow(t - 60, -0.1332047592);
    green = 288.1221695283 * std::pow(t - 60, -0.0755148492);
  }
  double blue = 138.5177312231 * std::log(t - 10) - 305.0447927307;
  if (t >= 66) blue = 255;
  if (t <= 19) blue = 0;
  return ArgbColor{0xFF000000u | channel(red) << 16 | channel(green) << 8 | channel(blue)};
}

std::string formatHourOfDay(const FormatContext& context, const base::DateTime& time) {
  const icu::Locale locale = icuLocale(context.localeName);
  std::string pattern = "H";
  if (!uses24HourClock(context)) {
    const std::string language = locale.getLanguage();
    pattern = (language == "zh" || language == "ja" || language == "ko") ? "ah" : "ha";
  }
  return formatWallClock(locale, icu::UnicodeString::fromUTF8(pattern), base::WallClock::of(time));
}

base::DateTime utcFromLocalFields(int year, int month, int day, int hour, int minute, int wholeHourOffset,
                                      double seconds, double offsetHours) {
  // The astro:: qualifier is essential: an unqualified call would find this function itself and
  // recurse.
  return astro::utcFromLocalFields(year, month, day, hour, minute, wholeHourOffset, seconds, offsetHours).toUtc();
}

}  // namespace orvane::common::sky
