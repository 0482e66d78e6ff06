// Fuzzes the reading of the backend's building outline tiles
// (fetchOutlineTilesForBox, with readOutlineTileLandmarks for each row) from a
// server on 127.0.0.1 that answers with the input: its first byte picks the
// HTTP status (200 + byte), the rest is the body. The seeds' rows are for tile
// "14/8514/5842"; since fetched tiles are kept for the run, each input asks
// for a tile not asked before and that key stands in for the seeds' one. A
// fetch never throws; what it answers lies in the box.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json_parse.h"
#include "common/terrain/outline_tiles.h"
#include "common/terrain/ports.h"
#include "support/finding.h"
#include "support/local_http_responder.h"
#include "support/qt_fuzz_environment.h"

namespace {

using namespace orvane::common;
using orvane::fuzz::finding;

constexpr std::string_view kSeedKey = "14/8514/5842";
constexpr int kTiles = 1 << 14;

// The application has no geometry reader of its own here; this one takes a
// list of rings of [latitude, longitude] pairs, as the tests' does.
std::optional<std::vector<BuildingOutline>> readRings(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  const nlohmann::json rings = orvane::base::parseJsonOrDiscarded(*text);
  if (!rings.is_array()) return std::nullopt;
  std::vector<BuildingOutline> outlines;
  for (const auto& ring : rings) {
    if (!ring.is_array()) continue;
    BuildingOutline outline;
    outline.id = std::to_string(outlines.size());
    for (const auto& point : ring) {
      if (point.is_array() && point.size() == 2 && point[0].is_number() && point[1].is_number()) {
        outline.outlinePoints.push_back({point[0].get<double>(), point[1].get<double>()});
      }
    }
    outlines.push_back(std::move(outline));
  }
  return outlines;
}

double tileLatitude(double row) {
  return std::atan(std::sinh(std::numbers::pi * (1 - 2 * row / kTiles))) * 180 / std::numbers::pi;
}

void replaceAll(std::string& text, std::string_view from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvane::fuzz::startQtEnvironment();
  orvane::fuzz::serveTheBackend("/parse");
  terrainBuildingAreasPort.fill(TerrainBuildingAreasPort{.readBuildingGeometry = readRings});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto reply = orvane::fuzz::serveInput(data, size);
  if (!reply) return 0;
  // The next tile east of the seeds' one, row by row southward.
  static std::int64_t asked = 0;
  const std::int64_t x = 8514 + asked % 4096;
  const std::int64_t y = 5842 + asked / 4096 % 4096;
  ++asked;
  replaceAll(reply->body, kSeedKey, "14/" + std::to_string(x) + "/" + std::to_string(y));
  orvane::fuzz::responder().setReply(std::move(*reply));

  // A box inside the tile, away from its edges.
  const double west = double(x) / kTiles * 360 - 180;
  const double east = double(x + 1) / kTiles * 360 - 180;
  const double north = tileLatitude(double(y));
  const double south = tileLatitude(double(y + 1));
  const GeoBox box{south + (north - south) / 8, west + (east - west) / 8, north - (north - south) / 8,
                   east - (east - west) / 8};
  if (outlineTileKeysForBox(box).size() != 1) finding("the box covers more than its tile");

  std::optional<OutlineTileContent> content;
  try {
    content = orvane::fuzz::runTask(fetchOutlineTilesForBox(box));
  } catch (const std::exception& error) {
    finding(std::string("the fetch threw: ") + error.what());
  }
  if (!content) return 0;
  for (const OutlineTileLandmark& landmark : content->landmarks) {
    if (!box.contains(GeoPoint{landmark.latitude, landmark.longitude})) finding("a landmark outside the box");
  }
  return 0;
}
