// Fuzzes the reading of time servers' SNTP replies: parseNtpReply alone, and
// the whole network time sync (runTimeSync -> queryNtpServer) against a server
// on 127.0.0.1 that answers every request with the input. Neither throws; a sync
// must end, and an answer it keeps must have a round trip that is not
// negative and give a corrected time.
#include <QByteArray>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "base/duration.h"
#include "common/net/core/ntp_sample.h"
#include "common/net/network_time.h"
#include "common/net/sntp_client.h"
#include "platform/core/preferences.h"
#include "support/finding.h"
#include "support/qt_fuzz_environment.h"

namespace {

using orvane::fuzz::finding;

// The largest UDP payload over IPv4.
constexpr std::size_t kMaxDatagram = 65507;

QByteArray& currentReply() {
  static QByteArray reply;
  return reply;
}

// The server: answers each datagram with the current reply.
QUdpSocket& responder() {
  static QUdpSocket socket;
  return socket;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvane::fuzz::startQtEnvironment();
  QUdpSocket& socket = responder();
  if (!socket.bind(QHostAddress::LocalHost, 0)) finding("cannot bind the SNTP responder");
  QObject::connect(&socket, &QUdpSocket::readyRead, [&socket] {
    while (socket.hasPendingDatagrams()) {
      const QNetworkDatagram request = socket.receiveDatagram();
      socket.writeDatagram(currentReply(), request.senderAddress(), request.senderPort());
    }
  });
  // Three servers, so that the choice among answers runs too.
  const std::string server = "127.0.0.1:" + std::to_string(socket.localPort());
  orvane::platform::Preferences::instance().setStringList(orvane::common::kTimeSyncServersKey,
                                                          {server, server, server});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::common;
  // A larger reply cannot be sent.
  if (size > kMaxDatagram) return 0;
  // The reader alone, at the edges of the device clock too.
  for (const std::int64_t t1 : {std::int64_t{0}, std::int64_t{1'798'761'600'000}, std::int64_t{-1}}) {
    if (const auto sample = parseNtpReply(std::span(data, size), t1, t1 + 7, "fuzz")) {
      if (sample->roundTrip < orvane::base::Duration()) finding("negative round trip from parseNtpReply");
    }
  }
  currentReply() = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  timeSyncState().setValue({});

  orvane::fuzz::runTask(runTimeSync());

  const TimeSyncState state = timeSyncState().value();
  if (state.running) finding("the sync still runs after it ended");
  if (state.lastSample) {
    if (state.lastSample->roundTrip < orvane::base::Duration()) finding("negative round trip");
    syncedNow();
    syncedNowUtc();
  }
  return 0;
}
