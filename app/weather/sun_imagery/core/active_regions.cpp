/*
 * Reads a JSON list of solar regions into active regions and into combined flare odds. Both
 * parsers first find the latest observation day in the list and then use only the entries of that
 * day, so older days in the same answer do not mix in. An answer that is not a list makes them
 * throw, while most unusable entries are just skipped. The sunspot number is worked out afterwards
 * from the parsed regions.
 */
#include "weather/sun_imagery/core/active_regions.h"

#include <cmath>
#include <map>
#include <optional>
#include <regex>

#include "weather/space_weather/core/space_weather_text.h"
#include "weather/sun_imagery/core/goes_xray_products.h"
#include "weather/sun_imagery/core/sun_data_format_error.h"

namespace orvane::weather {

namespace {

// A value made whole by dropping the fraction; none when it is not finite or
// out of int range (a service's garbage must not overflow the cast).
std::optional<int> wholeNumber(double value) {
  // This test comes first because NaN would pass both range comparisons below.
  if (!std::isfinite(value)) return std::nullopt;
  const double whole = std::trunc(value);
  if (whole < -2147483648.0 || whole > 2147483647.0) return std::nullopt;
  return static_cast<int>(whole);
}

std::optional<double> regionNumberOf(const nlohmann::json& element) {
  auto found = element.find("number");
  // "region" stands in when "number" is missing or null.
  if (found == element.end() || found->is_null()) found = element.find("region");
  if (found == element.end()) return std::nullopt;
  if (found->is_number()) return found->get<double>();
  const std::string text = jsonValueText(*found);
  const std::string_view trimmed = trimSpace(text);
  // A number given as text is tried as an integer first and then as a decimal. Either way it
  // leaves as a double, and the caller checks its range.
  if (const std::optional<int> integer = lenientInt(trimmed)) return *integer;
  return lenientDouble(trimmed);
}

bool isOfDay(const nlohmann::json& element, const std::string& day) {
  if (!element.is_object()) return false;
  const auto date = element.find("observed_date");
  return date != element.end() && date->is_string() && date->get_ref<const std::string&>() == day;
}

void requireList(const nlohmann::json& answer) {
  if (!answer.is_array()) throw SunDataFormatError("SWPC solar regions: expected a list");
}

}  // namespace

std::string latestObservationDay(const nlohmann::json& answer) {
  std::string latest;
  if (!answer.is_array()) return latest;
  for (const nlohmann::json& element : answer) {
    if (!element.is_object()) continue;
    const auto date = element.find("observed_date");
    // Days are compared as text, which gives their order in time as long as they are written year
    // first with fixed widths. The result is empty when no entry has a day.
    if (date != element.end() && date->is_string() && date->get_ref<const std::string&>() > latest) {
      latest = date->get<std::string>();
    }
  }
  return latest;
}

std::vector<ActiveRegion> parseActiveRegions(const nlohmann::json& answer, const base::DateTime& now) {
  requireList(answer);
  const std::string day = latestObservationDay(answer);
  static const std::regex locationPattern("^([NS])(\\d{1,2})([EW])(\\d{1,3})$");
  const std::optional<base::DateTime> noon = base::DateTime::tryParse(day + "T12:00:00Z");
  // Regions carry a day but no time, so noon UTC stands for it. A day that does not parse falls
  // back to the given now.
  const base::DateTime observedAt = noon ? noon->toUtc() : now.toUtc();

  std::vector<ActiveRegion> regions;
  std::map<int, std::size_t> positionOf;
  for (const nlohmann::json& element : answer) {
    if (!isOfDay(element, day)) continue;
    const std::optional<double> number = regionNumberOf(element);
    if (!number) continue;
    const auto location = element.find("location");
    // A location of the wrong type fails the whole answer, whereas a missing or null one, or a
    // text that does not match, only drops its entry.
    if (location != element.end() && !location->is_null() && !location->is_string()) {
      throw SunDataFormatError("SWPC solar regions: \"location\" is not a text");
    }
    if (location == element.end() || location->is_null()) continue;
    // The match keeps iterators into this string, so it must be a named copy that outlives the
    // match.
    const std::string trimmed(trimSpace(location->get_ref<const std::string&>()));
    std::smatch match;
    if (!std::regex_match(trimmed, match, locationPattern)) continue;
    const std::optional<int> whole = wholeNumber(*number);
    if (!whole) continue;

    ActiveRegion region;
    region.regionNumber = *whole;
    // South and east are negative: "S08E45" gives -8 and -45, "N15W120" gives 15 and 120. The
    // pattern lets only digits through to std::stod, so the conversion cannot fail.
    region.latitude = std::stod(match[2].str()) * (match[1] == "S" ? -1 : 1);
    region.longitude = std::stod(match[4].str()) * (match[3] == "E" ? -1 : 1);
    region.observedAt = observedAt;
    const auto spots = element.find("number_spots");
    if (spots != element.end() && spots->is_number()) region.spotCount = wholeNumber(spots->get<double>()).value_or(0);
    const auto spotClass = element.find("spot_class");
    // A spot class alone is not enough; the count must also be above 0.
    region.hasSpots = spotClass != element.end() && !spotClass->is_null() && region.spotCount > 0;

    // The stored index is where push_back() will put a new region. A repeated number replaces the
    // earlier entry in its old place, so the order is that of first appearance.
    const auto [at, isNew] = positionOf.try_emplace(region.regionNumber, regions.size());
    if (isNew) {
      regions.push_back(region);
    } else {
      regions[at->second] = region;
    }
  }
  return regions;
}

RegionFlareOdds parseRegionFlareOdds(const nlohmann::json& answer) {
  requireList(answer);
  const std::string day = latestObservationDay(answer);
  // Each product is the chance that no region flares, taking the regions as independent. Odds of
  // 50 and 20 percent give 0.5 * 0.8 = 0.4, and so 60 percent for at least one flare.
  double products[3] = {1, 1, 1};
  static constexpr const char* kKeys[3] = {"c_flare_probability", "m_flare_probability", "x_flare_probability"};
  bool any = false;
  for (const nlohmann::json& element : answer) {
    if (!isOfDay(element, day)) continue;
    any = true;
    for (int i = 0; i < 3; ++i) {
      const auto found = element.find(kKeys[i]);
      double percent = 0;
      // A missing, non-numeric or negative chance counts as 0 percent and leaves the product
      // unchanged.
      if (found != element.end() && found->is_number() && found->get<double>() >= 0) percent = found->get<double>();
      products[i] *= 1 - percent / 100;
    }
  }
  // Without this check an answer with no usable entry would read as odds of 0.
  if (!any) throw SunDataFormatError("SWPC solar regions: no regions for latest date");
  const auto percentOf = [](double product) {
    // std::round rounds halves away from zero, as the odds are published.
    return wholeNumber(std::round((1 - product) * 100)).value_or(0);
  };
  return {percentOf(products[0]), percentOf(products[1]), percentOf(products[2])};
}

int sunspotNumber(const std::vector<ActiveRegion>& regions) {
  int number = 0;
  for (const ActiveRegion& region : regions) {
    // Each region with spots adds 10 on top of its count: two regions with 5 and 3 spots give 15 +
    // 13 = 28.
    if (region.hasSpots) number += region.spotCount + 10;
  }
  return number;
}

}  // namespace orvane::weather
