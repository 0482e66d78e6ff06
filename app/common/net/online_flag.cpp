#include "common/net/online_flag.h"

#include <QNetworkInformation>

#include "common/net/connectivity.h"

namespace orvane::common::inline net {

platform::ValueNotifier<bool>& onlineFlag() {
  static auto* flag = [] {
    auto* created = new platform::ValueNotifier<bool>(!isDeviceOffline());
    // isDeviceOffline has loaded the reachability backend when there is one.
    if (QNetworkInformation* info = QNetworkInformation::instance()) {
      QObject::connect(info, &QNetworkInformation::reachabilityChanged, info, [] { refreshOnlineFlag(); });
    }
    return created;
  }();
  return *flag;
}

void refreshOnlineFlag() { onlineFlag().setValue(!isDeviceOffline()); }

}  // namespace orvane::common::net
