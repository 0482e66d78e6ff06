/*
 * Loads the active alerts for the current location into a card's state and repeats that when the
 * network returns or the place changes. Every operation takes a weak handle and locks it only for
 * as long as it touches the card, so a running request does not keep a closed card alive. Each
 * load ends by storing a list, a not-covered mark or a failure, and then redraws.
 */
#include "weather/alerts/active_weather_alerts_state.h"

#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "map/state/network_restored_signal.h"
#include "platform/core/async.h"
#include "weather/alerts/core/weather_alert_error.h"

namespace orvane::weather {

QCoro::Task<> loadWeatherAlerts(WeatherAlertsCardHandle handle) {
  // Before start-up has created the home state there is no location.
  if (!common::isHomeScreenStateCreated()) co_return;
  std::shared_ptr<ActiveWeatherAlertsState> card = handle.lock();
  if (!card) co_return;
  const double latitude = common::currentLatitude();
  const double longitude = common::currentLongitude();
  // Only a card without a list goes back to the loading look; a reload leaves the present list on
  // screen meanwhile.
  if (!card->alerts) {
    card->loading = true;
    card->changed();
  }
  auto fetch = card->service.fetchActiveAlerts(latitude, longitude);
  // The card may go while the request runs; the task outlives the service.
  card.reset();
  // The outcome waits in locals, because the card may be gone by the time the request ends.
  std::optional<std::vector<WeatherAlert>> result;
  bool notCovered = false;
  std::optional<std::string> failure;
  try {
    result = co_await std::move(fetch);
  } catch (const WeatherAlertsNotCovered&) {
    notCovered = true;
  } catch (const WeatherAlertError& error) {
    failure = error.what();
  }
  card = handle.lock();
  if (!card) co_return;
  card->loading = false;
  card->refreshing = false;
  card->failure = failure;
  if (result) {
    card->alerts = std::move(*result);
    card->notCovered = false;
    card->issues.clearIssueLog();
  } else if (notCovered) {
    card->notCovered = true;
    card->issues.clearIssueLog();
  } else {
    // Here neither a list nor the not-covered mark was set, so the WeatherAlertError handler has
    // filled failure and it can be dereferenced.
    card->issues.addIssueError(*failure);
  }
  card->changed();
}

QCoro::Task<> refreshWeatherAlerts(WeatherAlertsCardHandle handle) {
  // Without a location the load does nothing, and the button would stay busy.
  if (!common::isHomeScreenStateCreated()) co_return;
  // The lock ends with this block, so no strong reference is held across the await below.
  if (const auto card = handle.lock()) {
    card->refreshing = true;
    card->changed();
  }
  co_await loadWeatherAlerts(handle);
}

void reloadWeatherAlertsIfShown(WeatherAlertsCardHandle handle) {
  if (handle.expired()) return;
  platform::runDetached(loadWeatherAlerts(handle));
}

void startWeatherAlertsCard(WeatherAlertsCardHandle handle) {
  const auto card = handle.lock();
  if (!card) return;
  // The listeners capture the weak handle: the card owns their subscriptions, and a strong capture
  // would tie it to itself.
  card->connectivityListener =
      map::networkRestoredSignal().addListener([handle] { reloadWeatherAlertsIfShown(handle); });
  if (common::isHomeScreenStateCreated()) {
    card->placeListener =
        common::PlanningContext::instance().place().addListener([handle] { reloadWeatherAlertsIfShown(handle); });
    card->locationListener =
        common::LocationService::instance().addListener([handle] { reloadWeatherAlertsIfShown(handle); });
  }
  platform::runDetached(loadWeatherAlerts(handle));
}

}  // namespace orvane::weather
