#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "map/painters/core/sounding_chart_geometry.h"

namespace orvane::weather {

using map::SoundingLevel;

// Why an hourly pressure-level answer could not be read: a member of the
// wrong JSON type, or a time text that is no date-time.
class SoundingReadError : public std::runtime_error {
 public:
  enum class Kind { type, format };
  SoundingReadError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// The hourly profiles of one answer: one instant per hour and, per hour, the
// usable levels from the ground upward.
struct PressureLevelSounding {
  std::vector<base::DateTime> times;
  std::vector<std::vector<SoundingLevel>> levels;
};

// Reads an hourly pressure-level forecast answer (the decoded JSON object)
// for the requested levels (hPa). Levels below the grid point's "elevation",
// without temperature or height, or out of height/pressure order are left
// out; dew points come from temperature and relative humidity (Magnus form).
// Throws SoundingReadError: type for "hourly" not an object, "time" not a
// list, a time not text, "elevation" not a number; format for a time text
// that does not parse.
PressureLevelSounding readPressureLevelSounding(const nlohmann::json& answer, const std::vector<int>& levels);

// The hourly list `key` of `hourly` at `hour` as a number; none when the key
// is missing, is no list, the index is past its end or the element is not a
// finite number.
std::optional<double> hourlyLevelValue(const nlohmann::json& hourly, const std::string& key, std::size_t hour);

// The inputs the sounding view loads for: its date (year-month-day text)
// and the refresh counter.
struct SoundingViewInputs {
  std::string ymdDate;
  int refreshCounter = 0;
};

// What the sounding view does on new inputs.
enum class SoundingReload { none, reload, reloadBypassingCache };

// None while the date and the counter stay; otherwise a reload, bypassing
// the cached sounding exactly when the counter changed.
SoundingReload soundingInputsChanged(const SoundingViewInputs& before, const SoundingViewInputs& after);

}  // namespace orvane::weather
