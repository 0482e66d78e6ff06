/*
 * Turns the property descriptors of one Fujifilm read into a camera status while keeping what has
 * to outlast that read. buildStatus replaces the held values each time, but choices keeps the last
 * non-empty enumeration, and the program is compared with the one last logged. Because of that
 * shared state the order of reads matters, and calling buildStatus changes the object.
 */
#include "camera/drivers/core/fujifilm_property_memory.h"

#include <algorithm>

#include "camera/core/camera_status_readings.h"
#include "camera/drivers/core/fujifilm_property_rules.h"
#include "camera/ptp/core/ptp_vocabulary.h"

namespace orvane::camera {

namespace {

// The pointer leads into the map passed in, so it is good only while that map lives unchanged.
const PtpPropDesc* find(const std::map<std::uint16_t, PtpPropDesc>& descriptors, std::uint16_t code) {
  const auto found = descriptors.find(code);
  return found == descriptors.end() ? nullptr : &found->second;
}

std::optional<std::int64_t> currentOf(const std::map<std::uint16_t, PtpPropDesc>& descriptors, std::uint16_t code) {
  const PtpPropDesc* descriptor = find(descriptors, code);
  if (!descriptor) return std::nullopt;
  return descriptor->current;
}

// No descriptor gives none rather than false, so an unknown property stays distinct from a
// read-only one.
std::optional<bool> settableOf(const std::map<std::uint16_t, PtpPropDesc>& descriptors, std::uint16_t code) {
  const PtpPropDesc* descriptor = find(descriptors, code);
  if (!descriptor) return std::nullopt;
  return descriptor->getSet == 1;
}

}  // namespace

std::optional<std::uint16_t> FujifilmPropertyMemory::dataType(std::uint16_t code) const {
  const auto found = dataTypes_.find(code);
  if (found == dataTypes_.end()) return std::nullopt;
  return found->second;
}

std::vector<std::int64_t> FujifilmPropertyMemory::choices(std::uint16_t code,
                                                          const std::map<std::uint16_t, PtpPropDesc>& descriptors) {
  const PtpPropDesc* descriptor = find(descriptors, code);
  if (descriptor && !descriptor->enumeration.empty()) {
    // Saved before returning, so a later read with an empty enumeration or no descriptor still
    // offers these: after {100, 200}, an empty read gives {100, 200} again.
    lastChoices_[code] = descriptor->enumeration;
    return descriptor->enumeration;
  }
  const auto remembered = lastChoices_.find(code);
  return remembered == lastChoices_.end() ? std::vector<std::int64_t>{} : remembered->second;
}

FujifilmStatusRead FujifilmPropertyMemory::buildStatus(const std::map<std::uint16_t, PtpPropDesc>& descriptors) {
  FujifilmStatusRead read;
  CameraStatus& status = read.status;
  // Cleared first, or a property missing from this read would keep its old value.
  values_.clear();
  for (const auto& [code, descriptor] : descriptors) values_[code] = descriptor.current;
  if (const std::optional<std::int64_t> battery = currentOf(descriptors, kFujifilmBatteryLevel)) {
    status.batteryLevel = percentBatteryReading(*battery);
  }

  const std::optional<std::int64_t> program = currentOf(descriptors, kFujifilmExposureProgram);
  // Both sides may be none, so a first read without a program logs nothing, while losing a known
  // one logs 0xnull.
  if (program != lastProgram_) {
    lastProgram_ = program;
    // The count comes from this read's enumeration alone, so it can be 0 while shutterChoices
    // below still holds remembered ones.
    const PtpPropDesc* shutter = find(descriptors, kFujifilmExposureTime);
    read.programLine = "ridizu[fuji]: exposure mode " +
                       (program ? ptpHex(static_cast<std::uint64_t>(*program)) : std::string("0xnull")) + " — " +
                       std::to_string(shutter ? shutter->enumeration.size() : 0) + " shutter choices";
  }

  status.iso = currentOf(descriptors, kFujifilmExposureIndex);
  status.aperture = currentOf(descriptors, kFujifilmFNumber);
  status.shutter = currentOf(descriptors, kFujifilmExposureTime);
  status.exposureCompensation = currentOf(descriptors, kFujifilmExposureBias);
  status.isoChoices = choices(kFujifilmExposureIndex, descriptors);
  status.apertureChoices = choices(kFujifilmFNumber, descriptors);
  status.shutterChoices = choices(kFujifilmExposureTime, descriptors);
  status.writable.aperture = settableOf(descriptors, kFujifilmFNumber);
  status.writable.iso = settableOf(descriptors, kFujifilmExposureIndex);
  status.writable.shutter = settableOf(descriptors, kFujifilmExposureTime);
  return read;
}

std::string fujifilmUnreadableDescriptorLine(std::uint16_t code, const std::vector<std::uint8_t>& data) {
  std::string bytes;
  // Empty data gives an empty pair of brackets; the byte count in the line is the full size, not
  // the part shown.
  const std::size_t shown = std::min<std::size_t>(16, data.size());
  for (std::size_t i = 0; i < shown; ++i) bytes += (i == 0 ? "" : ", ") + std::to_string(data[i]);
  return "ridizu[fuji]: GetDevicePropDesc " + ptpHex(code) + " data too short to parse (" +
         std::to_string(data.size()) + " bytes): [" + bytes + "]";
}

}  // namespace orvane::camera
