#pragma once

#include <QWidget>
#include <memory>

#include "common/widgets/controls/queued_call.h"
#include "weather/alerts/active_weather_alerts_state.h"

namespace orvane::weather {

// How old the last good list may be before the footer shows the saved-data
// badge with its age.
inline constexpr base::Duration kAlertsSavedDataAge = base::Duration::seconds(300);

// The active-alerts card ("title_active_alerts"): a header with the count
// badge, the refresh and the information buttons; a spinner while the first
// list loads, the coverage message outside the US, the all-clear line or one
// tile per alert; and the data-status footer with the card's issues. It
// follows the connectivity and the location once first shown. Its state goes
// with it.
class ActiveWeatherAlertsCard : public QWidget {
  Q_OBJECT

 public:
  // `clock` gives the local time of the card's service and of the data's age.
  explicit ActiveWeatherAlertsCard(WeatherAlertService::Clock clock = &base::DateTime::now, QWidget* parent = nullptr);
  ~ActiveWeatherAlertsCard() override;

  const std::shared_ptr<ActiveWeatherAlertsState>& state() const { return state_; }
  // Builds the header, body and footer again from the state.
  void rebuild();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* buildHeader();
  QWidget* buildBody();

  WeatherAlertService::Clock clock_;
  std::shared_ptr<ActiveWeatherAlertsState> state_;
  QWidget* headerSlot_ = nullptr;
  QWidget* bodySlot_ = nullptr;
  QWidget* footerSlot_ = nullptr;
  bool started_ = false;
  common::QueuedCall queuedRebuild_{this, [this] { rebuild(); }};
};

}  // namespace orvane::weather
