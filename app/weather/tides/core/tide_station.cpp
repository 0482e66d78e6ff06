/*
 * Holds the fixed station tables and builds the text key that identifies a station across
 * providers. Three file-local functions each fill one table through a shared helper, and
 * builtInTideStations keeps the results for the life of the program and hands out views of them.
 * An id is part of the key, so changing an id in a table also changes the key of that station.
 */
#include "weather/tides/core/tide_station.h"

#include <vector>

namespace orvane::weather {

// The provider prefix keeps stations apart when two services use the same id.
std::string tideStationKey(const TideStation& station) {
  return std::string(tideProviderName(station.provider)) + ":" + station.id;
}

namespace {

// The region stays empty for each built-in station.
TideStation builtIn(TideProvider provider, const char* id, const char* name, double latitude, double longitude) {
  return TideStation{.id = id, .name = name, .latitude = latitude, .longitude = longitude, .region = {},
                     .provider = provider};
}

std::vector<TideStation> hkoStations() {
  const TideProvider p = TideProvider::hko;
  return {
      builtIn(p, "CLK", "Chek Lap Kok", 22.308, 113.918),   builtIn(p, "CCH", "Cheung Chau", 22.201, 114.026),
      builtIn(p, "KLW", "Ko Lau Wan", 22.477, 114.356),     builtIn(p, "KCT", "Kwai Chung", 22.341, 114.126),
      builtIn(p, "MWC", "Ma Wan", 22.351, 114.064),         builtIn(p, "QUB", "Quarry Bay", 22.292, 114.213),
      builtIn(p, "SPW", "Shek Pik", 22.217, 113.895),       builtIn(p, "TMW", "Tai Miu Wan", 22.264, 114.291),
      builtIn(p, "TAO", "Tai O", 22.255, 113.862),          builtIn(p, "TPK", "Tai Po Kau", 22.442, 114.184),
      builtIn(p, "TBT", "Tsim Bei Tsui", 22.486, 114.014),  builtIn(p, "WAG", "Waglan Island", 22.182, 114.303),
  };
}

// Each position is written twice, as the id text and as numbers, and the two must be edited
// together: 58.97 and 5.733 belong to "58.9700,5.7330".
std::vector<TideStation> kartverketStations() {
  const TideProvider p = TideProvider::kartverket;
  return {
      builtIn(p, "58.9700,5.7330", "Stavanger", 58.97, 5.733),
      builtIn(p, "60.3920,5.3220", "Bergen", 60.392, 5.322),
      builtIn(p, "62.4720,6.1540", "Ålesund", 62.472, 6.154),
      builtIn(p, "63.4300,10.3950", "Trondheim", 63.43, 10.395),
      builtIn(p, "67.2800,14.4050", "Bodø", 67.28, 14.405),
      builtIn(p, "69.6490,18.9560", "Tromsø", 69.649, 18.956),
      builtIn(p, "70.6640,23.6820", "Hammerfest", 70.664, 23.682),
      builtIn(p, "59.9100,10.7500", "Oslo", 59.91, 10.75),
  };
}

std::vector<TideStation> linzStations() {
  // The port name is the id.
  const auto port = [](const char* name, double latitude, double longitude) {
    // The name is passed for both id and name, so correcting the spelling of a port also changes
    // its key. Southern latitudes are negative.
    return builtIn(TideProvider::linz, name, name, latitude, longitude);
  };
  return {
      port("Akaroa", -43.8, 172.9667),         port("Auckland", -36.85, 174.7667),
      port("Bluff", -46.6, 168.35),            port("Castlepoint", -40.9167, 176.2167),
      port("Dunedin", -45.8833, 170.5),        port("Gisborne", -38.6667, 178.0333),
      port("Lyttelton", -43.6, 172.7167),      port("Marsden Point", -35.8333, 174.5),
      port("Napier", -39.4833, 176.9167),      port("Nelson", -41.2667, 173.2667),
      port("Onehunga", -36.9333, 174.7833),    port("Picton", -41.2833, 174.0),
      port("Port Chalmers", -45.8167, 170.65), port("Tauranga", -37.65, 176.1833),
      port("Timaru", -44.3833, 171.25),        port("Wellington", -41.2833, 174.7833),
      port("Westport", -41.75, 171.6),
  };
}

}  // namespace

std::span<const TideStation> builtInTideStations(TideProvider provider) {
  // Function-local statics are built once, on the first call for whichever provider, and their
  // initialization is thread-safe. They are not modified afterwards, so the returned spans stay
  // valid after the call; a span over a local vector would dangle.
  static const std::vector<TideStation> hko = hkoStations();
  static const std::vector<TideStation> kartverket = kartverketStations();
  static const std::vector<TideStation> linz = linzStations();
  switch (provider) {
    case TideProvider::hko:
      return hko;
    case TideProvider::kartverket:
      return kartverket;
    case TideProvider::linz:
      return linz;
    // A provider without a table gets an empty span rather than an error, and so would a newly
    // added one until it has its own case.
    default:
      return {};
  }
}

}  // namespace orvane::weather
