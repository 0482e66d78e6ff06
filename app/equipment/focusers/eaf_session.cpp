/*
 * Runs the EAF request and reply protocol over one byte link. Callers of exchange line up on a
 * chain of completers, and runExchange sends one request at a time and waits for its reply.
 * Incoming bytes become frames in onBytes, which completes the waiting reply or passes the frame
 * to the unsolicited listeners, where unlock hears the button press. Replies, timers and close
 * compete to finish the same completers, so each checks isCompleted first.
 */
#include "equipment/focusers/eaf_session.h"

#include <QScopeGuard>

#include "equipment/focusers/core/eaf_requests.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::equipment {

namespace {

using Reply = std::optional<EafFrame>;

// Ends `target` with `value` after `pause`, unless something ended it first.
template <typename T>
QCoro::Task<> completeAfter(FocuserClock clock, std::chrono::milliseconds pause, platform::Completer<T> target,
                            T value) {
  // The wait is not cancelled when a reply comes early; it runs out and finds the target
  // completed. It holds copies of the clock and completer, not the session, so it may outlive it.
  co_await clock.wait(pause);
  if (!target.isCompleted()) target.complete(std::move(value));
}

// Writes no leading zero: 5 gives "5" and 26 gives "1a". The value must be at most 255, or the
// first index passes the end of the digits.
std::string hexByte(unsigned value) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  if (value >= 16) text += kDigits[value >> 4];
  text += kDigits[value & 15];
  return text;
}

}  // namespace

std::shared_ptr<EafBleSession> EafBleSession::open(std::unique_ptr<platform::ByteLink> link,
                                                   std::chrono::milliseconds unlockTimeout,
                                                   std::function<void()> onLinkLost, FocuserClock clock) {
  std::shared_ptr<EafBleSession> session(
      new EafBleSession(std::move(link), unlockTimeout, std::move(onLinkLost), std::move(clock)));
  // The session owns the link and the link holds these callbacks, so a strong pointer in them
  // would keep both alive forever.
  std::weak_ptr<EafBleSession> weak = session;
  session->link_->listen({
      .onData =
          [weak](const QByteArray& bytes) {
            auto self = weak.lock();
            // Events after close are dropped, so an owner that closes the session itself gets no
            // link-lost call.
            if (!self || self->closed_) return;
            self->onBytes(EafBytes(bytes.begin(), bytes.end()));
          },
      .onError =
          [weak](std::exception_ptr error) {
            auto self = weak.lock();
            if (!self || self->closed_) return;
            platform::logLine("eaf: link failed: " + platform::describeError(error));
            if (self->onLinkLost_) self->onLinkLost_();
          },
      .onEnd =
          [weak] {
            auto self = weak.lock();
            if (!self || self->closed_) return;
            if (self->onLinkLost_) self->onLinkLost_();
          },
  });
  return session;
}

EafBleSession::EafBleSession(std::unique_ptr<platform::ByteLink> link, std::chrono::milliseconds unlockTimeout,
                             std::function<void()> onLinkLost, FocuserClock clock)
    : link_(std::move(link)),
      unlockTimeout_(unlockTimeout),
      onLinkLost_(std::move(onLinkLost)),
      clock_(std::move(clock)) {
  // The queue starts with a finished tail, so the first exchange does not wait.
  queueTail_.complete();
}

void EafBleSession::onBytes(const EafBytes& chunk) {
  for (EafFrame& frame : assembler_.feed(chunk)) {
    // Matched by sequence alone: the focuser's direction and op are not checked.
    if (pendingReply_.has_value() && frame.sequence == pendingSequence_) {
      // The pending fields are cleared before completing, so a second frame with the same sequence
      // goes to the listeners. The idle value -1 matches no frame, as sequences are bytes.
      const platform::Completer<Reply> pending = *pendingReply_;
      pendingReply_.reset();
      pendingSequence_ = -1;
      if (!pending.isCompleted()) pending.complete(std::move(frame));
      continue;
    }
    // A copy: a listener may end the pairing that installed it.
    const auto listeners = unsolicited_;
    for (const auto& [id, listener] : listeners) listener(frame);
  }
}

QCoro::Task<EafExchangeResult> EafBleSession::exchange(RequestBuilder buildRequest) {
  auto self = shared_from_this();
  // Taking the old tail and leaving a new one happens before the first suspension, so calls run in
  // the order they were made.
  const platform::Completer<void> previous = queueTail_;
  const platform::Completer<void> mine;
  queueTail_ = mine;
  co_await previous;
  EafExchangeResult result;
  try {
    result = co_await runExchange(buildRequest);
  } catch (...) {
    platform::logLine("eaf: exchange failed: " + platform::describeError(std::current_exception()));
    result = {};
  }
  mine.complete();
  co_return result;
}

QCoro::Task<EafExchangeResult> EafBleSession::runExchange(const RequestBuilder& buildRequest) {
  if (closed_) co_return EafExchangeResult{};
  if (lastExchangeEnd_.has_value()) {
    // If the last exchange ended 30 ms ago, this waits another 50. The cast rounds down, so the
    // gap is never cut short.
    const auto passed = std::chrono::duration_cast<std::chrono::milliseconds>(clock_.now() - *lastExchangeEnd_);
    if (passed < kMinimumGap) co_await clock_.wait(kMinimumGap - passed);
  }
  // Checked again because the session may have been closed during the wait.
  if (closed_) co_return EafExchangeResult{};
  // Counts 254, 255, 1, leaving out 0, which belongs to the unlock request.
  sequence_ = sequence_ < 255 ? static_cast<std::uint8_t>(sequence_ + 1) : 1;
  const EafFrame request = buildRequest(sequence_);
  // Read back from the frame because a builder may ignore the number offered, as the one in unlock
  // does.
  const int awaited = request.sequence;
  const platform::Completer<Reply> reply;
  // Set before the write, so that a reply finds its exchange however soon it arrives.
  pendingReply_ = reply;
  pendingSequence_ = awaited;
  Reply frame;
  try {
    const EafBytes bytes = encodeEafFrame(request);
    link_->write(QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    platform::runDetached(completeAfter<Reply>(clock_, kReplyTimeout, reply, std::nullopt));
    frame = co_await reply;
  } catch (...) {
    clearPending(awaited);
    // A failed exchange also counts for the minimum gap before the next one.
    lastExchangeEnd_ = clock_.now();
    throw;
  }
  // Needed after a time-out: a late reply is then treated as unsolicited.
  clearPending(awaited);
  logExchange(request, frame);
  lastExchangeEnd_ = clock_.now();
  if (!frame.has_value()) {
    platform::logLine("eaf: no reply to seq " + std::to_string(awaited));
    co_return EafExchangeResult{};
  }
  const EafReplyKind kind = classifyEafReply(*frame);
  co_return EafExchangeResult{kind, std::move(frame)};
}

void EafBleSession::clearPending(int sequence) {
  // After a normal reply onBytes has already reset the sequence to -1, and this does nothing.
  if (pendingSequence_ != sequence) return;
  pendingReply_.reset();
  pendingSequence_ = -1;
}

void EafBleSession::logExchange(const EafFrame& request, const std::optional<EafFrame>& reply) const {
  // Status queries run every second or faster: they would drown the rest.
  if (request.op == kEafOpStatus) return;
  const std::string answer =
      reply.has_value() ? "op=" + hexByte(reply->op) + " " + eafBytesText(reply->payload) : "(no reply)";
  platform::logLine("eaf: -> " + eafBytesText(request.payload) + "  <- " + answer);
}

int EafBleSession::listenUnsolicited(std::function<void(const EafFrame&)> listener) {
  const int id = nextListener_++;
  unsolicited_.emplace(id, std::move(listener));
  return id;
}

QCoro::Task<bool> EafBleSession::unlock(std::string key, std::function<void()> onButtonPrompt) {
  auto self = shared_from_this();
  const platform::Completer<ButtonWait> button;
  buttonWait_ = button;
  // Listening starts before the request is sent, so a press straight after the reply is not
  // missed. The reply to the unlock request itself goes to the waiting exchange, not to this
  // listener.
  const int listener = listenUnsolicited([button](const EafFrame& frame) {
    if (frame.op == kEafOpSuccess && !button.isCompleted()) button.complete(ButtonWait::pressed);
  });
  // Runs on every way out, exceptions included. Using this is sound because self is declared
  // earlier and so destroyed later.
  const auto stopListening = qScopeGuard([this, listener] {
    unsolicited_.erase(listener);
    buttonWait_.reset();
  });
  const EafExchangeResult result = co_await exchange([key](std::uint8_t) { return eafUnlockRequest(key); });
  // Any answer but the request for the button is final: ok means the key is known, everything else
  // is a failure.
  if (result.kind != EafReplyKind::waitingForButton) co_return result.kind == EafReplyKind::ok;
  if (onButtonPrompt) onButtonPrompt();
  // The press or a close may already have come during the prompt, and then no timer is needed.
  if (!button.isCompleted()) {
    platform::runDetached(completeAfter(clock_, unlockTimeout_, button, ButtonWait::timedOut));
  }
  const ButtonWait outcome = co_await button;
  if (outcome == ButtonWait::timedOut) {
    platform::logLine("eaf: the button was never pressed");
    co_return false;
  }
  // Covers both a wait ended by close and a session closed between the press and this point.
  if (closed_) co_return false;
  platform::logLine("eaf: unlocked");
  co_return true;
}

QCoro::Task<> EafBleSession::close() {
  if (closed_) co_return;
  auto self = shared_from_this();
  // Set before anything is completed, so that resumed waiters and a second close call already see
  // the session as closed.
  closed_ = true;
  if (buttonWait_.has_value() && !buttonWait_->isCompleted()) buttonWait_->complete(ButtonWait::closed);
  if (pendingReply_.has_value() && !pendingReply_->isCompleted()) {
    // A copy, because the resumed exchange clears pendingReply_.
    const platform::Completer<Reply> pending = *pendingReply_;
    pending.completeError(std::make_exception_ptr(EafSessionClosedError()));
  }
  unsolicited_.clear();
  co_await link_->close();
}

}  // namespace orvane::equipment
