#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <string>
#include <string_view>

#include "common/state/core/port_registry.h"

namespace orvane::user_data {

// What the 3D tiles view needs of the shell: the crash report's list of live
// web views and the use counters of the provider keys. Left empty, no web
// view is listed and no use is counted.
struct ThreeDTilesViewServices {
  // Adds or removes a name in the crash report's set of live web views.
  std::function<void(std::string_view name, bool live)> markLiveWebView{};
  // Loads the provider credentials and counts one use of the provider's key.
  std::function<QCoro::Task<>(std::string providerId)> recordProviderUsage{};
};
inline common::Port<ThreeDTilesViewServices> threeDTilesViewServicesPort{"user_data/threed_tiles/ThreeDTilesViewServices",
                                                                         common::PortNeed::optional};

}  // namespace orvane::user_data
