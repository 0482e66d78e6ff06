#pragma once

#include <QByteArray>
#include <QUdpSocket>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "base/duration.h"

namespace orvane::testing {

// An SNTP server on 127.0.0.1 (UDP, port 0) written from the packet layout of
// RFC 4330 / RFC 5905: it answers a client request in server mode with its
// own clock, which runs `clockOffset` ahead of the device's, stamping the
// receive time when the request arrives and the transmit time when the reply
// leaves. Fault switches make it drop the request (a lost packet), answer with
// bytes that are no server reply, or answer late.
class SntpResponder {
 public:
  enum class Fault {
    kNone,
    kLost,       // reads the request and never answers
    kMalformed,  // answers with 20 bytes of garbage
  };
  // Turns a request into the reply bytes (empty: no reply), for replies the
  // switches cannot make.
  using Reply = std::function<QByteArray(const QByteArray& request)>;

  explicit SntpResponder(base::Duration clockOffset = {});
  explicit SntpResponder(Reply reply);
  SntpResponder(const SntpResponder&) = delete;
  SntpResponder& operator=(const SntpResponder&) = delete;

  // "127.0.0.1:<port>", as the time sync names a server on another port.
  std::string serverName() const;
  quint16 port() const { return socket_.localPort(); }

  void setFault(Fault fault) { fault_ = fault; }
  // Holds each answer this long before sending it.
  void setReplyDelay(std::chrono::milliseconds delay) { delay_ = delay; }

  int requests() const { return requests_; }
  int repliesSent() const { return repliesSent_; }

  // A 48-byte server reply (version 3) whose receive and transmit times are
  // the device clock now plus `clockOffset`.
  static QByteArray serverReply(base::Duration clockOffset, int mode = 4, int stratum = 2);
  // Writes the NTP timestamp of `unixMicros` (microseconds since 1970) at `at`.
  static void putTimestamp(QByteArray& packet, int at, std::int64_t unixMicros);

 private:
  void answer(const QByteArray& request, const QHostAddress& to, quint16 port);

  base::Duration clockOffset_{};
  Reply reply_{};
  Fault fault_ = Fault::kNone;
  std::chrono::milliseconds delay_{0};
  int requests_ = 0;
  int repliesSent_ = 0;
  QUdpSocket socket_;
};

}  // namespace orvane::testing
