// Fuzzes the pressure-level sounding reader on any text that decodes as JSON:
// it either reads or throws SoundingReadError, gives one level list per hour,
// and every hour's levels rise in height while they fall in pressure.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/json_parse.h"
#include "support/finding.h"
#include "weather/forecast/core/pressure_level_sounding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::weather;
  const std::string text(reinterpret_cast<const char*>(data), size);
  nlohmann::json answer;
  try {
    answer = orvane::base::parseJson(text);
  } catch (const nlohmann::json::exception&) {
    return 0;
  }
  try {
    const auto sounding = readPressureLevelSounding(answer, {1000, 925, 850, 700, 500, 300});
    if (sounding.levels.size() != sounding.times.size()) orvane::fuzz::finding("hours and level lists differ");
    for (const auto& hour : sounding.levels) {
      for (std::size_t i = 1; i < hour.size(); ++i) {
        if (!(hour[i].height > hour[i - 1].height && hour[i].pressure < hour[i - 1].pressure)) {
          orvane::fuzz::finding("levels out of order");
        }
      }
    }
  } catch (const SoundingReadError&) {
  }
  return 0;
}
