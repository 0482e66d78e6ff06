/*
 * Brings UUID spellings to one form by length alone, without checking digits or changing case.
 */
#include "camera/ble/core/ble_uuid.h"

namespace orvane::camera {

namespace {

constexpr std::string_view kBaseUuidTail = "-0000-1000-8000-00805f9b34fb";

}  // namespace

std::string expandBleUuid(std::string_view uuid) {
  if (uuid.starts_with("0x") || uuid.starts_with("0X")) uuid.remove_prefix(2);
  // "0xFE77" has lost its prefix here and becomes "0000FE77-0000-1000-8000-00805f9b34fb".
  if (uuid.size() == 4) return "0000" + std::string(uuid) + std::string(kBaseUuidTail);
  if (uuid.size() == 8) return std::string(uuid) + std::string(kBaseUuidTail);
  return std::string(uuid);
}

}  // namespace orvane::camera
