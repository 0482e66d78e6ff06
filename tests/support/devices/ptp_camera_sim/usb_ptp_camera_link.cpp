/*
 * Joins a simulated camera engine to a USB-style port by parsing each raw command block into an
 * operation and wrapping the engine's answer in data and response containers. The constructor
 * hooks into the port for commands and into the engine for events and releases; the destructor
 * removes the engine's hooks, and a liveness token covers the port's. Fault switches can alter the
 * transaction ID, drop the link or hold a reply in a queue, which a later release sends oldest
 * first.
 */
#include "support/devices/ptp_camera_sim/usb_ptp_camera_link.h"

#include "support/devices/framing.h"
#include "support/devices/ptp_camera_sim/ptp_sim_codes.h"

namespace orvane::testing::devices {

using namespace ptp_sim;

namespace {

host::PtpBytes toBytes(const QByteArray& bytes) {
  return host::PtpBytes(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                        reinterpret_cast<const std::uint8_t*>(bytes.constData()) + bytes.size());
}

QByteArray toQBytes(const host::PtpBytes& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

UsbPtpCameraLink::UsbPtpCameraLink(PtpCameraEngine& camera, std::shared_ptr<SimulatedPtpCamera> port)
    : camera_(camera), port_(std::move(port)) {
  // The port is shared and may outlive this link, so the weak token is checked before this is
  // touched.
  port_->answerWith([this, alive = std::weak_ptr<bool>(alive_)](const host::PtpBytes& command,
                                                                 const std::optional<host::PtpBytes>& outData,
                                                                 SimulatedPtpCamera::Reply reply) {
    if (alive.expired()) {
      reply(std::nullopt, std::nullopt, "the simulated body is gone");
      return;
    }
    answer(command, outData, std::move(reply));
  });
  // A weak pointer, so the engine's sink does not keep the port alive.
  eventSink_ = camera_.addEventSink([port = std::weak_ptr<SimulatedPtpCamera>(port_)](const PtpSimEvent& event) {
    if (const auto camera = port.lock()) camera->emitEventContainer(ptp_usb::container(kEventBlock, event.code, 0xFFFFFFFF, event.parameters));
  });
  // The released blocks serve only as a count: three released with two held sends two replies,
  // from the stored containers.
  camera_.setReleaseHandler([this](std::vector<QByteArray> released) {
    for (std::size_t i = 0; i < released.size() && !held_.empty(); ++i) {
      Held next = std::move(held_.front());
      held_.pop_front();
      next.reply(std::move(next.inData), std::move(next.response), std::nullopt);
    }
  });
}

UsbPtpCameraLink::~UsbPtpCameraLink() {
  camera_.removeEventSink(eventSink_);
  camera_.setReleaseHandler(nullptr);
}

void UsbPtpCameraLink::answer(const host::PtpBytes& command, const std::optional<host::PtpBytes>& outData,
                              SimulatedPtpCamera::Reply reply) {
  const QByteArray block = toQBytes(command);
  // The 12-byte header is length, type, code and transaction ID; checking the size first keeps
  // these reads inside the block.
  if (block.size() < 12 || readUint32Le(block, 0) != static_cast<std::uint32_t>(block.size()) ||
      readUint16Le(block, 4) != kCommandBlock) {
    reply(std::nullopt, std::nullopt, "the command is not a PTP command block");
    return;
  }
  PtpSimOperation operation;
  operation.code = readUint16Le(block, 6);
  operation.transactionId = readUint32Le(block, 8);
  // A 20-byte block gives two parameters, at 12 and 16; a tail shorter than four bytes is ignored.
  for (qsizetype at = 12; at + 4 <= block.size(); at += 4) operation.parameters.push_back(readUint32Le(block, at));
  std::optional<std::uint16_t> failure;
  if (outData) {
    const QByteArray data = toQBytes(*outData);
    if (data.size() < 12 || readUint32Le(data, 0) != static_cast<std::uint32_t>(data.size()) ||
        readUint16Le(data, 4) != kDataBlock || readUint32Le(data, 8) != operation.transactionId) {
      // A malformed data phase still gets a PTP response, but the engine never sees the operation.
      failure = kIncompleteTransfer;
    } else {
      operation.dataOut = data.mid(12);
    }
  }
  // The host's session is the camera's session.
  camera_.setSessionOpen(port_->sessionOpen());
  const PtpSimReply answer = failure ? PtpSimReply{*failure, {}, std::nullopt} : camera_.handle(operation);
  PtpSimFaults& faults = camera_.faults();
  std::uint32_t txid = operation.transactionId;
  // Works once: command 7 is answered as 8 in both containers, while the engine has already
  // handled it as 7.
  if (faults.wrongTransactionId) {
    faults.wrongTransactionId = false;
    ++txid;
  }
  std::optional<host::PtpBytes> inData;
  if (answer.dataIn) inData = ptp_usb::dataContainer(operation.code, txid, toBytes(*answer.dataIn));
  host::PtpBytes response = ptp_usb::container(kResponseBlock, answer.response, txid, answer.parameters);
  // Only the response goes through the switches, but a drop or a hold takes the data container
  // with it.
  const FaultSwitches::Outcome outcome = faults.link.pass(toQBytes(response));
  if (outcome.dropLink) {
    reply(std::nullopt, std::nullopt, "the camera stopped answering");
    return;
  }
  if (outcome.send.isEmpty()) {
    held_.push_back({std::move(inData), std::move(response), std::move(reply)});
    return;
  }
  reply(std::move(inData), std::move(response), std::nullopt);
}

}  // namespace orvane::testing::devices
