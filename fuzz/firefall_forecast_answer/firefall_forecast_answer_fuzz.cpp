// Fuzzes the reading of a firefall forecast answer (parseFirefallWeather)
// and the scoring of the solar days from it: any text either reads, giving
// scores within 0..1, or fails with a JSON error or FirefallAnswerError
// naming the source; nothing else may escape.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/json_parse.h"
#include "support/finding.h"
#include "weather/firefall/core/firefall_forecast.h"

namespace {

// Pacific standard time all year: enough for the scoring's arithmetic.
class StandardTimeZone : public orvane::base::IanaZone {
 public:
  std::string_view name() const override { return "Etc/GMT+8"; }
  std::int32_t offsetSecondsAt(std::int64_t) const override { return -8 * 3600; }
};

bool isScore(double value) { return std::isfinite(value) && value >= 0.0 && value <= 1.0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::weather;
  static const StandardTimeZone zone;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  nlohmann::json answer;
  try {
    answer = orvane::base::parseJson(text);
  } catch (const nlohmann::json::exception&) {
    return 0;
  }
  try {
    const FirefallWeather weather = parseFirefallWeather(answer);
    std::size_t indexed = 0;
    for (const auto& [date, hours] : weather.hoursByDate) indexed += hours.size();
    if (indexed != weather.times.size()) orvane::fuzz::finding("an hour is missing from its date");
    // A sky without astronomy: every sunset at 17:40, the Sun on the bearing.
    const FallSky sky{.zone = &zone,
                      .bodyAltAz = [](orvane::astro::Body, std::int64_t) { return orvane::astro::AltAz{0.5, 255}; },
                      .moonIllumination = [](std::int64_t) { return 1.0; },
                      .sunset = [](const orvane::base::WallClock& day) {
                        const orvane::base::WallClock evening{day.year, day.month, day.day, 17, 40};
                        return FallTime{evening, losAngelesInstantOf(zone, evening)};
                      }};
    for (const FirefallDay& day : solarFirefallDays(sky, orvane::base::WallClock{2027, 2, 1}, weather)) {
      if (!isScore(day.score) || !isScore(day.geometryScore) || !isScore(day.clearSkyScore) || !isScore(day.flowScore)) {
        orvane::fuzz::finding("a solar day's score lies outside 0..1");
      }
    }
  } catch (const FirefallAnswerError& error) {
    if (std::string(error.what()).rfind("firefall forecast: ", 0) != 0) {
      orvane::fuzz::finding("the error does not name its source");
    }
  } catch (const std::exception& error) {
    orvane::fuzz::finding(std::string("parseFirefallWeather threw another error: ") + error.what());
  }
  return 0;
}
