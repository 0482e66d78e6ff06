/*
 * Writes angles, decimals and compass points for display, with the number of digits taken from the
 * ephemeris settings or from the caller. The locale-aware texts share formatNumber, which draws on
 * a per-thread cache of ICU formats. Compass names come from a message lookup that the caller
 * passes in.
 */
#include "common/format/ephemeris_formats.h"

#include <unicode/numfmt.h>

#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <unordered_map>

#include "common/format/icu_date_text.h"
#include "base/number_text.h"
#include "common/settings/ephemeris_settings.h"

namespace orvane::common::inline format {
namespace {

// ICU reports errors through a status value; this turns a failure into an exception, while mere
// warnings pass.
void check(UErrorCode status, const char* what) {
  if (U_FAILURE(status)) throw std::runtime_error(std::string(what) + " failed: " + u_errorName(status));
}

// Number formats per locale and digits, kept per thread (ICU formats are not
// safe to share between threads).
const icu::NumberFormat& decimalFormat(const std::string& localeName, int digits, bool grouping) {
  thread_local std::unordered_map<std::string, std::unique_ptr<icu::NumberFormat>> formats;
  // The separator keeps the locale name apart from the digits, and the "g" keeps grouped and
  // ungrouped formats from sharing an entry.
  const std::string key = localeName + '\x1f' + std::to_string(digits) + (grouping ? "g" : "");
  auto& slot = formats[key];
  if (!slot) {
    UErrorCode status = U_ZERO_ERROR;
    slot.reset(icu::NumberFormat::createInstance(icuLocale(localeName), status));
    check(status, "number format");
    slot->setGroupingUsed(grouping);
    // Equal minimum and maximum fix the length: 1.5 with two digits is written 1.50.
    slot->setMinimumFractionDigits(digits);
    slot->setMaximumFractionDigits(digits);
    // ICU rounds ties to the even digit by default; with this mode 0.125 with two digits gives
    // 0.13 instead of 0.12.
    slot->setRoundingMode(icu::NumberFormat::kRoundHalfUp);
  }
  return *slot;
}

std::string formatNumber(const std::string& localeName, double value, int digits, bool grouping) {
  icu::UnicodeString text;
  decimalFormat(localeName, digits, grouping).format(value, text);
  return toUtf8(text);
}

}  // namespace

std::string formatAngleDigits(double value) { return base::fixedTextTiesAway(value, angleDigits()); }

std::string millisecondFraction(const base::DateTime& time) {
  std::string text = base::zeroPadded(time.millisecond(), 3);
  // Digits are cut, not rounded: 987 ms with two digits gives "98". Rounding 999 ms up would need
  // a carry into the seconds.
  return text.substr(0, static_cast<std::size_t>(fractionDigits()));
}

std::string formatAltitudeAngle(const FormatContext& context, double altitude) {
  // Adjusted before the sign is chosen, since the sign has to fit the value that is shown.
  altitude = geometricAltitudeIfEnabled(altitude);
  const std::string sign = altitude >= 0 ? "+" : "−";
  return sign + formatNumber(context.localeName, std::fabs(altitude), angleDigits(), false) + "°";
}

namespace {

// Clockwise from north in steps of 45 degrees; compassPointName uses the position as its sector
// number, so the order must stay.
const std::array<std::string, 8> kCompassPointKeys{
    "direction_north", "direction_northeast", "direction_east", "direction_southeast",
    "direction_south", "direction_southwest", "direction_west", "direction_northwest"};

}  // namespace

std::vector<std::string> compassPointNames(const std::function<std::string(const std::string& key)>& messageText) {
  std::vector<std::string> names;
  for (const std::string& key : kCompassPointKeys) names.push_back(messageText(key));
  return names;
}

std::string compassPointName(const std::function<std::string(const std::string& key)>& messageText, double azimuth) {
  if (!std::isfinite(azimuth)) return "";
  // Sectors count down below north too (floor, not truncation: -90 is west);
  // their low three bits as two's complement give the point, so -1 is
  // northwest. fmod keeps huge azimuths from overflowing the integer.
  const double sector = std::fmod(std::floor((azimuth + 22.5) / 45), 8.0);
  // 350 gives 372.5 / 45, floored to 8, and fmod makes it 0, north. -90 gives -1.5, floored to -2,
  // and -2 & 7 is 6, west.
  const int index = static_cast<int>(sector) & 7;
  return messageText(kCompassPointKeys[static_cast<std::size_t>(index)]);
}

std::string formatLocaleDecimal(const FormatContext& context, double value, int digits) {
  return formatNumber(context.localeName, value, digits, false);
}

std::string formatDegreesOneDecimal(const FormatContext& context, double value) {
  // Unlike formatLocaleDecimal, this one groups thousands.
  return formatNumber(context.localeName, value, 1, true) + "°";
}

}  // namespace orvane::common::format
