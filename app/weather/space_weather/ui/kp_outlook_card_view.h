#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "common/widgets/controls/queued_call.h"
#include "platform/core/listener_handle.h"
#include "weather/space_weather/kp_outlook_card.h"

class QVBoxLayout;

namespace orvane::weather {

class KpForecastChart;
struct KpForecastChartPainter;

// The 27-day Kp outlook card ("title_kp_long_term"): a header with the
// refresh and information buttons, the feed warning, one bar per day of the
// largest expected Kp (a tap sets the planning time to that day's noon UTC)
// and the data-status footer. Starts loading when first shown and follows the
// connectivity counter from then on; its state goes with it.
class KpOutlookCardView : public QWidget {
 public:
  // `now` is the card's clock (the stale warning and the chart's now);
  // `source` where the outlook comes from.
  explicit KpOutlookCardView(std::function<base::DateTime()> now = &base::DateTime::now,
                             KpOutlookCard::Source source = KpOutlookCard::defaultSource(), QWidget* parent = nullptr);
  ~KpOutlookCardView() override;

  const std::shared_ptr<KpOutlookCard>& state() const { return state_; }
  // Builds the card again from the state.
  void rebuild();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* buildBody();
  KpForecastChartPainter chartInputs() const;

  std::shared_ptr<KpOutlookCard> state_;
  QVBoxLayout* column_ = nullptr;
  QPointer<KpForecastChart> chart_;
  bool started_ = false;
  platform::ListenerHandle clockListener_;
  common::QueuedCall queuedRebuild_{this, [this] { rebuild(); }};
};

}  // namespace orvane::weather
