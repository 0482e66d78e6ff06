#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/core/listener_handle.h"
#include "weather/space_weather/kp_outlook_card.h"
#include "weather/space_weather/ui/space_weather_state_view.h"

namespace orvane::weather {

class KpForecastChart;
struct KpForecastChartPainter;

// The 27-day Kp outlook card ("title_kp_long_term"): a header with the
// refresh and information buttons, the feed warning, one bar per day of the
// largest expected Kp (a tap sets the planning time to that day's noon UTC)
// and the data-status footer. Starts loading when first shown and follows the
// network-restored counter from then on; its state goes with it.
class KpOutlookCardView : public SpaceWeatherStateView<KpOutlookCard> {
 public:
  // `now` is the card's clock (the stale warning and the chart's now);
  // `source` where the outlook comes from.
  explicit KpOutlookCardView(std::function<base::DateTime()> now = &base::DateTime::now,
                             KpOutlookCard::Source source = KpOutlookCard::defaultSource(), QWidget* parent = nullptr);

 protected:
  std::shared_ptr<KpOutlookCard> createState() override;
  QWidget* buildFrame(KpOutlookCard& state) override;

 private:
  QWidget* buildBody(const KpOutlookCard& state);
  KpForecastChartPainter chartInputs() const;

  std::function<base::DateTime()> now_;
  KpOutlookCard::Source source_;
  QPointer<KpForecastChart> chart_;
  platform::ListenerHandle clockListener_;
};

}  // namespace orvane::weather
