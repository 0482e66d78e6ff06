/*
 * Turns focuser commands into EAF request frames and sends each as one exchange of the session,
 * which supplies the sequence number and keeps calls in order. Commands answer with the reply's
 * kind alone; reads decode the payload of an ok reply and otherwise give an empty value. A driver
 * is handed out by the connect function only after its session has paired.
 */
#include "equipment/focusers/drivers/eaf_ble_driver.h"

#include <utility>

#include "equipment/focusers/core/eaf_requests.h"

namespace orvane::equipment {

// The request is built when the exchange's turn comes, perhaps after others have finished, so the
// builder carries its own copy of the position.
QCoro::Task<EafReplyKind> EafBleDriver::moveTo(long long position) {
  const EafExchangeResult result =
      co_await session_->exchange([position](std::uint8_t sequence) { return eafMoveRequest(sequence, position); });
  co_return std::as_const(result.kind);
}

QCoro::Task<EafReplyKind> EafBleDriver::setLed(bool on) {
  const EafExchangeResult result =
      co_await session_->exchange([on](std::uint8_t sequence) { return eafLedRequest(sequence, on); });
  co_return std::as_const(result.kind);
}

QCoro::Task<EafReplyKind> EafBleDriver::writeSettings(int flags, int maxStep, long long position) {
  const EafExchangeResult result = co_await session_->exchange([flags, maxStep, position](std::uint8_t sequence) {
    return eafSettingsRequest(sequence, flags, maxStep, position);
  });
  co_return std::as_const(result.kind);
}

QCoro::Task<std::optional<EafStatus>> EafBleDriver::readStatus() {
  const EafExchangeResult result = co_await session_->exchange(eafStatusRequest);
  if (result.kind != EafReplyKind::ok) co_return std::nullopt;
  // The reply is present here: a result without a frame keeps the kind timedOut and has already
  // returned above.
  co_return eafStatusFromPayload(result.reply->payload);
}

QCoro::Task<std::optional<bool>> EafBleDriver::readLed() {
  const EafExchangeResult result = co_await session_->exchange(
      [](std::uint8_t sequence) { return eafPropertyRequest(sequence, kEafPropertyLed); });
  if (result.kind != EafReplyKind::ok) co_return std::nullopt;
  co_return eafLedFromPayload(result.reply->payload);
}

QCoro::Task<std::string> EafBleDriver::readName() {
  const EafExchangeResult result = co_await session_->exchange(
      [](std::uint8_t sequence) { return eafPropertyRequest(sequence, kEafPropertyName); });
  // A failed read gives an empty name, not an error.
  if (result.kind != EafReplyKind::ok) co_return std::string();
  co_return eafNameFromPayload(result.reply->payload);
}

QCoro::Task<> EafBleDriver::close() { co_await session_->close(); }

QCoro::Task<std::unique_ptr<FocuserDriver>> connectEafBleDriver(std::unique_ptr<platform::ByteLink> link,
                                                                FocuserConnectOptions options) {
  // The options are taken apart in two steps: the link-lost callback and clock move out here, the
  // key and button prompt are used below.
  auto session = EafBleSession::open(std::move(link), options.unlockTimeout, std::move(options.onLinkLost),
                                     std::move(options.clock));
  if (!co_await session->unlock(options.key, std::move(options.onButtonPrompt))) {
    // The caller never receives this session and could not close it, so the link is closed before
    // the error is thrown.
    co_await session->close();
    throw FocuserConnectError(FocuserConnectErrorKind::notPaired, "the focuser did not pair");
  }
  co_return std::make_unique<EafBleDriver>(std::move(session));
}

}  // namespace orvane::equipment
