#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "camera/core/camera_status.h"
#include "camera/ptp/core/ptp_prop_desc.h"

namespace orvane::camera {

// The standard properties one Fujifilm status read asks for, in order.
inline constexpr std::uint16_t kFujifilmStatusProperties[] = {0x5007, 0x500D, 0x500F, 0x5010, 0x5001, 0x500E};

// What one status read gives: the status and, when the exposure program
// changed, its console line.
struct FujifilmStatusRead {
  CameraStatus status;
  std::optional<std::string> programLine;
};

// What a Fujifilm driver remembers of its body's descriptors across reads:
// the data type of every property read (property writes encode by it), the
// last non-empty enumeration of each, the properties the body does not
// support (asked once a connection) and the exposure program last logged.
class FujifilmPropertyMemory {
 public:
  // Builds the status from the descriptors of this read (a property left out
  // had none) and updates the remembered choices and program.
  FujifilmStatusRead buildStatus(const std::map<std::uint16_t, PtpPropDesc>& descriptors);
  // The choices of `code`: this read's enumeration when it is not empty
  // (remembered from then on), else the last one seen, else empty.
  std::vector<std::int64_t> choices(std::uint16_t code, const std::map<std::uint16_t, PtpPropDesc>& descriptors);

  // The current value of every property of the last read that had a descriptor.
  const std::map<std::uint16_t, std::int64_t>& values() const { return values_; }
  // The last non-empty enumeration of every property.
  const std::map<std::uint16_t, std::vector<std::int64_t>>& lastChoices() const { return lastChoices_; }

  void rememberDataType(std::uint16_t code, std::uint16_t dataType) { dataTypes_[code] = dataType; }
  std::optional<std::uint16_t> dataType(std::uint16_t code) const;

  void markUnsupported(std::uint16_t code) { unsupported_.insert(code); }
  bool isUnsupported(std::uint16_t code) const { return unsupported_.count(code) > 0; }
  // A new connection asks every property again.
  void forgetUnsupported() { unsupported_.clear(); }

 private:
  std::map<std::uint16_t, std::uint16_t> dataTypes_;
  std::map<std::uint16_t, std::int64_t> values_;
  std::map<std::uint16_t, std::vector<std::int64_t>> lastChoices_;
  std::set<std::uint16_t> unsupported_;
  std::optional<std::int64_t> lastProgram_;
};

// The line for a descriptor that could not be read: its length and first 16 bytes as decimals.
std::string fujifilmUnreadableDescriptorLine(std::uint16_t code, const std::vector<std::uint8_t>& data);

}  // namespace orvane::camera
