#pragma once

#include <vector>

#include "equipment/mount/core/equipment_profile.h"
#include "platform/core/value_notifier.h"

namespace orvane::equipment {

// The saved equipment profiles, process-wide, created on first use with one
// empty profile (id "default") until the stored rigs are loaded.
platform::ValueNotifier<std::vector<EquipmentProfile>>& savedEquipmentProfiles();

}  // namespace orvane::equipment
