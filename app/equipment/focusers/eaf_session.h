#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "equipment/focusers/core/eaf_frame.h"
#include "equipment/focusers/focuser_clock.h"
#include "platform/core/completer.h"
#include "platform/services/byte_link.h"

namespace orvane::equipment {

// What one exchange with an EAF focuser gave: the reply's kind and the reply,
// none when no reply came.
struct EafExchangeResult {
  EafReplyKind kind = EafReplyKind::timedOut;
  std::optional<EafFrame> reply;
};

// The EAF frame protocol over one byte link, for one connection: exchanges
// run one after another, each under its own sequence number (2, 3, … 255, 1,
// …; the unlock request always under 0), at least kMinimumGap after the end
// of the one before, waiting kReplyTimeout for the frame that carries its
// sequence. Frames that answer no waiting exchange go to the unsolicited
// listeners (the pairing's button press). Once closed, nothing reopens it.
// UI loop only; the owner keeps the shared pointer and closes the session.
class EafBleSession : public std::enable_shared_from_this<EafBleSession> {
 public:
  static constexpr std::chrono::milliseconds kMinimumGap{80};
  static constexpr std::chrono::milliseconds kReplyTimeout{1500};

  // Builds the request frame for the sequence number it is given.
  using RequestBuilder = std::function<EafFrame(std::uint8_t sequence)>;

  // Starts listening to `link`: a link error is logged ("eaf: link failed: …")
  // and, like the link's end, calls `onLinkLost`; the session stays open
  // until its owner closes it. `unlockTimeout`: how long pairing waits for
  // the button.
  static std::shared_ptr<EafBleSession> open(std::unique_ptr<platform::ByteLink> link,
                                             std::chrono::milliseconds unlockTimeout,
                                             std::function<void()> onLinkLost,
                                             FocuserClock clock = loopFocuserClock());

  // Queues one exchange. Every exchange ends with a result: timedOut when
  // no reply came in time, when the session is closed before or during it,
  // and when it failed otherwise (logged "eaf: exchange failed: …").
  QCoro::Task<EafExchangeResult> exchange(RequestBuilder buildRequest);

  // Pairs with `key`: true when the focuser knows the key, or when it asks
  // for its button (`onButtonPrompt` is called) and the button is pressed
  // within the unlock time-out; false when refused, unanswered, not pressed
  // in time ("eaf: the button was never pressed") or closed meanwhile.
  QCoro::Task<bool> unlock(std::string key, std::function<void()> onButtonPrompt = {});

  // Ends a waiting exchange and a waiting pairing at once, stops listening
  // and closes the link. Only the first call acts.
  QCoro::Task<> close();
  bool closed() const { return closed_; }

 private:
  // How a pairing's wait for the button ended.
  enum class ButtonWait { pressed, closed, timedOut };

  EafBleSession(std::unique_ptr<platform::ByteLink> link, std::chrono::milliseconds unlockTimeout,
                std::function<void()> onLinkLost, FocuserClock clock);

  void onBytes(const EafBytes& chunk);
  QCoro::Task<EafExchangeResult> runExchange(const RequestBuilder& buildRequest);
  void clearPending(int sequence);
  void logExchange(const EafFrame& request, const std::optional<EafFrame>& reply) const;
  int listenUnsolicited(std::function<void(const EafFrame&)> listener);

  std::unique_ptr<platform::ByteLink> link_;
  std::chrono::milliseconds unlockTimeout_;
  std::function<void()> onLinkLost_;
  FocuserClock clock_;
  EafFrameAssembler assembler_;
  // The last sequence number handed out.
  std::uint8_t sequence_ = 1;
  // The reply the running exchange waits for: the frame, none on its
  // time-out, or the session's closing.
  std::optional<platform::Completer<std::optional<EafFrame>>> pendingReply_;
  int pendingSequence_ = -1;
  std::map<int, std::function<void(const EafFrame&)>> unsolicited_;
  int nextListener_ = 0;
  // The end of the last queued exchange.
  platform::Completer<void> queueTail_;
  std::optional<std::chrono::steady_clock::time_point> lastExchangeEnd_;
  // The pairing's wait for the button, while it waits.
  std::optional<platform::Completer<ButtonWait>> buttonWait_;
  bool closed_ = false;
};

// The error a waiting exchange ends with when its session closes.
class EafSessionClosedError : public std::runtime_error {
 public:
  EafSessionClosedError() : std::runtime_error("session_closed") {}
};

}  // namespace orvane::equipment
