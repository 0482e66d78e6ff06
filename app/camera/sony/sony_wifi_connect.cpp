#include "camera/sony/sony_wifi_connect.h"

#include <algorithm>

#include "base/text_trim.h"
#include "camera/connections/camera_clock.h"
#include "camera/ptp/ptp_ip_transport.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::camera {

namespace {

constexpr int kAttempts = 15;
constexpr std::chrono::milliseconds kLimit{8000};

bool mentions(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// A failure that another attempt may not meet: the link dropped, timed out,
// was reset or closed (also inside the SSH tunnel).
bool isTransientLinkError(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const CameraError& e) {
    return e.kind() == CameraErrorKind::notConnected || e.kind() == CameraErrorKind::timedOut;
  } catch (const std::exception& e) {
    const std::string text = e.what();
    return mentions(text, "timeout") || mentions(text, "reset") || mentions(text, "closed");
  } catch (...) {
    return false;
  }
}

}  // namespace

std::optional<SonyAccessAuth> sonyAccessAuthFor(const SavedCamera& camera) {
  const std::string user(base::trimmedText(camera.accessAuthUsername.value_or("")));
  const std::string password = camera.accessAuthPassword.value_or("");
  if (user.empty() || password.empty()) return std::nullopt;
  return SonyAccessAuth{user, password};
}

QCoro::Task<std::shared_ptr<PtpTransport>> connectSonyWifi(std::string host, std::optional<SonyAccessAuth> auth,
                                                           SonyWifiSettings settings) {
  if (!settings.wait) settings.wait = [](std::chrono::milliseconds pause) { return platform::delay(pause); };
  const std::int64_t now = settings.nowMicros ? settings.nowMicros() : loopCameraClock().nowMicros();
  if (const auto settling = settings.identified->settlingWait(host, now)) {
    platform::logLine("ridizu[sony-wifi]: waiting " + std::to_string(settling->count()) + "ms after identify");
    co_await settings.wait(*settling);
  }
  std::exception_ptr initRefusal;
  std::exception_ptr transient;
  for (int attempt = 1; attempt <= kAttempts; ++attempt) {
    const std::string name = ptpIpClientName();
    const std::string counted = std::to_string(attempt) + "/" + std::to_string(kAttempts);
    platform::logLine("ridizu[sony-wifi]: connect as \"" + name + "\" (attempt " + counted + ", full PTP/IP)");
    std::exception_ptr failure;
    try {
      PtpIpConnectOptions options;
      options.host = host;
      options.port = settings.ptpIpPort;
      options.guid = ptpIpClientGuid();
      options.friendlyName = name;
      options.timeLimit = kLimit;
      if (usesAccessAuthTunnel(auth)) {
        const SonyTunnelSocketFactory factory = co_await openAccessAuthTunnel(host, *auth, settings.tunnel);
        options.openChannel = [factory](std::chrono::milliseconds) -> QCoro::Task<std::unique_ptr<QIODevice>> {
          std::unique_ptr<QIODevice> channel = co_await factory();
          co_return channel;
        };
      }
      std::shared_ptr<PtpIpTransport> transport = co_await PtpIpTransport::connect(std::move(options));
      co_await transport->openSession();
      platform::logLine("ridizu[sony-wifi]: full PTP/IP handshake accepted");
      std::shared_ptr<PtpTransport> open = transport;
      co_return open;
    } catch (...) {
      failure = std::current_exception();
    }
    try {
      std::rethrow_exception(failure);
    } catch (const PtpIpInitRefused& refused) {
      platform::logLine("ridizu[sony-wifi]: connect init failed for " + host + " (attempt " + counted +
                        ", reason=" + std::to_string(refused.reason()) + ")");
      initRefusal = failure;
    } catch (...) {
      if (!isTransientLinkError(failure)) throw;
      platform::logLine("ridizu[sony-wifi]: connect transient failure for " + host + " (attempt " + counted +
                        "): " + platform::describeError(failure));
      transient = failure;
    }
    if (attempt < kAttempts) co_await settings.wait(std::chrono::milliseconds(1200) * std::clamp(attempt, 1, 3));
  }
  if (initRefusal) std::rethrow_exception(initRefusal);
  if (transient) std::rethrow_exception(transient);
  throw CameraError(CameraErrorKind::state, "Sony Wi-Fi connect failed");
}

PtpTransportOpener sonyWifiTransportOpener(std::string host, std::optional<SonyAccessAuth> auth,
                                           SonyWifiSettings settings) {
  return [host, auth, settings]() { return connectSonyWifi(host, auth, settings); };
}

}  // namespace orvane::camera
