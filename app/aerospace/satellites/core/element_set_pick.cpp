#include "aerospace/satellites/core/element_set_pick.h"

#include <algorithm>

#include "aerospace/satellites/core/satellite_now_state.h"
#include "aerospace/satellites/core/tle_text.h"

namespace orvane::aerospace {

const TleRecord& pickElementSetForTime(const std::vector<TleRecord>& elementSets, const base::DateTime& time) {
  const std::int64_t at = time.toUtc().microsecondsSinceEpoch();
  std::vector<std::int64_t> epochs;
  epochs.reserve(elementSets.size());
  for (const TleRecord& record : elementSets) epochs.push_back(elementSetEpoch(record).microsecondsSinceEpoch());
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < elementSets.size(); ++i) {
    if (epochs[i] > at) continue;
    if (!best || epochs[i] > epochs[*best]) best = i;
  }
  if (!best) {
    // All lie ahead: the earliest (the first of equal epochs).
    best = static_cast<std::size_t>(std::min_element(epochs.begin(), epochs.end()) - epochs.begin());
  }
  return elementSets.at(*best);
}

TleRecord pickElementSetForTime(std::string_view text, const base::DateTime& time) {
  const std::vector<TleRecord> records = parseTleList(text);
  if (records.empty()) throw TleFormatError("No supplemental TLEs found");
  return pickElementSetForTime(records, time);
}

}  // namespace orvane::aerospace
