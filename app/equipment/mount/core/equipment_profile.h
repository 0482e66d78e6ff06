#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace orvane::equipment {

// The roles a device takes in the user's rig, in stored order.
enum class RigSlot { camera, mount, focuser, filterWheel, light, slider, rotator, guider, dewHeater, power, weather };

// The stored member name of a slot ("camera", "filterWheel").
std::string_view rigSlotName(RigSlot slot);

// One optical train of a profile: its devices by slot and its accessories.
struct OpticalTrain {
  std::string id;
  std::string name;
  std::map<RigSlot, std::string> devices{};
  std::map<std::string, std::string> accessories{};
  bool operator==(const OpticalTrain&) const = default;
};

// The user's equipment: optical trains and the devices by slot. The empty
// profile has the id "default", an empty name, no trains and no devices.
struct EquipmentProfile {
  std::vector<OpticalTrain> opticalTrains{};
  std::string id = "default";
  std::string name;
  std::map<RigSlot, std::string> devices{};
  bool operator==(const EquipmentProfile&) const = default;
};

// The device id the profile holds for the slot, or none.
std::optional<std::string> profileDeviceForRole(const EquipmentProfile& profile, RigSlot slot);

// {"id", "name", "devices": {slot name: id}, "accessories": {text: text}}.
nlohmann::ordered_json opticalTrainToJson(const OpticalTrain& train);
// {"id", "name", "opticalTrains": [train, ...], "devices": {slot name: id}}.
nlohmann::ordered_json equipmentProfileToJson(const EquipmentProfile& profile);

}  // namespace orvane::equipment
