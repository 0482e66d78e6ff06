#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::equipment {

// One property an INDIGO server announced for a device: its items' values
// as the server sent them (numbers stay text), by item name.
struct IndigoProperty {
  std::map<std::string, std::string, std::less<>> items{};
};

// The devices an INDIGO client has heard of, in the order the server first
// announced them, each with its properties by name. A later announcement of
// a known property replaces it; the device keeps its place.
class IndigoDeviceTable {
 public:
  using Properties = std::map<std::string, IndigoProperty, std::less<>>;

  // Records `property` as `name` of `device`.
  void announce(std::string_view device, std::string_view name, IndigoProperty property);
  // Forgets the device (the server deleted it); nothing when unknown.
  void remove(std::string_view device);

  // Device names in announcement order.
  std::vector<std::string> deviceNames() const;
  // The device's properties, or nullptr when it was never announced.
  const Properties* properties(std::string_view device) const;

 private:
  std::vector<std::pair<std::string, Properties>> devices_;
};

// The property announcing a filter wheel's slot, and the interface flag of
// a wheel (the bit of value 16) in the "INFO" property's "DEVICE_INTERFACE"
// item.
inline constexpr std::string_view kIndigoWheelSlotProperty = "WHEEL_SLOT";
inline constexpr long long kIndigoWheelInterface = 16;

// Whether `device` is a filter wheel: it has the "WHEEL_SLOT" property, or
// its "INFO" property's "DEVICE_INTERFACE" value is a whole number with the
// wheel flag set ("24", 8 + 16, is a wheel; "8" is not). False for a device
// the table does not hold.
bool isFilterWheelDevice(const IndigoDeviceTable& table, std::string_view device);

}  // namespace orvane::equipment
