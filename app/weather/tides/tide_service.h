#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "common/net/fetched.h"
#include "common/net/source_result.h"
#include "weather/tides/core/tide_data.h"
#include "weather/tides/core/tide_provider.h"
#include "weather/tides/core/tide_station.h"

namespace orvane::weather {

using TideStationList = std::vector<TideStation>;

// A service's answers: the value with its fetch time and cache flag, or the
// error of the service saying why there is none. Never an exception.
using TideStationsResult = common::SourceResult<common::Fetched<TideStationList>>;
using TideDataResult = common::SourceResult<common::Fetched<TideDataSet>>;
using TideStationFetch = QCoro::Task<TideStationsResult>;
using TideDataFetch = QCoro::Task<TideDataResult>;

// One national tide service as the cards ask it. Each provider's file holds
// its implementation, made once for the run; tideService hands them out.
class TideService {
 public:
  virtual ~TideService() = default;

  // The provider whose stations it serves.
  virtual TideProvider provider() const = 0;
  // The service's stations: its list through the card cache, or the built-in
  // list of a service that publishes none.
  virtual TideStationFetch stations() const = 0;
  // A station's tide data from one day before `from` (or now) to `days` days
  // after it (some services clamp `days`).
  virtual TideDataFetch tides(TideStation station, int days, std::optional<base::DateTime> from) const = 0;
  // The heights of the station's high and low waters over the coming year
  // (of its series when it gives no waters); empty when none came. By
  // default those of tides() over 365 days.
  virtual QCoro::Task<std::vector<double>> yearOfWaterHeights(TideStation station) const;
};

// The service of `provider`; throws std::out_of_range for a value outside
// the enum.
const TideService& tideService(TideProvider provider);

// The name a service's errors carry, as logs name it ("NOAA CO-OPS").
std::string tideSourceName(TideProvider provider);

// The built-in list of a service that publishes none, as its answer (no
// fetch time, not from the cache).
TideStationFetch builtInTideStationList(TideProvider provider);

}  // namespace orvane::weather
