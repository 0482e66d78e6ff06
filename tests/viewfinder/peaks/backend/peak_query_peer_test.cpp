/*
 * Stores peaks on a test backend over HTTP and follows them through the viewfinder's own query
 * code. The fixture places five peaks by distance and bearing from one eye point, so their
 * expected place inside or outside a search area can be worked out. One test takes a box query
 * through candidate testing, ranking and publishing to the final label names. The other queries
 * one far sector with an elevation floor and feeds the result to the cell vote.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "common/geo/geodesy.h"
#include "common/geo/local_frames.h"
#include "common/settings/settings_test_support.h"
#include "platform/core/http_client.h"
#include "support/backend_peer.h"
#include "support/task_runner.h"
#include "viewfinder/peaks/core/far_peak_search.h"
#include "viewfinder/peaks/core/visible_peak.h"
#include "viewfinder/peaks/peak_query.h"

namespace orvane::viewfinder {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

constexpr double kEyeLatitude = 46.5, kEyeLongitude = 8.0, kEyeHeight = 1500;

// Peaks stored on the backend peer, read by the viewfinder and turned into labels.
class PeakQueryPeerTest : public testing::BackendPeerTest {
 protected:
  // The master key lets the fixture write rows without a user session or class permissions.
  platform::HttpHeaders master() const {
    return {{"X-Parse-Application-Id", peer().applicationId()},
            {"X-Parse-Master-Key", peer().masterKey()},
            {"Content-Type", "application/json"}};
  }

  // Turns a distance in metres and a bearing in degrees into the stored location. The assertion
  // leaves only this helper when it fails, so the remaining peaks are still posted.
  void storePeak(json row, double distance, double bearing) {
    const common::GeoPoint p = common::destinationPoint({kEyeLatitude, kEyeLongitude}, distance, bearing);
    row["location"] = {{"__type", "GeoPoint"}, {"latitude", p.latitude}, {"longitude", p.longitude}};
    const platform::HttpResponse created =
        runTask(platform::HttpClient().post(peer().baseUrl() + "/classes/Peak", row.dump(), master()));
    ASSERT_TRUE(created.ok()) << created.status << " " << created.body;
  }

  // The base set-up runs first, because storing a peak needs the running peer's address and keys.
  void SetUp() override {
    BackendPeerTest::SetUp();
    storePeak({{"name", "Eiger"}, {"localizedNames", {{"de", "Eiger"}, {"fr", "L'Eiger"}}}, {"elevationMeters", 3967},
               {"viewScore", 0.8}},
              12000, 20);
    storePeak({{"name", "Mönch"}, {"elevationMeters", 4110}, {"viewScore", 0.6}}, 14000, 25);
    storePeak({{"localName", "Chli Horn"}, {"elevationMeters", 2100}}, 5000, 200);
    storePeak({{"elevationMeters", 1800}}, 3000, 100);  // no name at all: never published
    // At 90 km and bearing 200 this peak lies about 0.76 degrees south of the eye, beyond the 0.4
    // degrees of the near box.
    storePeak({{"name", "Far Dom"}, {"elevationMeters", 4545}, {"viewScore", 0.9}}, 90000, 200);
  }
};

TEST_F(PeakQueryPeerTest, StoredPeaksBecomeLabelsForTheSystemLanguage) {
  // With French as the system language, Eiger takes its French name. Mönch has no French entry and
  // keeps its plain name.
  common::testing::ScopedDefaultLocale locale("fr_CH");
  EXPECT_EQ(preferredPeakNameLocales(), (std::vector<std::string>{"fr", "en"}));
  const common::GeoBox near{kEyeLatitude - 0.4, kEyeLongitude - 0.55, kEyeLatitude + 0.4, kEyeLongitude + 0.55};
  const std::vector<common::PeakRecord> records = runTask(fetchPeakRecordsInBox(near, 400, std::nullopt));
  // The peak without a name is still among the four; it drops out later, before the labels are
  // published.
  ASSERT_EQ(records.size(), 4u);  // the far peak lies outside the box

  const double radius = peakSearchRadius(kEyeHeight);
  const auto inView = [](double east, double north, double distance) {
    return peakInView(east, north, distance, 0, 0.5);
  };
  std::vector<VisiblePeak> labels;
  for (const common::PeakRecord& record : records) {
    const auto distance = testPeakCandidate(inView, record, kEyeHeight, kEyeLatitude, kEyeLongitude, radius);
    ASSERT_TRUE(distance) << record.objectId;
    const auto d = common::apparentDirectionToPoint(record.elevation, kEyeHeight, record.latitude, kEyeLatitude,
                                                    record.longitude, kEyeLongitude);
    labels.push_back({record.objectId, record.localName.value_or(record.name), record.elevation, d.east, d.north,
                      d.up, *distance, record.viewScore, record.latitude, record.longitude, true, 0.2});
  }
  std::vector<VisiblePeak> published;
  publishVisiblePeaks(published, rankPeakLabels(labels, kEyeHeight), nullptr);
  std::vector<std::string> names;
  for (const VisiblePeak& label : published) names.push_back(label.name);
  // All clear the terrain equally: the view score decides, then the distance.
  EXPECT_EQ(names, (std::vector<std::string>{"L'Eiger", "Mönch", "Chli Horn"}));
}

TEST_F(PeakQueryPeerTest, FarSectorsAskAboveTheElevationFloor) {
  const std::vector<DistanceBand> bands = distanceBands(kEyeHeight, peakSearchRadius(kEyeHeight));
  ASSERT_FALSE(bands.empty());
  const double floor = 4000;  // a floor above the near peaks, below the far one
  // The angles are in radians: 6.5 steps of 30 degrees point to 195, and the last argument is 15
  // degrees. Far Dom at bearing 200 lies 5 degrees from the centre.
  const auto box = viewSectorBox(kEyeLatitude, kEyeLongitude, 100000, (6 + 0.5) * 0.5235987755982988,
                                 0.2617993877991494);
  ASSERT_TRUE(box);
  // Asks for half of the first band's limit, rounded up, so 401 would give 201. Chli Horn shares
  // the bearing of 200 but its 2100 m is below the floor; Mönch clears the floor but stands at
  // bearing 25, on the other side of the eye.
  const std::vector<common::PeakRecord> far = runTask(
      fetchPeakRecordsInBox({box->south, box->west, box->north, box->east}, (bands[0].limit + 1) / 2, floor));
  ASSERT_EQ(far.size(), 1u);
  EXPECT_EQ(far[0].name, "Far Dom");
  FarSightCellVote vote(kEyeLatitude, kEyeLongitude);
  vote.addSightLine(far[0].latitude, far[0].longitude);
  // One sight line is enough for the vote to name a cell.
  EXPECT_FALSE(vote.topCells().empty());
}

}  // namespace
}  // namespace orvane::viewfinder
