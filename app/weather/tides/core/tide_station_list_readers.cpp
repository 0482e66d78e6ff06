#include "weather/tides/core/tide_station_list_readers.h"

#include <cctype>
#include <optional>
#include <set>
#include <string>

#include "base/text_trim.h"
#include "common/format/core/text_value_readers.h"
#include "weather/tides/core/tide_json_values.h"
#include "weather/tides/core/tide_read_error.h"

namespace orvane::weather {

namespace {

using nlohmann::json;

std::string nonEmptyText(const json& value) { return tideTextOf(value).value_or(""); }

// Keeps the first station of each id.
struct StationCollector {
  std::vector<TideStation> stations;
  std::set<std::string> seen;
  void add(TideStation station) {
    if (station.id.empty() || !seen.insert(station.id).second) return;
    stations.push_back(std::move(station));
  }
};

std::optional<std::pair<double, double>> numericPair(const json& latitude, const json& longitude) {
  if (!latitude.is_number() || !longitude.is_number()) return std::nullopt;
  return std::pair{latitude.get<double>(), longitude.get<double>()};
}

}  // namespace

std::vector<TideStation> readDfoStationList(const json& answer) {
  const std::string source = "DFO/CHS station list";
  if (!answer.is_array()) throw TideReadError(source, "the answer is not a JSON list");
  std::vector<TideStation> stations;
  for (const json& entry : answer) {
    const auto position = numericPair(tideMember(entry, "latitude"), tideMember(entry, "longitude"));
    if (!position) continue;
    bool predicts = false;
    const json& series = tideMember(entry, "timeSeries");
    if (series.is_array()) {
      for (const json& one : series) predicts = predicts || nonEmptyText(tideMember(one, "code")) == "wlp";
    }
    const std::string id = nonEmptyText(tideMember(entry, "id"));
    if (!predicts || id.empty()) continue;
    const std::string name = nonEmptyText(tideMember(entry, "officialName"));
    stations.push_back(TideStation{.id = id, .name = name.empty() ? id : name, .latitude = position->first,
                                   .longitude = position->second,
                                   .region = nonEmptyText(tideMember(entry, "province")),
                                   .provider = TideProvider::dfo});
  }
  return stations;
}

std::vector<TideStation> readDmiStationList(const json& answer) {
  StationCollector collector;
  for (const json& feature : tideListMember(answer, "features", "DMI station list")) {
    const json& properties = tideMember(feature, "properties");
    if (nonEmptyText(tideMember(properties, "country")) != "DNK") continue;
    if (!tideMember(properties, "validTo").is_null()) continue;
    const json& coordinates = tideMember(tideMember(feature, "geometry"), "coordinates");
    if (!coordinates.is_array() || coordinates.size() < 2) continue;
    const auto position = numericPair(coordinates[1], coordinates[0]);
    if (!position) continue;
    const std::string id = nonEmptyText(tideMember(properties, "stationId"));
    const std::string name = nonEmptyText(tideMember(properties, "name"));
    collector.add(TideStation{.id = id, .name = name.empty() ? id : name, .latitude = position->first,
                              .longitude = position->second, .region = {}, .provider = TideProvider::dmi});
  }
  return std::move(collector.stations);
}

std::vector<TideStation> readMeteoGaliciaStationList(const json& answer) {
  StationCollector collector;
  for (const json& port : tideListMember(answer, "mareas", "MeteoGalicia station list")) {
    const auto position = numericPair(tideMember(port, "latitude"), tideMember(port, "lonxitude"));
    if (!position) continue;
    const std::string id = nonEmptyText(tideMember(port, "idPorto"));
    const std::string name = nonEmptyText(tideMember(port, "nomePorto"));
    collector.add(TideStation{.id = id, .name = name.empty() ? id : name, .latitude = position->first,
                              .longitude = position->second, .region = "Galicia",
                              .provider = TideProvider::meteogalicia});
  }
  return std::move(collector.stations);
}

std::vector<TideStation> readCwaStationList(const json& answer) {
  const std::string source = "CWA station list";
  if (!answer.is_object()) throw TideReadError(source, "the answer is not a JSON object");
  const json& records = tideMember(answer, "records");
  if (!records.is_null() && !records.is_object()) throw TideReadError(source, "\"records\" is not an object");
  static const json kNoRecords = json::object();
  StationCollector collector;
  for (const json& forecast : tideListMember(records.is_null() ? kNoRecords : records, "TideForecasts", source)) {
    const json& location = tideMember(forecast, "Location");
    const auto position = [&]() -> std::optional<std::pair<double, double>> {
      const auto lat = tideNumberOf(tideMember(location, "Latitude"));
      const auto lng = tideNumberOf(tideMember(location, "Longitude"));
      if (!lat || !lng) return std::nullopt;
      return std::pair{*lat, *lng};
    }();
    if (!position) continue;
    const std::string id = nonEmptyText(tideMember(location, "LocationId"));
    const std::string name = nonEmptyText(tideMember(location, "LocationName"));
    collector.add(TideStation{.id = id, .name = name.empty() ? id : name, .latitude = position->first,
                              .longitude = position->second, .region = {}, .provider = TideProvider::cwa});
  }
  return std::move(collector.stations);
}

std::vector<TideStation> readMarineInstituteStationList(const json& answer) {
  const std::string source = "Marine Institute station list";
  if (!answer.is_object()) throw TideReadError(source, "the answer is not a JSON object");
  const json& table = tideMember(answer, "table");
  if (!table.is_object()) throw TideReadError(source, "\"table\" is missing");
  std::vector<TideStation> stations;
  for (const json& row : tideListMember(table, "rows", source)) {
    if (!row.is_array() || row.size() < 3) continue;
    const std::string id = nonEmptyText(row[0]);
    const auto position = numericPair(row[2], row[1]);
    if (id.empty() || !position) continue;
    constexpr std::string_view kModelled = "_MODELLED";
    const bool modelled = id.ends_with(kModelled);
    std::string name = modelled ? id.substr(0, id.size() - kModelled.size()) : id;
    for (char& c : name) {
      if (c == '_') c = ' ';
    }
    stations.push_back(TideStation{.id = id, .name = name, .latitude = position->first, .longitude = position->second,
                                   .region = modelled ? "Modelled" : "", .provider = TideProvider::marineInstitute});
  }
  return stations;
}

namespace {

// "35°41'" or "35 41": degrees plus minutes / 60 from the first two groups
// of digits; none without two groups.
std::optional<double> degreesAndMinutes(const std::string& text) {
  std::vector<std::string> groups;
  std::string current;
  for (char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      current += c;
    } else if (!current.empty()) {
      groups.push_back(current);
      current.clear();
    }
    if (groups.size() == 2) break;
  }
  if (!current.empty() && groups.size() < 2) groups.push_back(current);
  if (groups.size() < 2 || groups[0].size() > 3 || groups[1].size() > 2) return std::nullopt;
  return std::stod(groups[0]) + std::stod(groups[1]) / 60.0;
}

std::string lowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace

std::string jmaCellText(std::string_view cell) {
  return std::string(base::trimmedText(common::htmlToPlainText(cell)));
}

std::vector<TideStation> readJmaStationPage(std::string_view html) {
  const std::string source = "JMA tide station page";
  // Searched in a lower-case copy; the positions match the original.
  const std::string lower = lowerAscii(html);
  StationCollector collector;
  bool anyRow = false;
  for (std::size_t at = lower.find("<tr"); at != std::string::npos; at = lower.find("<tr", at + 3)) {
    const std::size_t tagEnd = lower.find('>', at);
    if (tagEnd == std::string::npos) break;
    const std::string_view tag = std::string_view(lower).substr(at, tagEnd - at);
    if (tag.find("mtx") == std::string_view::npos) continue;
    std::size_t rowEnd = lower.find("</tr", tagEnd);
    if (rowEnd == std::string::npos) rowEnd = lower.size();
    anyRow = true;
    std::vector<std::string> cells;
    for (std::size_t cell = lower.find("<t", tagEnd); cell != std::string::npos && cell < rowEnd;
         cell = lower.find("<t", cell + 2)) {
      if (cell + 2 >= lower.size() || (lower[cell + 2] != 'd' && lower[cell + 2] != 'h')) continue;
      const std::size_t open = lower.find('>', cell);
      if (open == std::string::npos || open >= rowEnd) break;
      std::size_t close = lower.find("</t", open);
      if (close == std::string::npos || close > rowEnd) close = rowEnd;
      cells.push_back(jmaCellText(html.substr(open + 1, close - open - 1)));
      cell = close;
    }
    if (cells.size() < 10) continue;
    const auto latitude = degreesAndMinutes(cells[3]);
    const auto longitude = degreesAndMinutes(cells[4]);
    if (!latitude || !longitude) continue;
    collector.add(TideStation{.id = cells[1], .name = cells[2].empty() ? cells[1] : cells[2], .latitude = *latitude,
                              .longitude = *longitude, .region = {}, .provider = TideProvider::jma});
  }
  if (!anyRow) throw TideReadError(source, "no station rows (class \"mtx\")");
  return std::move(collector.stations);
}

}  // namespace orvane::weather
