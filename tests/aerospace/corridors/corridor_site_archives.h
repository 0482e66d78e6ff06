#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "support/gzip_bytes.h"

namespace orvane::aerospace {

// A small analysis of the site around (latitude, longitude): radius 300 km,
// one corridor of one section, from `start` to `end` (ISO 8601 texts; a
// normal analysis spans 7 days).
inline std::string corridorSiteText(double latitude, double longitude,
                                    const std::string& start = "2026-12-22T00:00:00Z",
                                    const std::string& end = "2026-12-29T00:00:00Z") {
  const nlohmann::ordered_json section{{"latW", latitude + 0.1}, {"lonW", longitude},  {"bearing", 1.2},
                                       {"left", -1.5},           {"right", 1.5},       {"low", 31000.0},
                                       {"median", 35000.0},      {"high", 37000.0},    {"samples", 3},
                                       {"observations", nlohmann::ordered_json::array(
                                           {nlohmann::ordered_json::array({"f1", 0.2, 35000, 1766500000.0})})}};
  const nlohmann::ordered_json site{
      {"datum", "WGS84"},
      {"latW", latitude},
      {"lonW", longitude},
      {"radius", 300.0},
      {"start", start},
      {"end", end},
      {"flights", 42},
      {"truncated", false},
      {"hasAircraftCategories", false},
      {"corridors", nlohmann::ordered_json::array(
                        {nlohmann::ordered_json{{"sections", nlohmann::ordered_json::array({section})},
                                                {"passes", nlohmann::ordered_json::array({1766500000.0})}}})}};
  return site.dump();
}

// The analysis as the backend delivers it: its JSON text gzip-compressed.
inline std::string corridorSiteArchive(double latitude, double longitude,
                                       const std::string& start = "2026-12-22T00:00:00Z",
                                       const std::string& end = "2026-12-29T00:00:00Z") {
  return testing::gzipBytes(corridorSiteText(latitude, longitude, start, end));
}

}  // namespace orvane::aerospace
