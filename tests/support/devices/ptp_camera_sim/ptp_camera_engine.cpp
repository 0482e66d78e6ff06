#include "support/devices/ptp_camera_sim/ptp_camera_engine.h"

#include <QDateTime>
#include <QTimeZone>
#include <cstdio>
#include <exception>
#include <sstream>
#include <utility>

#include "support/devices/ptp_camera_sim/canon_ptp_personality.h"
#include "support/devices/ptp_camera_sim/fuji_ptp_personality.h"
#include "support/devices/ptp_camera_sim/generic_ptp_personality.h"
#include "support/devices/ptp_camera_sim/ptp_dataset_writer.h"
#include "support/devices/ptp_camera_sim/ptp_sim_codes.h"
#include "support/devices/ptp_camera_sim/sim_control_words.h"
#include "support/devices/ptp_camera_sim/sony_ptp_personality.h"

namespace orvane::testing::devices {

using namespace ptp_sim;

PtpCameraEngine::PtpCameraEngine(std::unique_ptr<PtpCameraPersonality> personality)
    : personality_(std::move(personality)) {
  personality_->setUp(*this);
}

std::unique_ptr<PtpCameraPersonality> PtpCameraEngine::personalityFor(const std::string& make) {
  if (make == "generic") return std::make_unique<GenericPtpPersonality>();
  if (make == "canon") return std::make_unique<CanonPtpPersonality>();
  if (make == "fuji") return std::make_unique<FujiPtpPersonality>();
  if (make == "sony") return std::make_unique<SonyPtpPersonality>();
  return nullptr;
}

PtpSimReply PtpCameraEngine::handle(const PtpSimOperation& operation) {
  received_.push_back(operation);
  if (faults_.busyOperations > 0) {
    --faults_.busyOperations;
    return {kDeviceBusy, {}, std::nullopt};
  }
  if (!sessionOpen_ && operation.code != kGetDeviceInfo && operation.code != kOpenSession) {
    return {kSessionNotOpen, {}, std::nullopt};
  }
  return personality_->answer(*this, operation);
}

int PtpCameraEngine::addEventSink(EventSink sink) {
  const int id = nextSink_++;
  sinks_[id] = std::move(sink);
  return id;
}

void PtpCameraEngine::removeEventSink(int id) { sinks_.erase(id); }

void PtpCameraEngine::emitEvent(const PtpSimEvent& event) {
  // A sink may remove itself (a link that drops): walk a copy.
  const auto sinks = sinks_;
  for (const auto& [id, sink] : sinks) sink(event);
}

PtpSimProperty* PtpCameraEngine::property(std::uint16_t code) {
  const auto it = properties_.find(code);
  return it == properties_.end() ? nullptr : &it->second;
}

void PtpCameraEngine::changeProperty(std::uint16_t code, std::int64_t value) {
  properties_[code].current = value;
  personality_->propertyChanged(*this, code);
}

QByteArray PtpCameraEngine::propertyDescriptor(std::uint16_t code) const {
  const auto it = properties_.find(code);
  if (it == properties_.end()) return {};
  const PtpSimProperty& p = it->second;
  const int width = ptpValueWidth(p.dataType);
  PtpDatasetWriter out;
  out.u16(code).u16(p.dataType).u8(p.writable ? 1 : 0).value(p.factoryDefault, width).value(p.current, width);
  if (!p.enumeration.empty()) {
    out.u8(2).u16(static_cast<std::uint16_t>(p.enumeration.size()));
    for (std::int64_t v : p.enumeration) out.value(v, width);
  } else if (p.range) {
    out.u8(1);
    for (std::int64_t v : *p.range) out.value(v, width);
  } else {
    out.u8(0);
  }
  return out.data();
}

std::uint32_t PtpCameraEngine::addObject(PtpSimObject object) {
  const std::uint32_t handle = nextHandle_++;
  objects_[handle] = std::move(object);
  return handle;
}

PtpSimObject PtpCameraEngine::makeStill(std::uint16_t format, const std::string& extension) {
  ++stills_;
  PtpSimObject still;
  still.format = format;
  char name[32];
  std::snprintf(name, sizeof name, "DSC%05d.%s", stills_, extension.c_str());
  still.fileName = name;
  still.captureDate =
      QDateTime::currentDateTime().toTimeZone(QTimeZone::utc()).toString("yyyyMMdd'T'HHmmss").toStdString();
  still.bytes = frames_.still(stills_);
  still.imageSize = frames_.stillSize();
  return still;
}

QByteArray PtpCameraEngine::objectInfo(const PtpSimObject& object) {
  PtpDatasetWriter out;
  const bool picture = object.format == kFormatExifJpeg;
  out.u32(kStorageId)
      .u16(object.format)
      .u16(0)  // no protection
      .u32(static_cast<std::uint32_t>(object.bytes.size()))
      .u16(picture ? kFormatExifJpeg : 0)
      .u32(0)
      .u32(picture ? 160 : 0)
      .u32(picture ? 106 : 0)
      .u32(static_cast<std::uint32_t>(object.imageSize.width()))
      .u32(static_cast<std::uint32_t>(object.imageSize.height()))
      .u32(picture ? 24 : 0)
      .u32(0)   // parent: the storage's root
      .u16(0)   // no association
      .u32(0)
      .u32(0)   // sequence number
      .string(object.fileName)
      .string(object.captureDate)
      .string(object.captureDate)
      .string("");
  return out.data();
}

QByteArray PtpCameraEngine::deviceInfo(std::uint32_t vendorExtensionId, std::uint16_t vendorExtensionVersion,
                                       const std::string& vendorExtensionDescription,
                                       const std::vector<std::uint16_t>& operations,
                                       const std::vector<std::uint16_t>& events) const {
  std::vector<std::uint16_t> propertyCodes;
  for (const auto& [code, property] : properties_) propertyCodes.push_back(code);
  PtpDatasetWriter out;
  out.u16(100)
      .u32(vendorExtensionId)
      .u16(vendorExtensionVersion)
      .string(vendorExtensionDescription)
      .u16(0)  // standard functional mode
      .u16Array(operations)
      .u16Array(events)
      .u16Array(propertyCodes)
      .u16Array({})  // capture formats
      .u16Array({kFormatExifJpeg})
      .string(identity_.manufacturer)
      .string(identity_.model)
      .string(identity_.version)
      .string(identity_.serialNumber);
  return out.data();
}

std::string PtpCameraEngine::control(const std::string& line) {
  const std::vector<std::string> words = splitControlWords(line);
  if (words.empty()) return "error empty command";
  try {
    const std::string& verb = words[0];
    if (verb == "busy") {
      faults_.busyOperations = static_cast<int>(controlNumber(words, 1));
    } else if (verb == "refuse-init") {
      faults_.refusedInits = static_cast<int>(controlNumber(words, 1));
    } else if (verb == "stall") {
      faults_.link.stall();
    } else if (verb == "release") {
      std::vector<QByteArray> held = faults_.link.release();
      if (releaseHandler_) releaseHandler_(std::move(held));
    } else if (verb == "drop") {
      faults_.link.dropLinkAtNextAnswer();
    } else if (verb == "wrong-txid") {
      faults_.wrongTransactionId = true;
    } else if (verb == "endless-data") {
      const std::string mode = words.size() > 1 ? words[1] : "";
      if (mode != "bare" && mode != "beyond") return "error endless-data takes bare or beyond";
      faults_.endlessData =
          mode == "bare" ? PtpSimFaults::EndlessData::withoutStart : PtpSimFaults::EndlessData::beyondAnnounced;
    } else if (verb == "oversize-reply") {
      const std::int64_t bytes = controlNumber(words, 1);
      if (bytes < 0) return "error a length is not negative";
      faults_.announcedDataLength = static_cast<std::uint64_t>(bytes);
    } else if (verb == "prop") {
      const auto code = static_cast<std::uint16_t>(controlNumber(words, 1));
      if (!property(code)) return "error no property " + words[1];
      changeProperty(code, controlNumber(words, 2));
    } else if (verb == "enum") {
      const auto code = static_cast<std::uint16_t>(controlNumber(words, 1));
      PtpSimProperty* p = property(code);
      if (!p) return "error no property " + words[1];
      p->enumeration = controlNumberList(words, 2);
      personality_->propertyChanged(*this, code);
    } else if (verb == "writable") {
      PtpSimProperty* p = property(static_cast<std::uint16_t>(controlNumber(words, 1)));
      if (!p) return "error no property " + words[1];
      p->writable = controlNumber(words, 2) != 0;
      personality_->propertyChanged(*this, static_cast<std::uint16_t>(controlNumber(words, 1)));
    } else if (verb == "remove-prop") {
      // The body no longer has the property: it answers DevicePropNotSupported.
      if (properties_.erase(static_cast<std::uint16_t>(controlNumber(words, 1))) == 0) return "error no property " + words[1];
    } else if (verb == "value") {
      const PtpSimProperty* p = property(static_cast<std::uint16_t>(controlNumber(words, 1)));
      if (!p) return "error no property " + words[1];
      return "ok " + std::to_string(p->current);
    } else if (verb == "capture") {
      personality_->captured(*this);
    } else if (verb == "event") {
      PtpSimEvent event{static_cast<std::uint16_t>(controlNumber(words, 1)), {}};
      for (std::size_t i = 2; i < words.size(); ++i) event.parameters.push_back(static_cast<std::uint32_t>(controlNumber(words, i)));
      emitEvent(event);
    } else if (verb == "liveview") {
      frames_.setLiveViewSize(QSize(static_cast<int>(controlNumber(words, 1)), static_cast<int>(controlNumber(words, 2))));
    } else if (verb == "still-size") {
      frames_.setStillSize(QSize(static_cast<int>(controlNumber(words, 1)), static_cast<int>(controlNumber(words, 2))));
    } else if (verb == "object") {
      // A large object: a still padded to the size asked, as a RAW-sized file.
      PtpSimObject object = makeStill();
      const qsizetype size = controlNumber(words, 1);
      if (size > object.bytes.size()) object.bytes.append(QByteArray(size - object.bytes.size(), '\0'));
      return "ok " + std::to_string(addObject(std::move(object)));
    } else if (verb == "model") {
      identity_.model = line.substr(line.find(' ') + 1);
    } else if (verb == "ops") {
      std::ostringstream out;
      out << "ok";
      for (const PtpSimOperation& op : received_) out << " 0x" << std::hex << op.code;
      return out.str();
    } else if (verb == "frames") {
      return "ok " + std::to_string(frames_.liveViewFramesServed());
    } else if (std::optional<std::string> answer = personality_->control(*this, words)) {
      return *answer;
    } else {
      return "error unknown command " + verb;
    }
  } catch (const std::exception& error) {
    return std::string("error ") + error.what();
  }
  return "ok";
}

}  // namespace orvane::testing::devices
