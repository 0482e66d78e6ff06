#pragma once

#include <QCoro/QCoroTask>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "camera/search/discovered_camera.h"
#include "camera/search/wifi_candidate_addresses.h"
#include "camera/sony/sony_identify.h"

namespace orvane::camera {

// Which addresses the Wi-Fi sweep identifies and how; tests point both at
// their simulated camera.
struct WifiCameraSweepSettings {
  // The addresses around the computer that accepted a PTP/IP connection.
  std::function<QCoro::Task<std::vector<std::string>>()> answeringAddresses = [] { return wifiCandidateAddresses(); };
  SonyIdentifySettings identify;
};

// The camera at `address` by the name its PTP/IP init answer gives, when
// the name tells its make; none otherwise. Logs the outcome
// ("ridizu[find]: <address> -> <name> (<brand>)") and never fails: a
// failure is logged and gives none.
QCoro::Task<std::optional<DiscoveredCamera>> identifyWifiCamera(std::string address,
                                                                SonyIdentifySettings settings = {});

// The Wi-Fi cameras: the answering addresses identified one after the
// other, in their order. Never fails: a failure is logged
// ("ridizu[find]: wifi sweep failed: " and the error) and gives no cameras.
QCoro::Task<std::vector<DiscoveredCamera>> wifiSweep(WifiCameraSweepSettings settings = {});

}  // namespace orvane::camera
