#pragma once

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "aerospace/corridors/core/corridor_geodesy.h"
#include "support/gzip_bytes.h"

namespace orvane::aerospace {

// One corridor of a test analysis: how far south of the site centre it runs
// (east-west, a section every 2 km) and the median altitude of its flights.
struct TestCorridor {
  double kmSouth = 20;
  double medianFeet = 35500;
};

// A week's analysis around (latitude, longitude) whose corridors each carry
// the same three flights at every section, as the backend delivers it: its
// JSON text gzip-compressed. Corridors 10 km or more apart are not merged.
inline std::string corridorTestSiteArchive(double latitude, double longitude,
                                           const std::vector<TestCorridor>& corridors = {TestCorridor{}}) {
  using nlohmann::json;
  json list = json::array();
  for (const TestCorridor& corridor : corridors) {
    json sections = json::array();
    const common::GeoPoint centre = corridorDestinationPoint(corridor.kmSouth, latitude, longitude, M_PI);
    for (int i = -10; i <= 10; ++i) {
      const common::GeoPoint at = corridorDestinationPoint(2.0 * i, centre.latitude, centre.longitude, M_PI / 2);
      json observations = json::array();
      for (int f = 0; f < 3; ++f) {
        observations.push_back(json::array({"f" + std::to_string(f), 0.3 * (f - 1), corridor.medianFeet + 300 * (f - 1),
                                            1766500000.0 + 3600 * f + 10 * i}));
      }
      sections.push_back({{"latW", at.latitude}, {"lonW", at.longitude}, {"bearing", M_PI / 2}, {"left", -1.5},
                          {"right", 1.5}, {"low", corridor.medianFeet - 1500}, {"median", corridor.medianFeet},
                          {"high", corridor.medianFeet + 1500}, {"samples", 3}, {"observations", observations}});
    }
    list.push_back({{"sections", sections}, {"passes", json::array({1766500000.0, 1766503600.0, 1766507200.0})}});
  }
  const json site{{"datum", "WGS84"},         {"latW", latitude},         {"lonW", longitude},
                  {"radius", 600.0},          {"start", "2026-12-22T00:00:00Z"}, {"end", "2026-12-29T00:00:00Z"},
                  {"flights", 3},             {"truncated", false},       {"hasAircraftCategories", false},
                  {"corridors", list}};
  return testing::gzipBytes(site.dump());
}

}  // namespace orvane::aerospace
