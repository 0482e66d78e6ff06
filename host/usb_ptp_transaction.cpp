#include "host/usb_ptp_transaction.h"

#include <utility>
#include <vector>

#include "host/core/ptp_container.h"
#include "platform/core/log.h"
#include "platform/services/usb/usb_descriptors.h"
#include "platform/services/usb/usb_error.h"

namespace orvane::host {

namespace {

using platform::UsbError;
using platform::UsbErrorKind;

constexpr std::size_t kBulkReadChunk = 512 * 1024;

// A camera stalls a pipe to end a transaction it cannot complete; the pipe
// stays halted until the host clears it, so the next command can pass.
void clearStall(const UsbError& error, const std::function<void()>& clear) {
  if (error.kind() != UsbErrorKind::stalled) return;
  try {
    clear();
  } catch (const UsbError& failure) {
    platform::logLine(std::string("[usb-ptp] ") + failure.what());
  }
}

}  // namespace

UsbPtpTransaction::UsbPtpTransaction(UsbPtpPipes& pipes, std::string source, std::function<bool()> stopped,
                                     std::chrono::milliseconds slice)
    : pipes_(pipes), source_(std::move(source)), stopped_(std::move(stopped)), slice_(slice) {}

std::optional<std::string> UsbPtpTransaction::run(const PtpBytes& command, const std::optional<PtpBytes>& outData) {
  if (auto error = write(command)) return error;
  if (outData) {
    if (auto error = write(*outData)) return error;
  }
  PtpTransactionReply reply(source_);
  std::vector<std::uint8_t> chunk(kBulkReadChunk);
  try {
    while (!reply.complete()) {
      const platform::UsbTransfer read = pipes_.readIn(chunk, slice_);
      if (read.transferred > 0) reply.append({chunk.data(), read.transferred});
      // Checked after every transfer, not only idle ones, so a long data
      // phase does not hold up closing or destroying the camera.
      if (!reply.complete() && stopped_()) return std::string("the camera was closed during a command");
    }
  } catch (const UsbError& error) {
    clearStall(error, [this] { pipes_.clearInHalt(); });
    return std::string(error.what());
  } catch (const PtpContainerError& error) {
    // The containers can no longer be told apart: what the camera still
    // sends of this answer would be read as the next command's.
    drainIn();
    return std::string(error.what());
  }
  inData_ = std::move(reply.inData());
  response_ = std::move(reply.response());
  return std::nullopt;
}

std::optional<std::string> UsbPtpTransaction::write(const PtpBytes& bytes) {
  try {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      const platform::UsbTransfer written = pipes_.writeOut(std::span(bytes).subspan(sent), slice_);
      sent += written.transferred;
      if (written.timedOut && stopped_()) return std::string("the camera was closed during a command");
    }
    // A container that fills its last packet is ended by a zero-length one.
    if (platform::needsZeroLengthPacket(bytes.size(), pipes_.outPacketSize())) pipes_.writeOut({}, slice_);
  } catch (const UsbError& error) {
    clearStall(error, [this] { pipes_.clearOutHalt(); });
    return std::string(error.what());
  }
  return std::nullopt;
}

void UsbPtpTransaction::drainIn() {
  std::vector<std::uint8_t> chunk(kBulkReadChunk);
  std::size_t dropped = 0;
  try {
    while (!stopped_()) {
      const platform::UsbTransfer read = pipes_.readIn(chunk, slice_);
      dropped += read.transferred;
      if (read.transferred == 0 && read.timedOut) break;
    }
  } catch (const UsbError& error) {
    clearStall(error, [this] { pipes_.clearInHalt(); });
  }
  platform::logLine("[usb-ptp] " + source_ + ": " + std::to_string(dropped) +
                    " bytes of an unreadable answer dropped");
}

}  // namespace orvane::host
