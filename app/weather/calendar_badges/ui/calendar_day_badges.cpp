/*
 * Builds the widgets shown under a day's number, with one factory function per kind of record.
 * Each factory narrows the generic record with dynamic_cast, which yields null both for a null
 * pointer and for another kind, so a single check sends both cases to a spacer. With data present,
 * the badge rules pick levels, colours and lit marks, and the result is a self-painting widget, a
 * picture, or a column of an icon or chart over the forecast mark.
 */
#include "weather/calendar_badges/ui/calendar_day_badges.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>

#include "common/settings/theme_state.h"
#include "weather/calendar_badges/core/calendar_badge_rules.h"
#include "weather/cards/ui/calendar_day_views.h"

namespace orvane::weather {
namespace {

constexpr QRgb kStarColour = 0xFFFFC93Cu;
constexpr QRgb kMilkyWayDotColour = 0xFF4ED47Au;
constexpr double kUnlitOpacity = 0.22;

QWidget* spacer(int height, QWidget* parent) {
  auto* space = new QWidget(parent);
  space->setObjectName("calendarBadgeSpacer");
  space->setFixedSize(0, height);
  return space;
}

// A column of the views, centred, without spacing.
QWidget* column(std::initializer_list<QWidget*> views, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Adding a view to the layout makes box its parent, so callers can create views without one and
  // box deletes them.
  for (QWidget* view : views) layout->addWidget(view, 0, Qt::AlignHCenter);
  return box;
}

// Three 8-px stars, a 2-px gap and three 5-px dots, the unlit ones faint.
class DarkSkyIndicators : public QWidget {
 public:
  DarkSkyIndicators(std::array<bool, 3> stars, std::array<bool, 3> dots, QWidget* parent)
      : QWidget(parent), stars_(stars), dots_(dots) {
    setObjectName("calendarDarkSky");
    setFixedSize(24, 15);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
      // The painter keeps its opacity from one drawing to the next, so it is set again before each
      // star and each dot.
      painter.setOpacity(stars_[i] ? 1.0 : kUnlitOpacity);
      painter.setBrush(QColor::fromRgba(kStarColour));
      painter.drawPath(star(QPointF(i * 8 + 4, 4), 4));
      painter.setOpacity(dots_[i] ? 1.0 : kUnlitOpacity);
      painter.setBrush(QColor::fromRgba(kMilkyWayDotColour));
      // With centre 12.5 and radius 2.5 the dots span y 10 to 15, the widget's full height; a
      // change here must be matched in setFixedSize.
      painter.drawEllipse(QPointF(i * 8 + 4, 12.5), 2.5, 2.5);
    }
  }

 private:
  // A five-pointed star of outer radius r, inner radius 0.45 r, point up.
  static QPainterPath star(QPointF centre, double r) {
    QPainterPath path;
    for (int k = 0; k < 10; ++k) {
      const double radius = k % 2 == 0 ? r : r * 0.45;
      // Starts at -90 degrees, which points up because y grows downwards, and turns 36 degrees per
      // corner. With r = 4 the corners alternate between radius 4 and 1.8.
      const double angle = -std::numbers::pi / 2 + k * std::numbers::pi / 5;
      const QPointF point = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
      if (k == 0) {
        path.moveTo(point);
      } else {
        path.lineTo(point);
      }
    }
    path.closeSubpath();
    return path;
  }

  std::array<bool, 3> stars_;
  std::array<bool, 3> dots_;
};

}  // namespace

CalendarCloudDot::CalendarCloudDot(QColor colour, bool filled, QWidget* parent)
    : QWidget(parent), colour_(colour), filled_(filled) {
  setFixedSize(8, 8);
}

void CalendarCloudDot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The pen straddles the outline by 0.8 on each side, so the ellipse from 0.8 to 7.2 paints
  // exactly from 0 to 8 without being clipped.
  painter.setPen(QPen(colour_, 1.6));
  painter.setBrush(filled_ ? QBrush(colour_) : Qt::NoBrush);
  painter.drawEllipse(QRectF(0.8, 0.8, 6.4, 6.4));
}

QWidget* weatherBadge(const weather::CalendarDayExtra* record, bool selected, QWidget* parent) {
  const auto* day = dynamic_cast<const weather::CalendarDayWeather*>(record);
  if (!day) return spacer(14, parent);
  if (!day->weatherCode) {
    if (!day->cloudCover) return spacer(14, parent);
    // Selection recolours only this dot. Unselected, a cover of 50 gives level 1 and #AAB4C0.
    const QColor colour = selected ? QColor::fromRgba(common::currentPalette().selectionRed.value)
                                   : QColor::fromRgba(cloudLevelColour(cloudLevel(*day->cloudCover)));
    return new CalendarCloudDot(colour, !day->forecast, parent);
  }
  // The cover may be absent here: fog code 45 with a cover of 30 shows as code 2, but without a
  // cover it stays 45.
  auto* icon = new weather::WeatherIconView(shownWeatherCode(*day->weatherCode, day->cloudCover), 22);
  icon->setFixedSize(26, 26);
  return column({icon, weather::forecastMark(day->forecast, 20)}, parent);
}

QWidget* kpBadge(const weather::CalendarDayExtra* record, QWidget* parent) {
  const auto* day = dynamic_cast<const weather::CalendarDayKp*>(record);
  // An empty sample list and one holding only absent values both end here; the maximum itself is
  // not used.
  if (!day || !maxKpSample(day->kpSamples)) return spacer(20, parent);
  return column({new weather::KpBarChart(day->kpSamples, day->forecast, QSize(32, 16)),
                 weather::forecastMark(day->forecast, 24)},
                parent);
}

QWidget* darkSkyBadge(const weather::CalendarDayExtra* record, QWidget* parent) {
  const auto* night = dynamic_cast<const weather::CalendarNightDarkness*>(record);
  if (!night) return spacer(12, parent);
  // Reaching a threshold counts: 120 dark minutes light two stars, 119 only one.
  return new DarkSkyIndicators(litIndicators(night->darkMinutes, kDarkMinuteThresholds),
                               litIndicators(night->milkyWayMinutes, kMilkyWayMinuteThresholds), parent);
}

QWidget* moonPhaseBadge(const weather::CalendarDayExtra* record, QWidget* parent) {
  const auto* moon = dynamic_cast<const weather::CalendarMoonPhase*>(record);
  if (!moon) return spacer(0, parent);
  return weather::moonPhasePicture(*moon, 16, parent);
}

}  // namespace orvane::weather
