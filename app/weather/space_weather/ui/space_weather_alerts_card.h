#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "platform/core/listener_handle.h"
#include "weather/space_weather/core/swpc_alerts.h"
#include "weather/space_weather/ui/geomagnetic_index_card.h"

namespace orvane::weather {

// The age of an alert at `now` as a compact duration (no seconds), or the
// empty text when it is less than a minute old.
std::string alertAgeText(const SpaceWeatherAlert& alert, const base::DateTime& now, std::string_view localeName);

// One alert: its local issue time ("Mar 5  21:30") and age ("  ·  3h ago")
// on one dim line at 0.72 × base, then the product id and headline in text
// at 0.85 × base weight 600 on at most two lines, both elided; on the border
// colour at 16 % with corners of 8, padded 10 by 8.
class SpaceWeatherAlertRow : public QWidget {
 public:
  SpaceWeatherAlertRow(const SpaceWeatherAlert& alert, const base::DateTime& now, QWidget* parent);
  const QString& timeLine() const { return timeLine_; }
  const QString& headlineText() const { return headline_; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont timeFont() const;
  QFont headlineFont() const;
  // The headline's lines in `width`, at most two, the last elided.
  QStringList headlineLines(double width) const;

  QString timeLine_;
  QString headline_;
};

// The SWPC alerts card ("title_swpc_alerts"): the alerts of the chosen age in
// the order of the product, with their count; no feed warning, and an answer
// from the cache adds no offline issue. Follows spaceWeatherAlertRange
// without reloading.
class SpaceWeatherAlertsCard : public SpaceWeatherCardView<std::vector<SpaceWeatherAlert>> {
 public:
  explicit SpaceWeatherAlertsCard(CardClock clock = &base::DateTime::now, QWidget* parent = nullptr);

 protected:
  Cycle::Behaviour behaviour() override;
  QWidget* buildFrame(Cycle& cycle) override;

 private:
  QWidget* buildBody(const Cycle& cycle);

  CardClock clock_;
  platform::ListenerHandle rangeListener_;
};

}  // namespace orvane::weather
