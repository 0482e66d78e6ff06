/*
 * Picks the satellite source by the detected Google tile host and lays a finished mosaic over a
 * scene's base mesh.
 */
#include "viewfinder/scene_loading/satellite_atlas.h"

#include "geodata/imagery/terrain_imagery_sources.h"
#include "map/engines/google_tile_host.h"
#include "viewfinder/scene_loading/terrain_view_measures.h"

namespace orvane::viewfinder {
geodata::TerrainImagery currentImagerySource() {
  // Read anew on each call, so a host detected later changes the next answer; any state other than
  // the Chinese host gives the official source.
  const bool china = map::googleTileHostState().detected.value() == map::GoogleTileHost::china;
  return geodata::terrainImageryFor(china ? geodata::ViewfinderSatelliteSource::googleChina
                                          : geodata::ViewfinderSatelliteSource::googleOfficial);
}

void applySatelliteAtlas(ScenePreview& scene, const geodata::ImageryMosaic& atlas) {
  TerrainMesh& mesh = scene.inputs.baseMesh;
  const TerrainVertexPlaces places = terrainVertexPlaces(mesh);
  const double width = atlas.image.width();
  const double height = atlas.image.height();
  std::vector<double> coordinates;
  coordinates.reserve(places.latitudes.size() * 2);
  for (std::size_t j = 0; j < places.latitudes.size(); ++j) {
    const geodata::ImageryTilePoint pixel = atlas.pixelAt(places.latitudes[j], places.longitudes[j]);
    // Fractions of the image size: pixel 512 in an image 2048 wide gives 0.25. The order of the
    // vertices is kept, two numbers for each.
    coordinates.push_back(pixel.x / width);
    coordinates.push_back(pixel.y / height);
  }
  // Coordinates, image and atlas record belong to one mosaic and are replaced together; the
  // revision rises last, when all of them agree.
  mesh.imageTextureCoordinates = std::move(coordinates);
  mesh.image = atlas.image;
  scene.atlas = SceneSatelliteAtlas{.zoom = atlas.zoom,
                                    .originX = atlas.originX,
                                    .originY = atlas.originY,
                                    .complete = atlas.complete,
                                    .sourceName = atlas.imagery.name};
  ++scene.atlasRevision;
}

}  // namespace orvane::viewfinder
