#pragma once

#include <optional>
#include <string_view>

namespace orvane::camera {

// Whether a device's bond-state text means bonded: with every "_" removed
// it contains "bonded" but not "notbonded"; no state is not bonded.
bool isBondedState(std::optional<std::string_view> state);

}  // namespace orvane::camera
