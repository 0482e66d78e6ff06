#pragma once

namespace orvane::user_data {

// What applying a synced aircraft settings object changed.
struct AircraftSettingsChange {
  bool shoot = false;   // a shoot setting was written
  bool source = false;  // a source setting was written
  bool operator==(const AircraftSettingsChange&) const = default;
};

}  // namespace orvane::user_data
