#include "camera/sony/ssh_tunnel_socket.h"

#include <algorithm>
#include <cstring>

namespace orvane::camera {

SshTunnelSocket::SshTunnelSocket(std::shared_ptr<SshForwardedChannel> channel, std::shared_ptr<SshClient> client)
    : channel_(std::move(channel)), client_(std::move(client)) {
  QIODevice::open(QIODevice::ReadWrite | QIODevice::Unbuffered);
  received_ = channel_->incoming().listen(
      [this](const std::vector<std::uint8_t>& chunk) {
        buffer_.append(reinterpret_cast<const char*>(chunk.data()), static_cast<qsizetype>(chunk.size()));
        emit readyRead();
      },
      {}, [this] { emit readChannelFinished(); });
}

SshTunnelSocket::~SshTunnelSocket() { close(); }

void SshTunnelSocket::close() {
  if (closed_) return;
  closed_ = true;
  received_.remove();
  channel_->close();
  client_->close();
  QIODevice::close();
}

qint64 SshTunnelSocket::readData(char* data, qint64 maxSize) {
  const qint64 n = std::min<qint64>(maxSize, buffer_.size());
  std::memcpy(data, buffer_.constData(), static_cast<std::size_t>(n));
  buffer_.remove(0, n);
  return n;
}

qint64 SshTunnelSocket::writeData(const char* data, qint64 size) {
  if (closed_) return -1;
  channel_->write(std::vector<std::uint8_t>(data, data + size));
  return size;
}

}  // namespace orvane::camera
