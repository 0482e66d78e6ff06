#include "camera/ble/ble_camera_scan.h"

#include <chrono>
#include <exception>
#include <mutex>
#include <string>

#include "platform/core/log.h"
#include "platform/core/method_channel.h"
#include "platform/core/platform_error.h"

namespace orvane::camera {

namespace {

// A scan that keeps failing (Bluetooth off, permission refused) would write
// a line per attempt; one line a second tells as much.
void logThrottled(const std::string& line) {
  static std::mutex mutex;
  static std::chrono::steady_clock::time_point last{};
  static bool logged = false;
  const auto now = std::chrono::steady_clock::now();
  {
    const std::lock_guard lock(mutex);
    if (logged && now - last < std::chrono::seconds(1)) return;
    logged = true;
    last = now;
  }
  platform::logLine(line);
}

// Kept out of the coroutines' frames, where this compiler mishandles string literals.
const std::string kScanFailed = "ridizu[ble]: scan failed — ";
const std::string kSupportFailed = "ridizu[ble]: isSupported failed — ";
const std::string kScanMethod = "scan";
const std::string kSupportMethod = "isSupported";
const std::string kNotABool = "the answer is not a bool: ";

nlohmann::json scanArguments(base::Duration timeout) { return {{"timeoutMs", timeout.inMilliseconds()}}; }

}  // namespace

QCoro::Task<std::vector<platform::BleScanResult>> scanBleCameras(base::Duration timeout) {
  const platform::MethodChannel channel(kBleCameraChannel);
  nlohmann::json answer;
  try {
    answer = co_await channel.invokeMethod(kScanMethod, scanArguments(timeout));
  } catch (const platform::PlatformError& error) {
    logThrottled(kScanFailed + error.what());
    co_return std::vector<platform::BleScanResult>{};
  }
  co_return platform::parseBleScanAnswer(answer);
}

QCoro::Task<bool> isBleCameraScanSupported() {
  const platform::MethodChannel channel(kBleCameraChannel);
  try {
    const nlohmann::json answer = co_await channel.invokeMethod(kSupportMethod);
    if (answer.is_null()) co_return false;
    if (!answer.is_boolean()) {
      platform::logLine(kSupportFailed + kNotABool + answer.dump());
      co_return false;
    }
    co_return answer.get<bool>();
  } catch (const std::exception& error) {
    platform::logLine(kSupportFailed + error.what());
    co_return false;
  }
}

}  // namespace orvane::camera
