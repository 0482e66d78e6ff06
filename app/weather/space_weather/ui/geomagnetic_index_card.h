#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <vector>

#include "base/date_time.h"
#include "weather/space_weather/core/timed_series.h"
#include "weather/space_weather/ui/space_weather_card_view.h"

namespace orvane::weather {

using CardClock = std::function<base::DateTime()>;

// What distinguishes the two index cards.
struct GeomagneticIndexCardStyle {
  const char* icon;
  const char* titleKey;
  const char* infoKey;
  const char* unavailableKey;  // the text when there is no chart
  QColor colour;
  platform::ValueNotifier<base::Duration>* window;
  int decimals;
  QString unit;
  bool includeZero;
  bool pillInHeader;  // else the chart's header carries it, and the chart no title
  QString sourceLabel;
  QString sourceName;  // the service alone, as a failure names it
  FeedWarningRule warningRule;
  std::function<QCoro::Task<common::SourceResult<common::Fetched<std::vector<TimedValue>>>>(base::DateTime now)> fetch;
};

// A geomagnetic index over the chosen span as a line chart; a reload with an
// empty series keeps the series shown. The text for no chart shows below two
// samples.
class GeomagneticIndexCard : public SpaceWeatherCardView<std::vector<TimedValue>> {
 public:
  GeomagneticIndexCard(GeomagneticIndexCardStyle style, CardClock clock, QWidget* parent);

 protected:
  Cycle::Behaviour behaviour() override;
  QWidget* buildFrame(Cycle& cycle) override;

 private:
  QWidget* buildBody(const Cycle& cycle, const QString& title);

  GeomagneticIndexCardStyle style_;
  CardClock clock_;
};

// The Kyoto Dst card ("title_dst_index"): SWPC's hourly Dst in nT, stale
// after 4 hours ("NOAA").
class DstIndexCard : public GeomagneticIndexCard {
 public:
  explicit DstIndexCard(CardClock clock = &base::DateTime::now, QWidget* parent = nullptr);
};

// The GFZ Hp30 card ("title_hp30_nowcast"): the half-hourly index, stale
// after 2 hours ("GFZ").
class GfzIndexCard : public GeomagneticIndexCard {
 public:
  explicit GfzIndexCard(CardClock clock = &base::DateTime::now, QWidget* parent = nullptr);
};

}  // namespace orvane::weather
