/*
 * Opens a launch's outside pages in the browser: its livestream, or a web map search at its pad,
 * whose address padMapSearchAddress builds and openPadInMaps opens.
 */
#include "aerospace/rockets/launch_page_actions.h"

#include "aerospace/rockets/core/launch_detail_facts.h"
#include "platform/core/preferences.h"
#include "platform/services/url_launcher.h"

namespace orvane::aerospace {

void openLaunchLivestream(const RocketLaunch& launch) {
  if (launch.videoUrl) platform::services::openExternalUrl(*launch.videoUrl, "_blank");
}

std::string padMapSearchAddress(const RocketLaunch& launch) {
  if (!launch.padLatitude || !launch.padLongitude) return {};
  std::string base = platform::Preferences::instance().getString(kPadMapSearchBaseUrlKey).value_or("");
  // A setting stored as an empty text falls back to the default just like one that was never
  // stored.
  if (base.empty()) base = kDefaultPadMapSearchBaseUrl;
  return padMapSearchUrl(std::move(base), *launch.padLatitude, *launch.padLongitude);
}

void openPadInMaps(const RocketLaunch& launch) {
  const std::string address = padMapSearchAddress(launch);
  if (!address.empty()) platform::services::openExternalUrl(address, "_blank");
}

}  // namespace orvane::aerospace
