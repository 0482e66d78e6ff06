/*
 * Keeps a list of announced devices with their properties and decides from them whether a device
 * is a filter wheel. Lookups scan the list by name; a vector keeps the announcement order where a
 * map would sort. The wheel test reads through properties() and accepts either of two signs,
 * trying the slot property first.
 */
#include "equipment/mount/core/indigo_device_table.h"

#include <algorithm>
#include <charconv>

namespace orvane::equipment {

void IndigoDeviceTable::announce(std::string_view device, std::string_view name, IndigoProperty property) {
  auto found = std::find_if(devices_.begin(), devices_.end(), [&](const auto& d) { return d.first == device; });
  if (found == devices_.end()) {
    devices_.emplace_back(std::string(device), Properties{});
    // Growing the vector may move its storage and invalidate the iterator, so it is taken again
    // from the new end.
    found = devices_.end() - 1;
  }
  found->second.insert_or_assign(std::string(name), std::move(property));
}

void IndigoDeviceTable::remove(std::string_view device) {
  std::erase_if(devices_, [&](const auto& d) { return d.first == device; });
}

std::vector<std::string> IndigoDeviceTable::deviceNames() const {
  std::vector<std::string> names;
  names.reserve(devices_.size());
  for (const auto& [name, properties] : devices_) names.push_back(name);
  return names;
}

// The pointer leads into the vector's storage: announcing a new device or removing one may leave
// it dangling, so use it before the table changes.
const IndigoDeviceTable::Properties* IndigoDeviceTable::properties(std::string_view device) const {
  const auto found = std::find_if(devices_.begin(), devices_.end(), [&](const auto& d) { return d.first == device; });
  return found == devices_.end() ? nullptr : &found->second;
}

bool isFilterWheelDevice(const IndigoDeviceTable& table, std::string_view device) {
  const IndigoDeviceTable::Properties* properties = table.properties(device);
  if (properties == nullptr) return false;
  if (properties->contains(kIndigoWheelSlotProperty)) return true;
  const auto info = properties->find("INFO");
  if (info == properties->end()) return false;
  const auto flags = info->second.items.find("DEVICE_INTERFACE");
  if (flags == info->second.items.end()) return false;
  // The whole text must be the number: "24x" is no interface mask.
  const std::string& text = flags->second;
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // std::from_chars skips no blanks and takes no plus sign, so " 24" and "+24" fail too; an empty
  // or out-of-range text sets the error.
  if (error != std::errc() || end != text.data() + text.size()) return false;
  return (value & kIndigoWheelInterface) != 0;
}

}  // namespace orvane::equipment
