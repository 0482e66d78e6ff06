#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/duration.h"
#include "weather/tides/core/tide_data.h"

namespace orvane::weather {

// What the header of a tide chart shows for the reference time.
struct TideHeightReadout {
  std::optional<double> shownValue{};  // metres; none reads "—"
  bool rising = false;                 // the height 30 minutes on is higher
  bool observedFresh = false;          // the shown value is the observation
  bool covered = false;                // the series covers the reference time
};

// The station header: near now (|t − now| below 30 whole minutes) with an
// observation younger than 60 whole minutes, the observed height; else the
// series' height at t when the series covers t.
TideHeightReadout stationHeightReadout(const TideDataSet& data, const base::DateTime& t, const base::DateTime& now);

// The model header: the sea level at t when it covers t; never an observation.
TideHeightReadout modelHeightReadout(const std::vector<TidePoint>& seaLevel, const base::DateTime& t);

// The value of `series` at t (linear), only while `coverage` (at least 2
// points) covers t; the model's other series are read against its sea level.
std::optional<double> coveredValueAt(const std::vector<TidePoint>& coverage, const std::vector<TidePoint>& series,
                                     const base::DateTime& t);

// The first extreme in list order after `time`.
std::optional<TideExtreme> nextExtremeAfter(const std::vector<TideExtreme>& extremes, const base::DateTime& time);

// A labelled height line across the chart, metres.
struct TideDatumLine {
  std::string label;
  double value = 0;
  friend bool operator==(const TideDatumLine&, const TideDatumLine&) = default;
};
// ("MSL", MSL) then ("MHHW", MHHW), each only when known.
std::vector<TideDatumLine> chartDatumLines(const std::optional<NoaaStationDatums>& datums);

// The value of the sample nearest `time` (whole milliseconds; the earlier
// sample in list order wins a tie); none for an empty series. Directions are
// never averaged.
std::optional<double> nearestSampleValue(const std::vector<TidePoint>& series, const base::DateTime& time);

// A wait split for display: whole hours and the minutes beyond them.
struct TimeUntilParts {
  std::int64_t hours = 0;
  std::int64_t minutes = 0;  // 0..59
};
TimeUntilParts splitTimeUntil(base::Duration duration);

}  // namespace orvane::weather
