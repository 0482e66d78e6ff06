/*
 * Holds the built-in tide station tables to written-out copies of their rows, and checks the text
 * key made from a station. The three table tests pass their rows to one helper, which compares
 * size, order and fields, so a moved row fails as surely as a changed digit. Providers whose
 * stations are fetched must give an empty list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "weather/tides/core/tide_station.h"

namespace orvane::weather {
namespace {

// Only what differs between stations of one provider; expectList checks the region and the
// provider itself, since they are the same for a whole table.
struct Row {
  std::string id;
  std::string name;
  double latitude;
  double longitude;
};

void expectList(TideProvider provider, const std::vector<Row>& rows) {
  const auto stations = builtInTideStations(provider);
  // A fatal check, because the loop indexes stations by the positions of rows. It leaves this
  // helper only; the calling test goes on.
  ASSERT_EQ(stations.size(), rows.size()) << tideProviderName(provider);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(stations[i].id, rows[i].id);
    EXPECT_EQ(stations[i].name, rows[i].name);
    // Exact comparison of doubles: it holds because both sides come from decimal literals of equal
    // value, such as 58.97 and 58.9700. A coordinate that is calculated could miss by its last
    // bit.
    EXPECT_EQ(stations[i].latitude, rows[i].latitude);
    EXPECT_EQ(stations[i].longitude, rows[i].longitude);
    EXPECT_EQ(stations[i].region, "");
    EXPECT_EQ(stations[i].provider, provider);
  }
}

TEST(BuiltInTideStations, HongKongObservatory) {
  expectList(TideProvider::hko, {
                                    {"CLK", "Chek Lap Kok", 22.308, 113.918},
                                    {"CCH", "Cheung Chau", 22.201, 114.026},
                                    {"KLW", "Ko Lau Wan", 22.477, 114.356},
                                    {"KCT", "Kwai Chung", 22.341, 114.126},
                                    {"MWC", "Ma Wan", 22.351, 114.064},
                                    {"QUB", "Quarry Bay", 22.292, 114.213},
                                    {"SPW", "Shek Pik", 22.217, 113.895},
                                    {"TMW", "Tai Miu Wan", 22.264, 114.291},
                                    {"TAO", "Tai O", 22.255, 113.862},
                                    {"TPK", "Tai Po Kau", 22.442, 114.184},
                                    {"TBT", "Tsim Bei Tsui", 22.486, 114.014},
                                    {"WAG", "Waglan Island", 22.182, 114.303},
                                });
}

TEST(BuiltInTideStations, Kartverket) {
  // The ids are the position with four decimals, latitude first: 58.97 and 5.733 give
  // "58.9700,5.7330". Oslo must stay last, as the key test below takes the last row.
  expectList(TideProvider::kartverket, {
                                           {"58.9700,5.7330", "Stavanger", 58.97, 5.733},
                                           {"60.3920,5.3220", "Bergen", 60.392, 5.322},
                                           {"62.4720,6.1540", "Ålesund", 62.472, 6.154},
                                           {"63.4300,10.3950", "Trondheim", 63.43, 10.395},
                                           {"67.2800,14.4050", "Bodø", 67.28, 14.405},
                                           {"69.6490,18.9560", "Tromsø", 69.649, 18.956},
                                           {"70.6640,23.6820", "Hammerfest", 70.664, 23.682},
                                           {"59.9100,10.7500", "Oslo", 59.91, 10.75},
                                       });
}

TEST(BuiltInTideStations, LinzMajorPorts) {
  const std::vector<std::tuple<std::string, double, double>> ports = {
      {"Akaroa", -43.8, 172.9667},         {"Auckland", -36.85, 174.7667},   {"Bluff", -46.6, 168.35},
      {"Castlepoint", -40.9167, 176.2167}, {"Dunedin", -45.8833, 170.5},     {"Gisborne", -38.6667, 178.0333},
      {"Lyttelton", -43.6, 172.7167},      {"Marsden Point", -35.8333, 174.5}, {"Napier", -39.4833, 176.9167},
      {"Nelson", -41.2667, 173.2667},      {"Onehunga", -36.9333, 174.7833}, {"Picton", -41.2833, 174.0},
      {"Port Chalmers", -45.8167, 170.65}, {"Tauranga", -37.65, 176.1833},   {"Timaru", -44.3833, 171.25},
      {"Wellington", -41.2833, 174.7833},  {"Westport", -41.75, 171.6},
  };
  std::vector<Row> rows;
  // A LINZ station has no code of its own: the port's name is both id and name.
  for (const auto& [name, lat, lng] : ports) rows.push_back({name, name, lat, lng});
  expectList(TideProvider::linz, rows);
}

TEST(BuiltInTideStations, FetchedServicesHaveNone) {
  for (TideProvider provider : {TideProvider::noaa, TideProvider::dfo, TideProvider::dmi, TideProvider::meteogalicia,
                                TideProvider::jma, TideProvider::cwa, TideProvider::marineInstitute}) {
    // An empty list here means that the stations have to be fetched, not that the provider is
    // unknown.
    EXPECT_TRUE(builtInTideStations(provider).empty()) << tideProviderName(provider);
  }
}

TEST(TideStationKeys, ProviderNameColonId) {
  const auto kartverket = builtInTideStations(TideProvider::kartverket);
  // The last row is Oslo. Its id holds a comma, which goes into the key unchanged; the first colon
  // ends the provider's name.
  EXPECT_EQ(tideStationKey(kartverket.back()), "kartverket:59.9100,10.7500");
  EXPECT_EQ(tideStationKey(TideStation{.id = "8443970", .provider = TideProvider::noaa}), "noaa:8443970");
  EXPECT_EQ(tideStationKey(TideStation{.id = "Galway_Port", .provider = TideProvider::marineInstitute}),
            "marineInstitute:Galway_Port");
}

}  // namespace
}  // namespace orvane::weather
