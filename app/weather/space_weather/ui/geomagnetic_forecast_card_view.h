#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "common/widgets/controls/queued_call.h"
#include "platform/core/listener_handle.h"
#include "weather/space_weather/geomagnetic_forecast_card.h"

class QVBoxLayout;

namespace orvane::weather {

class KpForecastChart;
struct KpForecastChartPainter;

// The geomagnetic forecast card ("title_kp_forecast"): a header with the
// refresh and information buttons, the history-days pill, the feed warning,
// the Kp bar chart of measured and forecast values (a tap sets the planning
// time to the bar's window), the storm probabilities of the next three days
// and the data-status footer. Starts loading when first shown and follows the
// connectivity counter from then on; its state goes with it.
class GeomagneticForecastCardView : public QWidget {
 public:
  // `now` is the card's clock (the warnings and the chart's history window);
  // `sources` where the two products come from.
  explicit GeomagneticForecastCardView(std::function<base::DateTime()> now = &base::DateTime::now,
                                       GeomagneticForecastCard::Sources sources = GeomagneticForecastCard::defaultSources(),
                                       QWidget* parent = nullptr);
  ~GeomagneticForecastCardView() override;

  const std::shared_ptr<GeomagneticForecastCard>& state() const { return state_; }
  // Builds the card again from the state.
  void rebuild();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* buildHeader();
  QWidget* buildKpHistoryPill();
  QWidget* buildChartArea();
  QWidget* buildProbabilityArea();
  QWidget* buildKpForecastChart();
  KpForecastChartPainter chartInputs() const;

  std::shared_ptr<GeomagneticForecastCard> state_;
  QVBoxLayout* column_ = nullptr;
  QPointer<KpForecastChart> chart_;
  bool started_ = false;
  platform::ListenerHandle historyListener_;
  platform::ListenerHandle clockListener_;
  common::QueuedCall queuedRebuild_{this, [this] { rebuild(); }};
};

}  // namespace orvane::weather
