#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>
#include <string>

#include "weather/space_weather/core/noaa_scales.h"
#include "weather/space_weather/ui/geomagnetic_index_card.h"

namespace orvane::weather {

// The palette colour of a scale level: statusGood, statusCaution or
// statusBad by scaleSeverity.
QColor scaleLevelColour(const std::string& level, const QWidget* context);

// One scale's pill: the letter and the level (R0) in the level's colour, bold
// 800 at 1.15 × base, on the colour at 14 % with corners of 8, padded 10 by 7.
class ScalePill : public QWidget {
 public:
  ScalePill(QString letter, const std::string& level, QWidget* parent);
  const QString& text() const { return text_; }
  const QColor& colour() const { return colour_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont pillFont() const;

  QString text_;
  QColor colour_;
};

// The NOAA scales card ("title_noaa_scales"): the R, S and G pills of today
// and tomorrow's probabilities; stale 3 hours after the issue time ("NOAA").
class NoaaScalesCard : public SpaceWeatherCardView<std::optional<NoaaScalesSnapshot>> {
 public:
  explicit NoaaScalesCard(CardClock clock = &base::DateTime::now, QWidget* parent = nullptr);

 protected:
  Cycle::Behaviour behaviour() override;
  QWidget* buildFrame(Cycle& cycle) override;

 private:
  QWidget* buildBody(const Cycle& cycle);

  CardClock clock_;
};

}  // namespace orvane::weather
