#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "host/ptp_device_service.h"
#include "host/usb_ptp_pipes.h"

namespace orvane::testing::devices {

// How the next data-in phase is broken: the camera sends bytes the host
// cannot cut into containers, then the rest of its answer as usual.
enum class DataPhaseFault {
  lengthBelowHeader,    // the data container declares fewer bytes than its own header
  secondDataContainer,  // the payload comes in two data containers
  commandTypeContainer,  // the payload comes in a container of the command type
};

// The bulk pipes of a camera's still-image interface as the camera drives
// them: command containers written to bulk-out are answered on bulk-in with
// a data container when the operation has a data-in phase, then the
// response. It answers OpenSession, CloseSession, GetObject of the objects
// stored (InvalidObjectHandle otherwise; SessionNotOpen without a session)
// and OperationNotSupported to anything else. Each container arrives as one
// bulk-in transfer (it ends with a short packet), cut only by the reader's
// buffer; an idle bulk-in pipe runs out of time at once.
class SimulatedUsbPtpPipes : public host::UsbPtpPipes {
 public:
  void storeObject(std::uint32_t handle, host::PtpBytes bytes) { objects_[handle] = std::move(bytes); }
  // The fault switch: breaks the next data-in phase.
  void breakNextDataPhase(DataPhaseFault fault) { fault_ = fault; }
  // Bytes still waiting on bulk-in.
  std::size_t bytesWaitingIn() const;
  const std::vector<host::PtpBytes>& commands() const { return commands_; }

  platform::UsbTransfer readIn(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeLimit) override;
  platform::UsbTransfer writeOut(std::span<const std::uint8_t> bytes, std::chrono::milliseconds timeLimit) override;
  std::uint16_t outPacketSize() const override { return 512; }
  void clearInHalt() override {}
  void clearOutHalt() override {}

 private:
  void answer(const host::PtpBytes& command);
  void sendData(std::uint16_t code, std::uint32_t transactionId, const host::PtpBytes& payload);

  std::map<std::uint32_t, host::PtpBytes> objects_;
  std::optional<DataPhaseFault> fault_;
  bool sessionOpen_ = false;
  host::PtpBytes written_;
  std::deque<host::PtpBytes> in_;
  std::vector<host::PtpBytes> commands_;
};

}  // namespace orvane::testing::devices
