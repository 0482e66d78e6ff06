#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/geo/geo_point.h"
#include "user_data/offline_markers/core/marker_override.h"

namespace orvane::map {

// The text fields of the marker override sheet and the rules that turn them
// into an override of a published marker. Lengths are typed in feet under US
// customary units and in metres otherwise; coordinates and the rotation are
// degrees and never converted.

inline constexpr double kOverrideFeetPerMetre = 3.280839895;

// The published values the sheet compares against; every value is none when
// the marker could not be fetched. Lengths metres, angles degrees.
struct PublishedModelValues {
  std::optional<double> latitude{};
  std::optional<double> longitude{};
  std::optional<double> heightAbove{};  // the model's base above the ground
  std::optional<double> width{};
  std::optional<double> height{};
  std::optional<double> rotation{};
  std::optional<bool> fromSeaLevel{};
  bool hasModel = false;

  bool publishedFromSeaLevel() const { return fromSeaLevel.value_or(false); }
};

// The tabs of the sheet, in the order of their chips.
enum class MarkerOverrideTab { hide, position, elevation, submit };

// The view identifier of a tab's body ("hide", "position", "elevation", "submit").
const char* markerOverrideTabId(MarkerOverrideTab tab);

// The tab a sheet opens on: hide for a stored override that only hides the
// model, else position.
MarkerOverrideTab initialOverrideTab(const std::optional<user_data::MarkerOverride>& saved);

// Exactly two (six) decimals, then a trailing run of zeros removed together
// with a point right before it: 12.50 gives "12.5", 3.00 gives "3".
std::string formatTrimmed2(double value);
std::string formatTrimmed6(double value);
// The empty text for none.
std::string formatTrimmed6(const std::optional<double>& value);

// A field's number: none for empty or blank text and for text that is not a
// plain decimal number (surrounding blanks ignored).
std::optional<double> parseFieldNumber(std::string_view text);

// A length in metres as field text in the display unit (`imperial`: feet),
// empty for none.
std::string formatLengthField(const std::optional<double>& metres, bool imperial);
// A typed length in metres, none when the text is not a number.
std::optional<double> parseLengthMetres(std::string_view text, bool imperial);
// "ft" or "m".
const char* lengthUnitSuffix(bool imperial);

// A plan attached to the correction: its file name and document text.
struct AttachedPlanText {
  std::string fileName;
  std::string json;
  bool operator==(const AttachedPlanText&) const = default;
};

// What the sheet's fields and switches hold.
struct MarkerOverrideFields {
  std::string latitude;
  std::string longitude;
  std::string elevation;  // display unit
  std::string width;      // display unit
  std::string height;     // display unit
  std::string rotation;   // degrees
  bool hidden = false;
  bool fromSeaLevel = false;
  std::vector<std::string> photoNames{};
  std::optional<AttachedPlanText> plan{};
};

// The fields as a sheet opens them: the stored override's values, else the
// published ones.
MarkerOverrideFields initialOverrideFields(const std::optional<user_data::MarkerOverride>& saved,
                                           const PublishedModelValues& published, bool imperial);

// The typed number when it differs from the reference by `tolerance` or more
// (or there is no reference); none for unchanged, empty or unparsable text.
std::optional<double> changedNumber(std::string_view text, const std::optional<double>& reference,
                                    double tolerance = 0.005);
// changedNumber after parseLengthMetres.
std::optional<double> changedLength(std::string_view text, const std::optional<double>& reference, bool imperial,
                                    double tolerance = 0.005);

// The override the fields describe: each value only where it differs enough
// from the published one; the hidden flag, photos and plan always.
user_data::MarkerOverride editedOverride(const MarkerOverrideFields& fields, const PublishedModelValues& published,
                                         bool imperial);

// Whether the position tab holds a change: latitude, longitude, rotation,
// width or height.
bool positionTabChanged(const MarkerOverrideFields& fields, const PublishedModelValues& published, bool imperial);
// Whether the elevation tab holds a change: the base height, or a base mode
// other than the published one.
bool elevationTabChanged(const MarkerOverrideFields& fields, const PublishedModelValues& published, bool imperial);
// Whether position, size, base height or rotation are corrected (the hidden
// flag and the base mode do not count).
bool hasGeometryCorrection(const MarkerOverrideFields& fields, const PublishedModelValues& published, bool imperial);

// The typed point; a field that does not parse takes the published value,
// and a missing published value 0.
common::GeoPoint typedPosition(const MarkerOverrideFields& fields, const PublishedModelValues& published);
// Metres from the published point to the typed one; none without a published point.
std::optional<double> distanceFromPublished(const MarkerOverrideFields& fields, const PublishedModelValues& published);
// The distance Save must have confirmed: when a coordinate is changed and the
// published point exists, the metres to the new point (the unchanged
// coordinate taken from the published point) when they exceed 1000 m or are
// not a number; else none.
std::optional<double> farOverrideDistance(const MarkerOverrideFields& fields, const PublishedModelValues& published);

// The typed rotation, else the published one, else 0, in 0 <= r < 360.
double currentRotation(const MarkerOverrideFields& fields, const PublishedModelValues& published);

// The model's base size (metres): the stored override's, else the published
// one, else 1.
struct BaseModelSize {
  double width = 1;
  double height = 1;
};
BaseModelSize baseModelSize(const std::optional<user_data::MarkerOverride>& saved,
                            const PublishedModelValues& published);
// The typed width and height over the base size (a field that does not parse
// counts as the base size).
std::pair<double, double> currentScaleRatios(const MarkerOverrideFields& fields, const BaseModelSize& base,
                                             bool imperial);

// Which length field an edit changes.
enum class OverrideLengthField { width, height };

// Writes `value` (display unit) into the width or height field; with the
// dimensions linked, locks the aspect from the fields on the first edit and
// keeps the other field at that aspect.
void setLengthField(MarkerOverrideFields& fields, OverrideLengthField field, double value, bool linked,
                    std::optional<double>& lockedAspect);

// The first unmet condition for sending a correction, in the order they are
// checked.
enum class SubmitRequirement { correction, attachment, photo, plan, notes };
std::optional<SubmitRequirement> missingSubmitRequirement(bool geometryCorrected, bool hasPhoto, bool hasPlan,
                                                          std::string_view notes);

// The stored name of a picked photo: "m_", the time in microseconds since
// the epoch and the picked file's lower-cased extension (".jpg" when it has
// none or it is not a dot with 1 to 10 letters or digits).
std::string markerPhotoFileName(std::string_view pickedBaseName, std::int64_t microsecondsSinceEpoch);

// The photo list with `added` appended, cut to its first four names.
inline constexpr std::size_t kMaxCorrectionPhotos = 4;
std::vector<std::string> addCorrectionPhotos(std::vector<std::string> names, const std::vector<std::string>& added);

// A plan title as a file stem: trimmed ("Plan" when none or blank), runs of
// \ / : * ? " < > | and white space made one "_", "_" runs folded, one "_"
// dropped at each end; "Plan" when nothing is left.
std::string sanitizePlanFileName(const std::optional<std::string>& title);

}  // namespace orvane::map
