#include "common/net/sntp_client.h"

#include <qcoro/qcorosignal.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <stdexcept>

#include "platform/core/completer.h"
#include "base/date_time.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::common::inline net {
namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kLookupLimit = 4s;
constexpr int kPacketSize = 48;
constexpr int kLeapAlarm = 3;
constexpr int kUnsynchronisedStratum = 16;
// Milliseconds from the NTP era (1900) to the Unix epoch.
constexpr double kNtpToUnixMs = 2208988800000.0;

struct Endpoint {
  QString host;
  quint16 port;
};

Endpoint parseServer(const std::string& server) {
  const QString text = QString::fromStdString(server).trimmed();
  const qsizetype colon = text.lastIndexOf(':');
  // One colon separates a port; more mean an IPv6 literal without one.
  if (colon > 0 && text.count(':') == 1) {
    bool ok = false;
    const uint port = text.mid(colon + 1).toUInt(&ok);
    if (!ok || port == 0 || port > 65535) throw std::invalid_argument("bad port in server name");
    return {text.left(colon), static_cast<quint16>(port)};
  }
  return {text, static_cast<quint16>(kSntpPort)};
}

// The first IPv4 address of the name (the socket speaks IPv4), none when the
// lookup finds none within the limit.
QCoro::Task<std::optional<QHostAddress>> lookUpIpv4(QString host) {
  if (const QHostAddress literal(host); !literal.isNull()) {
    co_return literal.protocol() == QAbstractSocket::IPv4Protocol ? std::optional(literal) : std::nullopt;
  }
  platform::Completer<std::optional<QHostAddress>> found;
  const int lookupId = QHostInfo::lookupHost(host, QCoreApplication::instance(), [found](const QHostInfo& info) {
    if (found.isCompleted()) return;
    for (const QHostAddress& address : info.addresses()) {
      if (address.protocol() == QAbstractSocket::IPv4Protocol) return found.complete(address);
    }
    found.complete(std::nullopt);
  });
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, [found, lookupId] {
    QHostInfo::abortHostLookup(lookupId);
    // Queued: completing resumes this coroutine, whose end takes the timer
    // with it, and a timer must not go inside its own signal.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [found] { if (!found.isCompleted()) found.complete(std::nullopt); },
        Qt::QueuedConnection);
  });
  limit.start(kLookupLimit);
  co_return co_await found;
}

std::uint64_t readBigEndian64(const QByteArray& bytes, int offset) {
  std::uint64_t value = 0;
  for (int i = 0; i < 8; ++i) value = (value << 8) | static_cast<std::uint8_t>(bytes[offset + i]);
  return value;
}

// An NTP timestamp (seconds since 1900 and a 32-bit fraction) in ms since 1970.
double ntpToUnixMs(std::uint64_t timestamp) {
  const double seconds = static_cast<double>(timestamp >> 32);
  const double fraction = static_cast<double>(timestamp & 0xffffffffu) / 4294967296.0;
  return (seconds + fraction) * 1000.0 - kNtpToUnixMs;
}

double nowUnixMs() { return static_cast<double>(base::DateTime::now().microsecondsSinceEpoch()) / 1000.0; }

// The answer of one reply; none when it is no usable server answer. A server
// whose own clock is not synchronised (leap indicator 3, "alarm", or stratum
// 16 and above) answers with a time that must not be trusted.
std::optional<TimeSyncAnswer> readReply(const QByteArray& reply, double t1, double t4, const std::string& server) {
  if (reply.size() < kPacketSize) return std::nullopt;
  const int leapIndicator = static_cast<std::uint8_t>(reply[0]) >> 6;
  const int mode = static_cast<std::uint8_t>(reply[0]) & 7;
  const int stratum = static_cast<std::uint8_t>(reply[1]);
  const std::uint64_t received = readBigEndian64(reply, 32);
  const std::uint64_t transmitted = readBigEndian64(reply, 40);
  if ((mode != 4 && mode != 5) || stratum == 0 || stratum >= kUnsynchronisedStratum ||
      leapIndicator == kLeapAlarm || received == 0 || transmitted == 0) {
    return std::nullopt;
  }
  const double t2 = ntpToUnixMs(received);
  const double t3 = ntpToUnixMs(transmitted);
  const double offset = ((t2 + t3) - (t1 + t4)) / 2.0;
  const double roundTrip = std::max(0.0, (t4 - t1) - (t3 - t2));
  return TimeSyncAnswer{base::Duration::milliseconds(std::llround(offset)),
                        base::Duration::milliseconds(std::llround(roundTrip)), server};
}

QCoro::Task<TimeSyncAnswer> askServer(const std::string& server, std::chrono::milliseconds waitLimit) {
  const Endpoint endpoint = parseServer(server);
  const std::optional<QHostAddress> address = co_await lookUpIpv4(endpoint.host);
  if (!address) throw std::runtime_error("no IPv4 address");

  QUdpSocket socket;  // closed when the frame ends, whichever way
  if (!socket.bind(QHostAddress::AnyIPv4, 0)) throw std::runtime_error(socket.errorString().toStdString());
  QByteArray request(kPacketSize, '\0');
  request[0] = 27;  // LI 0, version 3, mode 3 (client)
  const double t1 = nowUnixMs();
  if (socket.writeDatagram(request, *address, endpoint.port) != kPacketSize) {
    throw std::runtime_error(socket.errorString().toStdString());
  }

  const auto deadline = std::chrono::steady_clock::now() + waitLimit;
  while (true) {
    while (socket.hasPendingDatagrams()) {
      const QNetworkDatagram datagram = socket.receiveDatagram();
      const double t4 = nowUnixMs();
      // Only the asked server's datagrams count; anything else on the port is
      // ignored rather than trusted.
      if (datagram.senderAddress().toIPv4Address() != address->toIPv4Address() ||
          datagram.senderPort() != endpoint.port) {
        continue;
      }
      const auto answer = readReply(datagram.data(), t1, t4, server);
      if (!answer) throw std::runtime_error("unusable reply");
      co_return *answer;
    }
    const auto remaining =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (remaining <= 0ms) throw std::runtime_error("no reply within " + std::to_string(waitLimit.count()) + " ms");
    co_await qCoro(&socket, &QUdpSocket::readyRead, remaining);
  }
}

}  // namespace

QCoro::Task<std::optional<TimeSyncAnswer>> querySntpServer(std::string server, std::chrono::milliseconds waitLimit) {
  try {
    co_return co_await askServer(server, waitLimit);
  } catch (...) {
    platform::logLine("timesync: " + server + " — " + platform::describeError(std::current_exception()));
  }
  co_return std::nullopt;
}

std::optional<TimeSyncAnswer> pickTimeSyncAnswer(const std::vector<TimeSyncAnswer>& answers) {
  if (answers.empty()) return std::nullopt;
  std::vector<TimeSyncAnswer> kept = answers;
  if (answers.size() >= 3) {
    std::vector<std::int64_t> offsets;
    for (const auto& answer : answers) offsets.push_back(answer.offset.inMilliseconds());
    std::sort(offsets.begin(), offsets.end());
    const std::int64_t median = offsets[offsets.size() / 2];
    std::erase_if(kept, [median](const TimeSyncAnswer& answer) {
      return std::llabs(answer.offset.inMilliseconds() - median) > 1000;
    });
    // The median's own answer always stays, so something is left.
    if (const std::size_t dropped = answers.size() - kept.size(); dropped > 0) {
      platform::logLine("timesync: ignored " + std::to_string(dropped) + " server(s) disagreeing with the median");
    }
  }
  return *std::min_element(kept.begin(), kept.end(), [](const TimeSyncAnswer& a, const TimeSyncAnswer& b) {
    return a.roundTrip < b.roundTrip;
  });
}

}  // namespace orvane::common::net
