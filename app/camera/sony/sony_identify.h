#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "camera/sony/core/sony_identify_clock.h"

namespace orvane::camera {

// Where and how an identify runs; tests point the port at their simulator,
// give their own identify clock and time, and record the pauses.
struct SonyIdentifySettings {
  std::uint16_t ptpIpPort = 15740;
  SonyIdentifyClock* identified = &processSonyIdentifyClock();
  // Microseconds since the epoch; empty: the loop's camera clock.
  std::function<std::int64_t()> nowMicros;
  // The pause between refused attempts; empty: loop time.
  std::function<QCoro::Task<>(std::chrono::milliseconds)> wait;
};

// Asks the camera at `host` for its name with the PTP/IP init request alone,
// over TCP with 5 s for the connection and 5 s for the answer, and closes
// the connection again. The trimmed name, noted in the identify clock; none
// for a name of blanks. Throws what the connection or the init throws
// (PtpIpInitRefused for a refusal).
QCoro::Task<std::optional<std::string>> identifySonyCamera(std::string host, SonyIdentifySettings settings = {});

// The identify, tried again after an init refusal: up to 3 attempts 1.2 s ×
// the attempt apart, then the third refusal is thrown. Any other failure is
// thrown at once.
QCoro::Task<std::optional<std::string>> identifyCameraName(std::string host, SonyIdentifySettings settings = {});

// identifyCameraName with none for every failure (logged).
QCoro::Task<std::optional<std::string>> identifySonyCameraOrNull(std::string host, SonyIdentifySettings settings = {});

}  // namespace orvane::camera
