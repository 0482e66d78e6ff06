#include "camera/sony/sony_access_auth_tunnel.h"

#include "camera/sony/libssh_client.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/core/uncaught_error.h"

namespace orvane::camera {

namespace {

constexpr int kPtpIpPort = 15740;

// `task` within `limit`; a time-out becomes an SshError whose text names it.
template <typename T>
QCoro::Task<T> within(QCoro::Task<T> task, std::chrono::milliseconds limit, std::string what) {
  try {
    co_return co_await platform::withTimeout(std::move(task), limit);
  } catch (const platform::TimeoutError&) {
    throw SshError(what + " timeout after " + std::to_string(limit.count()) + " ms");
  }
}

QCoro::Task<std::unique_ptr<SshTunnelSocket>> openForwardedSocket(std::shared_ptr<SshClient> client,
                                                                 std::chrono::milliseconds limit) {
  std::exception_ptr last;
  for (const char* target : {"127.0.0.1", "localhost"}) {
    const std::string where = std::string(target) + ":" + std::to_string(kPtpIpPort);
    platform::logLine("ridizu[sony-wifi]: SSH forward " + where);
    try {
      auto channel = co_await within(client->forward(target, kPtpIpPort, limit), limit, "SSH forward");
      platform::logLine("ridizu[sony-wifi]: SSH forward accepted " + where);
      co_return std::make_unique<SshTunnelSocket>(std::move(channel), client);
    } catch (const std::exception& e) {
      platform::logLine("ridizu[sony-wifi]: SSH forward failed " + where + ": " + e.what());
      last = std::current_exception();
    }
  }
  if (last) std::rethrow_exception(last);
  throw SshError("Sony Wi-Fi SSH forward failed");
}

}  // namespace

SonyTunnelSettings defaultSonyTunnelSettings() { return {connectLibsshClient, 22, std::chrono::milliseconds(8000)}; }

SshClientAnswers sonyAccessAuthAnswers(const std::string& host, const SonyAccessAuth& auth) {
  SshClientAnswers answers;
  answers.user = sonySshUser(auth);
  answers.password = [password = sonySshPassword(auth)] { return password; };
  answers.keyboardInteractive = [auth](const std::vector<std::string>& prompts) {
    platform::logLine("ridizu[sony-wifi]: SSH keyboard-interactive prompts=" + std::to_string(prompts.size()));
    return sonyKeyboardInteractiveAnswers(auth, prompts.size());
  };
  answers.acceptHostKey = [host](const std::string& type, const std::vector<std::uint8_t>& fingerprint) {
    const std::string actual = type + " " + sonyFingerprintText(fingerprint);
    platform::Preferences& store = platform::Preferences::instance();
    const std::string key = sonyHostKeyPinKey(host);
    const auto pin = store.getString(key);
    switch (judgeSonyHostKey(pin, actual)) {
      case SonyHostKeyVerdict::matches:
        return true;
      case SonyHostKeyVerdict::mismatch:
        platform::logLine("ridizu[sony-wifi]: SSH host key mismatch for " + host + ": saved=" + *pin +
                          " actual=" + actual);
        return false;
      case SonyHostKeyVerdict::trustFirst:
        store.setString(key, actual);
        platform::logLine("ridizu[sony-wifi]: SSH trusted first host key for " + host + ": " + actual);
        return true;
    }
    return false;
  };
  return answers;
}

QCoro::Task<SonyTunnelSocketFactory> openAccessAuthTunnel(std::string host, SonyAccessAuth auth,
                                                          SonyTunnelSettings settings) {
  platform::logLine("ridizu[sony-wifi]: opening SSH access-auth tunnel to " + host);
  platform::logLine("ridizu[sony-wifi]: SSH tcp connect " + host + ":" + std::to_string(settings.sshPort));
  std::shared_ptr<SshClient> client;
  std::exception_ptr failure;
  try {
    client = co_await within(settings.connect(host, settings.sshPort, settings.limit), settings.limit,
                             "SSH tcp connect");
    platform::logLine("ridizu[sony-wifi]: SSH tcp connected");
    platform::logLine("ridizu[sony-wifi]: SSH waiting for access authentication");
    co_await within(client->authenticate(sonyAccessAuthAnswers(host, auth)), settings.limit,
                    "SSH access authentication");
    platform::logLine("ridizu[sony-wifi]: SSH access authentication accepted");
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    platform::logLine("ridizu[sony-wifi]: SSH access-auth failed: " + platform::describeError(failure));
    if (client) client->close();
    std::rethrow_exception(failure);
  }
  const std::chrono::milliseconds limit = settings.limit;
  co_return [client, limit]() { return openForwardedSocket(client, limit); };
}

}  // namespace orvane::camera
