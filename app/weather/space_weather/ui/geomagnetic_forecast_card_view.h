#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/core/listener_handle.h"
#include "weather/space_weather/geomagnetic_forecast_card.h"
#include "weather/space_weather/ui/space_weather_state_view.h"

namespace orvane::weather {

class KpForecastChart;
struct KpForecastChartPainter;

// The geomagnetic forecast card ("title_kp_forecast"): a header with the
// refresh and information buttons, the history-days pill, the feed warning,
// the Kp bar chart of measured and forecast values (a tap sets the planning
// time to the bar's window), the storm probabilities of the next three days
// and the data-status footer. Starts loading when first shown and follows the
// network-restored counter from then on; its state goes with it.
class GeomagneticForecastCardView : public SpaceWeatherStateView<GeomagneticForecastCard> {
 public:
  // `now` is the card's clock (the warnings and the chart's history window);
  // `sources` where the two products come from.
  explicit GeomagneticForecastCardView(std::function<base::DateTime()> now = &base::DateTime::now,
                                       GeomagneticForecastCard::Sources sources = GeomagneticForecastCard::defaultSources(),
                                       QWidget* parent = nullptr);

 protected:
  std::shared_ptr<GeomagneticForecastCard> createState() override;
  QWidget* buildFrame(GeomagneticForecastCard& state) override;

 private:
  QWidget* buildKpHistoryPill();
  QWidget* buildBody(const GeomagneticForecastCard& state);
  QWidget* buildChartArea(const GeomagneticForecastCard& state, QWidget* parent);
  QWidget* buildProbabilityArea(const GeomagneticForecastCard& state, QWidget* parent);
  QWidget* buildKpForecastChart(QWidget* parent);
  KpForecastChartPainter chartInputs() const;

  std::function<base::DateTime()> now_;
  GeomagneticForecastCard::Sources sources_;
  QPointer<KpForecastChart> chart_;
  platform::ListenerHandle historyListener_;
  platform::ListenerHandle clockListener_;
};

}  // namespace orvane::weather
