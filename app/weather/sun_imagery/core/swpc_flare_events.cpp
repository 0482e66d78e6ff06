/*
 * Reads X-ray flares from the SWPC edited events. parseFlareEvents walks the list once, reads
 * times through parseSwpcTime and merges repeated reports of a flare by region and peak minute. An
 * answer that is no list is refused as a whole, while an element without a class or a usable time
 * is just left out.
 */
#include "weather/sun_imagery/core/swpc_flare_events.h"

#include <cmath>
#include <map>
#include <regex>
#include <string>

#include "weather/sun_imagery/core/goes_xray_products.h"
#include "weather/sun_imagery/core/sun_data_format_error.h"

namespace orvane::weather {

namespace {

std::optional<base::DateTime> swpcTimeOf(const nlohmann::json& element, const char* key) {
  const auto found = element.find(key);
  if (found == element.end()) return std::nullopt;
  return parseSwpcTime(jsonValueText(*found));
}

}  // namespace

std::optional<base::DateTime> parseSwpcTime(std::optional<std::string_view> text) {
  if (!text || text->empty()) return std::nullopt;
  static const std::regex zoneOffset("[+-]\\d\\d:?\\d\\d$");
  std::string full(*text);
  // A text such as "2024-03-03T12:34:00" gets a Z so that it can't be taken for local time. The
  // pattern wants four digits after the sign at the very end, so the date's hyphens don't count as
  // an offset.
  if (!full.ends_with('Z') && !std::regex_search(full, zoneOffset)) full += 'Z';
  const std::optional<base::DateTime> time = base::DateTime::tryParse(full);
  if (!time) return std::nullopt;
  return time->toUtc();
}

std::vector<SolarFlare> parseFlareEvents(const nlohmann::json& answer, const base::DateTime& start,
                                         const base::DateTime& end) {
  if (!answer.is_array()) throw SunDataFormatError("SWPC edited events: expected a list");
  std::vector<SolarFlare> flares;
  std::map<std::string, std::size_t> positionOf;
  for (const nlohmann::json& element : answer) {
    if (!element.is_object()) continue;
    const auto type = element.find("type");
    if (type == element.end() || *type != "XRA") continue;
    const auto particulars = element.find("particulars1");
    const std::string flareClass = particulars == element.end() ? std::string() : jsonValueText(*particulars);
    std::optional<base::DateTime> peak = swpcTimeOf(element, "max_datetime");
    // An event without a readable maximum is placed by its beginning.
    if (!peak) peak = swpcTimeOf(element, "begin_datetime");
    if (!peak || flareClass.empty() || *peak < start || *peak > end) continue;

    std::optional<int> region;
    const auto regionValue = element.find("region");
    if (regionValue != element.end() && regionValue->is_number()) {
      const double number = regionValue->get<double>();
      // Zero and negative numbers count as no region, and the upper bound keeps the cast within
      // int.
      if (number > 0 && number < 2147483648.0) region = static_cast<int>(std::trunc(number));
    }
    SolarFlare flare{.peakTime = *peak,
                     .flareClass = flareClass,
                     .peakFlux = flareClassPeakFlux(flareClass),
                     .beginTime = swpcTimeOf(element, "begin_datetime"),
                     .endTime = swpcTimeOf(element, "end_datetime"),
                     .region = region};
    // One flare per region and peak minute: the list repeats an event as its
    // observatories report it.
    const std::string key =
        std::to_string(region.value_or(0)) + "|" + std::to_string(peak->millisecondsSinceEpoch() / 60000);
    // flares.size() is the index the flare gets if the key is new. Entries are replaced in place
    // and none is removed, so stored indices stay valid. A missing region counts as 0: two such
    // events at 12:34:10 and 12:34:50 share a key, while one at 12:35:01 gets its own.
    const auto [at, isNew] = positionOf.try_emplace(key, flares.size());
    if (isNew) {
      flares.push_back(std::move(flare));
    } else if (flare.peakFlux > flares[at->second].peakFlux) {
      flares[at->second] = std::move(flare);
    }
  }
  return flares;
}

}  // namespace orvane::weather
