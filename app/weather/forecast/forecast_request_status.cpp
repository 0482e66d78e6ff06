/*
 * Turns the outcome of a forecast load into localized messages kept in one issue log.
 */
#include "weather/forecast/forecast_request_status.h"

#include "weather/forecast/forecast_card_state.h"

namespace orvane::weather {

void ForecastRequestStatus::reportLoaded(const common::AppLocalizations& messages, bool fromCache) {
  // Clearing comes first; the other order would wipe the cache warning just added.
  issues_.clearIssueLog();
  if (fromCache) issues_.addIssueWarning(cachedForecastWarningText(messages));
}

void ForecastRequestStatus::reportFailure(const common::AppLocalizations& messages, const std::exception_ptr& error,
                                          bool archive) {
  // Nothing is cleared here, so earlier messages stay.
  issues_.addIssueError(forecastLoadErrorText(messages, error, archive));
}

}  // namespace orvane::weather
