#include "camera/sony/ssh_tunnel_socket.h"

namespace orvane::camera {

SshTunnelSocket::SshTunnelSocket(std::shared_ptr<SshForwardedChannel> channel, std::shared_ptr<SshClient> client)
    : channel_(std::move(channel)), client_(std::move(client)) {}

SshTunnelSocket::~SshTunnelSocket() { close(); }

void SshTunnelSocket::close() {
  if (closed_) return;
  closed_ = true;
  channel_->close();
  client_->close();
}

}  // namespace orvane::camera
