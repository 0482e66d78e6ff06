/*
 * Answers SNTP requests over loopback UDP. Each datagram is counted, then answer() picks the
 * reply: nothing for a lost packet, otherwise the custom function's bytes, garbage, or a packet
 * built from the request, in that order of precedence. The reply leaves at once or after delay_,
 * and needs the Qt loop running.
 */
#include "support/sntp_responder.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QTimer>
#include <stdexcept>
#include <utility>

#include "base/date_time.h"

namespace orvane::testing {
namespace {

constexpr int kPacketSize = 48;
constexpr std::int64_t kNtpEpochToUnixSeconds = 2'208'988'800;

std::int64_t serverMicros(base::Duration clockOffset) {
  return base::DateTime::now().microsecondsSinceEpoch() + clockOffset.inMicroseconds();
}

}  // namespace

SntpResponder::SntpResponder(base::Duration clockOffset) : clockOffset_(clockOffset) {
  if (!socket_.bind(QHostAddress::LocalHost, 0)) throw std::runtime_error("cannot bind the SNTP responder");
  QObject::connect(&socket_, &QUdpSocket::readyRead, [this] {
    // Qt does not signal again for datagrams left unread, so all waiting ones are taken here.
    while (socket_.hasPendingDatagrams()) {
      const QNetworkDatagram request = socket_.receiveDatagram();
      ++requests_;
      answer(request.data(), request.senderAddress(), static_cast<quint16>(request.senderPort()));
    }
  });
}

SntpResponder::SntpResponder(Reply reply) : SntpResponder() { reply_ = std::move(reply); }

std::string SntpResponder::serverName() const { return "127.0.0.1:" + std::to_string(socket_.localPort()); }

void SntpResponder::putTimestamp(QByteArray& packet, int at, std::int64_t unixMicros) {
  // Rounds down for times before 1970, which keeps micros between 0 and 999999: -1 becomes second
  // -1 and 999999 microseconds.
  const std::int64_t seconds = unixMicros / 1'000'000 - (unixMicros % 1'000'000 < 0 ? 1 : 0);
  const std::int64_t micros = unixMicros - seconds * 1'000'000;
  // The 32-bit count wraps at the era boundary (2036), as on the wire.
  const auto ntpSeconds = static_cast<std::uint32_t>(seconds + kNtpEpochToUnixSeconds);
  // The fraction counts units of 1/2^32 second, so 500000 microseconds become 2^31. The shift
  // needs 64 bits.
  const auto fraction = static_cast<std::uint32_t>((static_cast<std::uint64_t>(micros) << 32) / 1'000'000);
  // Both words go out most significant byte first; the packet must already hold 8 bytes from `at`.
  for (int i = 0; i < 4; ++i) {
    packet[at + i] = static_cast<char>(ntpSeconds >> (24 - 8 * i));
    packet[at + 4 + i] = static_cast<char>(fraction >> (24 - 8 * i));
  }
}

QByteArray SntpResponder::serverReply(base::Duration clockOffset, int mode, int stratum) {
  QByteArray packet(kPacketSize, '\0');
  packet[0] = static_cast<char>((3 << 3) | mode);
  packet[1] = static_cast<char>(stratum);
  // One reading serves both stamps, so the reply shows no processing time.
  const std::int64_t now = serverMicros(clockOffset);
  putTimestamp(packet, 32, now);
  putTimestamp(packet, 40, now);
  return packet;
}

void SntpResponder::answer(const QByteArray& request, const QHostAddress& to, quint16 port) {
  if (fault_ == Fault::kLost) return;
  QByteArray reply;
  if (reply_) {
    reply = reply_(request);
  } else if (fault_ == Fault::kMalformed) {
    reply = QByteArray(20, '\x5A');
  } else if (request.size() >= kPacketSize && (request[0] & 7) == 3) {
    reply = QByteArray(kPacketSize, '\0');
    // A first byte of 0x23 holds version 4 and mode 3; the reply then starts with 0x24.
    const int version = (static_cast<unsigned char>(request[0]) >> 3) & 7;
    reply[0] = static_cast<char>((version << 3) | 4);  // LI 0, the client's version, server
    reply[1] = 2;                                       // stratum: a secondary server
    reply[2] = request[2];                              // poll, echoed
    reply[3] = static_cast<char>(-20);                  // precision: about a microsecond
    reply.replace(12, 4, QByteArray("LOCL", 4));        // reference id
    // Read before any delay, so a held reply shows the wait between its receive and transmit
    // times.
    const std::int64_t received = serverMicros(clockOffset_);
    putTimestamp(reply, 16, received);                  // reference time
    reply.replace(24, 8, request.mid(40, 8));           // originate: the client's transmit time
    putTimestamp(reply, 32, received);
  }
  if (reply.isEmpty()) return;
  // Only the built reply is stamped: custom bytes go out as given, and the 20 garbage bytes do not
  // reach offset 40.
  auto send = [this, reply, to, port]() mutable {
    // The transmit time is stamped as the reply leaves.
    if (!reply_ && fault_ == Fault::kNone) putTimestamp(reply, 40, serverMicros(clockOffset_));
    socket_.writeDatagram(reply, to, port);
    ++repliesSent_;
  };
  if (delay_.count() > 0) {
    // With socket_ as context, a pending send is dropped when the responder is destroyed.
    QTimer::singleShot(delay_, &socket_, std::move(send));
  } else {
    send();
  }
}

}  // namespace orvane::testing
