#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "base/calendar_date.h"
#include "weather/cards/core/day_card_data.h"
#include "weather/cards/ui/night_altitude_strip_painter.h"

namespace orvane::weather {

// The night ratings' colours: the moonless night's stars and the core's dots.
inline constexpr QRgb kMoonlessRatingColour = 0xFFFFC93C;
inline constexpr QRgb kCoreRatingColour = 0xFF4ED47A;

// Minutes as "25m", "2h 5m" or "2h"; 0 or less as "0h".
QString formatMinutesDuration(const QWidget* context, int minutes);

// The local clock times of two instants joined by " – ", none unless both are there.
std::optional<QString> formatClockSpan(const QWidget* context, std::optional<std::int64_t> start,
                                       std::optional<std::int64_t> end);

// Three marks of a rating, `count` of them fully opaque, the rest faint: a
// rounded star (`stars`) or a dot, each centred in a box.
class RatingMarks : public QWidget {
 public:
  struct Style {
    QSize box;
    double starSize;
    double dotDiameter;
    double faintOpacity;
  };
  RatingMarks(int count, QColor colour, bool stars, Style style, QWidget* parent = nullptr);
  int count() const { return count_; }
  QSize sizeHint() const override { return {style_.box.width() * 3, style_.box.height()}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int count_;
  QColor colour_;
  bool stars_;
  Style style_;
};

// The rating of a card row: boxes 14 x 12, stars of 10, dots of 7, the rest at 0.2.
QWidget* buildRatingDots(int count, QColor colour, bool stars, QWidget* parent = nullptr);
// The rating of the calendar's badges and legend: boxes 10 x 9, stars of 8,
// dots of 5, the rest at 0.22.
QWidget* buildRatingMarks(int count, QColor colour, bool stars, QWidget* parent = nullptr);

// The legend, the altitude strip of the Moon and the core from sunset to
// sunrise, and the two clock times under it.
class NightAltitudeChart : public QWidget {
 public:
  NightAltitudeChart(double latitude, double longitude, std::int64_t sunsetMs, std::int64_t sunriseMs,
                     QWidget* parent = nullptr);
  const NightAltitudeStripPainter& painter() const { return painter_; }

 private:
  NightAltitudeStripPainter painter_;
};

// The night card of the evening's date: the darkness note, the two ratings
// with their windows, the altitude chart and the Moon's illumination; the
// no-data text for data of another kind (or none).
QWidget* buildNightDayCard(const base::CalendarDate& date, const DayCardData* data, double latitude,
                           double longitude, QWidget* parent = nullptr);

}  // namespace orvane::weather
