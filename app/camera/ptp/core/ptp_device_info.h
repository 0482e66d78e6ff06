#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvane::camera {

// The DeviceInfo dataset of a camera (the answer of GetDeviceInfo).
struct PtpDeviceInfo {
  std::uint16_t standardVersion = 0;
  std::uint32_t vendorExtensionId = 0;
  std::uint16_t vendorExtensionVersion = 0;
  std::string vendorExtensionDescription;
  std::uint16_t functionalMode = 0;
  std::vector<std::uint16_t> operations;
  std::vector<std::uint16_t> events;
  std::vector<std::uint16_t> deviceProperties;
  std::vector<std::uint16_t> captureFormats;
  std::vector<std::uint16_t> imageFormats;
  std::string manufacturer;
  std::string model;
  std::string deviceVersion;
  std::string serialNumber;

  bool operator==(const PtpDeviceInfo&) const = default;
  bool supportsOperation(std::uint16_t code) const;
  bool supportsEvent(std::uint16_t code) const;
};

// The dataset in a GetDeviceInfo data phase; none for data it cannot read
// (shorter than its fixed fields, or a code list running past the end).
std::optional<PtpDeviceInfo> parsePtpDeviceInfo(std::span<const std::uint8_t> bytes);

}  // namespace orvane::camera
