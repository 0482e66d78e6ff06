#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <qcoro/qcorotask.h>

#include "planning/eclipse_planner/core/eclipse_exposure_row.h"

class QWidget;

namespace orvane::planning {

// Appends one exposure-guide line and its line feed: the name (in double
// quotes when it holds a comma), the instant in the display zone as
// "2026-08-12 18:27:05", "EV " with one decimal, the shutter as the app
// writes it (" s" after a fraction), "f/" and the f-number trimmed, "ISO ".
void writeGuideLine(std::string& sink, std::string_view name, std::int64_t instantMs, double ev,
                    const ExposureTriple& exposure);

// The exposure guide of the schedule rows (byte-order mark, header, one line
// per row, or per bracket member when brackets are on and the row has a
// bracket of more than one frame, a positive step and a reference exposure).
std::string buildExposureGuideCsv(const std::vector<EclipseExposureRow>& rows, bool bracketsOn);

// "exposure_guide_<first shot ms>.csv".
std::string exposureGuideFileName(std::int64_t firstShotMs);

// Shares the guide of the rows, with brackets as the "exp.brackets_on"
// setting says, as "text/csv"; "No shots to export for this eclipse." for 4 s
// without rows, "Could not export the exposure guide." for 4 s when the window
// has no first shot or the share fails.
QCoro::Task<> exportExposureGuideCsv(const QWidget* page, std::vector<EclipseExposureRow> rows,
                                     std::optional<std::int64_t> firstShotMs);

}  // namespace orvane::planning
