#pragma once

#include <QByteArray>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "camera/ptp/ptp_transport.h"
#include "platform/core/completer.h"
#include "support/devices/fault_switches.h"

namespace orvane::testing::devices {

// PTP codes as bodies use them.
namespace ptp {
inline constexpr std::uint16_t kOk = 0x2001;
inline constexpr std::uint16_t kGeneralError = 0x2002;
inline constexpr std::uint16_t kOperationNotSupported = 0x2005;
inline constexpr std::uint16_t kInvalidStorageId = 0x2008;
inline constexpr std::uint16_t kStoreNotAvailable = 0x2013;
inline constexpr std::uint16_t kDeviceBusy = 0x2019;
inline constexpr std::uint16_t kInvalidDevicePropValue = 0x201C;
// Sony SDIO: write a property value; the one parameter is the property code,
// the data phase its value, little-endian.
inline constexpr std::uint16_t kSonySetControlDeviceA = 0x9205;
// Canon EOS: the events since the last call, as one data phase of records.
inline constexpr std::uint16_t kCanonGetEvent = 0x9116;
inline constexpr std::uint32_t kCanonPropValueChanged = 0xC189;
inline constexpr std::uint32_t kCanonAvailListChanged = 0xC18A;
}  // namespace ptp

// A camera body behind a PTP transport, in process: it answers the
// standard response codes, Sony's SetControlDeviceA (keeping the written
// values) and Canon's EOS_GetEvent (answering the queued event records and
// the terminating record), and OperationNotSupported to anything else.
// Replies pass through the fault switches: garbage garbles a data phase, a
// stall holds replies until releaseStalled, a drop loses the link (the
// transport then throws CameraError notConnected, as a real one does).
class ScriptedPtpBody : public camera::PtpTransport {
 public:
  struct Transaction {
    std::uint16_t operation;
    std::vector<std::uint32_t> parameters;
    std::vector<std::uint8_t> data;
  };

  QCoro::Task<> close() override;
  bool isOpen() const override { return linkUp_; }
  std::string label() const override { return "scripted PTP body"; }
  std::string modelText() const override { return {}; }

  // The next calls of `operation` answer these codes, in turn, with no
  // effect; after them the body answers as usual.
  void answerNext(std::uint16_t operation, std::vector<std::uint16_t> responses);
  // SetControlDeviceA of `property` always answers `response` (a body that
  // will not take the setting in its current mode).
  void refuseProperty(std::uint32_t property, std::uint16_t response) { refusals_[property] = response; }
  // The value last written to `property` with SetControlDeviceA.
  std::optional<std::uint32_t> writtenProperty(std::uint32_t property) const;

  // EOS records for the next EOS_GetEvent: a property value, an allowed
  // list (element type 3 is the only one bodies use for 32-bit values), any
  // record.
  void queueCanonValue(std::uint32_t property, std::uint32_t value);
  void queueCanonAllowedList(std::uint32_t property, const std::vector<std::uint32_t>& values,
                             std::uint32_t elementType = 3);
  void queueCanonRecord(std::uint32_t type, const QByteArray& payload);
  // Raw bytes into the next batch, for records whose header lies.
  void queueCanonBytes(const QByteArray& bytes) { canonEvents_ += bytes; }

  const std::vector<Transaction>& transactions() const { return transactions_; }
  FaultSwitches& faults() { return faults_; }
  void releaseStalled();
  // Loses the link now: held replies and every later transaction fail.
  void dropLink();

 protected:
  QCoro::Task<camera::PtpContainer> exchange(Request request) override;

 private:
  camera::PtpContainer answer(const Transaction& transaction);

  std::vector<Transaction> transactions_;
  std::map<std::uint16_t, std::deque<std::uint16_t>> scripted_;
  std::map<std::uint32_t, std::uint16_t> refusals_;
  std::map<std::uint32_t, std::uint32_t> written_;
  QByteArray canonEvents_;
  FaultSwitches faults_;
  std::vector<platform::Completer<QByteArray>> held_;
  bool linkUp_ = true;
};

}  // namespace orvane::testing::devices
