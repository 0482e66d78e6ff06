#pragma once

#include <QColor>
#include <QWidget>

#include "weather/cards/calendar/calendar_day_extra.h"

namespace orvane::weather {

// The 8 × 8 dot of a day with a cloud cover but no weather code: its border
// (1.6 wide) in the colour, filled for observed data.
class CalendarCloudDot : public QWidget {
 public:
  CalendarCloudDot(QColor colour, bool filled, QWidget* parent = nullptr);
  QColor colour() const { return colour_; }
  bool filled() const { return filled_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor colour_;
  bool filled_;
};

// The badges under the day numbers of the sky calendar, one per extra layer.
// Each takes the day's record of its layer (null when the day has none) and
// answers an empty spacer for a missing record or one of another kind.

// The weather badge: the icon of the day's weather code (fog shown from the
// cloud cover) over the forecast mark; without a code, a dot in the colour
// of the cloud level (`selected`: the palette's selection colour), filled for
// observed data; 14 high when there is nothing to show.
QWidget* weatherBadge(const weather::CalendarDayExtra* record, bool selected, QWidget* parent = nullptr);

// The Kp badge: a 32 × 16 bar chart of the day's samples over the forecast
// mark; 20 high when no sample is present.
QWidget* kpBadge(const weather::CalendarDayExtra* record, QWidget* parent = nullptr);

// The darkness badge: three stars lit by the dark minutes (30, 120, 240) over
// three dots lit by the Milky-Way minutes (20, 90, 180); a 12 gap otherwise.
QWidget* darkSkyBadge(const weather::CalendarDayExtra* record, QWidget* parent = nullptr);

// The moon-phase badge: the Moon picture 16 large; nothing (0 × 0) otherwise.
QWidget* moonPhaseBadge(const weather::CalendarDayExtra* record, QWidget* parent = nullptr);

}  // namespace orvane::weather
