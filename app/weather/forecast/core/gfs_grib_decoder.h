#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "common/sky/core/gfs_grid_request.h"

namespace orvane::weather {

// A GRIB2 answer that is cut short or whose sections contradict each other.
// The message names the source and the byte offset of the faulty message.
class GfsGribError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class GribFieldKind { cloud, height };

// One decoded GRIB2 message: total cloud cover (percent) or geopotential
// height (metres) on one isobaric level of a latitude/longitude grid.
struct GribField {
  GribFieldKind kind = GribFieldKind::cloud;
  std::uint32_t levelValue = 0;  // scaled value of the first fixed surface, pascals
  int columns = 0;
  int rows = 0;
  double firstLatitude = 0;  // degrees
  double firstLongitude = 0;
  double lastLatitude = 0;
  double lastLongitude = 0;
  std::vector<float> values;
};

// Every usable field of a GRIB2 file, in file order: messages on a
// latitude/longitude grid, with total cloud cover or geopotential height on
// an isobaric surface, simple-packed. Other messages are passed over. A scan
// that meets a message length that is zero, too large or beyond the data
// stops there; `stoppedAt` then holds that offset.
struct GribScan {
  std::vector<GribField> fields;
  std::optional<std::size_t> stoppedAt{};
};
// Throws GfsGribError (naming `source`) when a field's packed data would run
// past its data section or a section's fixed fields past its end.
GribScan scanGfsGribFields(std::string_view bytes, const std::string& source);

// The grid of a GFS filter answer: the levels that have both a cloud and a
// height field (the last of each per level), 1000 hPa first, on the
// geometry of the last field, labelled "GFS". None when no level has both.
// Throws GfsGribError (naming `source`) for a corrupt field, and for an
// answer cut short before any usable level pair.
std::optional<common::GfsGridRequest> decodeGfsGrib(std::string_view bytes, const base::DateTime& validTime,
                                                    const std::string& source = "GFS answer");

}  // namespace orvane::weather
