// Fuzzes the real-time solar-wind feed readers on any text: a feed is read or
// refused with SolarWindFormatError, each series ascending, and a named source
// never empty or padded.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/json_parse.h"
#include "support/finding.h"
#include "weather/space_weather/core/solar_wind_series.h"

namespace {

using namespace orvane::weather;

// Equal neighbouring times pass; only a step back in time is a finding. Starting at index 1 leaves
// an empty or one-sample series with no pair to compare.
void checkAscending(const std::vector<TimedValue>& series) {
  for (std::size_t i = 1; i < series.size(); ++i) {
    if (series[i].time.microsecondsSinceEpoch() < series[i - 1].time.microsecondsSinceEpoch()) {
      orvane::fuzz::finding("samples out of order");
    }
  }
}

// An absent source passes. The test for empty comes first because front() and back() on an empty
// string are undefined.
void checkSource(const std::optional<std::string>& source) {
  if (source && (source->empty() || source->front() == ' ' || source->back() == ' ')) {
    orvane::fuzz::finding("an empty or untrimmed source");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const nlohmann::json document =
      orvane::base::parseJsonOrDiscarded(std::string_view(reinterpret_cast<const char*>(data), size));
  if (document.is_discarded()) return 0;
  try {
    const SolarWindPlasma plasma = parseRealtimePlasma(document);
    const SolarWindMag mag = parseRealtimeMag(document);
    checkSource(plasma.source);
    for (const auto* series : {&plasma.speed, &plasma.density, &plasma.temperature, &mag.bt, &mag.bz, &mag.lat,
                               &mag.lon}) {
      checkAscending(*series);
    }
  } catch (const SolarWindFormatError&) {
    // Only a document that is not a list may be refused. A list has to be read by both readers,
    // whatever its rows hold, so a refusal from either one ends the run here.
    if (document.is_array()) orvane::fuzz::finding("a list refused");
  }
  return 0;
}
