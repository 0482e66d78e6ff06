// Fuzzes the readers of the tide services' station lists: JSON answers go to
// every JSON reader, and any text to the JMA page reader and its cell and
// coordinate readers. Each answers or throws its own read error, and every
// station it gives has an id and finite coordinates.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/json_parse.h"
#include "support/finding.h"
#include "weather/tides/core/tide_read_error.h"
#include "weather/tides/core/tide_station_list_readers.h"

namespace {

using orvane::weather::TideStation;

void check(const std::vector<TideStation>& stations) {
  for (const TideStation& station : stations) {
    if (station.id.empty()) orvane::fuzz::finding("a station without an id");
    if (!std::isfinite(station.latitude) || !std::isfinite(station.longitude)) {
      orvane::fuzz::finding("a station without finite coordinates");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::weather;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<double> degrees = parseDegreesMinutes(text);
  if (degrees && (!std::isfinite(*degrees) || *degrees < 0)) orvane::fuzz::finding("degrees and minutes out of range");
  const std::string cell = cleanHtmlCellText(text);
  if (!cell.empty() && (cell.front() == ' ' || cell.back() == ' ')) orvane::fuzz::finding("a cell text not trimmed");
  if (cell.find("  ") != std::string::npos) orvane::fuzz::finding("a cell text with a run of blanks");
  try {
    check(parseJmaTideStations(text));
  } catch (const TideReadError&) {
  }
  nlohmann::json answer;
  try {
    answer = orvane::base::parseJson(text);
  } catch (const nlohmann::json::exception&) {
    return 0;
  }
  const std::function<std::vector<TideStation>(const nlohmann::json&)> readers[] = {
      readDfoStationList, readDmiStationList, readMeteoGaliciaStationList, parseCwaTideStations,
      parseMarineInstituteTideStations};
  for (const auto& read : readers) {
    try {
      check(read(answer));
    } catch (const TideReadError&) {
    }
  }
  return 0;
}
