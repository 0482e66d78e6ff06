/*
 * Holds one pending request for the process, where a newer one replaces the older and take empties
 * it.
 */
#include "planning/ephemeris/home_panel_request.h"

namespace orvane::planning {

HomePanelRequests& HomePanelRequests::instance() {
  static HomePanelRequests requests;
  return requests;
}

void HomePanelRequests::publish(HomePanelRequest request) {
  // Compared before the move below, which may leave the request's path empty.
  const bool same = holder_.value() == request;
  holder_.setValue(std::move(request));
  if (same) holder_.notifyListeners();
}

std::optional<HomePanelRequest> HomePanelRequests::take() {
  std::optional<HomePanelRequest> request = holder_.value();
  holder_.setValue(std::nullopt);
  return request;
}

}  // namespace orvane::planning
