#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "base/zoned_date_time.h"
#include "planning/eclipse_planner/core/eclipse_exposure_row.h"
#include "planning/eclipse_planner/core/eclipse_shot_timeline.h"

namespace orvane::planning {

// The first line of every exposure and schedule CSV.
inline constexpr std::string_view kExposureCsvHeader = "Name,Time,EV,Shutter,Aperture,ISO";

// A Name field: as it is, or in double quotes when it holds a comma. Quotes
// inside are left single, as the automation apps read them.
std::string csvNameField(std::string_view name);

// The shortest decimal text that reads back as the same double, ".0" after a
// whole value ("8.0", "0.004", "0.00003125"); "NaN" and "Infinity" otherwise.
std::string csvPlainNumber(double value);

// The value with `decimals` decimals; "NaN" for a value that is not a number.
std::string csvFixedNumber(double value, int decimals);

// Year, "-", month, "-", day, " ", hour, ":", minute, ":", second; the year
// unpadded, the rest with two digits ("2026-08-12 18:27:05").
std::string formatCsvDateTime(const base::ZonedDateTime& time);

// The text's UTF-8 bytes, after the byte-order mark EF BB BF when asked.
std::string csvBytes(std::string_view text, bool withBom = false);

// A storage size given in megabytes: "0 MB" for a value that is not a finite
// number above 0; TB and GB with two decimals from 1048576 and 1024 MB; whole
// MB from 100; below that one decimal.
std::string storageSizeText(double megabytes);

// One line of an exposure CSV: a row, or one frame of its bracket.
struct ExposureCsvLine {
  std::string name;
  base::DateTime time;
  double ev = 0;
  ExposureTriple exposure;

  friend bool operator==(const ExposureCsvLine&, const ExposureCsvLine&) = default;
};

// The bracket an exported row is written with: none when brackets are off or
// the body is below the horizon; else the row's own; else, for a row with a
// dark-side EV, chooseBracketSpec over its bright-to-dark range.
std::optional<EclipseBracketSpec> exportBracketSpec(const EclipseExposureRow& row, bool belowHorizon,
                                                    bool bracketsOn, int bracketShots);

// The frames of a bracket: offsets k × step for k = −h … h (h = (frames −
// 1) / 2), each with the reference shutter × 2^offset snapped to the ladder.
struct BracketFrame {
  int k = 0;
  double offset = 0;
  double shutterSeconds = 0;
};
std::vector<BracketFrame> bracketFrames(const EclipseBracketSpec& bracket, const ExposureTriple& reference);

// "0 EV" for no offset, else its sign, |offset| with two decimals and " EV"
// ("-0.67 EV"); a non-empty label goes in front with one space.
std::string bracketFrameName(const std::optional<std::string>& label, double offset);

// The lines of the rows in table order. `altitudes` holds the eclipsed
// body's altitude at each row's time (NaN counts as above the horizon; a
// missing entry too). A row whose bracket has more than one frame, a positive
// step and a base exposure is written as its bracket's frames, darkest
// offset first, each shutter snapped to the ladder.
std::vector<ExposureCsvLine> exposureCsvLines(std::span<const EclipseExposureRow> rows,
                                              std::span<const double> altitudes, bool bracketsOn,
                                              int bracketShots);

// The raw exposure CSV: epoch milliseconds, EV with one decimal, the
// shutter and f-number plainly, the ISO; no byte-order mark.
std::string buildRawExposureCsv(std::span<const ExposureCsvLine> lines);

// The schedule CSV: one line per planned shot in list order with its label,
// epoch milliseconds, EV with two decimals, shutter and f-number plainly
// and the ISO; no byte-order mark.
std::string buildScheduleCsv(std::span<const EclipseShot> shots);

}  // namespace orvane::planning
