/*
 * Parses a DeviceInfo dataset in one forward pass, each field starting at the offset where the
 * previous one ended. The fixed numbers and code lists are required, and without them there is no
 * result. The strings at the end are optional in effect.
 */
#include "camera/ptp/core/ptp_device_info.h"

#include <algorithm>

#include "camera/ptp/core/ptp_dataset.h"
#include "camera/ptp/core/ptp_prop_desc.h"

namespace orvane::camera {

bool PtpDeviceInfo::supportsOperation(std::uint16_t code) const {
  return std::find(operations.begin(), operations.end(), code) != operations.end();
}

bool PtpDeviceInfo::supportsEvent(std::uint16_t code) const {
  return std::find(events.begin(), events.end(), code) != events.end();
}

std::optional<PtpDeviceInfo> parsePtpDeviceInfo(std::span<const std::uint8_t> bytes) {
  const std::size_t length = bytes.size();
  // Standard version, vendor extension id and version.
  if (length < 8) return std::nullopt;
  PtpDeviceInfo info;
  // The last argument picks the width: 0x0004 reads two unsigned bytes, 0x0006 four.
  info.standardVersion = static_cast<std::uint16_t>(readPtpValue(bytes, 0, 0x0004));
  info.vendorExtensionId = static_cast<std::uint32_t>(readPtpValue(bytes, 2, 0x0006));
  info.vendorExtensionVersion = static_cast<std::uint16_t>(readPtpValue(bytes, 6, 0x0004));
  PtpStringRead description = readPtpString(bytes, length, 8);
  info.vendorExtensionDescription = std::move(description.text);
  std::size_t at = description.next;
  // The description may use up the data, and readPtpValue would then answer a plausible 0 instead
  // of failing.
  if (length < at + 2) return std::nullopt;
  info.functionalMode = static_cast<std::uint16_t>(readPtpValue(bytes, at, 0x0004));
  at += 2;
  // The order of these pointers is the order of the lists in the data; swapping two would silently
  // fill the wrong fields.
  for (std::vector<std::uint16_t>* list : {&info.operations, &info.events, &info.deviceProperties,
                                           &info.captureFormats, &info.imageFormats}) {
    std::optional<PtpUint16ArrayRead> read = readPtpUint16Array(bytes, length, at);
    if (!read) return std::nullopt;
    *list = std::move(read->values);
    at = read->next;
  }
  // Past the end readPtpString returns empty text and the same offset, so missing strings stay
  // empty.
  for (std::string* text : {&info.manufacturer, &info.model, &info.deviceVersion, &info.serialNumber}) {
    PtpStringRead read = readPtpString(bytes, length, at);
    *text = std::move(read.text);
    at = read.next;
  }
  return info;
}

}  // namespace orvane::camera
