/*
 * Plays a Sony body for PtpCameraEngine: its property table, the SDIO operations and the queue of
 * shot files waiting for the host. A full press of the shutter button comes in through answer and
 * controlB and goes on to captured and shoot, which puts the files in the camera's store or in
 * held_. The host reads the front of held_ through one fixed handle, and each GetObject brings up
 * the next file. Operations not treated here go to GenericPtpPersonality. A test steers the same
 * state through control.
 */
#include "support/devices/ptp_camera_sim/sony_ptp_personality.h"

#include <QString>
#include <algorithm>

#include "support/devices/ptp_camera_sim/ptp_dataset_writer.h"
#include "support/devices/ptp_camera_sim/ptp_sim_codes.h"
#include "support/devices/ptp_camera_sim/sim_control_words.h"

namespace orvane::testing::devices {

using namespace ptp_sim;

namespace {

constexpr std::uint16_t kButtonHalf = 0xD2C1;
constexpr std::uint16_t kButtonFull = 0xD2C2;
constexpr std::uint16_t kAutofocusState = 0xD213;
constexpr std::uint16_t kHeldStills = 0xD215;
constexpr std::uint16_t kIso = 0xD21E;
constexpr std::uint16_t kShutter = 0xD20D;
constexpr std::uint16_t kAperture = 0x5007;
constexpr std::uint16_t kSaveDestination = 0xD222;
constexpr std::uint16_t kLensName = 0xD2E5;
constexpr std::uint16_t kDriveMode = 0x5013;
constexpr std::uint16_t kFocusMode = 0x500A;
constexpr std::uint16_t kFocusPosition = 0xD24C;
constexpr std::uint16_t kFocusNearFar = 0xD2D1;
constexpr std::int64_t kManualFocus = 1;
constexpr std::int64_t kButtonPressed = 2;

// One value fills both the factory default and the current value. With an empty list the property
// has neither enumeration nor range, and allProperties writes form 0 for it.
PtpSimProperty sonyProperty(std::uint16_t type, std::int64_t current, std::vector<std::int64_t> allowed = {}) {
  return {type, true, current, current, std::move(allowed), std::nullopt};
}

// Packs 1/denominator with the numerator in the upper 16 bits: fraction(125) is 0x1007D. The
// denominator must stay below 0x10000, or it would run into the numerator.
std::int64_t fraction(std::int64_t denominator) { return 0x10000 | denominator; }

// The model's letters and digits in upper case.
std::string modelKey(const std::string& model) {
  // Dropping the punctuation makes spellings of one model compare equal: "ILCE-7RM3" becomes
  // ILCE7RM3.
  std::string key;
  for (char c : QString::fromStdString(model).toUpper().toStdString()) {
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) key.push_back(c);
  }
  return key;
}

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

void SonyPtpPersonality::setUp(PtpCameraEngine& camera) {
  PtpSimIdentity& id = camera.identity();
  id.manufacturer = "Sony Corporation";
  id.model = "ILCE-7M4";
  id.serialNumber = "05123456";
  auto& p = camera.properties();
  p[kAperture] = sonyProperty(0x0004, 400, {280, 320, 350, 400, 450, 500, 560, 630, 710, 800, 900, 1000, 1100, 1300, 1400, 1600, 1800, 2000, 2200});
  p[0x500A] = sonyProperty(0x0004, 2, {1, 2, 0x8004});       // focus mode
  p[0x500E] = sonyProperty(0x0004, 1, {1, 2, 3, 4});         // exposure program: M
  p[0x5010] = sonyProperty(0x0005, 0, {-3000, -2000, -1000, -700, -300, 0, 300, 700, 1000, 2000, 3000});
  // Drive values carry the bracket above bit 15, as the bodies send them.
  p[kDriveMode] = sonyProperty(0x0006, 1, {1, 2, 0x8013});
  p[0xD004] = sonyProperty(0x0006, 5000);                    // focus distance
  p[kShutter] = sonyProperty(0x0006, fraction(125),
                             {(300 << 16) | 10, (10 << 16) | 10, fraction(4), fraction(8), fraction(15), fraction(30),
                              fraction(60), fraction(125), fraction(250), fraction(500), fraction(1000), fraction(2000),
                              fraction(4000), fraction(8000)});
  p[kAutofocusState] = sonyProperty(0x0002, 1);
  p[kHeldStills] = sonyProperty(0x0004, 0);
  p[0xD218] = sonyProperty(0x0002, 85);                      // battery percent
  p[0xD21D] = sonyProperty(0x0002, 0);                       // recording
  p[kIso] = sonyProperty(0x0006, 400, {0xFFFFFF, 100, 200, 400, 800, 1600, 3200, 6400, 12800});
  p[kSaveDestination] = sonyProperty(0x0002, 0x11, {0x10, 0x11});  // host and camera
  p[0xD22C] = sonyProperty(0x0004, 1, {1, 2, 3, 4});         // focus area
  // The three numbers of the range are lowest, highest and step, in the order stepDial reads them.
  p[0xD24C] = {0x0004, true, 0, 50, {}, std::array<std::int64_t, 3>{0, 100, 1}};  // focus position
  p[0xD254] = sonyProperty(0x0008, (std::int64_t{10} << 32) | (320 << 16) | 240);  // magnifier
  p[kButtonHalf] = sonyProperty(0x0004, 1);
  p[kButtonFull] = sonyProperty(0x0004, 1);
  // A string property: the lens.
  p[kLensName] = {0xFFFF, false, 0, 0, {}, std::nullopt};
}

// A value set with sony-captured-event wins over the model. deviceInfo and shoot both ask here, so
// that the event is announced when it is also sent.
bool SonyPtpPersonality::sendsCapturedEvent(const PtpCameraEngine& camera) const {
  if (capturedEvent_) return *capturedEvent_;
  const std::string key = modelKey(camera.identity().model);
  return !endsWith(key, "ILCE7RM3") && !endsWith(key, "ILCE7RM3A");
}

QByteArray SonyPtpPersonality::deviceInfo(PtpCameraEngine& camera) const {
  std::vector<std::uint16_t> operations = standardOperations();
  for (std::uint16_t code : {kSdioConnect, kSdioGetExtDeviceInfo, kSetControlDeviceA, kSetControlDeviceB, kGetAllDevicePropData}) {
    operations.push_back(code);
  }
  std::vector<std::uint16_t> events{kSonyObjectAddedEvent, 0xC202, kSonyDevicePropChangedEvent};
  if (sendsCapturedEvent(camera)) events.push_back(kSonyCapturedEvent);
  return camera.deviceInfo(0x11, 100, "", operations, events);
}

QByteArray SonyPtpPersonality::allProperties(PtpCameraEngine& camera) const {
  PtpDatasetWriter out;
  out.u64(camera.properties().size());
  for (const auto& [code, p] : camera.properties()) {
    out.u16(code).u16(p.dataType).u8(1).u8(p.writable ? 1 : 0);
    // A string has no fixed width, so this branch writes the rest of the entry itself, form byte
    // included, and skips the numeric code below.
    if (p.dataType == 0xFFFF) {
      const std::string lens = "FE 24-70mm F2.8 GM II";
      out.string(lens).string(lens).u8(0);
      continue;
    }
    const int width = ptpValueWidth(p.dataType);
    out.value(p.factoryDefault, width).value(p.current, width);
    if (!p.enumeration.empty()) {
      // The values settable now, then every value of the property; the
      // body leaves the current mode's last value out of the first list.
      out.u8(2).u16(static_cast<std::uint16_t>(p.enumeration.size() - 1));
      for (std::size_t i = 0; i + 1 < p.enumeration.size(); ++i) out.value(p.enumeration[i], width);
      // For the drive mode's 1, 2, 0x8013 the first list is a count of 2 with 1 and 2, and this
      // one a count of 3 with all three.
      out.u16(static_cast<std::uint16_t>(p.enumeration.size()));
      for (std::int64_t v : p.enumeration) out.value(v, width);
    } else if (p.range) {
      out.u8(1);
      for (std::int64_t v : *p.range) out.value(v, width);
    } else {
      out.u8(0);
    }
  }
  return out.data();
}

void SonyPtpPersonality::propertyChanged(PtpCameraEngine& camera, std::uint16_t) {
  // The event names no property, so the host has to read values again to learn what changed.
  camera.emitEvent({kSonyDevicePropChangedEvent, {}});
}

// Has to run after held_ grows or shrinks, or the host sees a stale count. Bit 15 is set while
// files wait: two files give 0x8002, none gives 0.
void SonyPtpPersonality::updateHeldCount(PtpCameraEngine& camera) {
  const auto count = static_cast<std::int64_t>(held_.size());
  camera.changeProperty(kHeldStills, count > 0 ? (0x8000 | count) : 0);
}

void SonyPtpPersonality::captured(PtpCameraEngine& camera) {
  // A body still writing its frames reports them once the test says so.
  if (holdCaptures_) {
    // Only presses are counted; the pictures are made later, with the settings of that moment.
    // Turning the hold off does not release presses already counted.
    ++heldPresses_;
    return;
  }
  shoot(camera);
}

void SonyPtpPersonality::shoot(PtpCameraEngine& camera) {
  const PtpSimProperty* destination = camera.property(kSaveDestination);
  // Only 0x10 sends the files to the camera's store; 0x11, or a camera without the property,
  // queues them for the host.
  const bool toHost = !destination || destination->current != 0x10;
  for (int shot = 0; shot < shotsPerPress(camera); ++shot) {
    PtpSimObject jpeg = camera.makeStill();
    // The flag clears itself, so it spoils a single shot. The length stays as it was, and the RAW
    // file below, copied from this object, carries the spoiled bytes too.
    if (std::exchange(corruptNext_, false)) jpeg.bytes = QByteArray(jpeg.bytes.size(), '\x55');
    std::vector<PtpSimObject> files;
    if (rawAndJpeg_) {
      // The RAW file of the same shot: its own header, the preview JPEG
      // embedded, the same stem and date.
      PtpSimObject raw = jpeg;
      raw.format = kFormatSonyRaw;
      raw.fileName.replace(raw.fileName.size() - 3, 3, "ARW");
      // The preview starts at byte 64, after 4 header bytes and 60 zeros. The explicit length 4
      // keeps the zero byte inside the literal, where it would otherwise end the text.
      raw.bytes = QByteArray("II*\0", 4) + QByteArray(60, '\0') + jpeg.bytes + QByteArray(4096, '\x11');
      files.push_back(std::move(raw));
    }
    // The RAW file went in first, so it is also the first one the host reads.
    files.push_back(std::move(jpeg));
    for (PtpSimObject& file : files) {
      if (toHost) {
        held_.push_back(file);
      } else {
        camera.addObject(std::move(file));
      }
    }
    // One captured event goes out per shot and one object event per file: two shots with RAW and
    // JPEG send two and four. The files are queued before the events, so a host that reads at once
    // finds them.
    if (sendsCapturedEvent(camera)) camera.emitEvent({kSonyCapturedEvent, {}});
    if (toHost) {
      for (std::size_t i = 0; i < files.size(); ++i) camera.emitEvent({kSonyObjectAddedEvent, {kSonyHeldStillHandle}});
    }
  }
  if (toHost) updateHeldCount(camera);
}

int SonyPtpPersonality::shotsPerPress(PtpCameraEngine& camera) const {
  // A continuous bracket (4 in the upper half) shoots its count, bits 8-11.
  const PtpSimProperty* drive = camera.property(kDriveMode);
  // 0x00040300 has 4 in the upper half and 3 in bits 8 to 11, so one press takes three shots.
  // 0x8013 has 0 in the upper half and falls back to burst_.
  if (drive && ((drive->current >> 16) & 0xFFFF) == 4) return static_cast<int>((drive->current >> 8) & 0xF);
  return burst_;
}

bool SonyPtpPersonality::stepDial(PtpCameraEngine& camera, std::uint16_t code, int steps) {
  PtpSimProperty* p = camera.property(code);
  if (!p || !p->writable) return false;
  std::vector<std::int64_t> stops = p->enumeration;
  if (stops.empty() && p->range) {
    // A step of zero or less counts as 1, or the loop would never end. A range of 0, 100, 25 gives
    // the stops 0, 25, 50, 75 and 100.
    for (std::int64_t v = (*p->range)[0]; v <= (*p->range)[1]; v += std::max<std::int64_t>(1, (*p->range)[2])) stops.push_back(v);
  }
  const auto at = std::find(stops.begin(), stops.end(), p->current);
  // This is also the way out for a property with neither list nor range, so the clamp below never
  // meets an empty list.
  if (at == stops.end()) return false;
  // From ISO 400, index 3 of its list, +2 lands on 1600, and -5 stops at the first entry,
  // 0xFFFFFF. A turn against the end still returns true.
  const auto index = std::clamp<std::ptrdiff_t>(at - stops.begin() + steps, 0, static_cast<std::ptrdiff_t>(stops.size()) - 1);
  camera.changeProperty(code, stops[static_cast<std::size_t>(index)]);
  return true;
}

PtpSimReply SonyPtpPersonality::controlA(PtpCameraEngine& camera, std::uint16_t code, const QByteArray& data) {
  PtpSimProperty* p = camera.property(code);
  // The order of the checks decides the response. The read-only check comes before decoding, so a
  // write to the lens string gets kAccessDenied and is never read as a number.
  if (!p) return respond(kDevicePropNotSupported);
  if (!p->writable) return respond(kAccessDenied);
  std::int64_t value = 0;
  if (!readPtpSimValue(data, 0, p->dataType, value)) return respond(kInvalidDevicePropFormat);
  if (!p->enumeration.empty() && std::find(p->enumeration.begin(), p->enumeration.end(), value) == p->enumeration.end()) {
    return respond(kInvalidDevicePropValue);
  }
  camera.changeProperty(code, value);
  return respond(kOk);
}

PtpSimReply SonyPtpPersonality::controlB(PtpCameraEngine& camera, std::uint16_t code, const QByteArray& data) {
  // The dial branch below reads data[0] directly, so empty data must be turned away first.
  if (data.isEmpty()) return respond(kInvalidDevicePropFormat);
  if (code == kButtonHalf || code == kButtonFull) {
    std::int64_t value = 0;
    if (!readPtpSimValue(data, 0, 0x0004, value)) return respond(kInvalidDevicePropFormat);
    // 2 presses, any other value releases. The half button moves the autofocus state between 1 and
    // 2, and each write of 2 to the full button takes a picture, even without a release in
    // between.
    const bool pressed = value == kButtonPressed;
    camera.properties()[code].current = value;
    if (code == kButtonHalf) camera.changeProperty(kAutofocusState, pressed ? 2 : 1);
    if (code == kButtonFull && pressed) captured(camera);
    return respond(kOk);
  }
  if (code == kShutter || code == kAperture || code == kIso || code == kDriveMode) {
    // One signed byte: the number of stops to turn the dial.
    const int steps = static_cast<std::int8_t>(data[0]);
    // The signed byte lets a host turn both ways: 0xFF is -1, one entry back in the list.
    return respond(stepDial(camera, code, steps) ? kOk : kAccessDenied);
  }
  if (code == kFocusNearFar) return focusStep(camera, data);
  return respond(kDevicePropNotSupported);
}

PtpSimReply SonyPtpPersonality::focusStep(PtpCameraEngine& camera, const QByteArray& data) {
  std::int64_t raw = 0;
  if (!readPtpSimValue(data, 0, 0x0003, raw)) return respond(kInvalidDevicePropFormat);
  const PtpSimProperty* mode = camera.property(kFocusMode);
  // setUp starts the focus mode at 2, so the host has to set it to 1 before a focus step is taken.
  if (!mode || mode->current != kManualFocus) return respond(kAccessDenied);
  // Logs the step as sent, before the clamp: at position 2, a step of -5 is logged as -5 and moves
  // the focus to 0.
  focusSteps_.push_back(static_cast<int>(raw));
  // One step is one point of the 0 to 100 focus position.
  if (const PtpSimProperty* position = camera.property(kFocusPosition)) {
    camera.changeProperty(kFocusPosition, std::clamp<std::int64_t>(position->current + raw, 0, 100));
  }
  return respond(kOk);
}

PtpSimReply SonyPtpPersonality::heldStill(PtpCameraEngine& camera, const PtpSimOperation& operation) {
  if (held_.empty()) return respond(kInvalidObjectHandle);
  const PtpSimObject& front = held_.front();
  switch (operation.code) {
    case kGetObjectInfo:
      return respondWithData(PtpCameraEngine::objectInfo(front));
    case kGetThumb:
      // Drawn anew from the still count, not scaled from the waiting file. Like GetObjectInfo it
      // leaves the queue alone, so both can be repeated before GetObject.
      return respondWithData(SimJpegFrames::render(QSize(160, 106), camera.stillCount(), 70));
    default: {
      // Reading the object hands it over: the next one comes up.
      QByteArray bytes = front.bytes;
      // front refers into held_, so its bytes had to be copied before this pop ends its life.
      held_.pop_front();
      updateHeldCount(camera);
      return respondWithData(std::move(bytes));
    }
  }
}

PtpSimReply SonyPtpPersonality::answer(PtpCameraEngine& camera, const PtpSimOperation& operation) {
  const auto param = [&](std::size_t i) -> std::uint32_t {
    // A missing parameter reads as 0, which is why kSdioConnect without a phase answers
    // kInvalidParameter.
    return i < operation.parameters.size() ? operation.parameters[i] : 0;
  };
  switch (operation.code) {
    case kSdioConnect:
      if (param(0) < 1 || param(0) > 3) return respond(kInvalidParameter);
      sdioPhase_ = static_cast<int>(param(0));
      return respond(kOk);
    case kSdioGetExtDeviceInfo: {
      PtpDatasetWriter info;
      info.u16(static_cast<std::uint16_t>(param(0) == 0 ? 300 : param(0)));
      std::vector<std::uint16_t> codes;
      for (const auto& [code, property] : camera.properties()) codes.push_back(code);
      info.u16Array(codes).u16Array({kButtonHalf, kButtonFull, kFocusNearFar});
      return respondWithData(info.data());
    }
    case kGetAllDevicePropData:
      return respondWithData(allProperties(camera));
    case kSetControlDeviceA:
    case kSetControlDeviceB:
      if (!operation.dataOut) return respond(kIncompleteTransfer);
      if (operation.code == kSetControlDeviceA) return controlA(camera, static_cast<std::uint16_t>(param(0)), *operation.dataOut);
      return controlB(camera, static_cast<std::uint16_t>(param(0)), *operation.dataOut);
    case kGetObjectHandles:
      // A hidden store wins over waiting files, and waiting files hide the store's own list: the
      // host then sees a single handle, however many files are queued.
      if (storeHidden_) return respond(kStoreNotAvailable);
      if (!held_.empty()) return respondWithData(PtpDatasetWriter().u32Array({kSonyHeldStillHandle}).data());
      return GenericPtpPersonality::answer(camera, operation);
    case kGetObjectInfo:
    case kGetObject:
    case kGetThumb:
      if (param(0) == kSonyHeldStillHandle) return heldStill(camera, operation);
      if (param(0) == kSonyLiveViewHandle && operation.code == kGetObject) {
        // The live-view dataset: the JPEG's offset and size, then the JPEG.
        const QByteArray jpeg = camera.frames().nextLiveViewFrame();
        PtpDatasetWriter frame;
        // 16 is the length of what precedes the JPEG: two 32-bit words and one 64-bit word.
        frame.u32(16).u32(static_cast<std::uint32_t>(jpeg.size())).u64(0).bytes(jpeg);
        return respondWithData(frame.data());
      }
      return GenericPtpPersonality::answer(camera, operation);
    default:
      return GenericPtpPersonality::answer(camera, operation);
  }
}

std::optional<std::string> SonyPtpPersonality::control(PtpCameraEngine& camera, const std::vector<std::string>& words) {
  // words must hold at least the verb. An unknown verb returns nullopt, and a missing or malformed
  // number leaves as std::invalid_argument from controlNumber.
  const std::string& verb = words[0];
  if (verb == "sony-raw-jpeg") {
    rawAndJpeg_ = controlNumber(words, 1) != 0;
  } else if (verb == "sony-burst") {
    burst_ = static_cast<int>(controlNumber(words, 1));
  } else if (verb == "sony-hold-captures") {
    holdCaptures_ = controlNumber(words, 1) != 0;
  } else if (verb == "sony-deliver-captures") {
    // Calls shoot and not captured, so the presses come out even while holdCaptures_ is still set.
    for (; heldPresses_ > 0; --heldPresses_) shoot(camera);
  } else if (verb == "sony-captured-event") {
    capturedEvent_ = controlNumber(words, 1) != 0;
  } else if (verb == "sony-store-hidden") {
    storeHidden_ = controlNumber(words, 1) != 0;
  } else if (verb == "sony-corrupt-next") {
    corruptNext_ = true;
  } else if (verb == "sony-range") {
    PtpSimProperty* p = camera.property(static_cast<std::uint16_t>(controlNumber(words, 1)));
    if (!p) return "error no property " + words[1];
    // The list has to go because allProperties and stepDial prefer it to a range.
    p->enumeration.clear();
    p->range = std::array<std::int64_t, 3>{controlNumber(words, 2), controlNumber(words, 3), controlNumber(words, 4)};
  } else if (verb == "sony-focus-steps") {
    std::string steps;
    for (int step : focusSteps_) steps += (steps.empty() ? "" : ",") + std::to_string(step);
    return "ok " + steps;
  } else if (verb == "held") {
    // Counts files, not shots: a single shot with RAW and JPEG adds two.
    return "ok " + std::to_string(held_.size());
  } else {
    return std::nullopt;
  }
  return "ok";
}

}  // namespace orvane::testing::devices
