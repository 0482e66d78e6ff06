#include "planning/alignment/alignment_tab_registration.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>

#include "geodata/elevation/elevation_grids.h"
#include "geodata/elevation/hgt_tile_loading.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "map/legend/ports.h"
#include "planning/alignment/alignment_deep_sky_choices.h"
#include "planning/alignment/alignment_plan_section.h"
#include "planning/alignment/alignment_state.h"
#include "planning/alignment/ports.h"
#include "planning/alignment/ui/alignment_tab.h"
#include "planning/deep_sky/ui/sky_name_locale_of.h"
#include "planning/ephemeris/ephemeris_slots.h"
#include "planning/ephemeris/ephemeris_tab_bodies.h"
#include "planning/ephemeris/home_panel_request.h"
#include "platform/core/async.h"
#include "user_data/plans/ports.h"
#include "user_data/tracks/track_index.h"

namespace orvane::planning {

namespace {

// Samples per degree of the grid handed to the finder (about 200 m apart).
constexpr int kSamplesPerDegree = 500;

// The box of degrees `radiusMetres` around `centre`.
struct SearchArea {
  double south, west, north, east;

  SearchArea(common::GeoPoint centre, double radiusMetres) {
    const double dLat = radiusMetres / 111'320.0;
    const double dLon =
        radiusMetres / (111'320.0 * std::max(0.05, std::cos(centre.latitude * std::numbers::pi / 180.0)));
    south = std::max(-89.9, centre.latitude - dLat);
    north = std::min(89.9, centre.latitude + dLat);
    west = centre.longitude - dLon;
    east = centre.longitude + dLon;
  }

  // The south-west corners of the one-degree tiles the box touches.
  std::vector<std::pair<int, int>> tileCorners() const {
    std::vector<std::pair<int, int>> corners;
    for (int lat = static_cast<int>(std::floor(south)); lat <= static_cast<int>(std::floor(north)); ++lat) {
      for (int lon = static_cast<int>(std::floor(west)); lon <= static_cast<int>(std::floor(east)); ++lon) {
        corners.emplace_back(lat, lon);
      }
    }
    return corners;
  }
};

QCoro::Task<std::vector<std::string>> hgtTilesToDownload(common::GeoPoint centre, double radiusMetres) {
  std::vector<std::string> missing;
  for (const auto& [lat, lon] : SearchArea(centre, radiusMetres).tileCorners()) {
    std::string name = geodata::formatHgtTileName(lat, lon);
    if (geodata::cachedHgtTile(name)) continue;
    QCoro::Task<std::optional<std::filesystem::path>> finding = geodata::findHgtFile(name);
    if (co_await std::move(finding)) continue;
    missing.push_back(std::move(name));
  }
  co_return missing;
}

// The HGT tiles around `centre` sampled onto one regular grid; NaN where a
// tile could not be had, none when no tile could.
QCoro::Task<std::optional<ElevationValueGrid>> loadHgtGrid(common::GeoPoint centre, double radiusMetres) {
  const SearchArea area(centre, radiusMetres);
  const double south = area.south, north = area.north, west = area.west, east = area.east;
  const geodata::DemTileBounds bounds{.south = south, .west = west, .north = north, .east = east};
  const std::shared_ptr<const geodata::HgtTileStoreGrid> grid = co_await bounds.loadGrid();
  const auto& tiles = grid->store().tiles;
  if (std::none_of(tiles.begin(), tiles.end(), [](const auto& entry) { return entry.second != nullptr; })) {
    co_return std::nullopt;
  }
  const int rows = std::max(2, static_cast<int>(std::ceil((north - south) * kSamplesPerDegree)) + 1);
  const int columns = std::max(2, static_cast<int>(std::ceil((east - west) * kSamplesPerDegree)) + 1);
  std::vector<float> values(static_cast<std::size_t>(rows) * columns, std::nanf(""));
  for (int row = 0; row < rows; ++row) {
    const double lat = south + (north - south) * row / (rows - 1);
    for (int column = 0; column < columns; ++column) {
      const double lon = west + (east - west) * column / (columns - 1);
      if (const std::optional<double> height = grid->elevationAt(lat, lon)) {
        values[static_cast<std::size_t>(row) * columns + column] = static_cast<float>(*height);
      }
    }
  }
  co_return ElevationValueGrid(south, west, north, east, rows, columns, std::move(values));
}

// The ephemeris page's tab of the alignment finder.
constexpr int kAlignmentTab = 2;

std::optional<user_data::Track> storedTrack(const std::string& id) {
  for (const user_data::Track& track : user_data::trackIndex().tracks()) {
    if (track.id == id) return track;
  }
  return std::nullopt;
}

// Whether the home tool is the alignment finder: its tab is the one shown.
bool finderShown() {
  const EphemerisSlots& shared = EphemerisSlots::instance();
  return shared.pageAlive && shared.tabIndex.value() == kAlignmentTab;
}

// A plan carries the finder's state while the finder is the home tool, and
// opening one that carries it brings the finder back with that state.
void installPlanAlignment() {
  user_data::PlanAlignmentPort alignment;
  alignment.alignmentPlanSection = []() -> nlohmann::json {
    if (!finderShown()) return nlohmann::json::object();
    return nlohmann::json(alignmentPlanKeys(alignmentState()));
  };
  alignment.applyPlanAlignment = [](nlohmann::json ephemeris, double bearingDeg, std::optional<std::int64_t>,
                                    std::optional<common::GeoPoint> scene,
                                    std::optional<common::GeoPoint> camera) -> QCoro::Task<> {
    AlignmentState& state = alignmentState();
    // Read first, so that the stored choices the tab reads when it starts
    // do not replace the plan's.
    loadAlignmentPreferences(storedTrack);
    const PlanAlignmentContext context{
        .bearingDeg = bearingDeg, .scene = scene, .camera = camera, .trackById = storedTrack};
    if (!readPlanAlignment(state, ephemeris, context)) co_return;
    invalidateAlignmentResults();
    HomePanelRequests::instance().publish({.tabIndex = kAlignmentTab});
  };
  user_data::planAlignmentPort.fill(std::move(alignment));

  user_data::PlanLiveStatePort live =
      user_data::planLiveStatePort.filled() ? user_data::planLiveStatePort.get() : user_data::PlanLiveStatePort{};
  live.alignmentKeys = []() -> std::optional<nlohmann::ordered_json> {
    if (!finderShown()) return std::nullopt;
    return alignmentPlanKeys(alignmentState());
  };
  user_data::planLiveStatePort.fill(std::move(live));
}

}  // namespace

void registerAlignmentTab() {
  // The date search and the offline setup are other areas', which add theirs to what they find.
  AlignmentServicesPort services = alignmentServicesPort.filled() ? alignmentServicesPort.get() : AlignmentServicesPort{};
  services.loadElevationGrid = loadHgtGrid;
  services.tilesToDownload = hgtTilesToDownload;
  services.forgetFailedElevationDownloads = geodata::forgetFailedHgtDownload;
  services.trackById = storedTrack;
  services.loadDeepSkyCatalogue = [](const QObject* context) {
    return loadAlignDeepSkyChoices(skyNameLocaleOf(context));
  };
  services.showTrack = [](const std::string& id) {
    platform::runDetached(user_data::trackIndex().setTrackVisible(id, true));
  };
  alignmentServicesPort.fill(std::move(services));
  common::trackAlignmentServicesPort.fill(AlignmentTab::trackAlignmentServices());
  ephemerisTabBodies().alignment = [](EphemerisPageContext& page, QWidget* parent) -> QWidget* {
    return new AlignmentTab(&page, parent);
  };
  installPlanAlignment();
  fillAlignmentLegendPort();
}

void fillAlignmentLegendPort() {
  // The legend's camera-height reset searches again from the usual height.
  map::mapLegendFeaturesPort.fill({.restartAlignmentSearch = restartAlignmentSearch});
}

}  // namespace orvane::planning
