#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "camera/sony/core/sony_access_auth.h"
#include "camera/sony/ssh_client.h"
#include "camera/sony/ssh_tunnel_socket.h"

namespace orvane::camera {

// Yields a new socket through the tunnel to the camera's PTP/IP port.
using SonyTunnelSocketFactory = std::function<QCoro::Task<std::unique_ptr<SshTunnelSocket>>()>;

// Where and how the tunnel connects. The camera's SSH server is on port 22;
// tests point `sshPort` at their own endpoint.
struct SonyTunnelSettings {
  SshClientConnector connect;
  int sshPort = 22;
  std::chrono::milliseconds limit{8000};
};

// The SSH port and client of the real tunnel (libssh, port 22, 8 s).
SonyTunnelSettings defaultSonyTunnelSettings();

// Logs in to the camera at `host` over SSH with the access-auth credentials,
// pinning the host key in the preference store on first use (a different key
// later is refused), and answers the factory of forwarded sockets (to
// "127.0.0.1", then "localhost", port 15740). A failure is logged, closes what
// was opened and is passed on as SshError; a time-out's text says "timeout".
QCoro::Task<SonyTunnelSocketFactory> openAccessAuthTunnel(std::string host, SonyAccessAuth auth,
                                                          SonyTunnelSettings settings = defaultSonyTunnelSettings());

// The answers the SSH client gets from the access-auth credentials: the
// trimmed user name, the trimmed password, the same for every
// keyboard-interactive prompt (logged with their number) and the host-key
// pin of `host`.
SshClientAnswers sonyAccessAuthAnswers(const std::string& host, const SonyAccessAuth& auth);

}  // namespace orvane::camera
