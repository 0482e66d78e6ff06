/*
 * Hands a place to another map application over a platform channel. One branch sends coordinates
 * and ends; the other sends a launch link and falls back to a web address.
 */
#include "map/pins/external_map_launch.h"

#include <nlohmann/json.hpp>

#include "common/settings/theme_platform.h"
#include "platform/core/method_channel.h"
#include "platform/services/url_launcher.h"

namespace orvane::map {

// The app is held by reference and read again after an await, so the caller must keep it alive
// until the task ends.
QCoro::Task<> openInExternalMapApp(const geodata::ExternalMapApp& app, common::GeoPoint wgs84Point,
                                   common::GeoPoint appPoint, std::optional<std::string> name,
                                   std::optional<bool> harmonyOs) {
  if (!harmonyOs.value_or(common::isHarmonyOs())) co_return;
  const platform::MethodChannel channel(kMapNavigationChannel);
  // A missing name is sent as JSON null, and the answer is not looked at, so no web fallback
  // follows.
  if (app.isPetal) {
    // Arguments built before the co_await: GCC 12 cannot keep a braced list alive across it.
    nlohmann::json place{{"latitude", appPoint.latitude},
                         {"longitude", appPoint.longitude},
                         {"name", name ? nlohmann::json(*name) : nlohmann::json()}};
    co_await channel.invokeMethod("openPetalMaps", std::move(place));
    co_return;
  }
  if (!app.harmonyLink) co_return;
  const std::string uri = app.harmonyLink(wgs84Point, appPoint, name);
  if (uri.empty()) co_return;
  nlohmann::json link{{"uri", uri}};
  const nlohmann::json launched = co_await channel.invokeMethod("launchMapIntent", std::move(link));
  // The type is tested first because get<bool> throws on other JSON types; a null answer counts as
  // not launched.
  if (launched.is_boolean() && launched.get<bool>()) co_return;
  if (!app.webLink) co_return;
  const std::string web = app.webLink(wgs84Point, appPoint, name);
  if (!web.empty()) platform::services::openExternalUrl(web, "_blank");
}

}  // namespace orvane::map
