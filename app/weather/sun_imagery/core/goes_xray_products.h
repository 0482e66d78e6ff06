#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "weather/sun_imagery/core/solar_flare.h"

namespace orvane::weather {

// One GOES X-ray sample of the long channel (0.1-0.8 nm).
struct XrayFluxSample {
  base::DateTime time{};  // UTC
  double flux = 0;        // W/m²

  friend bool operator==(const XrayFluxSample&, const XrayFluxSample&) = default;
};

// The SWPC path of the GOES flare list of the last seven days.
inline constexpr const char* kGoesFlaresPath = "/json/goes/primary/xray-flares-7-day.json";

// A JSON value's text: a text as it is, null empty, anything else as JSON
// writes it.
std::string jsonValueText(const nlohmann::json& value);
// The instant of a service's time value (a text, or anything turned into its
// text) in UTC; none when it does not read as ISO 8601.
std::optional<base::DateTime> readServiceTime(const nlohmann::json& value);

// The 0.1-0.8 nm samples of a GOES X-ray flux answer whose time lies in
// [start, end], oldest first. Elements that are no object, of the other
// channel, without a readable "time_tag" or a numeric "flux" are skipped;
// an answer that is no list gives none.
std::vector<XrayFluxSample> readXrayFluxSamples(const nlohmann::json& answer, const base::DateTime& start,
                                                const base::DateTime& end);

// The flares of the GOES flare list peaking in [start, end], in the list's
// order: "max_class" (never empty), "max_time", "begin_time", "end_time"; no
// region. An answer that is no list gives none.
std::vector<SolarFlare> readGoesFlares(const nlohmann::json& answer, const base::DateTime& start,
                                       const base::DateTime& end);

}  // namespace orvane::weather
