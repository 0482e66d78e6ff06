#include "aerospace/satellites/core/element_set_pick.h"

#include <algorithm>
#include <vector>

#include "aerospace/satellites/core/sgp4_time.h"
#include "aerospace/satellites/core/tle_text.h"

namespace orvane::aerospace {

TleRecord pickElementSetForTime(std::string_view text, const base::DateTime& time) {
  const std::vector<TleRecord> records = parseTleList(text);
  if (records.empty()) throw TleFormatError("No supplemental TLEs found");
  const std::int64_t at = time.toUtc().microsecondsSinceEpoch();
  std::vector<std::int64_t> epochs;
  epochs.reserve(records.size());
  for (const TleRecord& record : records) {
    epochs.push_back(julianDateToDateTime(tleEpochToJulianDate(record.elements.epoch)).microsecondsSinceEpoch());
  }
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (epochs[i] > at) continue;
    if (!best || epochs[i] > epochs[*best]) best = i;
  }
  if (!best) {
    // All lie ahead: the earliest (the first of equal epochs).
    best = static_cast<std::size_t>(std::min_element(epochs.begin(), epochs.end()) - epochs.begin());
  }
  return records[*best];
}

}  // namespace orvane::aerospace
