#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace orvane::geodata {

// Preference keys of the elevation services' addresses. Each defaults to the
// public service; a deployment or a test points it elsewhere.
// The Copernicus 30 m surface-model bucket; a tile lies at
// <base>/<tile name>/<tile name>.tif.
inline constexpr const char* kCopernicusBaseUrlKey = "elevation.copernicus_base_url";
inline constexpr const char* kDefaultCopernicusBaseUrl = "https://copernicus-dem-30m.s3.amazonaws.com";
// The Esri Terrain3D tiles: "{z}", "{y}" and "{x}" are replaced.
inline constexpr const char* kEsriTerrainTileUrlKey = "elevation.esri_terrain_tile_url";
inline constexpr const char* kDefaultEsriTerrainTileUrl =
    "https://elevation3d.arcgis.com/arcgis/rest/services/WorldElevation3D/Terrain3D/ImageServer/tile/{z}/{y}/{x}";
// The maker's HGT tile service (scheme and host): a tile is asked at
// <base>/API/index.php?api=getHTFD&fname=<N37W122> and comes as gzip of a tar
// archive. No public address is known, so none is asked until one is set.
inline constexpr const char* kHgtTileBaseUrlKey = "elevation.hgt_base_url";
inline constexpr const char* kDefaultHgtTileBaseUrl = "";

// The Terrarium tile set's scheme and host; a tile lies at
// <host>/elevation-tiles-prod/terrarium/<zoom>/<x>/<y>.png.
inline constexpr const char* kTerrariumHostKey = "elevation.terrarium_host";
inline constexpr const char* kDefaultTerrariumHost = "https://s3.amazonaws.com";

// The addresses asked where no preference names another: the public
// services above.
struct ElevationServiceDefaults {
  std::string copernicusBase = kDefaultCopernicusBaseUrl;
  std::string esriTerrainTile = kDefaultEsriTerrainTileUrl;
  std::string hgtTileBase = kDefaultHgtTileBaseUrl;
  std::string terrariumHost = kDefaultTerrariumHost;
};
// The defaults the application asks (tests clear them, so that nothing
// reaches the internet; an empty address is never asked).
ElevationServiceDefaults& elevationServiceDefaults();

// The address under `key`, else `fallback`; one trailing "/" is dropped.
std::string elevationServiceAddress(const char* key, const std::string& fallback);

// Whether the network may be asked: the connection state read again now.
// Used on the UI loop.
bool elevationNetworkAvailable();

// The folder `name` under the application support folder's
// user_data/elevation, created when missing; none when it cannot be made.
std::optional<std::filesystem::path> elevationDataDirectory(const char* name);

// A cached tile file's bytes; none when it is missing, empty, unreadable or
// larger than `maxBytes` (logged).
std::optional<std::string> readTileCacheFile(const std::filesystem::path& file, std::size_t maxBytes);
// Replaces a cached tile file whole; a failure is logged and leaves the old file.
void writeTileCacheFile(const std::filesystem::path& file, const std::string& bytes);

}  // namespace orvane::geodata
