/*
 * Builds a complete scene for a preview, either from an elevation tile or from a formula for
 * made-up hills. Both entry points reduce their source to a height function in metres east and
 * north of the camera and a sampler in degrees, then hand these to one assembly step. That step
 * builds the terrain grid, paints a ground image for it, looks for tops, places the camera and can
 * add sample objects. The two height functions must describe the same ground, because the mesh
 * uses one and keeps the other as its sampler.
 */
#include "viewfinder/painter/scene_preview_builder.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "geodata/elevation/core/hgt_tile_sampling.h"
#include "viewfinder/models/footprint_model_instance.h"
#include "viewfinder/scene/core/polar_terrain_grid.h"
#include "viewfinder/scene/core/terrain_shading.h"

namespace orvane::viewfinder {

namespace {

using HeightAt = std::function<double(double east, double north)>;

// Side of the square ground image in pixels; shadedDrape calls the height function three times for
// each pixel, so doubling this makes four times the calls.
constexpr int kDrapeSize = 1024;
// The 120 rings from 0.5 m to 16 km grow by about 9 % each: a vertex stands
// for about that share of its distance.
constexpr double kRingGapShare = 0.09;

// Ground colour by height with light from the north-west, so ridges read.
QImage shadedDrape(const HeightAt& heightAt, double radius, double low, double high) {
  QImage image(kDrapeSize, kDrapeSize, QImage::Format_ARGB32_Premultiplied);
  const double step = 2 * radius / kDrapeSize;
  // At least 1 m, so that flat ground does not divide by zero below; its height share is then 0.
  const double span = std::max(1.0, high - low);
  for (int y = 0; y < kDrapeSize; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    // Row 0 is the northern edge, and the half pixel moves the sample to the pixel's centre. The
    // texture coordinates in assemble rely on this orientation.
    const double north = radius - (y + 0.5) * step;
    for (int x = 0; x < kDrapeSize; ++x) {
      const double east = -radius + (x + 0.5) * step;
      const double h = heightAt(east, north);
      const double dx = heightAt(east + step, north) - h;
      const double dy = heightAt(east, north + step) - h;
      const double shade = std::clamp(0.75 + (-dx + dy) / step * 0.9, 0.35, 1.15);
      const double t = std::clamp((h - low) / span, 0.0, 1.0);
      // Meadow green through rock brown to snow.
      double r = 70 + 90 * t, g = 110 + 20 * t, b = 55 + 40 * t;
      if (t > 0.82) {
        // Runs from 0 at a height share of 0.82 to 1 at the top, so the snow blends in without an
        // edge: a share of 0.91 is half rock, half snow.
        const double s = (t - 0.82) / 0.18;
        r += (235 - r) * s;
        g += (238 - g) * s;
        b += (240 - b) * s;
      }
      // The shade can exceed 1, so a bright channel must be capped: 240 * 1.15 is 276 and becomes
      // 255.
      const auto c = [&](double v) { return std::clamp(static_cast<int>(v * shade), 0, 255); };
      row[x] = qRgb(c(r), c(g), c(b));
    }
  }
  // The corner outside the terrain disc stays white: models without their
  // own texture sample it, so their own colours show.
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) image.setPixel(x, y, qRgb(255, 255, 255));
  }
  return image;
}

// Where the preview's scene stands: its origin, the scale of a degree of
// longitude there and the eye.
struct PreviewPlace {
  double latitude = 0;
  double longitude = 0;
  // The default holds at the equator; elsewhere it shrinks with the cosine of the latitude.
  double metresPerDegreeLongitude = 111320;
  double eyeAltitude = 0;
};

// The outline of a box building of `width` (east) by `depth` (north) metres
// centred on (east, north).
FootprintPolygon boxFootprint(const PreviewPlace& place, double east, double north, double width, double depth,
                              double height) {
  // Turns metres from the origin into degrees; groundAt in addPreviewProps does the reverse with
  // the same two factors, so a building finds the ground it was placed on.
  const auto at = [&](double e, double n) {
    return common::GeoPoint{place.latitude + n / 111320, place.longitude + e / place.metresPerDegreeLongitude};
  };
  const double x0 = east - width / 2, x1 = east + width / 2;
  const double y0 = north - depth / 2, y1 = north + depth / 2;
  // The corners run counter-clockwise seen from above, starting in the south-west.
  return {{at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)}, height};
}

// A summit of the terrain grid: metres east and north of the origin, and its ground height.
struct Top {
  double east;
  double north;
  double height;
};

// The highest local tops of the grid, at least 1.5 km apart.
std::vector<Top> highestTops(const PolarTerrainGrid& grid, std::size_t count) {
  std::vector<Top> candidates;
  const int spokes = grid.spokes;
  // The first and last rings are left out because a top is compared with the rings on both sides
  // of it.
  for (int r = 1; r + 1 < grid.rings; ++r) {
    for (int s = 0; s < spokes; ++s) {
      const auto h = [&](int ring, int spoke) {
        // Spokes form a circle, so the index wraps: with 360 spokes, spoke -1 becomes 359 and
        // spoke 360 becomes 0. The 2 picks the height from the east, north, height triple.
        return grid.positions[(static_cast<std::size_t>(ring) * spokes + (spoke + spokes) % spokes) * 3 + 2];
      };
      const double here = h(r, s);
      // The comparison is strict, so a level plateau yields no top, and flat ground leaves the
      // list empty.
      if (here > h(r - 1, s) && here > h(r + 1, s) && here > h(r, s - 1) && here > h(r, s + 1)) {
        const std::size_t i = (static_cast<std::size_t>(r) * spokes + s) * 3;
        candidates.push_back({grid.positions[i], grid.positions[i + 1], here});
      }
    }
  }
  // Highest first, because the loop below keeps a candidate unless a top already kept is too near;
  // of two close summits the higher one therefore wins.
  std::sort(candidates.begin(), candidates.end(), [](const Top& a, const Top& b) { return a.height > b.height; });
  std::vector<Top> tops;
  for (const Top& c : candidates) {
    if (tops.size() >= count) break;
    const bool apart = std::all_of(
        tops.begin(), tops.end(), [&](const Top& t) { return std::hypot(t.east - c.east, t.north - c.north) >= 1500; });
    if (apart) tops.push_back(c);
  }
  return tops;
}

// The preview's made-up things ahead of the camera: a small town, a tower,
// a track, a marker, an aircraft label and the scene pin.
void addPreviewProps(TerrainSceneInputs& in, double heading, const HeightAt& heightAt, double ground,
                     const PreviewPlace& place) {
  // A small town ahead of the camera, a tower and a track towards it.
  const double se = std::sin(heading), ce = std::cos(heading);
  // Turns metres forward and to the right of the camera into east and north. At heading 0 forward
  // is north and right is east; at a quarter turn forward is east and right is south.
  const auto ahead = [&](double forward, double side) {
    return std::pair<double, double>{forward * se + side * ce, forward * ce - side * se};
  };
  const GroundSampler groundAt = [&](double latitude, double longitude) {
    return heightAt((longitude - place.longitude) * place.metresPerDegreeLongitude,
                    (latitude - place.latitude) * 111320);
  };
  // The builder may return nothing, and then no model is added. It reads the scene's lighting, so
  // that must be set before the props are added.
  const auto build = [&](const std::vector<FootprintPolygon>& footprints, const FootprintInstanceOptions& options) {
    if (auto model =
            buildFootprintModelInstance(groundAt, footprints, nullptr, in.lighting, place.eyeAltitude, place.latitude,
                                        place.longitude, place.metresPerDegreeLongitude, options)) {
      in.models.push_back(std::move(model));
    }
  };
  std::vector<FootprintPolygon> light, warm;
  int n = 0;
  for (double forward : {260.0, 340.0, 430.0}) {
    for (double side : {-160.0, -70.0, 40.0, 130.0}) {
      // The counter varies the houses in a repeatable way. House 5 is in the second row: 340 + 2 *
      // 12 = 364 m ahead and 70 m to the left, in the warm colour, 28 m wide, 26 m deep and 8 m
      // high.
      const auto [e, nn] = ahead(forward + (n % 3) * 12, side);
      ((n % 2) ? warm : light)
          .push_back(boxFootprint(place, e, nn, 22 + (n % 4) * 6, 16 + (n % 3) * 5, 8 + (n % 5) * 4));
      ++n;
    }
  }
  build(light, {.colour = 0xFFD7D2C8u});
  build(warm, {.colour = 0xFFC4A082u});
  {
    const auto [e, nn] = ahead(520, -20);
    build({boxFootprint(place, e, nn, 10, 10, 48)},
          {.colour = 0xFFAA3C32u, .maxFootprints = 1500, .source = BuildingSource::model, .name = "Tower"});
  }
  ScenePolyline track;
  track.colour = QColor(255, 120, 40);
  // 61 points from 30 m to 2430 m ahead, swinging up to 90 m to either side. Each takes the
  // terrain height at its own place plus 1 m, which lifts the line off the surface.
  for (int i = 0; i <= 60; ++i) {
    const auto [e, nn] = ahead(30 + i * 40, std::sin(i * 0.25) * 90);
    track.points.push_back({e, nn, heightAt(e, nn) + 1});
  }
  in.widePolylines.push_back(track);

  SceneLabelPoint marker;
  {
    const auto [e, nn] = ahead(1800, 400);
    marker.east = e;
    marker.north = nn;
    marker.up = heightAt(e, nn);
  }
  marker.text = "\u2605";
  marker.pill = true;
  marker.id = "preview";
  in.labelPoints.push_back(marker);

  {
    const auto [e, nn] = ahead(2500, -600);
    const auto [de, dn] = ahead(2700, -300);
    // Both heights count from the ground at the camera, not from the terrain below the points.
    in.modelLabels.push_back({{e, nn, ground + 700}, ScenePoint{de, dn, ground + 720}, "\u2708"});
  }

  {
    const auto [e, nn] = ahead(900, 0);
    in.scenePinPoint = ScenePinPoint{{e, nn, heightAt(e, nn) + 2}, 2};
  }
}

// Each vertex of the base mesh coloured by the light on its slope, the normal
// taken across the ground the vertex stands for: the ring gap there, at
// least the 30 m of the elevation cells.
void shadeTerrainVertices(TerrainMesh& mesh, const PolarTerrainGrid& grid, const SceneLighting& lighting) {
  // Needs a mesh whose vertex count, origin, longitude scale and height sampler are already set,
  // and whose vertices are in the same order as the grid's.
  const std::size_t count = static_cast<std::size_t>(mesh.vertexCount);
  std::vector<float> normals(count * 3);
  mesh.colours.resize(count);
  const TerrainElevationAt elevationAt = mesh.heightSampler;
  for (std::size_t v = 0; v < count; ++v) {
    const double latitude = mesh.originLatitude + grid.positions[v * 3 + 1] / 111320;
    const double longitude = mesh.originLongitude + grid.positions[v * 3] / mesh.metresPerDegreeLongitude;
    // At 100 m the share gives only 9 m, so 30 m is used; at 5000 m it gives 450 m. A wider step
    // far out averages over slopes the coarse mesh cannot show.
    const double step = std::max(30.0, grid.distances[v] * kRingGapShare);
    terrainNormalAt(elevationAt, normals, v, latitude, longitude, mesh.metresPerDegreeLongitude, step);
    // The dot product of normal and light direction: the more the slope faces the light, the
    // larger it is.
    const double d = normals[v * 3] * lighting.lightEast + normals[v * 3 + 1] * lighting.lightNorth +
                     normals[v * 3 + 2] * lighting.lightUp;
    mesh.colours[v] = shadeTerrainVertex(lighting, d);
  }
}

// Fills the scene in dependency order: grid, height range, ground image, mesh, tops, camera, then
// the vertex light and props that read them. Without a preferred heading the camera turns to the
// highest top.
ScenePreview assemble(const HeightAt& heightAt, double originLatitude, double originLongitude,
                      std::optional<double> preferredHeading, const TerrainHeightSampler& sampler,
                      bool withPreviewProps, const std::optional<SceneLighting>& lighting) {
  ScenePreview preview;
  TerrainSceneInputs& in = preview.inputs;
  // The default lighting still serves the models, but vertex colours are made only when the caller
  // passed a lighting.
  in.lighting = lighting.value_or(kPreviewLighting);
  const double radius = kPreviewTerrainRadius;
  const PolarTerrainGrid grid = buildPolarTerrainGrid(heightAt, 120, 360, 0.5, radius);
  const double ground = heightAt(0, 0);

  double low = ground, high = ground;
  // Heights are every third value, starting at index 2.
  for (std::size_t i = 2; i < grid.positions.size(); i += 3) {
    low = std::min(low, grid.positions[i]);
    high = std::max(high, grid.positions[i]);
  }
  const QImage drape = shadedDrape(heightAt, radius, low, high);

  TerrainMesh& mesh = in.baseMesh;
  mesh.positions = grid.positions;
  mesh.indices = grid.indices;
  mesh.vertexCount = static_cast<int>(grid.positions.size() / 3);
  for (std::size_t i = 0; i + 2 < grid.positions.size(); i += 3) {
    // Maps -radius..radius to 0..1, with the second coordinate running from north to south like
    // the image rows. The origin lands at (0.5, 0.5), the north-western corner at (0, 0).
    mesh.textureCoordinates.push_back((grid.positions[i] + radius) / (2 * radius));
    mesh.textureCoordinates.push_back((radius - grid.positions[i + 1]) / (2 * radius));
  }
  mesh.baseGroundHeight = ground;
  mesh.originLatitude = originLatitude;
  mesh.originLongitude = originLongitude;
  mesh.metresPerDegreeLongitude = 111320 * std::cos(originLatitude * std::numbers::pi / 180);
  mesh.heightSampler = sampler;
  mesh.elevationGrid = newTerrainElevationGrid();
  mesh.image = drape;
  in.drapeImage = drape;

  const std::vector<Top> tops = highestTops(grid, 6);
  double heading = preferredHeading.value_or(0);
  // With east as the first argument the angle runs clockwise from north: a top at 3000 m east and
  // 3000 m north gives pi / 4. With no top the heading stays 0, north.
  if (!preferredHeading && !tops.empty()) heading = std::atan2(tops.front().east, tops.front().north);
  in.cameraPose.x = 0;
  in.cameraPose.y = 0;
  // The eye stands 1.7 m above the ground at the origin, and the props get this same altitude.
  in.cameraPose.z = ground + 1.7;
  preview.groundElevation = ground;
  preview.sampledGround = ground;
  preview.eyeAltitude = in.cameraPose.z;
  in.cameraPose.heading = heading;
  in.cameraPose.pitch = 0.03;
  in.cameraPose.fieldOfView = 0.75;

  // Peaks, named by their rank so they read apart without a name source.
  for (std::size_t i = 0; i < tops.size(); ++i) {
    const Top& t = tops[i];
    in.peaks.push_back(
        {std::to_string(i + 1), "\u25B2", t.height, t.east, t.north, t.height, std::hypot(t.east, t.north)});
  }

  if (lighting) shadeTerrainVertices(mesh, grid, *lighting);
  if (withPreviewProps) {
    addPreviewProps(in, heading, heightAt, ground,
                    {originLatitude, originLongitude, mesh.metresPerDegreeLongitude, in.cameraPose.z});
  }
  in.showTerrain = true;
  in.renderMode = ViewfinderBuildingRenderMode::batchedClips;
  in.labelTopMargin = 12;
  in.sceneDotMode = ViewfinderSceneDotMode::small;
  return preview;
}

}  // namespace

// Wraps the tile in a sampler that answers nothing outside its one-degree square. The scene is
// still built when the tile is null or does not cover the place; groundKnown then tells the caller
// that the height is not measured.
ScenePreview buildElevationScenePreview(const common::GeoPoint& place, std::shared_ptr<const geodata::HgtTile> tile,
                                        bool withPreviewProps, std::optional<SceneLighting> lighting) {
  // The same formula as in assemble, so a grid vertex and its latitude and longitude refer to the
  // same spot.
  const double perLon = 111320 * std::cos(place.latitude * std::numbers::pi / 180);
  // Holds its own share of the tile, since the sampler is stored in the mesh and outlives this
  // call.
  const auto inside = [tile](double latitude, double longitude) {
    return tile && latitude >= tile->latitude && latitude <= tile->latitude + 1 && longitude >= tile->longitude &&
           longitude <= tile->longitude + 1;
  };
  TerrainHeightSampler sampler = [tile, inside](double latitude, double longitude) -> std::optional<double> {
    if (!inside(latitude, longitude)) return std::nullopt;
    return geodata::sampleHgtTile(*tile, latitude, longitude);
  };
  const std::optional<double> origin = sampler(place.latitude, place.longitude);
  const double ground = origin.value_or(0);
  const HeightAt heightAt = [=](double east, double north) {
    // Places without a sample take the camera's ground height, or 0 when that is unknown too, so
    // the terrain runs on level beyond the tile.
    return sampler(place.latitude + north / 111320, place.longitude + east / perLon).value_or(ground);
  };
  ScenePreview preview =
      assemble(heightAt, place.latitude, place.longitude, std::nullopt, sampler, withPreviewProps, lighting);
  preview.fromElevation = true;
  preview.groundKnown = origin.has_value();
  if (!origin) preview.sampledGround.reset();
  return preview;
}

// Needs no elevation data: the ground is a formula, so the result is the same on each call, and
// the props are always included.
ScenePreview buildGeneratedScenePreview() {
  const HeightAt heightAt = [](double east, double north) {
    const double d = std::hypot(east, north);
    // A valley floor around the camera, ridges rising to the north-east.
    const double ridges = 700 * std::max(0.0, std::sin(north / 2100 + 0.6) * std::cos(east / 2900 - 0.4));
    // Three smooth hills that add up. The first is 1100 m at its centre and falls to about 37 % of
    // that 1500 m to the east or west.
    const double tops = 1100 * std::exp(-std::pow((east - 4200) / 1500, 2) - std::pow((north - 7600) / 1700, 2)) +
                        900 * std::exp(-std::pow((east + 2600) / 1200, 2) - std::pow((north - 9300) / 1400, 2)) +
                        650 * std::exp(-std::pow((east - 9000) / 1800, 2) - std::pow((north - 3000) / 1600, 2));
    // Holds the hills at 0 within 2500 m of the camera and lets them reach full height at 6500 m;
    // at 4500 m they stand at half height.
    const double rise = std::clamp((d - 2500) / 4000, 0.0, 1.0);
    return 420 + rise * (ridges + tops) + 12 * std::sin(east / 310) * std::cos(north / 270);
  };
  const TerrainHeightSampler sampler = [heightAt](double latitude, double longitude) -> std::optional<double> {
    // The made-up ground is laid at latitude 0, longitude 0.
    return heightAt(longitude * 111320, latitude * 111320);
  };
  // Looks towards the centre of the first hill, about 29 degrees east of north, instead of the
  // highest grid top.
  return assemble(heightAt, 0, 0, std::atan2(4200.0, 7600.0), sampler, true, std::nullopt);
}

}  // namespace orvane::viewfinder
