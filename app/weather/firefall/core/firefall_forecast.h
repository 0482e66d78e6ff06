#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "astronomy/engine/body.h"
#include "astronomy/engine/horizon.h"
#include "base/wall_clock.h"
#include "base/zone_rules.h"
#include "weather/firefall/core/firefall_site.h"
#include "weather/firefall/core/firefall_weather.h"

namespace orvane::weather {

// What lights the fall: the setting Sun in February, or a low bright Moon.
enum class FirefallKind { moon, sun };

// One rated opportunity. All scores run 0..1.
struct FirefallDay {
  FirefallKind kind = FirefallKind::sun;
  base::WallClock time{};       // Los Angeles wall clock to the minute: sunset, or the Moon's scan step
  double bodyAzimuth = 0;       // degrees
  double azimuthError = 0;      // degrees 0..180 off the backlight bearing
  double cloudCover = 100;      // percent at the nearest forecast hour; 100 when unknown
  double moonIllumination = 0;  // 0..1; 0 for the Sun
  double geometryScore = 0;
  double clearSkyScore = 0;
  double flowScore = 0;  // 0 for the Moon
  double score = 0;
  bool weatherKnown = false;  // a forecast hour lay within 3 hours of `time`
};

// The rated candidates of one forecast answer, best score first.
struct FirefallForecast {
  std::vector<FirefallDay> candidates;
};

// What the scoring reads of the sky and the clocks at the fall. engineFallSky
// gives the astronomy engine's positions and sunsets in the zone; a test may
// set a scene of its own.
struct FallSky {
  const base::IanaZone* zone = nullptr;  // the fall's zone; never null
  std::function<astro::AltAz(astro::Body body, std::int64_t epochMillis)> bodyAltAz;
  std::function<double(std::int64_t epochMillis)> moonIllumination;
  std::function<FallTime(const base::WallClock& day)> sunset;
};
// The real sky over the fall with the Los Angeles zone `zone` (kept by reference).
FallSky engineFallSky(const base::IanaZone& zone);

// The Sun's candidate for the sunset of `day` (its date's fields).
FirefallDay scoreSolarFirefallDay(const FallSky& sky, const base::WallClock& day, const FirefallWeather& weather);
// 10 February of the season that `now` (device-local fields) belongs to:
// this year's until the end of 28 February, next year's after it.
base::WallClock firefallSeasonStart(const base::WallClock& now);
// The Sun's candidates for 10 to 28 February of the season, by date.
std::vector<FirefallDay> solarFirefallDays(const FallSky& sky, const base::WallClock& now,
                                                 const FirefallWeather& weather);
// The Moon's candidates: 10-minute steps over 120 days from the start of the
// device-local date of `now`, read as Los Angeles wall-clock times, kept when
// the Moon stands low (-0.5 to 6 degrees) and sinking within 6 degrees of
// the bearing, at least 65 % lit, with the Sun below -8 degrees; the best
// step of each date (the earlier on equal scores), the first 12 dates.
std::vector<FirefallDay> scanMoonlitFirefall(const FallSky& sky, const base::WallClock& now,
                                                   const FirefallWeather& weather);
// The forecast of one answer (parsed by parseFirefallWeather, which throws
// FirefallAnswerError for a wrong shape): the solar days and the moonlit
// nights, best score first; equal scores keep the solar days ahead.
FirefallForecast parseFirefallForecast(const nlohmann::json& answer, const base::WallClock& now, const FallSky& sky);

// The candidate with the highest score, the first on ties; none for no candidates.
std::optional<FirefallDay> bestFirefallCandidate(const std::vector<FirefallDay>& candidates);
// The forecast's candidates of one kind, in the forecast's order.
std::vector<FirefallDay> firefallCandidatesOfKind(const FirefallForecast& forecast, FirefallKind kind);
// The candidate a card headlines for the chosen kind: the kind's best, else
// the best of all (after a refresh took the kind's last one away); none for
// an empty forecast.
std::optional<FirefallDay> firefallShownCandidate(const FirefallForecast& forecast, FirefallKind selectedKind);

}  // namespace orvane::weather
