#pragma once

#include <QColor>
#include <QFont>
#include <string>

#include "base/date_time.h"
#include "home/date_time/strip/core/calendar_cells.h"

namespace orvane::home {

// Texts and type of the time strip's labels.

// The wall-clock fields of t written with an ICU date pattern in the locale.
std::string formatStripTime(const std::string& localeName, const std::string& pattern, const base::DateTime& t);

// The label of a calendar cell: the year in decimal digits, the locale's
// abbreviated month ("MMM"), or the day of the month as two digits ("07").
std::string calendarCellLabel(const std::string& localeName, CalendarUnit unit, const base::DateTime& date);

// The application's font (Nunito where the platform has it) at `pixelSize`.
QFont stripLabelFont(double pixelSize, int weight);

// The colour 30 % of the way from `dimText` to `text` of the current palette.
QColor stripLabelColour();

}  // namespace orvane::home
