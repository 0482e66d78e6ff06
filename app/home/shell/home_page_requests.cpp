/*
 * Holds the process-wide notifiers that carry requests to the home page.
 */
#include "home/shell/home_page_requests.h"

namespace orvane::home {

// Counts up rather than holding a flag, so repeated requests each change the value.
platform::ValueNotifier<std::int64_t>& viewfinderCloseRequests() {
  static platform::ValueNotifier<std::int64_t> requests{0};
  return requests;
}

platform::ValueNotifier<std::optional<std::string>>& featureRouteRequest() {
  static platform::ValueNotifier<std::optional<std::string>> request;
  return request;
}

platform::ValueNotifier<std::optional<std::string>>& coachMarkRequest() {
  static platform::ValueNotifier<std::optional<std::string>> request;
  return request;
}

}  // namespace orvane::home
