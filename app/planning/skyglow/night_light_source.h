#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/calendar_date.h"
#include "common/net/source_result.h"

namespace orvane::planning {

// Preference key of the night-light tile service (scheme and host of the NASA
// GIBS WMTS service); a deployment or a test points it elsewhere.
inline constexpr const char* kGibsBaseUrlKey = "skyglow.gibs_base_url";

// The addresses asked where no preference names another (tests clear them,
// so that nothing reaches the internet; an empty address is never asked).
struct SkyglowServiceDefaults {
  std::string gibsBase = "https://gibs.earthdata.nasa.gov";
};
SkyglowServiceDefaults& skyglowServiceDefaults();

// The source name of the night-light tiles in errors and log lines.
inline constexpr const char* kNightLightSource = "NASA GIBS";

// A dome that could not be built because the night-light tiles gave nothing;
// keeps why (the kind, the status, what went wrong).
class NightLightError : public std::runtime_error {
 public:
  explicit NightLightError(common::SourceError error) : std::runtime_error(error.text()), error_(std::move(error)) {}
  const common::SourceError& error() const { return error_; }

 private:
  common::SourceError error_;
};

// The PNG bytes of the night-light tile of a date, through the skyglow tile
// cache (a tile once had is read from disk from then on); else why not: the
// request's error, or notConfigured when no service address is set.
QCoro::Task<common::SourceResult<std::string>> fetchNightLightTile(base::CalendarDate date, int column, int row);

// The red channel of an image, one byte per pixel row by row (width x
// height); none when the bytes are no image (logged, naming `source`).
QCoro::Task<std::optional<std::vector<std::uint8_t>>> decodeRedChannel(std::string bytes, std::string source);

// Up to 5 dates, newest first, for which the place's own tile (column wrapped
// modulo 128) exists: from the UTC date of 24 hours ago back one day at a
// time, at most 18 dates tried. When none has it, the error that tells most:
// the first failure other than a 404 (a date without its tile), else the 404.
QCoro::Task<common::SourceResult<std::vector<base::CalendarDate>>> listRecentNightLightDates(double latitude,
                                                                                            double longitude);

// The per-pixel median over `dates` of the tile at (column, row), all dates
// fetched at once; none when no date gives a decodable tile.
QCoro::Task<std::optional<std::vector<std::uint8_t>>> medianNightLightTile(std::vector<base::CalendarDate> dates,
                                                                           int column, int row);

}  // namespace orvane::planning
