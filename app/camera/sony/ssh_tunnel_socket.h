#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QIODevice>
#include <cstdint>
#include <memory>
#include <vector>

#include "camera/sony/ssh_client.h"
#include "platform/core/stream.h"

namespace orvane::camera {

// The forwarded SSH channel to a camera's PTP/IP port with the SSH client
// that carries it: the byte channel PTP/IP runs on through the access-auth
// tunnel, in the place of a TCP socket. Reading gives the channel's bytes;
// the read channel finishes when the channel ends.
class SshTunnelSocket : public QIODevice {
 public:
  SshTunnelSocket(std::shared_ptr<SshForwardedChannel> channel, std::shared_ptr<SshClient> client);
  ~SshTunnelSocket() override;

  // The channel's byte chunks, as they come; closes when the channel ends.
  platform::Stream<std::vector<std::uint8_t>> incoming() const { return channel_->incoming(); }
  void write(std::vector<std::uint8_t> bytes) { channel_->write(std::move(bytes)); }
  // Completes when the channel is done.
  QCoro::Task<> done() { return channel_->done(); }
  // Closes the channel, then the SSH client (its pending work fails with
  // "SSH client closed"), so the next attempt opens a new tunnel.
  void close() override;

  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override { return buffer_.size() + QIODevice::bytesAvailable(); }

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 size) override;

 private:
  std::shared_ptr<SshForwardedChannel> channel_;
  std::shared_ptr<SshClient> client_;
  platform::Subscription received_;
  QByteArray buffer_;
  bool closed_ = false;
};

}  // namespace orvane::camera
