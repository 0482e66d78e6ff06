#pragma once

#include <QString>
#include <vector>

#include "planning/deep_sky/core/night_target_year.h"

class QWidget;

namespace orvane::planning {

// The year-visibility texts in the language and formats of the view.

// Minutes made whole (rounded): below one minute "0" and the minute unit
// ("0m"), else the duration text ("1h 35m").
QString formatNightMinutes(const QWidget* view, double minutes);

// The short month-day of January 1 of `year` plus `first` days, " – ", and
// the same of `last` (a day past December 31 falls in the next year).
QString nightRangeText(const QWidget* view, int year, int first, int last);

// The card's summary: the first best week with its counted minutes a night
// ("visible" for a planet, else "moonless"), or the never-above text.
QString yearVisibilitySummaryLine(const QWidget* view, const NightTargetYear& visibility);

// The months (1..12) in the locale's abbreviated form, joined by " / ".
QString bestMonthsText(const QWidget* view, const std::vector<int>& months);

}  // namespace orvane::planning
