#pragma once

#include <qcoro/qcorotask.h>

#include <QMetaObject>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "aerospace/aircraft/core/sbs_address.h"
#include "aerospace/aircraft/core/sbs_aircraft_state.h"
#include "aerospace/aircraft/core/sbs_line_decoder.h"
#include "common/net/fetch_outcome.h"
#include "platform/core/completer.h"

class QTcpSocket;
class QTimer;

namespace orvane::aerospace {

using common::FetchOutcome;

// How a connection to an SBS receiver failed.
enum class SbsConnectionFailureKind {
  timeout,  // no connection within the connect time-out
  socket,   // refused, unreachable, host unknown: the socket's own error
  other,    // anything else
};

class SbsConnectionError : public std::runtime_error {
 public:
  SbsConnectionError(SbsConnectionFailureKind kind, const std::string& message)
      : std::runtime_error(message), kind_(kind) {}
  SbsConnectionFailureKind kind() const { return kind_; }

 private:
  SbsConnectionFailureKind kind_;
};

// The waits of a client. The defaults are the receiver's; tests shorten them.
struct SbsClientTimings {
  std::chrono::milliseconds connectTimeout{8000};
  std::chrono::milliseconds idleTimeout{30000};   // no poll for this long: disconnect
  std::chrono::milliseconds firstLineWait{1200};  // an empty snapshot waits this long for a line
};

// A signal completed once; any number of waits share it.
struct SbsFirstLineSignal {
  bool completed = false;
  std::vector<platform::Completer<bool>> waiters;  // each completes true when the signal comes
};

// One connection attempt that concurrent polls share.
struct SbsConnectAttempt {
  std::vector<platform::Completer<void>> waiters;
};

// One SBS (BaseStation) receiver: its connection, the aircraft its lines
// describe and counts of its lines. Created by sbsClientFor and kept for the
// whole run, so the aircraft survive disconnections.
struct SbsReceiverClient {
  std::string host;
  int port = kDefaultSbsPort;
  SbsAircraftStates states;
  // Deleted later, never inside one of its own signals.
  std::unique_ptr<QTcpSocket, void (*)(QTcpSocket*)> socket{nullptr, nullptr};
  // The connections listening on the socket's line stream; empty when none.
  std::vector<QMetaObject::Connection> subscription;
  std::shared_ptr<SbsConnectAttempt> connecting;
  std::unique_ptr<QTimer> idleTimer;
  std::shared_ptr<SbsFirstLineSignal> firstLine;
  std::optional<FetchOutcome> failure;  // the last connection failure: unreachable or server
  std::int64_t goodLines = 0;
  std::int64_t totalLines = 0;
  SbsClientTimings timings;
  SbsLineDecoder decoder;

  SbsReceiverClient(std::string host, int port);
  ~SbsReceiverClient();
  SbsReceiverClient(const SbsReceiverClient&) = delete;
  SbsReceiverClient& operator=(const SbsReceiverClient&) = delete;
};

// The client of a receiver (host compared without case), created on first use
// and never removed.
SbsReceiverClient& sbsClientFor(const std::string& host, int port);

// Completes once the client is connected; polls that come while an attempt
// runs share it. Throws SbsConnectionError when the attempt fails.
QCoro::Task<> ensureSbsConnected(SbsReceiverClient& client);

// Opens the connection (the client's connect time-out) and listens to its
// lines; the failure is cleared first. Throws SbsConnectionError.
QCoro::Task<> connectSbsReceiver(SbsReceiverClient& client);

// The stream handlers: a line, an error (which closes the socket), the end of
// the stream.
void onSbsLine(SbsReceiverClient& client, std::string_view line);
void onSbsSocketError(SbsReceiverClient& client, FetchOutcome failure, std::string_view reason);
void closeSbsSocket(SbsReceiverClient& client);

// The aircraft heard within the last minute, airborne and with a position.
std::vector<LiveAircraft> sbsSnapshot(SbsReceiverClient& client);

// Forgets the idle timer and the subscription and closes the socket; the
// aircraft stay.
void sbsIdleDisconnect(SbsReceiverClient& client);

// What one poll of a receiver gave: its aircraft, or why there are none.
struct SbsPollResult {
  std::vector<LiveAircraft> aircraft;
  std::optional<FetchOutcome> failure;
};

// One poll of the feed for the receiver at `addressText` (default port 5002):
// connects when needed, waits briefly for a first line when nothing is known
// yet, and gives the aircraft within radiusNm of the centre. badData for an
// address that does not read or a receiver that sends only lines that are no
// messages; timeout, unreachable or server when the connection fails.
QCoro::Task<SbsPollResult> pollSbsReceiver(std::string addressText, double latitude, double longitude,
                                           double radiusNm);

}  // namespace orvane::aerospace
