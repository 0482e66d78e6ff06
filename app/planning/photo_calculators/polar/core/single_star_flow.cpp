/*
 * Reads the typed mount scale values strictly and decides what the single-star steps may do with
 * them. The message and the go-ahead are separate checks with the same range limits, so a changed
 * limit must be changed in both.
 */
#include "planning/photo_calculators/polar/core/single_star_flow.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace orvane::planning {

namespace {

// The result is a view into the caller's text and is valid only as long as that text. The casts
// are needed because isspace is undefined for negative char values.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<double> parseMountReading(std::string_view text) {
  const std::string_view t = trimmed(text);
  if (t.empty()) return std::nullopt;
  // Plain decimal notation only: a sign, digits and one point ("4.5.1" is not a number).
  const std::string_view digits = t.front() == '-' || t.front() == '+' ? t.substr(1) : t;
  if (digits.empty() || digits.find_first_not_of("0123456789.") != std::string_view::npos) return std::nullopt;
  // One point may stand at either end, so "5." and ".5" pass, but a point alone has no digits to
  // read.
  if (digits.find('.') != digits.rfind('.') || digits == ".") return std::nullopt;
  double value = 0;
  // from_chars takes a leading minus but not a plus, so "+4.5" is handed over as "4.5".
  const std::string_view body = t.front() == '+' ? t.substr(1) : t;
  const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
  // Reading must use up the whole text; a number too large for a double comes back as an error and
  // gives no value.
  if (error != std::errc() || end != body.data() + body.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

MountInputError mountInputError(std::string_view azimuthText, std::string_view altitudeText) {
  // Here none only means that there is nothing to complain about yet; canCalculateCorrection is
  // what turns down a missing reading.
  if (trimmed(azimuthText).empty() || trimmed(altitudeText).empty()) return MountInputError::none;
  const std::optional<double> azimuth = parseMountReading(azimuthText);
  const std::optional<double> altitude = parseMountReading(altitudeText);
  if (!azimuth || !altitude) return MountInputError::notANumber;
  if (*altitude < -90 || *altitude > 90) return MountInputError::altitudeRange;
  if (*azimuth < 0 || *azimuth > 360) return MountInputError::azimuthRange;
  return MountInputError::none;
}

bool canCalculateCorrection(bool targetCaptured, std::optional<double> mountAltitudeDeg,
                            std::optional<double> mountAzimuthDeg) {
  return targetCaptured && mountAltitudeDeg && *mountAltitudeDeg >= -90 && *mountAltitudeDeg <= 90 &&
         mountAzimuthDeg && *mountAzimuthDeg >= 0 && *mountAzimuthDeg <= 360;
}

std::optional<PolarTarget> selectedPolarTarget(const std::vector<PolarTarget>& targets,
                                               const std::optional<std::string>& selectedId) {
  if (targets.empty()) return std::nullopt;
  // An id that has left the list, such as that of a body that has set, falls through to the
  // nearest target. The result is a copy, independent of the list.
  if (selectedId) {
    for (const PolarTarget& target : targets) {
      if (target.id == *selectedId) return target;
    }
  }
  return targets.front();
}

}  // namespace orvane::planning
