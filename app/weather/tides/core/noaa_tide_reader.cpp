/*
 * Reads the different NOAA CO-OPS answers into the tide types and writes an instant's UTC date as
 * digits. Each reader gets its list through tideListMember, so an absent list reads as empty and a
 * member of another type throws. The readers of predictions, high and low waters and the latest
 * level share timeAndHeight, which asks parseNoaaTime for the instant. Results keep the order of
 * the answer, since nothing here sorts them.
 */
#include "weather/tides/core/noaa_tide_reader.h"

#include <map>

#include "base/number_text.h"
#include "base/text_trim.h"
#include "weather/tides/core/tide_json_values.h"

namespace orvane::weather {

using base::DateTime;

namespace {

// A reading of one element: its time and height, or none when either is
// missing or unreadable.
std::optional<std::pair<DateTime, double>> timeAndHeight(const nlohmann::json& element) {
  const std::optional<DateTime> time = parseNoaaTime(tideTextOf(tideMember(element, "t")).value_or(""));
  const std::optional<double> height = tideNumberOf(tideMember(element, "v"));
  if (!time || !height) return std::nullopt;
  return std::pair{*time, *height};
}

}  // namespace

std::string formatNoaaDate(const DateTime& instant) {
  const DateTime utc = instant.toUtc();
  return base::zeroPadded(utc.year(), 4) + base::zeroPadded(utc.month(), 2) + base::zeroPadded(utc.day(), 2);
}

std::optional<DateTime> parseNoaaTime(std::string_view text) {
  // Trimmed first, since a space left at either end would become a "T" below and spoil the text.
  std::string iso(base::trimmedText(text));
  if (iso.empty()) return std::nullopt;
  for (char& c : iso) {
    if (c == ' ') c = 'T';
  }
  // The text carries neither seconds nor a zone, so both are added: "2024-06-01 13:06" becomes
  // "2024-06-01T13:06:00Z".
  iso += ":00Z";
  const std::optional<DateTime> parsed = DateTime::tryParse(iso);
  if (!parsed) return std::nullopt;
  return parsed->toUtc();
}

std::vector<TidePoint> readNoaaPredictions(const nlohmann::json& answer) {
  std::vector<TidePoint> points;
  for (const nlohmann::json& element : tideListMember(answer, "predictions", "NOAA CO-OPS predictions")) {
    if (const auto reading = timeAndHeight(element)) {
      points.push_back(TidePoint{.time = reading->first, .height = reading->second});
    }
  }
  return points;
}

std::vector<TideExtreme> readNoaaHiLo(const nlohmann::json& answer) {
  std::vector<TideExtreme> extremes;
  for (const nlohmann::json& element : tideListMember(answer, "predictions", "NOAA CO-OPS high and low waters")) {
    const auto reading = timeAndHeight(element);
    if (!reading) continue;
    const std::string type = tideTextOf(tideMember(element, "type")).value_or("H");
    // The match is exact: a type text other than "H" makes a low water.
    extremes.push_back(TideExtreme{.time = reading->first, .height = reading->second, .isHigh = type == "H"});
  }
  return extremes;
}

std::optional<std::pair<DateTime, double>> readNoaaLatestWaterLevel(const nlohmann::json& answer) {
  const nlohmann::json& data = tideListMember(answer, "data", "NOAA CO-OPS water level");
  if (data.empty()) return std::nullopt;
  // Only the first element is tried; when it cannot be read, a later one does not take its place.
  return timeAndHeight(data.front());
}

NoaaStationDatums readNoaaDatums(const nlohmann::json& answer) {
  std::map<std::string, double> byName;
  for (const nlohmann::json& entry : tideListMember(answer, "datums", "NOAA CO-OPS datums")) {
    const std::optional<std::string> name = tideTextOf(tideMember(entry, "name"));
    const std::optional<double> value = tideNumberOf(tideMember(entry, "value"));
    // The first entry of a name counts.
    if (name && value) byName.emplace(*name, *value);
  }
  const auto find = [&byName](const char* name) -> std::optional<double> {
    const auto found = byName.find(name);
    if (found == byName.end()) return std::nullopt;
    return found->second;
  };
  NoaaStationDatums datums;
  const std::optional<double> mllw = find("MLLW");
  // Each difference needs both values: with MLLW 1.2, MHHW 2.9 and MSL 2.0 the results are 1.7 and
  // 0.8. Without MLLW both stay absent.
  if (mllw) {
    if (const auto mhhw = find("MHHW")) datums.mhhwAboveMllw = *mhhw - *mllw;
    if (const auto msl = find("MSL")) datums.mslAboveMllw = *msl - *mllw;
  }
  // This is a range, not a level, so it is taken as listed and does not need MLLW.
  datums.greatDiurnalRange = find("GT");
  return datums;
}

std::vector<TideStation> readNoaaStationList(const nlohmann::json& answer) {
  std::vector<TideStation> stations;
  for (const nlohmann::json& entry : tideListMember(answer, "stations", "NOAA CO-OPS station list")) {
    const nlohmann::json& lat = tideMember(entry, "lat");
    const nlohmann::json& lng = tideMember(entry, "lng");
    // Coordinates must be JSON numbers; unlike heights, numbers written as text are not accepted.
    if (!lat.is_number() || !lng.is_number()) continue;
    const std::optional<std::string> id = tideTextOf(tideMember(entry, "id"));
    // A numeric id has become text by now. The station's name falls back to the id, so an empty
    // one is of no use.
    if (!id || id->empty()) continue;
    stations.push_back(TideStation{.id = *id,
                                   .name = tideTextOf(tideMember(entry, "name")).value_or(*id),
                                   .latitude = lat.get<double>(),
                                   .longitude = lng.get<double>(),
                                   .region = tideTextOf(tideMember(entry, "state")).value_or(""),
                                   .provider = TideProvider::noaa});
  }
  return stations;
}

}  // namespace orvane::weather
