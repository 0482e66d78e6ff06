#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "camera/ptp/core/ptp_vocabulary.h"
#include "platform/core/completer.h"
#include "platform/core/stream.h"

namespace orvane::camera {

// A body's answer to one operation: the response code, its parameters and
// the incoming data phase (none when the body sent none).
struct PtpContainer {
  std::uint16_t code = 0;
  std::vector<std::uint32_t> parameters;
  std::optional<std::vector<std::uint8_t>> data;

  bool ok() const { return code == kPtpOk; }
};

// An event the body sent: its code, parameters and the raw event bytes as
// the link carried them.
struct PtpEvent {
  std::uint16_t code = 0;
  std::vector<std::uint32_t> parameters;
  std::vector<std::uint8_t> bytes;
};

// One step of a script: an operation and its parameters.
struct PtpScriptStep {
  std::uint16_t operation = 0;
  std::vector<std::uint32_t> parameters;
};

// The link a PTP driver holds to its body (PTP/IP, or USB through the host).
// Transactions run one at a time in the order asked; each is written to the
// wire log as a "tx" and an "rx" entry. A broken link throws CameraError
// notConnected, a reply later than its time-out CameraError timedOut, and
// bytes that cannot be read CameraError protocol. UI loop only.
class PtpTransport : public std::enable_shared_from_this<PtpTransport> {
 public:
  static constexpr std::chrono::milliseconds kDefaultTimeout{10000};

  virtual ~PtpTransport() = default;

  QCoro::Task<PtpContainer> send(std::uint16_t operation);
  QCoro::Task<PtpContainer> send(std::uint16_t operation, std::vector<std::uint32_t> parameters);
  QCoro::Task<PtpContainer> send(std::uint16_t operation, std::vector<std::uint32_t> parameters,
                                 std::chrono::milliseconds timeout);
  // With an outgoing data phase.
  QCoro::Task<PtpContainer> sendData(std::uint16_t operation, std::vector<std::uint32_t> parameters,
                                     std::vector<std::uint8_t> data,
                                     std::chrono::milliseconds timeout = kDefaultTimeout);
  // The steps in order; every answer, refused ones included. A broken link
  // ends the script with its error.
  QCoro::Task<std::vector<PtpContainer>> runScript(std::vector<PtpScriptStep> steps);

  // The start-up exchange: OpenSession (session 1); a session already open
  // counts as opened. Throws CameraError refused for any other answer.
  QCoro::Task<> openSession();
  // Ends the session (CloseSession while the link holds) and the link;
  // errors of the goodbye are only logged.
  virtual QCoro::Task<> close() = 0;
  virtual bool isOpen() const = 0;

  // A printable name of the connection ("PTP/IP 192.168.1.5:15740").
  virtual std::string label() const = 0;
  // The camera's model as the link reported it; empty when it did not.
  virtual std::string modelText() const = 0;

  // Every event of the body, as it arrives.
  const platform::Stream<PtpEvent>& events() const { return events_; }

 protected:
  struct Request {
    std::uint16_t operation = 0;
    std::uint32_t transactionId = 0;
    std::vector<std::uint32_t> parameters;
    std::optional<std::vector<std::uint8_t>> dataOut;
    std::chrono::milliseconds timeout = kDefaultTimeout;
  };

  // Carries one transaction on the link; the base numbers it (OpenSession
  // 0, then 1, 2, …), has logged the request and logs the answer. A
  // transport honours the request's time-out itself.
  virtual QCoro::Task<PtpContainer> exchange(Request request) = 0;

  // A new session numbers its transactions from 1 again.
  void restartTransactionIds() { nextTransactionId_ = 1; }

  platform::Stream<PtpEvent> events_;

 private:
  QCoro::Task<PtpContainer> transact(Request request);
  // Hands the link to the next queued transaction, or frees it.
  void passTheLink();

  std::uint32_t nextTransactionId_ = 1;
  // Transactions wait for the one before them: the running one holds the
  // link, the others queue in order.
  bool exchanging_ = false;
  std::deque<platform::Completer<void>> waiting_;
};

// Opens the transport of a PTP driver: USB through the host, or PTP/IP.
using PtpTransportOpener = std::function<QCoro::Task<std::shared_ptr<PtpTransport>>()>;

}  // namespace orvane::camera
