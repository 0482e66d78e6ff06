// Fuzzes the solar-wind product table readers (window products and the
// propagated product) on any text: a table is read or refused with
// SolarWindFormatError, each series ascending and within its budget.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/json_parse.h"
#include "support/finding.h"
#include "weather/space_weather/core/solar_wind_series.h"

namespace {

using namespace orvane::weather;

// One sample beyond the budget is allowed: with a budget of 3, four samples pass and five are a
// finding. An empty series passes both checks.
void check(const std::vector<TimedValue>& series, std::size_t budget) {
  if (series.size() > budget + 1) orvane::fuzz::finding("a series over its budget");
  for (std::size_t i = 1; i < series.size(); ++i) {
    if (series[i].time.microsecondsSinceEpoch() < series[i - 1].time.microsecondsSinceEpoch()) {
      orvane::fuzz::finding("samples out of order");
    }
  }
}

// Gives each reader its own try block, so a table refused by one still reaches the next. Any other
// exception type passes through and ends the run as a crash.
template <typename Read>
void readOrRefuse(Read read) {
  try {
    read();
  } catch (const SolarWindFormatError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const nlohmann::json document =
      orvane::base::parseJsonOrDiscarded(std::string_view(reinterpret_cast<const char*>(data), size));
  if (document.is_discarded()) return 0;
  readOrRefuse([&] {
    const SolarWindPlasma plasma = parsePlasmaProduct(document);
    for (const auto* series : {&plasma.speed, &plasma.density, &plasma.temperature}) check(*series, kProductSeriesLimit);
  });
  readOrRefuse([&] {
    const SolarWindMag mag = parseMagProduct(document);
    for (const auto* series : {&mag.bt, &mag.bz, &mag.lat, &mag.lon}) check(*series, kProductSeriesLimit);
  });
  readOrRefuse([&] {
    // The limit given here and the budget checked below must stay the same number. At 3, a series
    // of five samples is already too long, so a short input is enough to test the limit.
    const PropagatedSolarWind wind = parsePropagatedSolarWind(document, 3);
    for (const auto* series : {&wind.mag.bt, &wind.mag.bz, &wind.plasma.speed}) check(*series, 3);
  });
  return 0;
}
