/*
 * Gives the simulated camera engine a Canon identity, Canon's properties and its vendor
 * operations. Changes and captures are not sent as they happen: they are appended as records to
 * one pending buffer, which the host collects with its next event request. Setting the event mode
 * first fills that buffer with the full state, and later property changes add to it. Operations
 * without a Canon answer go to the generic personality, and control words let a test inject
 * records and set up special cases.
 */
#include "support/devices/ptp_camera_sim/canon_ptp_personality.h"

#include <algorithm>

#include "support/devices/ptp_camera_sim/ptp_dataset_writer.h"
#include "support/devices/ptp_camera_sim/ptp_sim_codes.h"
#include "support/devices/ptp_camera_sim/sim_control_words.h"

namespace orvane::testing::devices {

using namespace ptp_sim;

namespace {

// Canon's codes are 32-bit throughout.
PtpSimProperty canonProperty(std::int64_t current, std::vector<std::int64_t> allowed) {
  // 0x0006 is the type code under which a property write reads its 32-bit value below. An empty
  // list means that any value is accepted and that no list record is sent.
  return {0x0006, true, current, current, std::move(allowed), std::nullopt};
}

}  // namespace

void CanonPtpPersonality::setUp(PtpCameraEngine& camera) {
  PtpSimIdentity& id = camera.identity();
  id.manufacturer = "Canon Inc.";
  id.model = "Canon EOS R6";
  id.serialNumber = "083021000123";
  auto& p = camera.properties();
  p[0xD101] = canonProperty(0x30, {0x18, 0x1B, 0x20, 0x23, 0x28, 0x2B, 0x30, 0x33, 0x38, 0x40, 0x48, 0x50});  // aperture
  p[0xD102] = canonProperty(0x68, {0x0C, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x68, 0x70, 0x80, 0x90, 0xA0});  // shutter
  p[0xD103] = canonProperty(0x58, {0x00, 0x48, 0x50, 0x58, 0x60, 0x68, 0x70, 0x78});  // ISO
  p[0xD105] = canonProperty(3, {0, 1, 2, 3, 4});  // exposure mode: M
  p[0xD106] = canonProperty(0, {0, 1, 0x10});  // drive
  p[0xD108] = canonProperty(0, {0, 1, 2});  // focus mode
  p[0xD111] = canonProperty(2, {});  // battery: full
  p[0xD1B8] = canonProperty(0, {});  // movie recording target
  p[0xD1D9] = canonProperty(0, {0, 3, 4, 5, 8, 0x0B, 0x10, 0x18});  // AEB bracket
  // Movie format: its list is two 10-value records.
  p[0xD20D] = canonProperty(1, {1, 0x1E, 0x0F00, 0x0870, 2, 0, 0, 0, 0, 0, 2, 0x3C, 0x0780, 0x0438, 1, 0, 0, 0, 0, 0});
}

// The size field covers the 8-byte header: an empty payload gives 8, a 20-byte one gives 28.
QByteArray CanonPtpPersonality::record(std::uint32_t type, const QByteArray& payload) {
  PtpDatasetWriter out;
  out.u32(static_cast<std::uint32_t>(8 + payload.size())).u32(type).bytes(payload);
  return out.data();
}

// Queues the value and, when there are choices, the list of them. For the drive with its three
// choices that is a 16-byte value record and a list record of 8 + 12 + 3 * 4 = 32 bytes. An
// unknown code queues nothing.
void CanonPtpPersonality::queueValue(PtpCameraEngine& camera, std::uint16_t code) {
  const PtpSimProperty* p = camera.property(code);
  if (!p) return;
  pendingRecords_ += record(kEosPropValueChanged, PtpDatasetWriter().u32(code).u32(static_cast<std::uint32_t>(p->current)).data());
  if (p->enumeration.empty()) return;
  PtpDatasetWriter list;
  list.u32(code).u32(3).u32(static_cast<std::uint32_t>(p->enumeration.size()));
  for (std::int64_t v : p->enumeration) list.u32(static_cast<std::uint32_t>(v));
  pendingRecords_ += record(kEosAvailListChanged, list.data());
}

void CanonPtpPersonality::propertyChanged(PtpCameraEngine& camera, std::uint16_t code) {
  // Before the event mode is set the body keeps its changes for the dump.
  if (eventMode_) queueValue(camera, code);
}

// Queues a status of 1, one added-object record for each still, then a status of 0, so the host
// reads the stills between the two status changes.
void CanonPtpPersonality::captured(PtpCameraEngine& camera) {
  // On the continuous drive with its exposure bracket on, one press shoots
  // the whole bracket.
  const PtpSimProperty* drive = camera.property(0xD106);
  const PtpSimProperty* bracket = camera.property(0xD1D9);
  // Both conditions are needed: a bracket set on another drive value gives a single still for each
  // press.
  const bool bursts = drive && drive->current == 1 && bracket && bracket->current != 0;
  pendingRecords_ += record(kEosCameraStatusChanged, PtpDatasetWriter().u32(1).data());
  for (int shot = 0; shot < (bursts ? bracketShots_ : 1); ++shot) {
    PtpSimObject still = camera.makeStill();
    // Read before the still is moved into the engine, as its bytes may be gone afterwards.
    const auto size = static_cast<std::uint32_t>(still.bytes.size());
    const std::uint32_t handle = camera.addObject(std::move(still));
    PtpDatasetWriter added;
    added.u32(handle).u32(kStorageId).u16(kFormatExifJpeg).u16(0).u32(size).u32(0);
    pendingRecords_ += record(kEosObjectAddedEx, added.data());
  }
  pendingRecords_ += record(kEosCameraStatusChanged, PtpDatasetWriter().u32(0).data());
}

QByteArray CanonPtpPersonality::viewFinderData(PtpCameraEngine& camera) const {
  // The JPEG block, then an information block with the zoom.
  QByteArray data = record(1, camera.frames().nextLiveViewFrame());
  data += record(2, PtpDatasetWriter().u32(zoom_).u32(0).data());
  return data;
}

QByteArray CanonPtpPersonality::deviceInfo(PtpCameraEngine& camera) const {
  std::vector<std::uint16_t> operations = standardOperations();
  for (std::uint16_t code : {kEosGetStorageIds, kEosGetObject, kEosSetDevicePropValueEx, kEosSetRemoteMode, kEosSetEventMode, kEosGetEvent,
                             kEosRemoteReleaseOn, kEosRemoteReleaseOff, kEosEventStreamSetup, kEosInitiateViewfinder,
                             kEosTerminateViewfinder, kEosGetViewFinderData, kEosZoom}) {
    operations.push_back(code);
  }
  return camera.deviceInfo(11, 100, "", operations, {kObjectAddedEvent, kDevicePropChangedEvent});
}

PtpSimReply CanonPtpPersonality::answer(PtpCameraEngine& camera, const PtpSimOperation& operation) {
  const auto param = [&](std::size_t i) -> std::uint32_t {
    // A parameter the host left out reads as 0, so the cases below need no size checks.
    return i < operation.parameters.size() ? operation.parameters[i] : 0;
  };
  switch (operation.code) {
    // These are acknowledged without changing any state here.
    case kEosSetRemoteMode:
    case kEosEventStreamSetup:
    case kEosInitiateViewfinder:
    case kEosTerminateViewfinder:
    case kEosRemoteReleaseOff:
      return respond(kOk);
    case kEosSetEventMode:
      // The dump is queued only on the first switch to mode 1; repeating the request adds nothing.
      if (param(0) == 1 && !eventMode_) {
        // The first batch after the event mode is set carries every value
        // and list the body has.
        eventMode_ = true;
        for (const auto& [code, property] : camera.properties()) queueValue(camera, code);
      }
      return respond(kOk);
    case kEosGetEvent: {
      // Taking the buffer whole leaves it empty for the records that follow. The closing record
      // has no payload, so it is size 8 and type 0, and a batch with no news consists of it alone.
      QByteArray batch = std::exchange(pendingRecords_, {});
      batch += record(0, {});
      return respondWithData(batch);
    }
    case kEosSetDevicePropValueEx: {
      // The data block needs three 32-bit fields: the first is skipped, the property code is at
      // offset 4 and the value at offset 8.
      if (!operation.dataOut || operation.dataOut->size() < 12) return respond(kInvalidDevicePropFormat);
      const QByteArray& data = *operation.dataOut;
      std::int64_t code = 0;
      std::int64_t value = 0;
      readPtpSimValue(data, 4, 0x0006, code);
      readPtpSimValue(data, 8, 0x0006, value);
      PtpSimProperty* p = camera.property(static_cast<std::uint16_t>(code));
      if (!p) return respond(kDevicePropNotSupported);
      // Checked before anything changes, so a refused value leaves the property as it was and
      // queues no record.
      if (!p->enumeration.empty() && std::find(p->enumeration.begin(), p->enumeration.end(), value) == p->enumeration.end()) {
        return respond(kInvalidDevicePropValue);
      }
      camera.changeProperty(static_cast<std::uint16_t>(code), value);
      return respond(kOk);
    }
    case kEosRemoteReleaseOn:
      // 1 is the half press (focus); a full press releases the shutter.
      if ((param(0) & 2) != 0) captured(camera);
      return respond(kOk);
    case kEosGetViewFinderData:
      // Counts down one refusal per request: after "evf-not-ready 2" two requests are refused and
      // the third gets a frame.
      if (evfNotReady_ > 0) {
        --evfNotReady_;
        return respond(kCanonEvfNotReady);
      }
      return respondWithData(viewFinderData(camera));
    case kEosGetStorageIds:
    case kEosGetObject: {
      // The EOS names of two standard operations, with the same answers.
      PtpSimOperation standard = operation;
      // Only the code is replaced in the copy; the parameters pass through as the host sent them.
      standard.code = operation.code == kEosGetObject ? kGetObject : kGetStorageIds;
      return GenericPtpPersonality::answer(camera, standard);
    }
    case kEosZoom:
      if (param(0) != 1 && param(0) != 5 && param(0) != 10) return respond(kInvalidParameter);
      // Kept for the information block of the following viewfinder answers.
      zoom_ = param(0);
      return respond(kOk);
    default:
      return GenericPtpPersonality::answer(camera, operation);
  }
}

// Expects at least one word. No value back means the command is not one of Canon's, which differs
// from an "error" text for a known command with bad arguments.
std::optional<std::string> CanonPtpPersonality::control(PtpCameraEngine&, const std::vector<std::string>& words) {
  if (words[0] == "evf-not-ready") {
    evfNotReady_ = static_cast<int>(controlNumber(words, 1));
    return "ok";
  }
  if (words[0] == "canon-raw") {
    if (words.size() < 2) return "error argument 1 missing";
    const QByteArray bytes = QByteArray::fromHex(QByteArray::fromStdString(words[1]));
    // Qt's fromHex skips characters that are not hex digits, so converting back and comparing is
    // what detects them. An odd count is caught too: "abc" comes back as "0abc".
    if (bytes.toHex() != QByteArray::fromStdString(words[1]).toLower()) return "error not hexadecimal: " + words[1];
    // Added as given, without a record header, so the test must supply the size and type itself
    // and can also send malformed records.
    pendingRecords_ += bytes;
    return "ok";
  }
  if (words[0] == "canon-bracket-shots") {
    // Takes effect only for captures that meet the burst conditions.
    bracketShots_ = static_cast<int>(controlNumber(words, 1));
    return "ok";
  }
  if (words[0] == "canon-status") {
    pendingRecords_ += record(kEosCameraStatusChanged,
                              PtpDatasetWriter().u32(static_cast<std::uint32_t>(controlNumber(words, 1))).data());
    return "ok";
  }
  return std::nullopt;
}

}  // namespace orvane::testing::devices
