/*
 * Feeds small hand-written answers of six tide services to their station list readers and checks
 * the TideStation values that come out. Five readers take parsed JSON; the JMA one takes an HTML
 * page and relies on cleanHtmlCellText and parseDegreesMinutes, which are also tested alone.
 * Unusable entries are skipped one by one, while an answer of the wrong overall shape throws
 * TideReadError. The readers differ in which entry of a repeated id counts, so each has its own
 * cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "weather/tides/core/tide_read_error.h"
#include "weather/tides/core/tide_station_list_readers.h"

namespace orvane::weather {
namespace {

using nlohmann::json;

// A station needs a wlp series and coordinates: a2 has just wlo and a3 has no position, so both
// go. a4 has no officialName and takes its id as the name. The province becomes the region.
TEST(DfoStationList, PredictingStationsWithCoordinates) {
  const auto stations = readDfoStationList(json::parse(R"([
      {"id": "5cebf1de3d0f4a073c4bb94c", "code": "07795", "officialName": "Vancouver", "province": "BC",
       "latitude": 49.287, "longitude": -123.11, "timeSeries": [{"code": "wlo"}, {"code": "wlp"}]},
      {"id": "a2", "officialName": "Observed only", "latitude": 45, "longitude": -60, "timeSeries": [{"code": "wlo"}]},
      {"id": "a3", "officialName": "No place", "timeSeries": [{"code": "wlp"}]},
      {"id": "a4", "latitude": 44.5, "longitude": -63.5, "timeSeries": [{"code": "wlp"}]}])"));
  ASSERT_EQ(stations.size(), 2u);
  EXPECT_EQ(stations[0], (TideStation{"5cebf1de3d0f4a073c4bb94c", "Vancouver", 49.287, -123.11, "BC",
                                      TideProvider::dfo}));
  EXPECT_EQ(stations[1].name, "a4");
}

// GeoJSON puts longitude first, so [12.6, 55.7] must come out as latitude 55.7 and longitude 12.6.
// A missing or null validTo counts as active. An entry that is skipped does not use up its id: the
// first 25149 has one coordinate, and the second is still taken.
TEST(DmiStationList, ActiveDanishGaugesOncePerId) {
  const auto stations = readDmiStationList(json::parse(R"({"type": "FeatureCollection", "features": [
      {"geometry": {"coordinates": [12.6, 55.7]}, "properties": {"stationId": "30336", "name": "København",
       "country": "DNK", "validTo": null}},
      {"geometry": {"coordinates": [12.7, 55.8]}, "properties": {"stationId": "30336", "name": "Again",
       "country": "DNK"}},
      {"geometry": {"coordinates": [10.2, 56.1]}, "properties": {"stationId": "22331", "country": "DNK",
       "validTo": "2020-01-01T00:00:00Z"}},
      {"geometry": {"coordinates": [10.2, 59.1]}, "properties": {"stationId": "99", "country": "NOR"}},
      {"geometry": {"coordinates": [8.4]}, "properties": {"stationId": "25149", "country": "DNK"}},
      {"geometry": {"coordinates": [8.4, 55.4]}, "properties": {"stationId": "25149", "country": "DNK"}}]})"));
  ASSERT_EQ(stations.size(), 2u);
  EXPECT_EQ(stations[0], (TideStation{"30336", "København", 55.7, 12.6, "", TideProvider::dmi}));
  EXPECT_EQ(stations[1].name, "25149");
}

// The id may be a number or text, and both forms are the same key: 3 and "3" give one station, the
// first. Port 7 has no name and is called by its id, and port 9 has no longitude and is skipped.
// The region is filled in as Galicia, as the entries carry none.
TEST(MeteoGaliciaStationList, PortsOfGalicia) {
  const auto stations = readMeteoGaliciaStationList(json::parse(R"({"mareas": [
      {"idPorto": 3, "nomePorto": "Vigo", "latitude": 42.24, "lonxitude": -8.72},
      {"idPorto": "3", "nomePorto": "Vigo again", "latitude": 42.24, "lonxitude": -8.72},
      {"idPorto": "7", "latitude": 43.36, "lonxitude": -8.39},
      {"idPorto": "9", "nomePorto": "No place", "latitude": "43"}]})"));
  ASSERT_EQ(stations.size(), 2u);
  EXPECT_EQ(stations[0], (TideStation{"3", "Vigo", 42.24, -8.72, "Galicia", TideProvider::meteogalicia}));
  EXPECT_EQ(stations[1].name, "7");
}

// Coordinates may be numbers or numeric text, as with the longitude "121.75". An entry with an
// empty LocationId is skipped, and a missing LocationName falls back to the id.
TEST(CwaStationList, ForecastLocations) {
  const auto stations = parseCwaTideStations(json::parse(R"({"success": "true", "records": {"TideForecasts": [
      {"Location": {"LocationId": "1000100", "LocationName": "基隆", "Latitude": 25.15, "Longitude": "121.75"}},
      {"Location": {"LocationId": "1000100", "LocationName": "again", "Latitude": 25.15, "Longitude": 121.75}},
      {"Location": {"LocationId": "", "Latitude": 25, "Longitude": 121}},
      {"Location": {"LocationId": "1000200", "Latitude": 24.5, "Longitude": 121.9}}]}})"));
  ASSERT_EQ(stations.size(), 2u);
  EXPECT_EQ(stations[0], (TideStation{"1000100", "基隆", 25.15, 121.75, "", TideProvider::cwa}));
  EXPECT_EQ(stations[1].name, "1000200");
}

// Rows hold longitude before latitude, the reverse of TideStation, so -9.048, 53.269 comes out
// swapped. Rows with an empty id, too few cells or a null latitude are skipped.
TEST(MarineInstituteStationList, ModelledStationsAreMarked) {
  const auto stations = parseMarineInstituteTideStations(json::parse(R"({"table": {
      "columnNames": ["stationID", "longitude", "latitude"], "rows": [
      ["Galway_Port", -9.048, 53.269], ["Inishmore_MODELLED", -9.66, 53.12],
      ["", -9, 53], ["Short", -9], ["NoLat", -9, null]]}})"));
  ASSERT_EQ(stations.size(), 2u);
  EXPECT_EQ(stations[0], (TideStation{"Galway_Port", "Galway Port", 53.269, -9.048, "", TideProvider::marineInstitute}));
  EXPECT_EQ(stations[1], (TideStation{"Inishmore_MODELLED", "Inishmore", 53.12, -9.66, "Modelled",
                                      TideProvider::marineInstitute}));
}

// The cells are read by position: code, name, latitude and longitude are the second to fifth. Tag
// names match in either case, and 45°24' gives 45 + 24/60 = 45.4. A repeated code, a row of five
// cells and a latitude without digits are dropped, which leaves WN and TK.
TEST(JmaStationPage, RowsOfTheStationTable) {
  const std::string page = R"(<html><body><table>
    <tr class="th"><th>No</th><th>code</th><th>name</th></tr>
    <TR class="mtx"><td>1</td><td>WN</td><td>稚内&nbsp;(Wakkanai)</td><td>45°24'N</td><td>141°41'E</td>
      <td>a</td><td>b</td><td>c</td><td>d</td><td>e</td></TR>
    <tr class="mtx"><td>2</td><td><a href="x">TK</a></td><td>東京 &amp; 晴海</td><td>35 39</td><td>139 46</td>
      <td>a</td><td>b</td><td>c</td><td>d</td><td>e</td></tr>
    <tr class="mtx"><td>3</td><td>WN</td><td>twice</td><td>45 24</td><td>141 41</td>
      <td>a</td><td>b</td><td>c</td><td>d</td><td>e</td></tr>
    <tr class="mtx"><td>4</td><td>SH</td><td>short row</td><td>35 00</td><td>139 00</td></tr>
    <tr class="mtx"><td>5</td><td>NP</td><td>no place</td><td>-</td><td>139 00</td>
      <td>a</td><td>b</td><td>c</td><td>d</td><td>e</td></tr>
    </table></body></html>)";
  const auto stations = parseJmaTideStations(page);
  ASSERT_EQ(stations.size(), 2u);
  EXPECT_EQ(stations[0].id, "WN");
  EXPECT_EQ(stations[0].name, "稚内 (Wakkanai)");
  EXPECT_NEAR(stations[0].latitude, 45.4, 1e-12);
  EXPECT_NEAR(stations[0].longitude, 141 + 41.0 / 60, 1e-12);
  EXPECT_EQ(stations[0].provider, TideProvider::jma);
  EXPECT_EQ(stations[1].id, "TK");
  EXPECT_EQ(stations[1].name, "東京 & 晴海");
  EXPECT_NEAR(stations[1].latitude, 35.65, 1e-12);
}

// Here an id is used up as soon as it is seen, unlike in the DMI list: the first 1001 has no
// coordinates, so the second is dropped as a repeat and no 1001 remains. A numeric LocationId is
// turned into text.
TEST(CwaStationList, TheFirstEntryOfAnIdWinsEvenWithoutCoordinates) {
  const auto stations = parseCwaTideStations(json::parse(R"({"records": {"TideForecasts": [
      {"Location": {"LocationId": "1001", "LocationName": "first"}},
      {"Location": {"LocationId": "1001", "LocationName": "second", "Latitude": 25, "Longitude": 121}},
      {"Location": "not a location"}, {"Other": 1},
      {"Location": {"LocationId": 1002, "LocationName": "", "Latitude": 22.5, "Longitude": 120.25}}]}})"));
  ASSERT_EQ(stations.size(), 1u);
  // A present but empty name stays: only a missing one falls back to the id.
  EXPECT_EQ(stations[0], (TideStation{"1002", "", 22.5, 120.25, "", TideProvider::cwa}));
  EXPECT_TRUE(parseCwaTideStations(json::parse(R"({"records": {}})")).empty());
}

// The region is set to Modelled only when the id ends in the suffix, yet the name loses it in the
// middle too: A_MODELLED_B becomes A B with no region. Underscores left over turn into spaces. An
// id that is nothing but the suffix still gives a station, with an empty name.
TEST(MarineInstituteStationList, NamesAndNotesOfIds) {
  const struct {
    const char* id;
    const char* name;
    const char* region;
  } cases[] = {
      {"Ballycotton_Bay_MODELLED", "Ballycotton Bay", "Modelled"},
      {"Cobh", "Cobh", ""},  // shorter than the suffix
      {"_MODELLED", "", "Modelled"},
      {"A_MODELLED_B", "A B", ""},
      {"Dun_Laoghaire", "Dun Laoghaire", ""},
  };
  for (const auto& c : cases) {
    // The table has no columnNames here, so the cells are found by position. The explicit
    // json::array calls keep the rows as arrays, while the outer braces of key and value pairs
    // become objects.
    const auto stations =
        parseMarineInstituteTideStations(json{{"table", {{"rows", json::array({json::array({c.id, -6.1, 53.3})})}}}});
    ASSERT_EQ(stations.size(), 1u) << c.id;
    EXPECT_EQ(stations[0], (TideStation{c.id, c.name, 53.3, -6.1, c.region, TideProvider::marineInstitute})) << c.id;
  }
}

TEST(JmaStationPage, RowsNeedTenCellsACodeAndTheMtxClass) {
  const std::string tenCells = "<td>1</td><td>KS</td><td>串本</td><td>33 28</td><td>135 47</td>"
                               "<td>a</td><td>b</td><td>c</td><td>d</td><td>e</td>";
  const std::string nineCells = "<td>1</td><td>NN</td><td>nine</td><td>33 28</td><td>135 47</td>"
                                "<td>a</td><td>b</td><td>c</td><td>d</td>";
  // The rows in order: nine cells, a code that is blank after trimming, ten cells under another
  // class, the same ten with the class in capitals on a second line of the tag, and one with
  // header cells alone. A single KS must remain.
  const std::string page = "<table><tr class=\"mtx\">" + nineCells + "</tr>\n<tr class=\"mtx\">" +
                           "<td>1</td><td> </td><td>no code</td><td>33 28</td><td>135 47</td><td>a</td><td>b</td>"
                           "<td>c</td><td>d</td><td>e</td></tr><tr class=\"other\">" +
                           tenCells + "</tr><tr id=\"r\"\nCLASS=\"MTX\">" + tenCells +
                           "<th>not a cell</th></tr><tr class=\"mtx\"><th>1</th><th>TH</th></tr></table>";
  const auto stations = parseJmaTideStations(page);
  ASSERT_EQ(stations.size(), 1u);
  EXPECT_EQ(stations[0].id, "KS");
  EXPECT_EQ(stations[0].name, "串本");
  EXPECT_NEAR(stations[0].latitude, 33 + 28.0 / 60, 1e-12);
  EXPECT_NEAR(stations[0].longitude, 135 + 47.0 / 60, 1e-12);
}

// The first two runs of digits are taken as degrees and minutes, whatever stands between or around
// them; seconds are ignored. Hemisphere letters and signs have no effect, so results are not
// negative. Nothing is range checked: "1234 90" gives 1234 + 90/60 = 1235.5. Fewer than two
// numbers give no value.
TEST(JmaStationPage, DegreesAndMinutes) {
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"35°41'", 35 + 41.0 / 60}, {"35 41", 35 + 41.0 / 60}, {"N35-41E", 35 + 41.0 / 60},
      {"-35 41", 35 + 41.0 / 60},  // signs are not read
      {"35°41'20\"", 35 + 41.0 / 60}, {"1234 90", 1234 + 1.5}, {"0 0", 0.0},
      {"35", std::nullopt}, {"35°", std::nullopt}, {"", std::nullopt}, {"-", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<double> value = parseDegreesMinutes(c.text);
    // Has to be fatal: the next line dereferences both optionals.
    ASSERT_EQ(value.has_value(), c.value.has_value()) << c.text;
    if (value) EXPECT_NEAR(*value, *c.value, 1e-12) << c.text;
  }
}

// Tags vanish without leaving a space, so 39<br/>N becomes 39N, while a run of white space shrinks
// to one blank. A cell of nothing but &nbsp; ends up empty, so those blanks are trimmed as well;
// that is how a blank cell can be recognised.
TEST(JmaStationPage, CellText) {
  const struct {
    std::string_view cell;
    std::string_view text;
  } cases[] = {
      {"", ""},
      {"  WN ", "WN"},
      {"<a href=\"x\"><b>TK</b></a>", "TK"},
      {"稚内&nbsp;(Wakkanai)", "稚内 (Wakkanai)"},
      {"A &amp; B", "A & B"},
      {"&amp;nbsp;", "&nbsp;"},  // entities are decoded once, never twice
      {"35\n\t 39<br/>N", "35 39N"},
      {"&nbsp;<span>&nbsp;</span>", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(cleanHtmlCellText(c.cell), c.text) << c.cell;
}

// Each list: an empty answer gives no stations (JMA: a page without rows is
// named), a wrong one throws naming the list.
TEST(TideStationLists, EmptyAndMalformedAnswersAreNamed) {
  // What counts as empty differs by list: an empty object is a valid empty answer for DMI,
  // MeteoGalicia and CWA, but an error for DFO, which needs an array, and for the Marine
  // Institute, which needs a table with rows.
  const struct {
    const char* list;
    std::function<std::vector<TideStation>(const json&)> read;
    json empty;
    std::vector<json> malformed;
  } readers[] = {
      {"DFO/CHS station list", readDfoStationList, json::array(), {json::object(), json("x")}},
      {"DMI station list", readDmiStationList, json::object(), {json::array(), json::parse(R"({"features": 1})")}},
      {"MeteoGalicia station list", readMeteoGaliciaStationList, json::object(),
       {json(3), json::parse(R"({"mareas": {}})")}},
      {"CWA station list", parseCwaTideStations, json::object(),
       {json::array(), json::parse(R"({"records": []})"), json::parse(R"({"records": {"TideForecasts": 2}})")}},
      {"Marine Institute station list", parseMarineInstituteTideStations, json::parse(R"({"table": {"rows": []}})"),
       {json::object(), json::parse(R"({"table": {"rows": {}}})")}},
  };
  for (const auto& r : readers) {
    SCOPED_TRACE(r.list);
    EXPECT_TRUE(r.read(r.empty).empty());
    for (const json& bad : r.malformed) {
      try {
        r.read(bad);
        ADD_FAILURE() << "read " << bad.dump();
      } catch (const TideReadError& error) {
        // The message has to begin with the name of the list, so that a failure can be traced to
        // its service.
        EXPECT_TRUE(std::string(error.what()).starts_with(r.list)) << error.what();
      }
    }
  }
  // JMA is tested apart because its reader takes text. A page with no station rows throws instead
  // of giving an empty list, so an outage page is not mistaken for a service without stations. The
  // last page breaks off inside a tag, which must end in the same error.
  for (const char* page : {"", "<html><body>Service temporarily unavailable</body></html>", "<tr class=\"mtx\""}) {
    try {
      parseJmaTideStations(page);
      ADD_FAILURE() << "read " << page;
    } catch (const TideReadError& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with("JMA tide station page")) << error.what();
    }
  }
}

}  // namespace
}  // namespace orvane::weather
