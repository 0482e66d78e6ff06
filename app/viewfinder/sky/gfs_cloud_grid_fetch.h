#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "base/date_time.h"
#include "common/sky/core/gfs_grid_request.h"

namespace orvane::viewfinder {

using common::GfsGridRequest;
using common::GfsRun;

// Raised when no GFS source is installed (the forecast sources give no run
// choice, filter URL or GRIB2 decoder).
class GfsGridNotAvailable : public std::runtime_error {
 public:
  GfsGridNotAvailable() : std::runtime_error("GFS cloud grids are not available: no GRIB2 decoder installed") {}
};

// The cloud cover and cloud heights around a place for one hour, from the
// weather provider's grid or a small GFS subset of the NOMADS filter
// service, with recent GFS answers kept in memory (30 minutes) and one
// download per URL at a time. On the UI loop.
class GfsCloudGridFetch {
 public:
  explicit GfsCloudGridFetch(std::function<base::DateTime()> clock = &base::DateTime::now);

  // The provider's grid when one is named and it answers one (its failures
  // are logged and passed over), else the GFS grid; GFS errors reach the caller.
  QCoro::Task<std::optional<GfsGridRequest>> fetchCloudGrid(base::DateTime time, std::optional<std::string> provider,
                                                     double latitude, double longitude);
  // The GFS grid for the time and place; none beyond the last forecast hour,
  // for an answer that is not GRIB and for a GRIB answer that cannot be
  // read (logged with its reason). Network errors and time-outs are
  // raised, and GfsGridNotAvailable without a GFS source.
  QCoro::Task<std::optional<GfsGridRequest>> fetchGfsGrid(base::DateTime time, double latitude, double longitude);
  // One GET of `url` (30 s) decoded with valid time run + hour.
  QCoro::Task<std::optional<GfsGridRequest>> downloadGfsGrid(std::string url, GfsRun run);

 private:
  struct Pending;
  std::function<base::DateTime()> clock_;
  std::map<std::string, GfsGridRequest> gridCache_;
  std::map<std::string, base::DateTime> gridFetchedAt_;
  std::map<std::string, std::shared_ptr<Pending>> gridInFlight_;
};

// The process-wide fetch that the viewfinder and the camera-cloud layers share.
GfsCloudGridFetch& gfsCloudGridFetch();

}  // namespace orvane::viewfinder
