#include "common/net/sntp_client.h"

#include <qcoro/qcorosignal.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>
#include <algorithm>
#include <cstdint>
#include <span>
#include <exception>
#include <stdexcept>
#include <utility>

#include "platform/core/completer.h"
#include "base/date_time.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::common::inline net {
namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kLookupLimit = 4s;
constexpr qint64 kPacketSize = static_cast<qint64>(kNtpPacketSize);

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

// The device clock in whole ms since 1970, rounded down.
std::int64_t nowUnixMs() {
  const std::int64_t micros = base::DateTime::now().microsecondsSinceEpoch();
  return micros / 1000 - (micros % 1000 < 0 ? 1 : 0);
}

QCoro::Task<NtpSample> askServer(const std::string& server, std::chrono::milliseconds waitLimit) {
  const Endpoint endpoint = parseServer(server);
  const std::optional<QHostAddress> address = co_await lookUpIpv4(endpoint.host);
  if (!address) throw std::runtime_error("no IPv4 address");

  QUdpSocket socket;  // closed when the frame ends, whichever way
  if (!socket.bind(QHostAddress::AnyIPv4, 0)) throw std::runtime_error(socket.errorString().toStdString());
  const auto packet = ntpRequest();
  const QByteArray request(reinterpret_cast<const char*>(packet.data()), kPacketSize);
  const std::int64_t t1 = nowUnixMs();
  if (socket.writeDatagram(request, *address, endpoint.port) != kPacketSize) {
    throw std::runtime_error(socket.errorString().toStdString());
  }

  const auto deadline = std::chrono::steady_clock::now() + waitLimit;
  while (true) {
    while (socket.hasPendingDatagrams()) {
      const QNetworkDatagram datagram = socket.receiveDatagram();
      const std::int64_t t4 = nowUnixMs();
      // Only the asked server's datagrams count; anything else on the port is
      // ignored rather than trusted.
      if (datagram.senderAddress().toIPv4Address() != address->toIPv4Address() ||
          datagram.senderPort() != endpoint.port) {
        continue;
      }
      const QByteArray data = datagram.data();
      const auto answer = parseNtpReply(
          std::span(reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<std::size_t>(data.size())), t1,
          t4, server);
      if (!answer) throw std::runtime_error("unusable reply");
      co_return std::as_const(*answer);
    }
    const auto remaining =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (remaining <= 0ms) throw std::runtime_error("no reply within " + std::to_string(waitLimit.count()) + " ms");
    co_await qCoro(&socket, &QUdpSocket::readyRead, remaining);
  }
}

}  // namespace

QCoro::Task<std::optional<NtpSample>> queryNtpServer(std::string server, std::chrono::milliseconds waitLimit) {
  try {
    co_return co_await askServer(server, waitLimit);
  } catch (...) {
    platform::logLine("timesync: " + server + " — " + platform::describeError(std::current_exception()));
  }
  co_return std::nullopt;
}

std::optional<NtpSample> pickNtpSample(const std::vector<NtpSample>& answers) {
  if (answers.empty()) return std::nullopt;
  std::vector<NtpSample> kept = answers;
  if (answers.size() >= 3) {
    std::vector<std::int64_t> offsets;
    for (const auto& answer : answers) offsets.push_back(answer.offset.inMilliseconds());
    std::sort(offsets.begin(), offsets.end());
    const std::int64_t median = offsets[offsets.size() / 2];
    std::erase_if(kept, [median](const NtpSample& answer) {
      return std::llabs(answer.offset.inMilliseconds() - median) > 1000;
    });
    // The median's own answer always stays, so something is left.
    if (const std::size_t dropped = answers.size() - kept.size(); dropped > 0) {
      platform::logLine("timesync: ignored " + std::to_string(dropped) + " server(s) disagreeing with the median");
    }
  }
  return *std::min_element(kept.begin(), kept.end(), [](const NtpSample& a, const NtpSample& b) {
    return a.roundTrip < b.roundTrip;
  });
}

}  // namespace orvane::common::net
