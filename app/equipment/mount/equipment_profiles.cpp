/*
 * Keeps the profile notifier in a function-local static, so every caller gets a reference to the
 * same object.
 */
#include "equipment/mount/equipment_profiles.h"

namespace orvane::equipment {

platform::ValueNotifier<std::vector<EquipmentProfile>>& savedEquipmentProfiles() {
  static platform::ValueNotifier<std::vector<EquipmentProfile>> profiles{std::vector<EquipmentProfile>{EquipmentProfile{}}};
  return profiles;
}

}  // namespace orvane::equipment
