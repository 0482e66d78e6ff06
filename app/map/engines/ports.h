#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <qcoro/qcorotask.h>

#include <vector>

#include "common/geo/geo_box.h"
#include "common/geo/geo_point.h"
#include "common/state/core/port_registry.h"
#include "platform/core/listener_handle.h"

class QWidget;

namespace orvane::map {

// The user's provider keys and use flags, for the tile catalogue. Left empty,
// keyed sources do not exist and use flags count as on.
struct MapEnginesCredentialsPort {
  // The user's key for a provider id, "" when none.
  std::function<std::string(std::string_view providerId)> credentialFor{};
  std::function<bool(std::string_view providerId)> providerEnabledFlag{};
  // Calls `listener` whenever a key or use flag changes.
  std::function<platform::ListenerHandle(std::function<void()> listener)> listenToCredentials{};
};
inline common::Port<MapEnginesCredentialsPort> mapEnginesCredentialsPort{"map/engines/MapEnginesCredentials",
                                                                          common::PortNeed::optional};

// What the web map engines need of the shell. A member left empty: the page
// is not counted among the live web views, uses are not counted, the
// credentials button and the key banner do nothing, credential changes go
// unheard, and a point tap offers and selects nothing.
struct MapEnginesShellPort {
  // Adds or removes a web view name ("map_googleweb", "map_korea") in the
  // set of live web views the crash report carries.
  std::function<void(std::string_view name, bool live)> setLiveWebView{};
  // Counts `count` uses of the provider's key.
  std::function<void(std::string_view providerId, int count)> recordProviderUsage{};
  // Opens the provider credentials page with the provider and category in
  // focus, after closing the map's floating panel.
  std::function<void(QWidget* context, std::string_view providerId, std::string_view category)>
      openProviderCredentials{};
  // Calls `listener` whenever the provider credentials change.
  std::function<platform::ListenerHandle(std::function<void()> listener)> listenToCredentials{};
  // The "korea_map_key" home banner for a rejected key (else a used-up quota).
  std::function<void(bool rejected)> postKakaoKeyBanner{};
  std::function<void()> removeKakaoKeyBanner{};
  // Offers a tapped point (WGS-84) under `title` as a selection.
  std::function<void(common::GeoPoint point, std::string title)> offerTapPoint{};
  // Selects what lies at a point (one item: its action; several: a chooser);
  // a tap on the camera or scene pin of the Korea map. Left empty, such a
  // tap does nothing.
  std::function<void(common::GeoPoint point)> selectAtPoint{};
};
inline common::Port<MapEnginesShellPort> mapEnginesShellPort{"map/engines/MapEnginesShell", common::PortNeed::optional};

// The first-run question whether the Google map can be seen. Left empty:
// nothing is asked and nothing is remembered.
struct ChinaMapPromptPort {
  // Shows the question over `context`; true when the user switches to the
  // China map, false to keep Google (also when the dialog is dismissed).
  std::function<QCoro::Task<bool>(QWidget* context)> askChinaMapFirstRun{};
};
inline common::Port<ChinaMapPromptPort> chinaMapPromptPort{"map/engines/ChinaMapPrompt", common::PortNeed::optional};

// The public markers of the offline marker store, for the detail packs near
// markers. Left empty: an offline download takes only the user's markers.
struct OfflinePackMarkersPort {
  // The positions of at most `limit` public markers inside the box.
  std::function<QCoro::Task<std::vector<common::GeoPoint>>(common::GeoBox box, int limit)> publicMarkerPointsInBox{};
};
inline common::Port<OfflinePackMarkersPort> offlinePackMarkersPort{"map/engines/OfflinePackMarkers",
                                                                   common::PortNeed::optional};

}  // namespace orvane::map
