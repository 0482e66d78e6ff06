#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/stream.h"

namespace orvane::camera {

// A failure of the SSH client: connect, handshake, login, forward or a
// closed client ("SSH client closed").
class SshError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the SSH client asks its user during login and host-key checking. Each
// is called on the UI loop.
struct SshClientAnswers {
  std::string user;
  std::function<std::string()> password;
  // One answer per prompt.
  std::function<std::vector<std::string>(const std::vector<std::string>& prompts)> keyboardInteractive;
  // Judges the server's host key from its type ("ssh-ed25519") and its
  // fingerprint as the client reports it (the ASCII text "SHA256:" and the
  // unpadded Base64 of the key's SHA-256); false refuses the login.
  std::function<bool(const std::string& keyType, const std::vector<std::uint8_t>& fingerprint)> acceptHostKey;
};

// A channel forwarded through the SSH connection to a host and port seen
// from the server, used as a socket.
class SshForwardedChannel {
 public:
  virtual ~SshForwardedChannel() = default;
  // The bytes the far end sends, chunk by chunk; closes when the channel ends.
  virtual platform::Stream<std::vector<std::uint8_t>> incoming() const = 0;
  virtual void write(std::vector<std::uint8_t> bytes) = 0;
  // Completes when the channel has ended (either side).
  virtual QCoro::Task<> done() = 0;
  virtual void close() = 0;
};

// One SSH connection: the TCP connection, then the handshake and login, then
// forwarded channels. Closing fails every pending call with "SSH client closed".
class SshClient {
 public:
  virtual ~SshClient() = default;
  // Runs the handshake, checks the host key and logs in with the answers.
  virtual QCoro::Task<> authenticate(SshClientAnswers answers) = 0;
  // Opens a channel to `host`:`port` as the server sees them.
  virtual QCoro::Task<std::shared_ptr<SshForwardedChannel>> forward(std::string host, int port,
                                                                     std::chrono::milliseconds limit) = 0;
  virtual void close() = 0;
};

// Opens the TCP connection of an SSH client to `host`:`port` within `limit`.
using SshClientConnector = std::function<QCoro::Task<std::shared_ptr<SshClient>>(
    std::string host, int port, std::chrono::milliseconds limit)>;

}  // namespace orvane::camera
