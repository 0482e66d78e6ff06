#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/net/issue_log.h"
#include "platform/core/listener_handle.h"
#include "weather/alerts/core/weather_alert.h"
#include "weather/alerts/weather_alert_service.h"

namespace orvane::weather {

// The state of one active-alerts card. The card owns it and hands its
// operations a weak reference: a result that arrives after the card is gone
// is dropped. Each card has its own service, so two cards keep their own
// caches. Used on the UI loop.
struct ActiveWeatherAlertsState {
  // `clock` gives the service's local time (tests move it).
  explicit ActiveWeatherAlertsState(WeatherAlertService::Clock clock = &base::DateTime::now)
      : service(std::move(clock)) {}

  bool loading = true;
  bool refreshing = false;
  bool notCovered = false;
  std::optional<std::vector<WeatherAlert>> alerts{};
  // Why the last load gave no list, in the service's words; none after a
  // load that answered (a list, or that the point is not covered).
  std::optional<std::string> failure{};
  common::IssueLog issues{};
  WeatherAlertService service;
  // Redraws the card after a change.
  std::function<void()> redraw{};
  // The subscriptions of startWeatherAlertsCard; dropped with the card.
  platform::ListenerHandle connectivityListener{};
  platform::ListenerHandle placeListener{};
  platform::ListenerHandle locationListener{};

  void changed() const {
    if (redraw) redraw();
  }
};

using WeatherAlertsCardHandle = std::weak_ptr<ActiveWeatherAlertsState>;

// Loads the alerts of the current location (nothing before start-up has
// made the location known): a success replaces the list and clears the
// issues; a 404 sets notCovered and clears the issues; any other failure
// adds its text as an error and keeps the list shown.
QCoro::Task<> loadWeatherAlerts(WeatherAlertsCardHandle handle);

// The refresh button: marks the card refreshing and loads (the service's
// cache decides whether a request is made); nothing while no location is
// known.
QCoro::Task<> refreshWeatherAlerts(WeatherAlertsCardHandle handle);

// The listener of the connectivity and the location: loads while the card
// exists.
void reloadWeatherAlertsIfShown(WeatherAlertsCardHandle handle);

// Run when the card is first shown: subscribes reloadWeatherAlertsIfShown to
// the connectivity-restored counter and, once the location is known, to the
// planning place and the device location; then loads.
void startWeatherAlertsCard(WeatherAlertsCardHandle handle);

}  // namespace orvane::weather
