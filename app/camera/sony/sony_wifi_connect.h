#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "camera/connections/saved_camera.h"
#include "camera/ptp/ptp_transport.h"
#include "camera/sony/core/sony_access_auth.h"
#include "camera/sony/core/sony_identify_clock.h"
#include "camera/sony/sony_access_auth_tunnel.h"

namespace orvane::camera {

// Where and how the Sony Wi-Fi connect runs; tests point the ports at their
// simulators and give a clock they move.
struct SonyWifiSettings {
  std::uint16_t ptpIpPort = 15740;
  SonyTunnelSettings tunnel = defaultSonyTunnelSettings();
  // The settling wait after an identify and the pauses between attempts;
  // empty: loop time.
  std::function<QCoro::Task<>(std::chrono::milliseconds)> wait;
  // The identifies so far and the time they are measured against
  // (microseconds since the epoch; empty: the loop's camera clock).
  const SonyIdentifyClock* identified = &processSonyIdentifyClock();
  std::function<std::int64_t()> nowMicros;
};

// The access-auth credentials of a saved camera: its trimmed user name and
// its password, none unless both are non-empty.
std::optional<SonyAccessAuth> sonyAccessAuthFor(const SavedCamera& camera);

// The full PTP/IP connection to the Sony body at `host`. When an identify of
// `host` told its name less than 2 s ago, the rest of that time is waited
// first (logged). Then up to 15 attempts,
// each through a new access-auth tunnel when `auth` asks for one (both the
// trimmed user name and the password non-empty), else over TCP, with an 8 s
// limit and the session opened. Init refusals and transient link failures
// are retried 1.2 s × the attempt (at most 3.6 s) apart; any other failure
// ends it at once. Throws the last init refusal, else the last transient
// failure, else CameraError state "Sony Wi-Fi connect failed".
QCoro::Task<std::shared_ptr<PtpTransport>> connectSonyWifi(std::string host, std::optional<SonyAccessAuth> auth,
                                                           SonyWifiSettings settings = {});

// The Wi-Fi transport opener a Sony driver is made with.
PtpTransportOpener sonyWifiTransportOpener(std::string host, std::optional<SonyAccessAuth> auth,
                                           SonyWifiSettings settings = {});

}  // namespace orvane::camera
