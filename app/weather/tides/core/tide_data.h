#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"

namespace orvane::weather {

// One sample of a tide series: a UTC instant and a height in metres above the
// service's own chart datum.
struct TidePoint {
  base::DateTime time{};
  double height = 0;
  friend bool operator==(const TidePoint&, const TidePoint&) = default;
};

// One high or low water.
struct TideExtreme {
  base::DateTime time{};
  double height = 0;
  bool isHigh = false;
  friend bool operator==(const TideExtreme&, const TideExtreme&) = default;
};

// A NOAA station's datums relative to MLLW, metres; each absent when the
// station lists no such datum (or no MLLW, for the first two).
struct NoaaStationDatums {
  std::optional<double> mhhwAboveMllw{};
  std::optional<double> mslAboveMllw{};
  std::optional<double> greatDiurnalRange{};  // "GT"
  friend bool operator==(const NoaaStationDatums&, const NoaaStationDatums&) = default;
};

// What a station reader delivers. `series` and `extremes` are in time order,
// except NOAA CO-OPS and DFO/CHS lists, which keep the order of the reply.
struct TideDataSet {
  std::vector<TidePoint> series{};
  std::vector<TideExtreme> extremes{};
  std::optional<double> observedHeight{};          // latest observed level, metres
  std::optional<base::DateTime> observedAt{};      // UTC
  std::string unit = "m";
  std::optional<NoaaStationDatums> datums{};       // NOAA stations only
};

}  // namespace orvane::weather
