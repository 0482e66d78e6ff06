#pragma once

#include <nlohmann/json.hpp>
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
// CWA "records"."TideForecasts"[]."Location".
std::vector<TideStation> readCwaStationList(const nlohmann::json& answer);
// Marine Institute ERDDAP "table"."rows" of (stationID, longitude, latitude);
// "_MODELLED" stations get the region "Modelled".
std::vector<TideStation> readMarineInstituteStationList(const nlohmann::json& answer);
// JMA's HTML station page: the rows of class "mtx" (code, name, latitude and
// longitude in degrees and minutes). Throws TideReadError when the page holds
// no such row.
std::vector<TideStation> readJmaStationPage(std::string_view html);
// The text of one cell of that page, given the cell's inner HTML: tags
// removed, "&nbsp;" as a blank, "&amp;" as "&", runs of white space as one
// blank, trimmed.
std::string jmaCellText(std::string_view cell);

}  // namespace orvane::weather
