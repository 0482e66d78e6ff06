#include "camera/sony/sony_identify.h"

#include "base/text_trim.h"
#include "camera/connections/camera_clock.h"
#include "camera/ptp/ptp_ip_transport.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::camera {

namespace {

constexpr std::chrono::milliseconds kIdentifyLimit{5000};
constexpr int kIdentifyAttempts = 3;

}  // namespace

QCoro::Task<std::optional<std::string>> identifySonyCamera(std::string host, SonyIdentifySettings settings) {
  const std::string name = ptpIpClientName();
  platform::logLine("ridizu[sony-wifi]: identify as \"" + name + "\"");
  PtpIpConnectOptions options;
  options.host = host;
  options.port = settings.ptpIpPort;
  options.guid = ptpIpClientGuid();
  options.friendlyName = name;
  options.timeLimit = kIdentifyLimit;
  const std::string given = co_await PtpIpTransport::requestCameraName(std::move(options));
  const std::string cameraName(base::trimmedText(given));
  if (cameraName.empty()) co_return std::nullopt;
  const std::int64_t now = settings.nowMicros ? settings.nowMicros() : loopCameraClock().nowMicros();
  settings.identified->noteIdentified(host, now);
  co_return cameraName;
}

QCoro::Task<std::optional<std::string>> identifyCameraName(std::string host, SonyIdentifySettings settings) {
  const auto wait =
      settings.wait ? settings.wait : [](std::chrono::milliseconds pause) { return platform::delay(pause); };
  for (int attempt = 1;; ++attempt) {
    std::exception_ptr refusal;
    try {
      co_return co_await identifySonyCamera(host, settings);
    } catch (const PtpIpInitRefused& refused) {
      platform::logLine("ridizu[sony-wifi]: identify init failed for " + host + " (attempt " + std::to_string(attempt) +
                        "/" + std::to_string(kIdentifyAttempts) + ", reason=" + std::to_string(refused.reason()) + ")");
      refusal = std::current_exception();
    }
    if (attempt == kIdentifyAttempts) std::rethrow_exception(refusal);
    co_await wait(std::chrono::milliseconds(1200) * attempt);
  }
}

QCoro::Task<std::optional<std::string>> identifySonyCameraOrNull(std::string host, SonyIdentifySettings settings) {
  std::exception_ptr failure;
  try {
    co_return co_await identifyCameraName(host, settings);
  } catch (...) {
    failure = std::current_exception();
  }
  // A body that does not answer is simply not a camera to list.
  platform::logLine("ridizu[sony-wifi]: identify failed for " + host + ": " + platform::describeError(failure));
  co_return std::nullopt;
}

}  // namespace orvane::camera
