#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/settings/camera_sensor.h"

namespace orvane::planning {

// What the camera picker shows of the database: a size class, bodies the
// camera remote controls, one maker and a search text.
struct CameraPickerFilters {
  std::string query{};                               // trimmed and lower-cased
  std::optional<common::SensorType> typeFilter{};    // none: every size class
  bool remoteOnly = false;
  std::optional<std::string> makerFilter{};          // none: every maker
};

// Whether the camera remote can control a body (maker, model).
using RemoteSupportRule = std::function<bool(const std::string& maker, const std::string& model)>;

// One chip of the size-class row: its label key and its size class (none for
// the all chip). There is no chip for compact sensors.
struct SizeClassFilter {
  const char* key;
  std::optional<common::SensorType> type;
};
const std::array<SizeClassFilter, 7>& sizeClassFilters();

// One row of the picker's list: a section header or a camera.
struct CameraPickerRow {
  bool header = false;
  std::string title{};        // header text
  bool makerHeader = false;   // a maker group (with its badge), else the common sizes
  common::CameraSensor camera{};
};

// The search text the picker filters by: `raw` trimmed and lower-cased.
std::string normalisePickerQuery(std::string_view raw);

// Whether a database body passes the filters: never a compact body, then the
// size class, the remote filter, the maker (exact) and the search over the
// lower-cased "maker model".
bool pickerAcceptsSpec(const common::SensorSpec& spec, const CameraPickerFilters& filters,
                       const RemoteSupportRule& remote);

// The maker chips: none (all makers) first, then the makers of the bodies that
// pass the size-class and remote filters, without duplicates, in plain string
// order.
std::vector<std::optional<std::string>> makerChipValues(const std::vector<common::SensorSpec>& specs,
                                                        const CameraPickerFilters& filters,
                                                        const RemoteSupportRule& remote);

// The list: the common sensor sizes of the chosen size class under their
// header (only with no search, no remote filter and no maker), then the bodies
// that pass, ordered by lower-cased maker and model, with a header whenever the
// maker changes. `headerTitle` is the common sizes' header, `formatName` the
// localised name of a common size key.
std::vector<CameraPickerRow> buildPickerRows(const std::vector<common::SensorSpec>& specs,
                                             const CameraPickerFilters& filters, const RemoteSupportRule& remote,
                                             const std::string& headerTitle,
                                             const std::function<std::string(const std::string& key)>& formatName);

}  // namespace orvane::planning
