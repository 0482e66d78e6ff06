#include "support/devices/ptp_camera_sim/generic_ptp_personality.h"

#include <algorithm>

#include "support/devices/ptp_camera_sim/ptp_dataset_writer.h"
#include "support/devices/ptp_camera_sim/ptp_sim_codes.h"

namespace orvane::testing::devices {

using namespace ptp_sim;

void GenericPtpPersonality::setUp(PtpCameraEngine& camera) {
  auto& p = camera.properties();
  p[0x5001] = {0x0002, false, 100, 80, {}, std::array<std::int64_t, 3>{0, 100, 1}};  // battery level
  p[0x5007] = {0x0004, true, 560, 560, {280, 400, 560, 800, 1100, 1600}, std::nullopt};  // f-number × 100
  p[0x500D] = {0x0006, true, 40, 40, {10000, 2500, 400, 80, 40, 10}, std::nullopt};  // exposure time, 1/10000 s
  p[0x500E] = {0x0004, true, 1, 1, {1, 2, 3, 4}, std::nullopt};  // exposure program
  p[0x500F] = {0x0004, true, 400, 400, {100, 200, 400, 800, 1600, 3200}, std::nullopt};  // exposure index
  p[0x5010] = {0x0003, true, 0, 0, {-1000, -667, -333, 0, 333, 667, 1000}, std::nullopt};  // bias, 1/1000 EV
}

std::vector<std::uint16_t> GenericPtpPersonality::standardOperations() {
  return {kGetDeviceInfo,     kOpenSession,        kCloseSession,       kGetStorageIds,   kGetStorageInfo,
          kGetNumObjects,     kGetObjectHandles,   kGetObjectInfo,      kGetObject,       kGetThumb,
          kDeleteObject,      kInitiateCapture,    kGetDevicePropDesc,  kGetDevicePropValue, kSetDevicePropValue};
}

QByteArray GenericPtpPersonality::deviceInfo(PtpCameraEngine& camera) const {
  return camera.deviceInfo(0, 0, "", standardOperations(),
                           {kObjectAddedEvent, kDevicePropChangedEvent, kCaptureCompleteEvent});
}

std::uint16_t GenericPtpPersonality::writeProperty(PtpCameraEngine& camera, std::uint16_t code,
                                                   const QByteArray& data) {
  PtpSimProperty* p = camera.property(code);
  if (!p) return kDevicePropNotSupported;
  if (!p->writable) return kAccessDenied;
  std::int64_t value = 0;
  if (data.size() != ptpValueWidth(p->dataType) || !readPtpSimValue(data, 0, p->dataType, value)) {
    return kInvalidDevicePropFormat;
  }
  if (!p->enumeration.empty() && std::find(p->enumeration.begin(), p->enumeration.end(), value) == p->enumeration.end()) {
    return kInvalidDevicePropValue;
  }
  if (p->range && (value < (*p->range)[0] || value > (*p->range)[1])) return kInvalidDevicePropValue;
  camera.changeProperty(code, value);
  return kOk;
}

PtpSimReply GenericPtpPersonality::answer(PtpCameraEngine& camera, const PtpSimOperation& operation) {
  const auto& params = operation.parameters;
  const auto param = [&](std::size_t i) -> std::uint32_t { return i < params.size() ? params[i] : 0; };
  auto& objects = camera.objects();
  switch (operation.code) {
    case kGetDeviceInfo:
      return respondWithData(deviceInfo(camera));
    case kOpenSession:
      if (camera.sessionOpen()) return respond(kSessionAlreadyOpen);
      if (param(0) == 0) return respond(kInvalidParameter);
      camera.setSessionOpen(true);
      return respond(kOk);
    case kCloseSession:
      camera.setSessionOpen(false);
      return respond(kOk);
    case kGetStorageIds:
      return respondWithData(PtpDatasetWriter().u32Array({kStorageId}).data());
    case kGetStorageInfo: {
      if (param(0) != kStorageId) return respond(kInvalidStorageId);
      PtpDatasetWriter info;
      info.u16(4).u16(2).u16(0).u64(64ull << 30).u64(32ull << 30).u32(1000).string("SD").string("SIM");
      return respondWithData(info.data());
    }
    case kGetNumObjects:
    case kGetObjectHandles: {
      if (param(0) != 0xFFFFFFFF && param(0) != kStorageId) return respond(kInvalidStorageId);
      std::vector<std::uint32_t> handles;
      for (const auto& [handle, object] : objects) {
        if (param(1) == 0 || object.format == param(1)) handles.push_back(handle);
      }
      if (operation.code == kGetNumObjects) return {kOk, {static_cast<std::uint32_t>(handles.size())}, std::nullopt};
      return respondWithData(PtpDatasetWriter().u32Array(handles).data());
    }
    case kGetObjectInfo:
    case kGetObject:
    case kGetThumb:
    case kDeleteObject: {
      const auto it = objects.find(param(0));
      if (it == objects.end()) return respond(kInvalidObjectHandle);
      if (operation.code == kGetObjectInfo) return respondWithData(PtpCameraEngine::objectInfo(it->second));
      if (operation.code == kGetObject) return respondWithData(it->second.bytes);
      if (operation.code == kGetThumb) {
        if (it->second.format != kFormatExifJpeg) return respond(kNoThumbnailPresent);
        return respondWithData(SimJpegFrames::render(QSize(160, 106), static_cast<int>(it->first), 70));
      }
      objects.erase(it);
      return respond(kOk);
    }
    case kInitiateCapture:
      captured(camera);
      return respond(kOk);
    case kGetDevicePropDesc:
    case kGetDevicePropValue: {
      const auto code = static_cast<std::uint16_t>(param(0));
      const PtpSimProperty* p = camera.property(code);
      if (!p) return respond(kDevicePropNotSupported);
      if (operation.code == kGetDevicePropDesc) return respondWithData(camera.propertyDescriptor(code));
      return respondWithData(PtpDatasetWriter().value(p->current, ptpValueWidth(p->dataType)).data());
    }
    case kSetDevicePropValue:
      if (!operation.dataOut) return respond(kIncompleteTransfer);
      return respond(writeProperty(camera, static_cast<std::uint16_t>(param(0)), *operation.dataOut));
    default:
      return respond(kOperationNotSupported);
  }
}

void GenericPtpPersonality::propertyChanged(PtpCameraEngine& camera, std::uint16_t code) {
  camera.emitEvent({kDevicePropChangedEvent, {code}});
}

void GenericPtpPersonality::captured(PtpCameraEngine& camera) {
  const std::uint32_t handle = camera.addObject(camera.makeStill());
  camera.emitEvent({kObjectAddedEvent, {handle}});
  camera.emitEvent({kCaptureCompleteEvent, {}});
}

std::optional<std::string> GenericPtpPersonality::control(PtpCameraEngine&, const std::vector<std::string>&) {
  return std::nullopt;
}

}  // namespace orvane::testing::devices
