/*
 * Turns the text of a comet list answer into CometEntry records in one pass over "objects". Each
 * active entry first gets its magnitudes and peak date, since the two filter tests need just those
 * and decide whether the rest is read. An entry that passes is named, matched to the elements
 * table through normalizeCometKey and, when elements were found, given H and K by
 * fitCometMagnitudeParameters. The field readers answer a missing or mistyped value with empty
 * text or none, so one bad field costs that field and not the whole list.
 */
#include "planning/comets_meteors/core/comet_list.h"

#include <nlohmann/json.hpp>

#include "astronomy/engine/astro_time.h"
#include "base/json_parse.h"
#include "base/text_trim.h"
#include "base/zoned_date_time.h"
#include "planning/comets_meteors/core/comet_brightness_law.h"
#include "planning/comets_meteors/core/comet_list_filters.h"
#include "planning/comets_meteors/core/comet_observation.h"

namespace orvane::planning {

namespace {

std::string textOf(const nlohmann::json& entry, const char* key) {
  const auto found = entry.find(key);
  if (found == entry.end() || !found->is_string()) return {};
  return std::string(base::trimmedText(found->get<std::string>()));
}

// A JSON number, or a text that reads as one after trimming.
std::optional<double> numberOf(const nlohmann::json& entry, const char* key) {
  const auto found = entry.find(key);
  if (found == entry.end()) return std::nullopt;
  if (found->is_number()) return found->get<double>();
  if (!found->is_string()) return std::nullopt;
  const std::string text(base::trimmedText(found->get<std::string>()));
  if (text.empty()) return std::nullopt;
  try {
    std::size_t used = 0;
    // std::stod stops at the first character it cannot use, so `used` has to reach the end: "9.5
    // mag" reads 9.5 with `used` 3 of 7 and counts as absent.
    const double value = std::stod(text, &used);
    if (used == text.size()) return value;
  } catch (const std::exception&) {
    // Not a number: the value counts as absent.
  }
  return std::nullopt;
}

double julianDayOf(const base::DateTime& time) { return astro::julianDay(base::ZonedDateTime(time.toUtc())); }

std::optional<base::DateTime> dateOf(const nlohmann::json& entry, const char* key) {
  const auto found = entry.find(key);
  if (found == entry.end()) return std::nullopt;
  return parseCobsDateTime(*found);
}

}  // namespace

// An empty vector means a readable list in which nothing qualified, which is different from none.
// `elements` may be null: the comets are then listed without an orbit or a fit.
std::optional<std::vector<CometEntry>> parseCometList(std::string_view text, std::string_view source,
                                                      double magnitudeLimit, const base::DateTime& now,
                                                      const CometElementsTable* elements) {
  nlohmann::json document;
  try {
    document = base::parseJson(text);
  } catch (const nlohmann::json::exception& error) {
    throw CometDataError(std::string(source) + ": not JSON (" + error.what() + ")");
  }
  if (!document.is_object()) return std::nullopt;
  const auto objects = document.find("objects");
  if (objects == document.end() || !objects->is_array()) return std::nullopt;
  // Taken once, so that every fit in the list refers to the same instant.
  const double nowJulianDay = julianDayOf(now);
  std::vector<CometEntry> comets;
  for (const nlohmann::json& item : *objects) {
    if (!item.is_object()) continue;
    const auto active = item.find("is_active");
    // Only a JSON true counts as active; the text "true" or the number 1 drops the entry.
    if (active == item.end() || !active->is_boolean() || !active->get<bool>()) continue;
    CometEntry comet;
    comet.currentMagnitude = numberOf(item, "current_mag");
    comet.peakMagnitude = numberOf(item, "peak_mag");
    comet.peakDate = dateOf(item, "peak_mag_date");
    // Has to follow the three reads above, which fill what both tests look at. With a limit of 12,
    // a comet now at 13.1 stays if it peaks at 7 in 100 days and is dropped if it has no peak.
    if (!isCometBrightNow(comet, magnitudeLimit) && !isUpcomingBrightComet(comet, now, magnitudeLimit)) continue;
    const std::string mpcName = textOf(item, "mpc_name");
    comet.shortName = textOf(item, "name");
    if (comet.shortName.empty()) comet.shortName = mpcName;
    comet.fullName = textOf(item, "fullname");
    if (comet.fullName.empty()) comet.fullName = comet.shortName;
    if (elements) {
      // Without a hyphen find gives npos and substr takes the whole name, so the third candidate
      // merely repeats the second.
      const std::string beforeHyphen = comet.shortName.substr(0, comet.shortName.find('-'));
      // The first candidate found in the table wins, so the designation goes before the looser
      // name forms.
      for (const std::string& name : {mpcName, comet.shortName, beforeHyphen}) {
        const std::string key = normalizeCometKey(name);
        if (key.empty()) continue;
        if (elements->contains(key)) {
          comet.elements = elements->at(key);
          break;
        }
      }
    }
    comet.perihelionDate = dateOf(item, "perihelion_date");
    const std::optional<double> perihelionMagnitude = numberOf(item, "perihelion_mag");
    if (comet.elements) {
      // The second point of the law: the perihelion's magnitude, else the peak's.
      std::optional<CometMagnitudeReference> reference;
      // A magnitude is of use only with its date: a perihelion magnitude without a perihelion date
      // falls through to the peak pair, and with neither pair the reference stays empty.
      if (perihelionMagnitude && comet.perihelionDate) {
        reference = CometMagnitudeReference{julianDayOf(*comet.perihelionDate), *perihelionMagnitude};
      } else if (comet.peakMagnitude && comet.peakDate) {
        reference = CometMagnitudeReference{julianDayOf(*comet.peakDate), *comet.peakMagnitude};
      }
      const CometBrightnessLaw law =
          fitCometMagnitudeParameters(*comet.elements, comet.currentMagnitude, reference, nowJulianDay);
      comet.absoluteMagnitude = law.absoluteMagnitude;
      comet.slope = law.slope;
    }
    comets.push_back(std::move(comet));
  }
  return comets;
}

}  // namespace orvane::planning
