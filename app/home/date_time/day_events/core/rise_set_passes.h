#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "base/date_time.h"

namespace orvane::home {

// One pass of a body above the horizon: a rise and the first set after it.
// Times are wall-clock readings of the display zone held as device-local
// date-times; set is later than rise.
struct RiseSetPass {
  base::DateTime rise;
  base::DateTime set;

  friend bool operator==(const RiseSetPass&, const RiseSetPass&) = default;
};

// Sorts both lists and pairs every rise with the first set later than it. A
// rise without a later set gives no pass; two rises may share a set when a set
// is missing between them.
std::vector<RiseSetPass> pairRisesWithSets(std::vector<base::DateTime> rises, std::vector<base::DateTime> sets);

// The Moon's pass to show for the moment `now`. While the Moon is up: the pass
// holding now, else the last one rising by now, else the first. While it is
// down (or its altitude is unknown): the last pass rising on now's calendar
// day, else the last setting on it, else the first rising after now, else the
// last that set by now, else the last. None for no passes.
std::optional<RiseSetPass> chooseMoonPass(const std::vector<RiseSetPass>& passes, const base::DateTime& now,
                                          bool moonUp);

// The galactic centre's pass to show for the moment `date`. While the centre
// is up (altitude 0 or more): the first pass holding the moment. While it is
// down: the first pass rising on the moment's calendar day, else the first
// setting on it, else the first rising after the moment. None otherwise.
std::optional<RiseSetPass> chooseCorePass(const std::vector<RiseSetPass>& passes, const base::DateTime& date,
                                          bool coreUp);

// True when both date-times read the same year, month and day.
bool sameCalendarDay(const base::DateTime& a, const base::DateTime& b);

}  // namespace orvane::home
