#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "astronomy/sky/yallop_crescent_visibility.h"
#include "base/calendar_date.h"
#include "platform/ui/theme.h"
#include "weather/cards/core/day_card_data.h"

namespace orvane::weather {

// The Moon photo of a day, s x s: turned by the bright-limb angle, shaded by
// the phase, clipped to the disc (radius 0.475 s).
class MoonPicture : public QWidget {
 public:
  MoonPicture(const MoonDayData& day, int size, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {size_, size_}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double phaseAngle_;
  double brightLimbAngle_;
  int size_;
};

// The calendar cell's moon: a 16 px picture over a 4 px dot (the text colour
// on a principal phase day, else the crescent zone's colour, else none).
class MoonDayBadge : public QWidget {
 public:
  explicit MoonDayBadge(const MoonDayData& day, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {16, 20}; }
  // The dot's colour, none without a dot.
  const std::optional<QColor>& dotColour() const { return dotColour_; }

 private:
  std::optional<QColor> dotColour_;
};

// The colour of a crescent zone: good for a and b, caution for c and d, bad
// for e and f.
QColor crescentZoneColor(astro::sky::YallopZone zone, const platform::ui::ThemeColors& colors);

// The verdict text of a zone.
QString crescentVerdict(const QWidget* context, astro::sky::YallopZone zone);

// The localised phase name of a phase angle.
QString moonPhaseName(const QWidget* context, double phaseAngle);

// The constellation in the view's language: the built-in Chinese name for
// "zh" where there is one, else the English name.
QString constellationLabel(const QWidget* context, const MoonDayData& day);

// The apparent-size text against the mean distance.
QString apparentSizeText(const QWidget* context, double distanceKm);

// The clock time of an instant (milliseconds since the epoch, shown in the
// device's zone), with its short month-day first when it falls on another
// date than the card's.
QString moonTimeLabel(const QWidget* context, std::int64_t instantMs, const base::CalendarDate& cardDate);

// The moon card of a day: the picture, phase, age, illumination,
// constellation, apparent size, distance, moonrise and moonset, and the
// crescent panel when the day has a crescent; the no-data text for data of
// another kind (or none).
QWidget* buildMoonDayCard(const base::CalendarDate& date, const DayCardData* data, double latitude,
                          double longitude, QWidget* parent = nullptr);

}  // namespace orvane::weather
