/*
 * Converts between the texts typed in the marker override form and the override that is stored.
 * The form is filled from the saved override over the published values; on the way back each
 * number is parsed and kept only where it departs from the published value by at least a
 * tolerance. The tab markers, the distance warning and the submit check rest on the same
 * comparison, so they agree with what would be stored. Lengths are held in metres and appear in
 * feet only in the texts. Apart from setLengthField, which edits the fields it is given, the
 * functions change nothing outside their result.
 */
#include "map/selection/override/core/marker_override_fields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "base/angle_math.h"
#include "base/number_text.h"
#include "base/text_trim.h"
#include "common/geo/geodesy.h"

namespace orvane::map {
namespace {

// Half a unit of the sixth decimal, the last one the coordinate fields show. A published
// 35.1234564 is shown as 35.123456, and the 0.0000004 between them is not a change.
constexpr double kCoordinateTolerance = 0.0000005;
constexpr double kFarOverrideMetres = 1000;

// Typed texts and published doubles meet at the tolerance's edge (35.1234565
// against 35.123456): a difference that misses it only by rounding counts.
bool reachesTolerance(double difference, double tolerance) { return difference + 1e-12 >= tolerance; }

std::string trimmedZeros(std::string text) {
  // The pattern "\.?0+$": trailing zeros, and the point before them.
  const std::size_t point = text.find('.');
  // A text without a point is returned whole, so "100" keeps its zeros.
  if (point == std::string::npos) return text;
  std::size_t end = text.size();
  while (end > point + 1 && text[end - 1] == '0') --end;
  // Nothing is left after the point, so it goes too: "12.00" becomes "12", while "12.500" becomes
  // "12.5".
  if (end == point + 1) --end;
  text.erase(end);
  // A small negative value rounds to "-0.00" and would otherwise show a sign on zero.
  if (text == "-0") return "0";
  return text;
}

}  // namespace

const char* markerOverrideTabId(MarkerOverrideTab tab) {
  switch (tab) {
    case MarkerOverrideTab::hide: return "hide";
    case MarkerOverrideTab::position: return "position";
    case MarkerOverrideTab::elevation: return "elevation";
    case MarkerOverrideTab::submit: return "submit";
  }
  return "position";
}

MarkerOverrideTab initialOverrideTab(const std::optional<user_data::MarkerOverride>& saved) {
  // A saved override that hides the marker and also moves it opens on the position tab, where the
  // placement can be seen.
  if (saved && saved->hidden && !saved->changesPlacement()) return MarkerOverrideTab::hide;
  return MarkerOverrideTab::position;
}

std::string formatTrimmed2(double value) { return trimmedZeros(base::fixedTextTiesAway(value, 2)); }

std::string formatTrimmed6(double value) { return trimmedZeros(base::fixedTextTiesAway(value, 6)); }

std::string formatTrimmed6(const std::optional<double>& value) { return value ? formatTrimmed6(*value) : std::string(); }

std::optional<double> parseFieldNumber(std::string_view text) {
  std::string_view trimmed = base::trimmedText(text);
  if (trimmed.empty()) return std::nullopt;
  // from_chars does not accept a leading plus, so it is taken off here; a lone "+" is then empty
  // and gives none.
  if (trimmed.front() == '+') trimmed.remove_prefix(1);
  if (trimmed.empty()) return std::nullopt;
  // Plain decimals only: from_chars would also read "inf" and "nan".
  for (const char c : trimmed) {
    const bool allowed = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+';
    if (!allowed) return std::nullopt;
  }
  double value = 0;
  const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  // The whole text must be used up: "1.2.3" stops at the second point and is refused, and "1e999"
  // fails as out of range.
  if (error != std::errc() || end != trimmed.data() + trimmed.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string formatLengthField(const std::optional<double>& metres, bool imperial) {
  // An unknown length gives an empty text, not "0", and so reads back as no value.
  if (!metres) return {};
  return formatTrimmed2(imperial ? *metres * kOverrideFeetPerMetre : *metres);
}

std::optional<double> parseLengthMetres(std::string_view text, bool imperial) {
  const std::optional<double> value = parseFieldNumber(text);
  if (!value) return std::nullopt;
  return imperial ? *value / kOverrideFeetPerMetre : *value;
}

const char* lengthUnitSuffix(bool imperial) { return imperial ? "ft" : "m"; }

MarkerOverrideFields initialOverrideFields(const std::optional<user_data::MarkerOverride>& saved,
                                           const PublishedModelValues& published, bool imperial) {
  // Takes the saved value when the override has one, else the published one; when both are missing
  // the field stays empty.
  const auto pick = [&](std::optional<double> user_data::MarkerOverride::*member, const std::optional<double>& fallback) {
    if (saved && (*saved).*member) return (*saved).*member;
    return fallback;
  };
  MarkerOverrideFields fields;
  fields.latitude = formatTrimmed6(pick(&user_data::MarkerOverride::latitude, published.latitude));
  fields.longitude = formatTrimmed6(pick(&user_data::MarkerOverride::longitude, published.longitude));
  fields.elevation =
      formatLengthField(pick(&user_data::MarkerOverride::bottomElevationMeters, published.heightAbove), imperial);
  fields.width = formatLengthField(pick(&user_data::MarkerOverride::widthMeters, published.width), imperial);
  fields.height = formatLengthField(pick(&user_data::MarkerOverride::heightMeters, published.height), imperial);
  const std::optional<double> rotation = pick(&user_data::MarkerOverride::rotationDegrees, published.rotation);
  fields.rotation = rotation ? formatTrimmed2(*rotation) : std::string();
  if (saved) {
    fields.photoNames = saved->photoNames;
    fields.hidden = saved->hidden;
    // A plan counts as attached only with both a file name and a JSON text that is not blank.
    if (saved->planFileName && !saved->planFileName->empty() && saved->planJson &&
        !base::trimmedText(*saved->planJson).empty()) {
      fields.plan = AttachedPlanText{*saved->planFileName, *saved->planJson};
    }
  }
  // The saved flag is tested for presence, so a saved false still overrides a published true.
  fields.fromSeaLevel = saved && saved->fromSeaLevel ? *saved->fromSeaLevel : published.publishedFromSeaLevel();
  return fields;
}

// Gives the typed value when it differs enough from the reference, or when there is no reference.
// Text that is not a number gives none, so an emptied field means no change, not zero.
std::optional<double> changedNumber(std::string_view text, const std::optional<double>& reference, double tolerance) {
  const std::optional<double> value = parseFieldNumber(text);
  if (!value) return std::nullopt;
  if (!reference || reachesTolerance(std::fabs(*value - *reference), tolerance)) return value;
  return std::nullopt;
}

// The text is converted to metres before comparing, so the reference and the tolerance are in
// metres even when the user types feet.
std::optional<double> changedLength(std::string_view text, const std::optional<double>& reference, bool imperial,
                                    double tolerance) {
  const std::optional<double> value = parseLengthMetres(text, imperial);
  if (!value) return std::nullopt;
  if (!reference || reachesTolerance(std::fabs(*value - *reference), tolerance)) return value;
  return std::nullopt;
}

// The result is built from the published values alone, without the previously saved override.
// Typing the published value back, or clearing a field, therefore removes that part of the
// override.
user_data::MarkerOverride editedOverride(const MarkerOverrideFields& fields, const PublishedModelValues& published,
                                         bool imperial) {
  user_data::MarkerOverride out;
  out.latitude = changedNumber(fields.latitude, published.latitude, kCoordinateTolerance);
  out.longitude = changedNumber(fields.longitude, published.longitude, kCoordinateTolerance);
  out.bottomElevationMeters = changedLength(fields.elevation, published.heightAbove, imperial);
  out.widthMeters = changedLength(fields.width, published.width, imperial);
  out.heightMeters = changedLength(fields.height, published.height, imperial);
  out.rotationDegrees = changedNumber(fields.rotation, published.rotation);
  if (fields.fromSeaLevel != published.publishedFromSeaLevel()) out.fromSeaLevel = fields.fromSeaLevel;
  out.hidden = fields.hidden;
  out.photoNames = fields.photoNames;
  if (fields.plan) {
    out.planFileName = fields.plan->fileName;
    out.planJson = fields.plan->json;
  }
  return out;
}

bool positionTabChanged(const MarkerOverrideFields& fields, const PublishedModelValues& published, bool imperial) {
  // Each test asks whether a changed value is present, not whether it is nonzero: a rotation of 0
  // typed over a published 90 counts as changed.
  return changedNumber(fields.latitude, published.latitude, kCoordinateTolerance) ||
         changedNumber(fields.longitude, published.longitude, kCoordinateTolerance) ||
         changedNumber(fields.rotation, published.rotation) ||
         changedLength(fields.width, published.width, imperial) ||
         changedLength(fields.height, published.height, imperial);
}

bool elevationTabChanged(const MarkerOverrideFields& fields, const PublishedModelValues& published, bool imperial) {
  return changedLength(fields.elevation, published.heightAbove, imperial) ||
         fields.fromSeaLevel != published.publishedFromSeaLevel();
}

// Unlike elevationTabChanged this leaves out the sea level switch: flipping it alone marks the tab
// but is no geometry correction.
bool hasGeometryCorrection(const MarkerOverrideFields& fields, const PublishedModelValues& published, bool imperial) {
  return positionTabChanged(fields, published, imperial) ||
         changedLength(fields.elevation, published.heightAbove, imperial);
}

// A coordinate that does not parse, as while it is being typed, falls back to the published one
// and then to 0.
common::GeoPoint typedPosition(const MarkerOverrideFields& fields, const PublishedModelValues& published) {
  return {parseFieldNumber(fields.latitude).value_or(published.latitude.value_or(0)),
          parseFieldNumber(fields.longitude).value_or(published.longitude.value_or(0))};
}

std::optional<double> distanceFromPublished(const MarkerOverrideFields& fields, const PublishedModelValues& published) {
  if (!published.latitude || !published.longitude) return std::nullopt;
  return common::distanceBetween({*published.latitude, *published.longitude}, typedPosition(fields, published));
}

std::optional<double> farOverrideDistance(const MarkerOverrideFields& fields, const PublishedModelValues& published) {
  if (!published.latitude || !published.longitude) return std::nullopt;
  const std::optional<double> latitude = changedNumber(fields.latitude, published.latitude, kCoordinateTolerance);
  const std::optional<double> longitude = changedNumber(fields.longitude, published.longitude, kCoordinateTolerance);
  if (!latitude && !longitude) return std::nullopt;
  const common::GeoPoint from{*published.latitude, *published.longitude};
  // A coordinate that did not change keeps its full published value, so the rounding of its text
  // adds nothing to the distance.
  const common::GeoPoint to{latitude.value_or(from.latitude), longitude.value_or(from.longitude)};
  const double metres = common::distanceBetween(from, to);
  // NaN fails every comparison and needs its own test; it is handed to the caller as it is.
  // Exactly 1000 metres gives none, 1000.5 is returned.
  if (std::isnan(metres) || metres > kFarOverrideMetres) return metres;
  return std::nullopt;
}

double currentRotation(const MarkerOverrideFields& fields, const PublishedModelValues& published) {
  return base::normalizeDegrees(parseFieldNumber(fields.rotation).value_or(published.rotation.value_or(0)));
}

// The size that scale ratios are measured against: saved, else published, else 1 metre, decided
// separately for width and height.
BaseModelSize baseModelSize(const std::optional<user_data::MarkerOverride>& saved,
                            const PublishedModelValues& published) {
  BaseModelSize size;
  size.width = saved && saved->widthMeters ? *saved->widthMeters : published.width.value_or(1);
  size.height = saved && saved->heightMeters ? *saved->heightMeters : published.height.value_or(1);
  return size;
}

std::pair<double, double> currentScaleRatios(const MarkerOverrideFields& fields, const BaseModelSize& base,
                                             bool imperial) {
  const double width = parseLengthMetres(fields.width, imperial).value_or(base.width);
  const double height = parseLengthMetres(fields.height, imperial).value_or(base.height);
  // The floor keeps a base size of 0 from dividing by zero. With a base width of 2, a typed 3
  // metres gives 1.5, and text that does not parse gives 1 for a base of at least 0.001.
  return {width / std::max(base.width, 0.001), height / std::max(base.height, 0.001)};
}

void setLengthField(MarkerOverrideFields& fields, OverrideLengthField field, double value, bool linked,
                    std::optional<double>& lockedAspect) {
  // The ratio is read before the new value is written, while both texts still belong together. It
  // then stays with the caller, so repeated edits do not build up rounding errors, and a length
  // passing through 0 does not lose the proportion.
  if (linked && !lockedAspect) {
    const std::optional<double> width = parseFieldNumber(fields.width);
    const std::optional<double> height = parseFieldNumber(fields.height);
    if (width && height && *width > 0 && *height > 0) lockedAspect = *width / *height;
  }
  const bool width = field == OverrideLengthField::width;
  (width ? fields.width : fields.height) = formatTrimmed2(value);
  // Width 4 and height 2 lock the ratio 2: a new width of 6 sets the height to 3, and a new height
  // of 5 sets the width to 10.
  if (linked && lockedAspect && *lockedAspect > 0) {
    if (width) {
      fields.height = formatTrimmed2(value / *lockedAspect);
    } else {
      fields.width = formatTrimmed2(value * *lockedAspect);
    }
  }
}

// Names one missing thing at a time, in the order of the tests. With neither photo nor plan the
// answer is attachment; once a photo is there it becomes plan, and notes are asked for last.
std::optional<SubmitRequirement> missingSubmitRequirement(bool geometryCorrected, bool hasPhoto, bool hasPlan,
                                                          std::string_view notes) {
  if (!geometryCorrected) return SubmitRequirement::correction;
  if (!hasPhoto && !hasPlan) return SubmitRequirement::attachment;
  if (!hasPhoto) return SubmitRequirement::photo;
  if (!hasPlan) return SubmitRequirement::plan;
  if (base::trimmedText(notes).empty()) return SubmitRequirement::notes;
  return std::nullopt;
}

std::string markerPhotoFileName(std::string_view pickedBaseName, std::int64_t microsecondsSinceEpoch) {
  std::string extension = ".jpg";
  const std::size_t dot = pickedBaseName.rfind('.');
  // A point at the very start does not begin an extension, so ".png" alone gets ".jpg".
  if (dot != std::string_view::npos && dot > 0) {
    std::string candidate(pickedBaseName.substr(dot));
    std::transform(candidate.begin(), candidate.end(), candidate.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    // The point plus one to ten ASCII letters or digits; anything else keeps ".jpg". "IMG.PNG"
    // picked at 1000 gives "m_1000.png", and "scan.p-g" gives "m_1000.jpg".
    const bool valid = candidate.size() >= 2 && candidate.size() <= 11 &&
                       std::all_of(candidate.begin() + 1, candidate.end(),
                                   [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
    if (valid) extension = std::move(candidate);
  }
  return "m_" + std::to_string(microsecondsSinceEpoch) + extension;
}

std::vector<std::string> addCorrectionPhotos(std::vector<std::string> names, const std::vector<std::string>& added) {
  names.insert(names.end(), added.begin(), added.end());
  // The cut is made at the end, so photos already chosen stay ahead of those just added.
  if (names.size() > kMaxCorrectionPhotos) names.resize(kMaxCorrectionPhotos);
  return names;
}

std::string sanitizePlanFileName(const std::optional<std::string>& title) {
  const std::string whole = title.value_or("Plan");
  const std::string_view trimmed = base::trimmedText(whole);
  // A title of blanks alone is treated like a missing one.
  const std::string_view source = trimmed.empty() ? std::string_view("Plan") : trimmed;
  const auto replaced = [](unsigned char c) {
    switch (c) {
      case '\\': case '/': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
      case ' ': case '\t': case '\n': case '\r': case '\f': case '\v':
        return true;
      default:
        return false;
    }
  };
  std::string out;
  for (const char c : source) {
    // An underscore of the title joins a run of replaced characters, so "a / b" and "a_ b" both
    // become "a_b".
    if (replaced(static_cast<unsigned char>(c)) || c == '_') {
      if (out.empty() || out.back() != '_') out.push_back('_');
    } else {
      out.push_back(c);
    }
  }
  // Runs are already single, so removing one underscore at each end is enough: "/x/" becomes "_x_"
  // and then "x".
  if (!out.empty() && out.front() == '_') out.erase(0, 1);
  if (!out.empty() && out.back() == '_') out.pop_back();
  return out.empty() ? "Plan" : out;
}

}  // namespace orvane::map
