/*
 * Acts as the device end of a camera's bulk pipes, entirely within the caller's own calls. Bytes
 * written to bulk-out collect in written_ until a whole container is there; answer() then queues
 * its data and response containers in in_, from which readIn takes them in order. The answer is
 * therefore already waiting when writeOut returns, and the time limits are not used. A fault set
 * beforehand alters one data phase and leaves the response after it intact.
 */
#include "support/devices/ptp_usb/simulated_usb_ptp_pipes.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "support/devices/ptp_usb/simulated_ptp_service.h"

namespace orvane::testing::devices {

namespace {

std::uint32_t u32At(const host::PtpBytes& bytes, std::size_t at) {
  // Each byte is widened before the shift; as a plain int, a top byte of 80 or more would be
  // shifted into the sign bit.
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t u16At(const host::PtpBytes& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// Rewrites only the declared length; the bytes themselves stay, so the two can disagree on
// purpose.
void setLength(host::PtpBytes& container, std::uint32_t length) {
  for (std::size_t byte = 0; byte < 4; ++byte) container[byte] = static_cast<std::uint8_t>(length >> (8 * byte));
}

}  // namespace

std::size_t SimulatedUsbPtpPipes::bytesWaitingIn() const {
  return std::accumulate(in_.begin(), in_.end(), std::size_t{0},
                         [](std::size_t sum, const host::PtpBytes& transfer) { return sum + transfer.size(); });
}

platform::UsbTransfer SimulatedUsbPtpPipes::readIn(std::span<std::uint8_t> buffer, std::chrono::milliseconds) {
  if (in_.empty()) return {.transferred = 0, .timedOut = true};
  host::PtpBytes& front = in_.front();
  // One read never joins two transfers: 700 waiting bytes read through a 512-byte buffer come as
  // 512 and then 188.
  const std::size_t count = std::min(buffer.size(), front.size());
  std::copy_n(front.begin(), count, buffer.begin());
  front.erase(front.begin(), front.begin() + static_cast<std::ptrdiff_t>(count));
  if (front.empty()) in_.pop_front();
  return {.transferred = count, .timedOut = false};
}

platform::UsbTransfer SimulatedUsbPtpPipes::writeOut(std::span<const std::uint8_t> bytes, std::chrono::milliseconds) {
  written_.insert(written_.end(), bytes.begin(), bytes.end());
  // The length is read only once a full header has arrived. The loop copes with a command split
  // over several writes as well as with several commands in one write.
  while (written_.size() >= 12 && written_.size() >= u32At(written_, 0)) {
    const std::size_t length = u32At(written_, 0);
    host::PtpBytes command(written_.begin(), written_.begin() + static_cast<std::ptrdiff_t>(length));
    written_.erase(written_.begin(), written_.begin() + static_cast<std::ptrdiff_t>(length));
    answer(command);
  }
  return {.transferred = bytes.size(), .timedOut = false};
}

void SimulatedUsbPtpPipes::answer(const host::PtpBytes& command) {
  commands_.push_back(command);
  const std::uint16_t code = u16At(command, 6);
  const std::uint32_t transactionId = u32At(command, 8);
  const auto respond = [&](std::uint16_t responseCode) {
    in_.push_back(ptp_usb::container(ptp_usb::kResponseBlock, responseCode, transactionId));
  };
  // Other container types are recorded in commands_ but get no response.
  if (u16At(command, 4) != ptp_usb::kCommandBlock) return;
  if (code == ptp_usb::kOpenSession) {
    // The response is chosen before the flag is set, so the first open gets kOk and a repeated one
    // kSessionAlreadyOpen.
    respond(sessionOpen_ ? ptp_usb::kSessionAlreadyOpen : ptp_usb::kOk);
    sessionOpen_ = true;
    return;
  }
  // Tested before the session, so an unsupported operation gets this answer even when none is
  // open.
  if (code != ptp_usb::kCloseSession && code != ptp_usb::kGetObject) return respond(ptp_usb::kOperationNotSupported);
  if (!sessionOpen_) return respond(ptp_usb::kSessionNotOpen);
  if (code == ptp_usb::kCloseSession) {
    sessionOpen_ = false;
    return respond(ptp_usb::kOk);
  }
  // The handle follows the 12-byte header, hence at least 16 bytes.
  const auto object = command.size() >= 16 ? objects_.find(u32At(command, 12)) : objects_.end();
  if (object == objects_.end()) return respond(ptp_usb::kInvalidObjectHandle);
  sendData(code, transactionId, object->second);
  respond(ptp_usb::kOk);
}

void SimulatedUsbPtpPipes::sendData(std::uint16_t code, std::uint32_t transactionId, const host::PtpBytes& payload) {
  // Taking the fault out limits it to one data phase. A GetObject that fails earlier never gets
  // here and leaves it armed.
  const std::optional<DataPhaseFault> fault = std::exchange(fault_, std::nullopt);
  host::PtpBytes data = ptp_usb::dataContainer(code, transactionId, payload);
  if (!fault) {
    in_.push_back(std::move(data));
    return;
  }
  switch (*fault) {
    case DataPhaseFault::lengthBelowHeader:
      setLength(data, 8);
      in_.push_back(std::move(data));
      return;
    case DataPhaseFault::secondDataContainer: {
      // With five payload bytes the containers carry two and three, each with a correct length of
      // its own.
      const auto half = payload.begin() + static_cast<std::ptrdiff_t>(payload.size() / 2);
      in_.push_back(ptp_usb::dataContainer(code, transactionId, host::PtpBytes(payload.begin(), half)));
      in_.push_back(ptp_usb::dataContainer(code, transactionId, host::PtpBytes(half, payload.end())));
      return;
    }
    case DataPhaseFault::commandTypeContainer:
      // The type is the little-endian field at offsets 4 and 5; the length, code and payload stay
      // valid.
      data[4] = static_cast<std::uint8_t>(ptp_usb::kCommandBlock);
      data[5] = 0;
      in_.push_back(std::move(data));
      return;
  }
}

}  // namespace orvane::testing::devices
