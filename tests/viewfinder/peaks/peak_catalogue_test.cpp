// The peak catalogue's lazy loads over fixture files and over the packaged assets.
#include <gtest/gtest.h>

#include <QFile>
#include <QTest>
#include <algorithm>
#include <map>

#include "support/task_runner.h"
#include "viewfinder/peaks/peak_catalogue.h"

namespace orvane::viewfinder {
namespace {

// Each test gets its own fixture object, so the read counts and whatever the catalogue remembers,
// failures included, start empty every time.
class PeakCatalogueTest : public ::testing::Test {
 protected:
  // The reader captures the fixture and uses `files` and `reads`, which are declared below and so
  // constructed later. It may therefore run only once a test asks for a load, not while the
  // catalogue is being constructed.
  PeakCatalogue catalogue{[this](const std::string& path) {
    // Counted before the lookup, so an attempt on a missing file counts as a read too.
    ++reads[path];
    const auto found = files.find(path);
    if (found == files.end()) throw PeakCatalogueError(path + ": missing from the application's assets");
    return found->second;
  }};
  // Bounds run south, west, north, east. The first two regions share the edge at longitude 12, and
  // the third one's only peak lacks the `ele` value that a region file must have.
  std::map<std::string, std::string> files = {
      {"packages/orvane_cards/assets/peaks/manifest.json", R"({"regions":[
        {"id":"alps","asset":"assets/peaks/regions/alps.json","bounds":[45,5,48,12]},
        {"id":"east","asset":"assets/peaks/regions/east.json","bounds":[45,12,48,17]},
        {"id":"broken","asset":"assets/peaks/regions/broken.json","bounds":[30,5,40,12]}]})"},
      {"packages/orvane_cards/assets/peaks/regions/alps.json",
       R"({"peaks":[{"name":"Zugspitze","lat":47.421,"lon":10.986,"ele":2962,"prominence":1746}]})"},
      {"packages/orvane_cards/assets/peaks/regions/east.json",
       R"({"peaks":[{"name":"Grossglockner","lat":47.074,"lon":12.694,"ele":3798}]})"},
      {"packages/orvane_cards/assets/peaks/regions/broken.json", R"({"peaks":[{"name":"No height","lat":35,"lon":8}]})"},
  };
  std::map<std::string, int> reads;
};

TEST_F(PeakCatalogueTest, LoadsTheManifestOnceAndEachRegionOnFirstNeed) {
  EXPECT_TRUE(catalogue.regionsAt(47, 11).empty()) << "nothing before the manifest";
  EXPECT_FALSE(catalogue.peaksReadyAt(47, 11));
  testing::runTask(catalogue.ensurePeakManifest());
  testing::runTask(catalogue.ensurePeakManifest());
  EXPECT_EQ(reads["packages/orvane_cards/assets/peaks/manifest.json"], 1);
  // The manifest only tells which regions exist. A place becomes ready when the region files
  // covering it are loaded as well.
  EXPECT_FALSE(catalogue.peaksReadyAt(47, 11));
  EXPECT_TRUE(catalogue.loadedPeaks().empty());

  // Two requests before the file is read share one read.
  const auto regions = catalogue.regionsAt(47, 11);
  ASSERT_EQ(regions.size(), 1u);
  // Both tasks are created before either is run, so the second request arrives while the region is
  // still unloaded.
  auto first = catalogue.ensurePeakRegion(regions[0]);
  auto second = catalogue.ensurePeakRegion(regions[0]);
  testing::runTask(std::move(first));
  testing::runTask(std::move(second));
  EXPECT_EQ(reads["packages/orvane_cards/assets/peaks/regions/alps.json"], 1);
  EXPECT_TRUE(catalogue.peaksReadyAt(47, 11));
  ASSERT_EQ(catalogue.loadedPeaks().size(), 1u);
  EXPECT_EQ(catalogue.loadedPeaks()[0].prominence, 1746);
}

TEST_F(PeakCatalogueTest, APlaceOnTwoRegionsIsReadyOnlyWithBoth) {
  testing::runTask(catalogue.ensurePeakManifest());
  // Longitude 12 is the east edge of one region and the west edge of the other. Bounds include
  // their edges, so both regions cover the place.
  ASSERT_EQ(catalogue.regionsAt(47, 12).size(), 2u);
  // Longitude 11 lies in the alpine region alone, which makes that region the first to finish and
  // fixes the order checked below.
  testing::runTask(catalogue.ensurePeakRegion(catalogue.regionsAt(47, 11)[0]));
  EXPECT_TRUE(catalogue.peaksReadyAt(47, 11));
  EXPECT_FALSE(catalogue.peaksReadyAt(47, 12)) << "the eastern region is not loaded";
  testing::runTask(catalogue.ensurePeaksAt(47, 12));
  EXPECT_TRUE(catalogue.peaksReadyAt(47, 12));
  // Region after region as they finished loading.
  const auto peaks = catalogue.loadedPeaks();
  ASSERT_EQ(peaks.size(), 2u);
  EXPECT_EQ(peaks[0].name, "Zugspitze");
  // This peak's entry has no prominence, and its region loads all the same.
  EXPECT_EQ(peaks[1].name, "Grossglockner");
  // No region covers this place. That counts as not ready, even though nothing is left to load.
  EXPECT_FALSE(catalogue.peaksReadyAt(0, 0));
}

TEST_F(PeakCatalogueTest, AFailedRegionStaysFailedAndNeverReady) {
  testing::runTask(catalogue.ensurePeakManifest());
  const auto broken = catalogue.regionsAt(35, 8);
  ASSERT_EQ(broken.size(), 1u);
  // The second attempt must throw the same error from the remembered failure; the read count after
  // the loop shows that the file was not opened again.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      testing::runTask(catalogue.ensurePeaksAt(35, 8));
      // Reached only when nothing was thrown. It records the failure and lets the loop go on.
      ADD_FAILURE() << "a region file without elevations loads";
    } catch (const PeakCatalogueError& error) {
      EXPECT_STREQ(error.what(), "packages/orvane_cards/assets/peaks/regions/broken.json: peaks[0].ele is not a number");
    }
  }
  EXPECT_EQ(reads["packages/orvane_cards/assets/peaks/regions/broken.json"], 1);
  EXPECT_FALSE(catalogue.peaksReadyAt(35, 8));
  EXPECT_TRUE(catalogue.peakCandidatesAt(35, 8, 0, [] {}).empty());
}

TEST_F(PeakCatalogueTest, AFailedManifestStaysTheAnswer) {
  // The reader looks into `files` when it is called, so swapping in this cut-off JSON works as
  // long as it happens before the first load.
  files["packages/orvane_cards/assets/peaks/manifest.json"] = "{\"regions\": [";
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_THROW(testing::runTask(catalogue.ensurePeakManifest()), PeakCatalogueError);
  }
  EXPECT_EQ(reads["packages/orvane_cards/assets/peaks/manifest.json"], 1);
  EXPECT_FALSE(catalogue.manifestLoaded());
  EXPECT_FALSE(catalogue.peaksReadyAt(47, 11));
}

TEST_F(PeakCatalogueTest, AMissingRegionFileFailsNamingIt) {
  files.erase("packages/orvane_cards/assets/peaks/regions/east.json");
  testing::runTask(catalogue.ensurePeakManifest());
  // The place needs both regions, but only the eastern file is gone, so the error has to name that
  // one.
  const auto failure = testing::failureOf<PeakCatalogueError>(catalogue.ensurePeaksAt(47, 12));
  ASSERT_TRUE(failure);
  EXPECT_STREQ(failure->what(),
               "packages/orvane_cards/assets/peaks/regions/east.json: missing from the application's assets");
  // The region beside it loaded all the same.
  EXPECT_TRUE(catalogue.peaksReadyAt(47, 11));
  EXPECT_FALSE(catalogue.peaksReadyAt(47, 12));
}

TEST_F(PeakCatalogueTest, CandidatesComeOnceThePlaceIsReady) {
  bool ready = false;
  // No ensure call comes first: asking for candidates starts the loading itself, returns an empty
  // list for now and calls back when the place is ready.
  EXPECT_TRUE(catalogue.peakCandidatesAt(47.3, 11.0, 600, [&] { ready = true; }).empty());
  // The wait keeps the event loop running so that the load can finish, for at most 10 seconds. The
  // callback writes to a local variable, so it must have fired before the test goes on.
  ASSERT_TRUE(QTest::qWaitFor([&] { return ready; }, 10000));
  const auto candidates = catalogue.peakCandidatesAt(47.3, 11.0, 600, [] {});
  ASSERT_EQ(candidates.size(), 1u);
  EXPECT_EQ(candidates[0].peak.name, "Zugspitze");
  EXPECT_NEAR(candidates[0].distanceKm, peakDistanceKm(47.3, 11.0, 47.421, 10.986), 1e-9);
}

TEST_F(PeakCatalogueTest, APlaceNoRegionCoversAsksForNoRepaint) {
  bool ready = false;
  EXPECT_TRUE(catalogue.peakCandidatesAt(20.0, -40.0, 0, [&] { ready = true; }).empty());
  // Runs the loading to its end, so the callback had its chance to fire before the flag is
  // checked.
  testing::runTask(catalogue.ensurePeaksAt(20.0, -40.0));
  EXPECT_FALSE(ready) << "nothing loaded for the open ocean";
  EXPECT_TRUE(catalogue.peakCandidatesAt(20.0, -40.0, 0, [&] { ready = true; }).empty());
  EXPECT_EQ(catalogue.filesRead(), 1) << "the manifest alone";
  EXPECT_FALSE(ready);
}

TEST(PackagedPeakCatalogue, HoldsTheTellingPeaksOfTheShippedData) {
  // Without a reader argument the catalogue reads the packaged assets instead of fixture files.
  PeakCatalogue catalogue;
  struct Case {
    const char* name;
    double latitude, longitude, elevation;
  };
  // Natural Earth's label points (SOURCES.md), within a kilometre.
  const Case cases[] = {
      {"Zugspitze", 47.41998, 10.97998, 2963},
      {"Denali", 63.0694, -151.0073, 6194},
      {"Mt. Everest", 27.9805, 86.8806, 8848},
      {"Mt. Blanc", 45.8337, 6.8650, 4807},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::runTask(catalogue.ensurePeaksAt(c.latitude, c.longitude));
    ASSERT_TRUE(catalogue.peaksReadyAt(c.latitude, c.longitude));
    // The viewer stands 0.05° north of the summit, about 5.6 km away. The shifted place must still
    // lie in regions loaded above, or the list would come back empty.
    const auto candidates = catalogue.peakCandidatesAt(c.latitude + 0.05, c.longitude, 1000, [] {});
    const auto found = std::find_if(candidates.begin(), candidates.end(),
                                    [&](const PeakCandidate& p) { return p.peak.name == c.name; });
    // Must stop the test here, because the lines below dereference the iterator.
    ASSERT_NE(found, candidates.end());
    EXPECT_DOUBLE_EQ(found->peak.elevation, c.elevation);
    EXPECT_LT(peakDistanceKm(found->peak.latitude, found->peak.longitude, c.latitude, c.longitude), 1.0);
  }
  EXPECT_EQ(catalogue.regionsAt(47.0, 10.0).at(0).id, "n30e000");

  // Every region of the manifest reads, and its peaks lie inside its bounds.
  QFile manifest(":/packages/orvane_cards/assets/peaks/manifest.json");
  ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
  // Parsed directly rather than through the catalogue, so that regions none of the cases above
  // visits are checked too.
  const auto regions = parsePeakManifest(manifest.readAll().toStdString(), "manifest.json");
  std::size_t peaks = 0;
  for (const PeakRegion& region : regions) {
    SCOPED_TRACE(region.id);
    QFile file(QString::fromStdString(":/packages/orvane_cards/" + region.asset));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    for (const CataloguePeak& peak : parsePeakRegion(file.readAll().toStdString(), region.asset)) {
      // Edges count as inside, as they do when the catalogue looks up a place.
      EXPECT_TRUE(peak.latitude >= region.south && peak.latitude <= region.north) << peak.name;
      EXPECT_TRUE(peak.longitude >= region.west && peak.longitude <= region.east) << peak.name;
      ++peaks;
    }
  }
  // Summed over the region files, so a peak listed in two regions would count twice. The number
  // has to change along with the shipped data.
  EXPECT_EQ(peaks, 632u);
}

}  // namespace
}  // namespace orvane::viewfinder
