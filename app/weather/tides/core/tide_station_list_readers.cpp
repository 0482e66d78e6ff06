/*
 * Turns the station lists of several tide services, six in JSON and one in HTML, into TideStation
 * values. Each reader first checks the overall shape of the answer and throws when it is wrong,
 * then walks the entries and drops the unusable ones one by one, so a single bad entry does not
 * lose the list. The JSON readers share small helpers for text and coordinates. The HTML reader
 * cuts the page into rows and cells by plain text search, cleans each cell and reads the
 * coordinates as degrees and minutes.
 */
#include "weather/tides/core/tide_station_list_readers.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include "weather/tides/core/tide_json_values.h"
#include "weather/tides/core/tide_read_error.h"

namespace orvane::weather {

namespace {

using nlohmann::json;

// Folds a missing text into "", so callers need only one empty() test for ids and names.
std::string nonEmptyText(const json& value) { return tideTextOf(value).value_or(""); }

// Keeps the first station of each id.
struct StationCollector {
  std::vector<TideStation> stations;
  std::set<std::string> seen;
  // An empty id is refused before it can enter `seen`. For a repeated id, insert reports false and
  // the later station is dropped, so the list keeps the order of first appearance.
  void add(TideStation station) {
    if (station.id.empty() || !seen.insert(station.id).second) return;
    stations.push_back(std::move(station));
  }
};

// Takes latitude first, whatever order the source uses. Both values must be JSON numbers; a number
// written as a string gives nullopt, and the callers then skip the entry.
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
      // One series with the code "wlp" is enough, wherever it stands in the list. Without a list
      // of series `predicts` stays false and the station is skipped.
      for (const json& one : series) predicts = predicts || nonEmptyText(tideMember(one, "code")) == "wlp";
    }
    const std::string id = nonEmptyText(tideMember(entry, "id"));
    if (!predicts || id.empty()) continue;
    const std::string name = nonEmptyText(tideMember(entry, "officialName"));
    // Without an official name the id stands in, so a station always has something to show.
    // Repeated ids are not filtered in this reader.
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
    // An end of validity that is set marks a station as no longer active, so only open-ended
    // entries pass.
    if (!tideMember(properties, "validTo").is_null()) continue;
    const json& coordinates = tideMember(tideMember(feature, "geometry"), "coordinates");
    if (!coordinates.is_array() || coordinates.size() < 2) continue;
    // GeoJSON positions put longitude first, so the indexes are swapped to suit numericPair.
    const auto position = numericPair(coordinates[1], coordinates[0]);
    if (!position) continue;
    const std::string id = nonEmptyText(tideMember(properties, "stationId"));
    const std::string name = nonEmptyText(tideMember(properties, "name"));
    collector.add(TideStation{.id = id, .name = name.empty() ? id : name, .latitude = position->first,
                              .longitude = position->second, .region = {}, .provider = TideProvider::dmi});
  }
  // A member of a local object is not moved implicitly on return; without std::move the whole
  // vector would be copied.
  return std::move(collector.stations);
}

std::vector<TideStation> readMeteoGaliciaStationList(const json& answer) {
  StationCollector collector;
  for (const json& port : tideListMember(answer, "mareas", "MeteoGalicia station list")) {
    // "lonxitude" is the spelling of the service's own key and has to stay as it is.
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

std::vector<TideStation> parseCwaTideStations(const json& answer) {
  const std::string source = "CWA station list";
  if (!answer.is_object()) throw TideReadError(source, "the answer is not a JSON object");
  const json& records = tideMember(answer, "records");
  if (!records.is_null() && !records.is_object()) throw TideReadError(source, "\"records\" is not an object");
  // Stands in for null "records", so that tideListMember judges the missing list in the same way
  // as for an object without it. Being static, it outlives any reference the loop holds into it.
  static const json kNoRecords = json::object();
  std::vector<TideStation> stations;
  std::set<std::string> taken;
  for (const json& forecast : tideListMember(records.is_null() ? kNoRecords : records, "TideForecasts", source)) {
    const json& location = tideMember(forecast, "Location");
    if (!location.is_object()) continue;
    const std::string id = nonEmptyText(tideMember(location, "LocationId"));
    // The first entry of an id wins, even when its coordinates are missing.
    if (id.empty() || !taken.insert(id).second) continue;
    // The id is already taken at this point, so an entry dropped for its coordinates still blocks
    // later entries with the same id.
    const auto lat = tideNumberOf(tideMember(location, "Latitude"));
    const auto lng = tideNumberOf(tideMember(location, "Longitude"));
    if (!lat || !lng) continue;
    const std::optional<std::string> name = tideTextOf(tideMember(location, "LocationName"));
    stations.push_back(TideStation{.id = id, .name = name.value_or(id), .latitude = *lat, .longitude = *lng,
                                   .region = {}, .provider = TideProvider::cwa});
  }
  return stations;
}

std::vector<TideStation> parseMarineInstituteTideStations(const json& answer) {
  const std::string source = "Marine Institute station list";
  if (!answer.is_object()) throw TideReadError(source, "the answer is not a JSON object");
  const json& table = tideMember(answer, "table");
  if (!table.is_object()) throw TideReadError(source, "\"table\" is missing");
  std::vector<TideStation> stations;
  for (const json& row : tideListMember(table, "rows", source)) {
    if (!row.is_array() || row.size() < 3) continue;
    const std::string id = nonEmptyText(row[0]);
    // The columns are id, longitude, latitude, hence row[2] before row[1].
    const auto position = numericPair(row[2], row[1]);
    if (id.empty() || !position) continue;
    constexpr std::string_view kModelled = "_MODELLED";
    std::string name;
    for (std::size_t at = 0; at < id.size();) {
      // The marker is tested before single underscores are replaced, because it begins with one
      // itself; the other order would leave " MODELLED" in the name. "Galway_Bay_MODELLED" becomes
      // "Galway Bay".
      if (std::string_view(id).substr(at).starts_with(kModelled)) {
        at += kModelled.size();
      } else {
        name += id[at] == '_' ? ' ' : id[at];
        ++at;
      }
    }
    stations.push_back(TideStation{.id = id, .name = name, .latitude = position->first, .longitude = position->second,
                                   .region = id.ends_with(kModelled) ? "Modelled" : "",
                                   .provider = TideProvider::marineInstitute});
  }
  return stations;
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Replaces byte for byte, so an offset found in the lower-case copy is valid in the original text.
// The cast to unsigned char is required, as std::tolower is undefined for negative char values
// such as the bytes of Japanese text.
std::string lowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// The bodies of every "<open…>body</close>" element in `text` (searched in
// its lower-case copy `lower`, whose positions are the same), the opening tag
// required to hold `mark` when one is given; the body ends at the first
// closing tag, and an element without one is no match.
std::vector<std::string_view> elementBodies(std::string_view text, std::string_view lower, std::string_view open,
                                            std::string_view close, std::string_view mark) {
  std::vector<std::string_view> bodies;
  // `open` has no closing bracket, so tags with attributes match too. Searching on from at + 1
  // moves past a tag that was rejected for lacking the mark.
  for (std::size_t at = lower.find(open); at != std::string_view::npos; at = lower.find(open, at + 1)) {
    const std::size_t tagEnd = lower.find('>', at);
    if (tagEnd == std::string_view::npos) break;
    if (!mark.empty() && lower.substr(at, tagEnd - at).find(mark) == std::string_view::npos) continue;
    const std::size_t end = lower.find(close, tagEnd + 1);
    // No closing tag after this point means that no later element has one either, so the search
    // can stop.
    if (end == std::string_view::npos) break;
    bodies.push_back(text.substr(tagEnd + 1, end - tagEnd - 1));
    // Continues behind the body, so an element of the same kind nested inside is not reported on
    // its own.
    at = end;
  }
  return bodies;
}

}  // namespace

std::optional<double> parseDegreesMinutes(std::string_view text) {
  // The first run of digits that a non-digit and a second run of digits follow.
  for (std::size_t at = 0; at < text.size(); ++at) {
    // Starts only at the first digit of a run; otherwise "135" could be tried again as "35".
    if (!isDigit(text[at]) || (at > 0 && isDigit(text[at - 1]))) continue;
    std::size_t end = at;
    while (end < text.size() && isDigit(text[end])) ++end;
    // The separator may be several bytes long, as the degree sign is in UTF-8, and may be any
    // character that is not a digit: both "139°46'" and "139.46" give 139 + 46 / 60 = 139.7667.
    std::size_t next = end;
    while (next < text.size() && !isDigit(text[next])) ++next;
    if (next == end || next == text.size()) continue;
    std::size_t minutesEnd = next;
    while (minutesEnd < text.size() && isDigit(text[minutesEnd])) ++minutesEnd;
    const double degrees = std::strtod(std::string(text.substr(at, end - at)).c_str(), nullptr);
    const double minutes = std::strtod(std::string(text.substr(next, minutesEnd - next)).c_str(), nullptr);
    // A run of several hundred digits overflows strtod to infinity, which is refused here.
    if (!std::isfinite(degrees) || !std::isfinite(minutes)) return std::nullopt;
    return degrees + minutes / 60;
  }
  return std::nullopt;
}

// Works in three passes whose order matters: tags go first, then "&nbsp;" becomes a blank so that
// it can merge with the white space around it, and "&amp;" is decoded last. Decoding it earlier
// would turn "&amp;nbsp;" into a blank instead of the literal text "&nbsp;".
std::string cleanHtmlCellText(std::string_view cell) {
  std::string plain;
  for (std::size_t at = 0; at < cell.size(); ++at) {
    if (cell[at] == '<') {
      const std::size_t close = cell.find('>', at);
      // A "<" without a later ">" is kept as ordinary text. Otherwise `at` lands on the ">" and
      // the loop's increment steps past it.
      if (close != std::string_view::npos) {
        at = close;
        continue;
      }
    }
    plain += cell[at];
  }
  std::string decoded;
  for (std::size_t at = plain.find("&nbsp;"), from = 0;; at = plain.find("&nbsp;", from)) {
    decoded.append(plain, from, at == std::string::npos ? std::string::npos : at - from);
    if (at == std::string::npos) break;
    decoded += ' ';
    from = at + 6;
  }
  std::string text;
  bool pendingBlank = false;
  for (std::size_t at = 0; at < decoded.size(); ++at) {
    if (isBlank(decoded[at])) {
      pendingBlank = true;
      continue;
    }
    // A blank is written only once a further character follows, and not at the start, which trims
    // both ends and shortens runs in one go: "  Tokyo&nbsp; Bay " becomes "Tokyo Bay".
    if (pendingBlank && !text.empty()) text += ' ';
    pendingBlank = false;
    if (decoded.compare(at, 5, "&amp;") == 0) {
      text += '&';
      // Four here and one from the loop skip the five characters of "&amp;".
      at += 4;
    } else {
      text += decoded[at];
    }
  }
  return text;
}

std::vector<TideStation> parseJmaTideStations(std::string_view html) {
  const std::string source = "JMA tide station page";
  const std::string lower = lowerAscii(html);
  std::vector<TideStation> stations;
  std::set<std::string> taken;
  // The mark must be in lower case because it is looked up in the lower-case copy. It has to match
  // literally, so a row with single quotes or a second class in the attribute is not found.
  const std::vector<std::string_view> rows = elementBodies(html, lower, "<tr", "</tr>", "class=\"mtx\"");
  for (const std::string_view row : rows) {
    const std::string rowLower = lowerAscii(row);
    std::vector<std::string> cells;
    for (const std::string_view cell : elementBodies(row, rowLower, "<td", "</td>", {})) {
      cells.push_back(cleanHtmlCellText(cell));
    }
    // The code is recorded last, so a row with too few cells does not claim it. A row whose
    // coordinates turn out unreadable below does, and a later row with that code is ignored.
    if (cells.size() < 10 || cells[1].empty() || !taken.insert(cells[1]).second) continue;
    const auto latitude = parseDegreesMinutes(cells[3]);
    const auto longitude = parseDegreesMinutes(cells[4]);
    if (!latitude || !longitude) continue;
    stations.push_back(TideStation{.id = cells[1], .name = cells[2], .latitude = *latitude, .longitude = *longitude,
                                   .region = {}, .provider = TideProvider::jma});
  }
  // A page without the station table (a maintenance notice) is no empty list.
  if (rows.empty()) throw TideReadError(source, "no station rows (class \"mtx\")");
  return stations;
}

}  // namespace orvane::weather
