#include "geodata/elevation/elevation_sources.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/terrain/ports.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::geodata {
namespace {

using common::GeoBox;
using orvane::testing::runTask;
using orvane::testing::ScopedPortFill;
using GridTask = QCoro::Task<std::shared_ptr<const common::ElevationGrid>>;

class FlatGrid : public common::ElevationGrid {
 public:
  // An empty height makes a grid that loads but has no value at any point, which is how a void is
  // played.
  explicit FlatGrid(std::optional<double> height) : height_(height) {}
  std::optional<double> elevationAt(double, double) const override { return height_; }

 private:
  std::optional<double> height_;
};

GridTask answer(std::optional<double> height) { co_return std::make_shared<const FlatGrid>(height); }

// Terrain loaders that answer a fixed height per model (none: no value) and
// count how often each model was asked.
class ElevationSources : public ::testing::Test {
 protected:
  // The lambdas capture the fixture and read its maps at the moment of the call, so a test can
  // change heights, online or choice after construction.
  ElevationSources()
      : loaders_(common::terrainLoadersPort,
                 [this](common::TerrainLoaders& l) {
                   l.copernicusTiles = [this](GeoBox) { return ask("copernicus"); };
                   l.terrariumTiles = [this](int, GeoBox) { return ask("terrarium"); };
                   l.elevationCells = [this](GeoBox) { return ask("srtm90"); };
                   l.esriTerrainTiles = [this](int, GeoBox) { return ask("esri"); };
                 }),
        credentials_(common::providerCredentialAccessPort,
                     [this](common::ProviderCredentialAccess& a) {
                       // Finishes at once; which keys count as active is fixed on the next line,
                       // for gpxz and google_elevation.
                       a.load = []() -> QCoro::Task<> { co_return; };
                       a.isKeyActive = [](std::string_view id) { return id == "gpxz" || id == "google_elevation"; };
                       a.providerChoice = [this](std::string_view) { return choice; };
                     }),
        services_(common::terrainMapPort, [this](common::TerrainMapPort& p) {
          p.requestServiceElevation = [this](common::GeoPoint, ElevationSource source, std::string,
                                             std::optional<std::string> label) -> QCoro::Task<ElevationReading> {
            ++asked[std::string(common::elevationSourceId(source))];
            // A source that is not in online still answers, with a reading that names it but has
            // no height. That is how a failing service is played.
            const auto found = online.find(source);
            co_return ElevationReading{source, found != online.end() ? found->second : std::nullopt, label};
          };
        }) {
    setCurrentTerrainDemSource(TerrainDemSource::srtm90);
  }
  ~ElevationSources() override { setCurrentTerrainDemSource(TerrainDemSource::srtm90); }

  GridTask ask(const std::string& model) {
    ++asked[model];
    // Looks before indexing, since operator[] would add an entry for each model that is asked.
    return answer(heights.contains(model) ? heights[model] : std::nullopt);
  }

  std::map<std::string, std::optional<double>> heights;
  std::map<ElevationSource, std::optional<double>> online;
  std::map<std::string, int> asked;
  std::string choice = "auto";
  const common::GeoPoint point{46.5, 7.5};

 private:
  // The fills are declared after the maps and the choice, so they are destroyed first, while
  // everything their lambdas use still exists.
  ScopedPortFill<common::TerrainLoaders> loaders_;
  ScopedPortFill<common::ProviderCredentialAccess> credentials_;
  ScopedPortFill<common::TerrainMapPort> services_;
};

TEST_F(ElevationSources, TheTerrainSettingNeverHoldsEsri) {
  // The setter takes the Esri value without an error but stores SRTM90 in its place.
  setCurrentTerrainDemSource(TerrainDemSource::esriTerrain3d);
  EXPECT_EQ(currentTerrainDemSource(), TerrainDemSource::srtm90);
  setCurrentTerrainDemSource(TerrainDemSource::terrarium);
  EXPECT_EQ(currentTerrainDemSource(), TerrainDemSource::terrarium);
}

TEST_F(ElevationSources, LocalLookupDispatchesAndRefusesOnlineSources) {
  heights = {{"copernicus", 1.0}, {"terrarium", 2.0}, {"srtm90", 3.0}, {"esri", 4.0}};
  EXPECT_EQ(runTask(lookupLocalDemElevation(ElevationSource::copernicus, point)).height, 1.0);
  EXPECT_EQ(runTask(lookupLocalDemElevation(ElevationSource::terrarium, point)).height, 2.0);
  EXPECT_EQ(runTask(lookupLocalDemElevation(ElevationSource::srtm90, point)).height, 3.0);
  const ElevationReading esri = runTask(lookupLocalDemElevation(ElevationSource::esriTerrain3d, point));
  EXPECT_EQ(esri.source, ElevationSource::esriTerrain3d);
  EXPECT_EQ(esri.height, 4.0);
  try {
    // An online source is refused with an exception, not with an empty reading.
    runTask(lookupLocalDemElevation(ElevationSource::gpxz, point));
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "source: not a local DEM");
  }
}

TEST_F(ElevationSources, EsriSettingAsksSrtmOnceAndNothingElse) {
  heights = {{"srtm90", 812.0}, {"esri", 1.0}};
  // The setting is already SRTM90 after this call, so the lookup asks that model once, and the
  // Esri height of 1.0 must not show up.
  setCurrentTerrainDemSource(TerrainDemSource::esriTerrain3d);
  EXPECT_EQ(runTask(lookupElevation(point)), 812.0);
  EXPECT_EQ(asked, (std::map<std::string, int>{{"srtm90", 1}}));
}

TEST_F(ElevationSources, ACopernicusVoidFallsBackToSrtm) {
  heights = {{"srtm90", 640.0}};
  // The copernicus entry is missing from heights, so its grid has no value and SRTM90 is asked
  // second.
  setCurrentTerrainDemSource(TerrainDemSource::copernicus);
  EXPECT_EQ(runTask(lookupElevation(point)), 640.0);
  EXPECT_EQ(asked, (std::map<std::string, int>{{"copernicus", 1}, {"srtm90", 1}}));
  heights = {{"copernicus", 10.0}, {"srtm90", 640.0}};
  // Drops the earlier counts, so the next check can show that SRTM90 is left alone when Copernicus
  // has a value.
  asked.clear();
  EXPECT_EQ(runTask(lookupElevation(point)), 10.0);
  EXPECT_EQ(asked, (std::map<std::string, int>{{"copernicus", 1}}));
  // With both models empty the fallback finds nothing either, and the result has no value.
  heights.clear();
  EXPECT_FALSE(runTask(lookupElevation(point)));
}

TEST_F(ElevationSources, ChosenProviderFailingFallsBackToSrtm) {
  heights = {{"srtm90", 300.0}};
  // The lookup below names no provider, so the choice comes through the credentials port. The
  // online map is empty, so gpxz answers without a height.
  choice = "gpxz";
  const auto reading = runTask(lookupElevationFromChosenProvider(point));
  ASSERT_TRUE(reading);
  EXPECT_EQ(reading->source, ElevationSource::srtm90);
  EXPECT_EQ(reading->height, 300.0);
  // Only the chosen provider was asked.
  EXPECT_EQ(asked["gpxz"], 1);
  EXPECT_EQ(asked["google_elevation"], 0);
}

TEST_F(ElevationSources, ChosenProviderAnswersAndLocalChoicesReadDirectly) {
  online = {{ElevationSource::gpxz, 55.0}};
  // The provider named in the call is used although the port still says auto.
  EXPECT_EQ(runTask(lookupElevationFromChosenProvider(point, "gpxz"))->height, 55.0);
  heights = {{"terrarium", 12.0}, {"srtm90", 300.0}};
  EXPECT_EQ(runTask(lookupElevationFromChosenProvider(point, "terrarium"))->height, 12.0);
  // Esri has no online service: the SRTM90 reading answers.
  EXPECT_EQ(runTask(lookupElevationFromChosenProvider(point, "esri_terrain_3d"))->source, ElevationSource::srtm90);
  // A chosen SRTM90 without a value is returned as it is.
  heights.clear();
  // The outer optional is set and the height inside is empty: there is nothing further to fall
  // back to after SRTM90.
  const auto none = runTask(lookupElevationFromChosenProvider(point, "srtm90"));
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->height);
}

TEST_F(ElevationSources, EachChoiceAsksOnlyItsOwnProvider) {
  // Every model and service has a height here (Switzerland: OpenTopoData
  // covers it, IGN does not; both keys are enabled).
  heights = {{"copernicus", 1.0}, {"terrarium", 2.0}, {"srtm90", 3.0}, {"esri", 4.0}};
  online = {{ElevationSource::googleElevation, 5.0},
            {ElevationSource::gpxz, 6.0},
            {ElevationSource::opentopodata, 7.0},
            {ElevationSource::ign, 8.0}};
  // One row holds the choice, the source the reading must name, and the one key that may appear in
  // asked. For ign the last two are SRTM90, since that service does not cover the point.
  struct Case {
    std::string choice;
    ElevationSource answers;
    std::string asks;
  };
  const std::vector<Case> cases = {
      {"copernicus", ElevationSource::copernicus, "copernicus"},
      {"terrarium", ElevationSource::terrarium, "terrarium"},
      {"srtm90", ElevationSource::srtm90, "srtm90"},
      {"esri_terrain_3d", ElevationSource::srtm90, "srtm90"},
      {"google_elevation", ElevationSource::googleElevation, "google_elevation"},
      {"gpxz", ElevationSource::gpxz, "gpxz"},
      {"opentopodata", ElevationSource::opentopodata, "opentopodata"},
      {"ign", ElevationSource::srtm90, "srtm90"},
      {"auto", ElevationSource::srtm90, "srtm90"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.choice);
    asked.clear();
    const auto reading = runTask(lookupElevationFromChosenProvider(point, row.choice));
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->source, row.answers);
    EXPECT_TRUE(reading->height);
    // Comparing the whole map also catches a request to any other provider, and a second request
    // to the right one.
    EXPECT_EQ(asked, (std::map<std::string, int>{{row.asks, 1}}));
  }
}

TEST_F(ElevationSources, CandidatesListTheLocalModelsThenTheUsableServices) {
  heights = {{"copernicus", 1.0}, {"srtm90", 3.0}};
  online = {{ElevationSource::googleElevation, 5.0}};
  std::vector<ElevationSource> sources;
  // Terrarium, gpxz and opentopodata have no height here and are listed all the same, so a caller
  // must check the height of each candidate.
  for (const auto& r : runTask(elevationCandidatesAt(point))) sources.push_back(r.source);
  // IGN does not cover Switzerland; OpenTopoData covers it.
  EXPECT_EQ(sources, (std::vector{ElevationSource::copernicus, ElevationSource::terrarium, ElevationSource::srtm90,
                                  ElevationSource::googleElevation, ElevationSource::gpxz,
                                  ElevationSource::opentopodata}));
  setCurrentTerrainDemSource(TerrainDemSource::terrarium);
  // The model picked in the terrain setting moves to the front of the order.
  EXPECT_EQ(orderedElevationProviders({}).front().source, ElevationSource::terrarium);
}

}  // namespace
}  // namespace orvane::geodata
