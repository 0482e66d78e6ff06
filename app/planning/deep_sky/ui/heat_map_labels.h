#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

#include "planning/deep_sky/core/night_axis_layout.h"
#include "planning/deep_sky/ui/night_column_markers_painter.h"

class QPainter;
class QWidget;

namespace orvane::planning {

// The axis labels of the year's charts: the dim colour, the app font at 0.6 ×
// the base size.
QFont heatMapLabelFont(const QWidget* view);
// The height of "0" in the label font.
double labelLineHeight(const QWidget* view);
// The width of the hour label of 22:00 plus 6.
double hourGutterWidth(const QWidget* view);
// The hour labels 12, 13 … 23, 0 … 11: label k is k hours after a night's start.
QStringList nightHourLabels(const QWidget* view);
// The month labels of the first pattern of "MMM", "LLLLL", "M" whose twelve
// labels fit columnWidth − 2, else "1" … "12".
QStringList monthAxisLabels(const QWidget* view, double columnWidth);

// Month ticks (dimText at 50 %, 3 units tall above y) at each month's first
// day and the labels centred under each month, their top at y.
void drawMonthAxis(QPainter& painter, const NightAxisLayout& layout, const QStringList& monthLabels,
                   const QFont& labelFont, double y, int year);

// The night cursors of a year chart in the current palette's colours: the
// selected night, the planning night and today's (NightColumnMarkersPainter).
NightColumnMarkersPainter nightCursorsPainter(const NightAxisLayout& layout, double chartHeight,
                                              std::optional<int> planningNight, std::optional<int> todayNight,
                                              std::optional<int> selectedNight);

// The night of the planning time (now before start-up).
std::optional<int> planningNightIndex(const NightTargetYear& visibility);

}  // namespace orvane::planning
