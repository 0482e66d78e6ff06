/*
 * Turns a rig profile into ordered JSON and looks up its devices by slot. The profile writer calls
 * the train writer for each train, and both hand their device maps to one helper, which takes its
 * member names from rigSlotName, so a slot is spelled the same at both levels.
 */
#include "equipment/mount/core/equipment_profile.h"

namespace orvane::equipment {

namespace {

// The map iterates in RigSlot's declaration order and ordered_json keeps insertion order, so the
// camera is written before the mount however they were added; reordering the enum reorders the
// output. An empty map gives {} rather than null.
nlohmann::ordered_json devicesToJson(const std::map<RigSlot, std::string>& devices) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& [slot, id] : devices) object[std::string(rigSlotName(slot))] = id;
  return object;
}

}  // namespace

std::string_view rigSlotName(RigSlot slot) {
  switch (slot) {
    case RigSlot::camera: return "camera";
    case RigSlot::mount: return "mount";
    case RigSlot::focuser: return "focuser";
    case RigSlot::filterWheel: return "filterWheel";
    case RigSlot::light: return "light";
    case RigSlot::slider: return "slider";
    case RigSlot::rotator: return "rotator";
    case RigSlot::guider: return "guider";
    case RigSlot::dewHeater: return "dewHeater";
    case RigSlot::power: return "power";
    case RigSlot::weather: return "weather";
  }
  // Reached only by a value outside the enum, whose empty name would become an empty JSON key.
  return {};
}

std::optional<std::string> profileDeviceForRole(const EquipmentProfile& profile, RigSlot slot) {
  const auto found = profile.devices.find(slot);
  if (found == profile.devices.end()) return std::nullopt;
  return found->second;
}

nlohmann::ordered_json opticalTrainToJson(const OpticalTrain& train) {
  nlohmann::ordered_json accessories = nlohmann::ordered_json::object();
  for (const auto& [key, value] : train.accessories) accessories[key] = value;
  return {{"id", train.id}, {"name", train.name}, {"devices", devicesToJson(train.devices)}, {"accessories", accessories}};
}

nlohmann::ordered_json equipmentProfileToJson(const EquipmentProfile& profile) {
  nlohmann::ordered_json trains = nlohmann::ordered_json::array();
  for (const OpticalTrain& train : profile.opticalTrains) trains.push_back(opticalTrainToJson(train));
  return {{"id", profile.id}, {"name", profile.name}, {"opticalTrains", trains}, {"devices", devicesToJson(profile.devices)}};
}

}  // namespace orvane::equipment
