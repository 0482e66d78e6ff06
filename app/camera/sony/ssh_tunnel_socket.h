#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "camera/sony/ssh_client.h"
#include "platform/core/stream.h"

namespace orvane::camera {

// The forwarded SSH channel to a camera's PTP/IP port with the SSH client
// that carries it: the socket PTP/IP runs on through the access-auth tunnel.
class SshTunnelSocket {
 public:
  SshTunnelSocket(std::shared_ptr<SshForwardedChannel> channel, std::shared_ptr<SshClient> client);
  ~SshTunnelSocket();
  SshTunnelSocket(const SshTunnelSocket&) = delete;
  SshTunnelSocket& operator=(const SshTunnelSocket&) = delete;

  // The channel's byte chunks; closes when the channel ends.
  platform::Stream<std::vector<std::uint8_t>> incoming() const { return channel_->incoming(); }
  void write(std::vector<std::uint8_t> bytes) { channel_->write(std::move(bytes)); }
  // Completes when the channel is done.
  QCoro::Task<> done() { return channel_->done(); }
  // Closes the channel, then the SSH client (its pending work fails with
  // "SSH client closed"), so the next attempt opens a new tunnel.
  void close();

 private:
  std::shared_ptr<SshForwardedChannel> channel_;
  std::shared_ptr<SshClient> client_;
  bool closed_ = false;
};

}  // namespace orvane::camera
