#pragma once

#include <cmath>
#include <cstddef>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "weather/camera_cloud/core/cloud_band.h"

namespace orvane::weather {

// One map cell: latitude latIndex × 0.25 degrees, longitude lngIndex ×
// lngStep degrees brought into −180 … 180.
struct CloudCellKey {
  int latIndex = 0;
  int lngIndex = 0;
  double lngStep = 0.25;

  friend bool operator==(const CloudCellKey&, const CloudCellKey&) = default;
};

double cellLatitude(const CloudCellKey& cell);
double cellLongitude(const CloudCellKey& cell);
// latIndex ":" lngIndex "@" the shortest text of lngStep that reads back the
// same, always with a fraction ("3:-4@0.5", "3:-4@2.0").
std::string cloudCellKeyText(const CloudCellKey& cell);
// The cell's latitude and wrapped longitude with exactly four decimals.
std::string cellLatitudeText(const CloudCellKey& cell);
std::string cellLongitudeText(const CloudCellKey& cell);

// The hourly cloud of one cell: cover (percent) and geopotential height (m)
// per level, one value per time, not a number where the answer had none.
struct CloudCellSeries {
  std::vector<base::DateTime> times{};  // UTC, ascending
  std::map<CloudBand, std::vector<float>> cover{};
  std::map<CloudBand, std::vector<float>> heights{};
  double elevation = std::numeric_limits<double>::quiet_NaN();  // m
};

// One cell's cloud at an instant: cover (percent) and height (m) per level
// and the ground elevation (m); any of them may be not a number.
struct CloudCellSample {
  std::map<CloudBand, double> cover{};
  std::map<CloudBand, double> heights{};
  double elevation = std::numeric_limits<double>::quiet_NaN();
};

// Whether the instant lies from the series' first time to its last, both
// included; never for a series without times.
bool cloudSeriesCovers(const CloudCellSeries& series, const base::DateTime& instant);

// The series at `instant`, none unless it covers the instant. The times are
// taken as whole hours from the first; each value is linear between the
// hours around the instant, not a number when either is missing, except on
// an hour itself, which gives that hour's value.
std::optional<CloudCellSample> cloudValuesAt(const CloudCellSeries& series, const base::DateTime& instant);

struct CloudCellCacheEntry {
  CloudCellSeries series{};
  base::DateTime fetchedAt{};  // local, when stored
};

// "YYYY-MM-DD" of the instant's UTC date.
std::string utcDateText(const base::DateTime& instant);
// model "|" UTC date "|" cell key text.
std::string cloudSeriesCacheKey(const std::string& model, const std::string& utcDate, const CloudCellKey& cell);
// model "|" date "|" the cells' key texts joined with ",".
std::string cloudBatchKey(const std::string& model, const std::string& utcDate, const std::vector<CloudCellKey>& cells);

// The cells' series of the camera-cloud forecast, kept in memory per model,
// UTC date and cell. Entries are reused for 30 minutes; at most kMaxEntries
// are kept.
class CloudSeriesCache {
 public:
  static constexpr std::size_t kMaxEntries = 20000;

  void store(const std::string& model, const std::string& utcDate, const CloudCellKey& cell, CloudCellSeries series,
             const base::DateTime& now);
  // The series of the cell whose times cover `instant`, from the instant's
  // UTC date or the day before, stored less than 30 minutes before `now`.
  const CloudCellSeries* findCachedCloudSeries(const std::string& model, const CloudCellKey& cell,
                                               const base::DateTime& instant, const base::DateTime& now) const;
  // Above kMaxEntries, removes the oldest entries until kMaxEntries remain.
  void trimCloudSeriesCache();
  std::size_t size() const { return entries_.size(); }
  bool contains(const std::string& key) const { return entries_.count(key) > 0; }

 private:
  std::map<std::string, CloudCellCacheEntry> entries_;
};

}  // namespace orvane::weather
