#pragma once

#include <QWidget>
#include <vector>

#include "common/widgets/cards/calendar_legend_entry.h"

namespace orvane::weather {

// The legends of the sky calendar's day badges, one per kind, in the
// messages and theme above `context`. A row whose colour would be the
// theme's text colour leaves it absent (compared by value).

// Main phase days and the three crescent visibility zones, as dots.
std::vector<common::CalendarLegendEntry> moonLegendEntries(const QWidget* context);
// The three moonless-darkness ratings as stars and the three Milky-Way
// ratings as dots, each with its least duration.
std::vector<common::CalendarLegendEntry> nightLegendEntries(const QWidget* context);
// How to read the Kp bars, the six storm levels and the forecast mark.
std::vector<common::CalendarLegendEntry> auroraLegendEntries(const QWidget* context);
// The weather code icons and the forecast mark.
std::vector<common::CalendarLegendEntry> weatherLegendEntries(const QWidget* context);

}  // namespace orvane::weather
