#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "weather/tides/core/tide_station.h"

namespace orvane::weather {

// Readers of the tide services' station lists. Entries without an id or
// without numeric coordinates are skipped; an answer of the wrong shape throws
// TideReadError naming the list and what was wrong. (NOAA's list:
// readNoaaStationList.)

// DFO/CHS IWLS "/api/v1/stations": a list of stations; only those with a
// "wlp" time series (predictions). Region: the province.
std::vector<TideStation> readDfoStationList(const nlohmann::json& answer);
// DMI ocean observations: "features" of active Danish tide gauges.
std::vector<TideStation> readDmiStationList(const nlohmann::json& answer);
// MeteoGalicia "mareas": the tide ports (region "Galicia").
std::vector<TideStation> readMeteoGaliciaStationList(const nlohmann::json& answer);
// CWA's tide forecast dataset: "records"."TideForecasts"[]."Location"; the
// first entry of a "LocationId" wins; a location without "LocationName" is
// named by its id.
std::vector<TideStation> parseCwaTideStations(const nlohmann::json& answer);
// Marine Institute ERDDAP "table"."rows" of (stationID, longitude, latitude);
// the name is the id without "_MODELLED" and with blanks for "_"; an id
// ending in "_MODELLED" gets the region "Modelled".
std::vector<TideStation> parseMarineInstituteTideStations(const nlohmann::json& answer);
// JMA's HTML station page: the rows of class "mtx" with at least 10 cells
// (code, name, latitude and longitude in degrees and minutes), the first row
// of a code winning. Throws TideReadError when the page holds no such row.
std::vector<TideStation> parseJmaTideStations(std::string_view html);
// Degrees + minutes / 60 from the first two groups of digits with anything
// else between them ("35°41'"); signs are not read. None without two groups.
std::optional<double> parseDegreesMinutes(std::string_view text);
// The text of one HTML table cell given its inner HTML: tags removed,
// "&nbsp;" as a blank, "&amp;" as "&", runs of white space as one blank,
// trimmed.
std::string cleanHtmlCellText(std::string_view cell);

}  // namespace orvane::weather
