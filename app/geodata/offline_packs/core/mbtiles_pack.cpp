#include "geodata/offline_packs/core/mbtiles_pack.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace orvane::geodata {
namespace {

constexpr std::array<OfflineMapLevel, 3> kLevels{{
    {OfflineMapQuality::overview, "overview", 7, 13},
    {OfflineMapQuality::detail, "detail", 12, 18},
    {OfflineMapQuality::hiRes, "hiRes", 15, 21},
}};

std::optional<int> parseNumber(std::string_view text, int base) {
  int value = 0;
  const auto* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value, base);
  if (error != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

std::string shortestDecimal(double value) {
  // std::to_chars without a precision gives the shortest text that reads back
  // the same double.
  std::array<char, 32> buffer{};
  const auto [ptr, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  std::string text(buffer.data(), error == std::errc{} ? ptr : buffer.data());
  if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
  return text;
}

}  // namespace

const OfflineMapLevel& offlineMapLevel(OfflineMapQuality quality) {
  return kLevels[static_cast<std::size_t>(quality)];
}

std::optional<OfflineMapQuality> offlineMapQualityOfZoom(int z) {
  // The bands overlap; the first that holds the zoom wins.
  for (const auto& level : kLevels) {
    if (z >= level.lowestZoom && z <= level.highestZoom) return level.quality;
  }
  return std::nullopt;
}

std::optional<MbtilesPackRef> mbtilesPackFor(common::TileKey tile) {
  const auto quality = offlineMapQualityOfZoom(tile.zoom);
  if (!quality) return std::nullopt;
  const auto& level = offlineMapLevel(*quality);
  const int shift = tile.zoom - level.lowestZoom;
  const common::TileKey packTile{tile.x >> shift, tile.y >> shift, level.lowestZoom};
  return MbtilesPackRef{packTile, mbtilesPackName(packTile, level.highestZoom), *quality};
}

std::string mbtilesPackName(common::TileKey packTile, int topZoom) {
  std::array<char, 24> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%02d%04X%04X", packTile.zoom, static_cast<unsigned>(packTile.x) & 0xFFFFu,
                static_cast<unsigned>(packTile.y) & 0xFFFFu);
  std::string name(buffer.data());
  if (topZoom != packTile.zoom + 6) {
    std::snprintf(buffer.data(), buffer.size(), "%02d", topZoom);
    name += buffer.data();
  }
  return name;
}

std::optional<common::TileKey> parseMbtilesPackName(std::string_view name) {
  if (name.size() < 10) return std::nullopt;
  const auto z = parseNumber(name.substr(0, 2), 10);
  const auto x = parseNumber(name.substr(2, 4), 16);
  const auto y = parseNumber(name.substr(6, 4), 16);
  if (!z || !x || !y) return std::nullopt;
  return common::TileKey{*x, *y, *z};
}

MbtilesPackBounds mbtilesPackBounds(common::TileKey packTile) {
  const double n = std::ldexp(1.0, packTile.zoom);
  const auto latitudeOfRow = [n](double row) {
    return std::atan(std::sinh(std::numbers::pi * (1.0 - 2.0 * row / n))) * 180.0 / std::numbers::pi;
  };
  return {
      .west = packTile.x / n * 360.0 - 180.0,
      .south = latitudeOfRow(packTile.y + 1.0),
      .east = (packTile.x + 1.0) / n * 360.0 - 180.0,
      .north = latitudeOfRow(packTile.y),
  };
}

std::string mbtilesBoundsText(const MbtilesPackBounds& bounds) {
  return shortestDecimal(bounds.west) + "," + shortestDecimal(bounds.south) + "," + shortestDecimal(bounds.east) +
         "," + shortestDecimal(bounds.north);
}

int mbtilesTileRow(common::TileKey tile) { return (1 << tile.zoom) - 1 - tile.y; }

std::string sanitizeTileStoreKey(std::string_view key) {
  std::string out(key);
  for (char& c : out) {
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!keep) c = '_';
  }
  return out.empty() ? std::string("googleSatelliteImagery") : out;
}

}  // namespace orvane::geodata
