/*
 * Runs PTP operations one at a time over a link whose traffic a subclass carries in exchange. The
 * send variants, sendData, runScript and openSession all end in transact, which waits for its
 * turn, numbers and logs the request, awaits exchange and logs the answer or the error.
 * passTheLink then wakes the longest-waiting transaction or marks the link free. exchanging_ and
 * waiting_ are plain members without a lock, so calls have to stay on one thread.
 */
#include "camera/ptp/ptp_transport.h"

#include <exception>
#include <utility>

#include "camera/camera_error.h"
#include "camera/ptp/core/ptp_wire_log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::camera {

namespace {

constexpr std::uint32_t kSessionId = 1;

std::string requestText(std::uint16_t operation, std::uint32_t transactionId,
                        const std::vector<std::uint32_t>& parameters) {
  std::string text = "op " + ptpHex(operation) + " txid " + std::to_string(transactionId) + " params ";
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (i > 0) text += ",";
    text += ptpHex(parameters[i]);
  }
  return text;
}

void logRequest(const std::uint16_t operation, std::uint32_t transactionId,
                const std::vector<std::uint32_t>& parameters, const std::optional<std::vector<std::uint8_t>>& data) {
  const std::string text = requestText(operation, transactionId, parameters);
  if (data) {
    logWireEntry("tx", text, *data);
  } else {
    logWireEntry("tx", text);
  }
}

void logReply(std::uint16_t operation, std::uint32_t transactionId, const PtpContainer& reply) {
  const std::string text = "op " + ptpHex(operation) + " txid " + std::to_string(transactionId) + " -> " +
                           ptpHex(reply.code);
  if (reply.data) {
    logWireEntry("rx", text, *reply.data);
  } else {
    logWireEntry("rx", text);
  }
}

void logBroken(std::uint16_t operation, std::uint32_t transactionId, const std::exception_ptr& error) {
  logWireEntry("note", "op " + ptpHex(operation) + " txid " + std::to_string(transactionId) +
                           " failed: " + platform::describeError(error));
}

[[noreturn]] void throwSessionRefused(std::uint16_t code) {
  throw CameraError(CameraErrorKind::refused, "OpenSession -> " + ptpHex(code));
}

}  // namespace

QCoro::Task<PtpContainer> PtpTransport::send(std::uint16_t operation) {
  return transact(Request{.operation = operation});
}

QCoro::Task<PtpContainer> PtpTransport::send(std::uint16_t operation, std::vector<std::uint32_t> parameters) {
  return transact(Request{.operation = operation, .parameters = std::move(parameters)});
}

QCoro::Task<PtpContainer> PtpTransport::send(std::uint16_t operation, std::vector<std::uint32_t> parameters,
                                             std::chrono::milliseconds timeout) {
  return transact(Request{.operation = operation, .parameters = std::move(parameters), .timeout = timeout});
}

QCoro::Task<PtpContainer> PtpTransport::sendData(std::uint16_t operation, std::vector<std::uint32_t> parameters,
                                                 std::vector<std::uint8_t> data, std::chrono::milliseconds timeout) {
  return transact(Request{
      .operation = operation, .parameters = std::move(parameters), .dataOut = std::move(data), .timeout = timeout});
}

QCoro::Task<std::vector<PtpContainer>> PtpTransport::runScript(std::vector<PtpScriptStep> steps) {
  std::vector<PtpContainer> answers;
  // A refused answer is kept and the script goes on; an exception leaves here at once and drops
  // the answers gathered so far.
  for (PtpScriptStep& step : steps) answers.push_back(co_await send(step.operation, std::move(step.parameters)));
  co_return answers;
}

QCoro::Task<> PtpTransport::openSession() {
  // OpenSession itself goes out as 0, so the operation after it gets 1.
  restartTransactionIds();
  const PtpContainer reply = co_await send(kPtpOpenSession, {kSessionId});
  if (reply.code != kPtpOk && reply.code != kPtpSessionAlreadyOpen) throwSessionRefused(reply.code);
}

QCoro::Task<PtpContainer> PtpTransport::transact(Request request) {
  // A transport owned by a shared pointer stays alive until its answer.
  const std::shared_ptr<PtpTransport> keep = weak_from_this().lock();
  if (exchanging_) {
    const platform::Completer<void> turn;
    // The queued copy shares its state with this completer, so completing it in passTheLink
    // resumes this coroutine.
    waiting_.push_back(turn);
    co_await turn;
  }
  exchanging_ = true;
  // Numbered only once the turn has come, so the ids follow the order on the link. OpenSession
  // uses none up.
  request.transactionId = request.operation == kPtpOpenSession ? 0 : nextTransactionId_++;
  // Copied out because the request is moved into exchange, while the log still needs both values
  // afterwards.
  const std::uint16_t operation = request.operation;
  const std::uint32_t transactionId = request.transactionId;
  logRequest(operation, transactionId, request.parameters, request.dataOut);
  std::exception_ptr error;
  PtpContainer reply;
  try {
    reply = co_await exchange(std::move(request));
  } catch (...) {
    // Held back until the link is passed on; throwing from here would leave exchanging_ set and
    // the queue waiting for good.
    error = std::current_exception();
  }
  if (error) {
    logBroken(operation, transactionId, error);
    passTheLink();
    std::rethrow_exception(error);
  }
  logReply(operation, transactionId, reply);
  passTheLink();
  co_return reply;
}

void PtpTransport::passTheLink() {
  if (waiting_.empty()) {
    exchanging_ = false;
    return;
  }
  // exchanging_ stays true through the hand-over, so a transaction started before the woken one
  // runs still has to queue.
  const platform::Completer<void> next = waiting_.front();
  // Popped before completing, so a waiter that resumes at once and passes the link itself does not
  // meet its own entry again.
  waiting_.pop_front();
  next.complete();
}

}  // namespace orvane::camera
