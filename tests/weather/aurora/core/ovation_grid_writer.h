#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace orvane::weather::testing {

// A full OVATION grid document as NOAA's "ovation_aurora_latest.json" lays
// it out: every longitude 0..359 and latitude -90..90 (65,160 cells), each
// [longitude, latitude, probability] with the probability `chance(lon, lat)`.
inline nlohmann::json fullOvationGrid(const std::function<int(int, int)>& chance,
                                      std::string observation = "2026-12-16T03:05:00Z",
                                      std::string forecast = "2026-12-16T03:50:00Z") {
  nlohmann::json cells = nlohmann::json::array();
  for (int longitude = 0; longitude < 360; ++longitude) {
    for (int latitude = -90; latitude <= 90; ++latitude) {
      cells.push_back({longitude, latitude, chance(longitude, latitude)});
    }
  }
  return {{"Observation Time", std::move(observation)},
          {"Forecast Time", std::move(forecast)},
          {"Data Format", "[Longitude, Latitude, Aurora]"},
          {"coordinates", std::move(cells)},
          {"type", "MultiPoint"}};
}

// An oval: 0 away from the band, `peak` between `from` and `to` degrees of
// (absolute) latitude in both hemispheres.
inline std::function<int(int, int)> ovalBand(int from, int to, int peak) {
  return [=](int, int latitude) {
    const int a = latitude < 0 ? -latitude : latitude;
    return a >= from && a <= to ? peak : 0;
  };
}

}  // namespace orvane::weather::testing
