/*
 * Runs findCameraSpots against a backend peer, so that filters, order and unit conversion are
 * checked on rows a server has stored and selected. The fixture's helpers write rows over HTTP
 * with the master key and fill in what a test leaves unset; the test then runs the query and
 * compares the candidates. Rows that must stay out are stored beside the expected ones, so a lost
 * filter shows up in the compared titles.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <string>
#include <vector>

#include "planning/alignment/camera_spot_queries.h"
#include "platform/core/http_client.h"
#include "support/backend_peer.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using common::AlignCameraCandidate;
using common::AlignCameraSource;
using common::GeoPoint;
using nlohmann::json;
using orvane::testing::runTask;

// The origin of the distances. 0.01 degrees of latitude is about 1.1 km, so a row at 46.01 lies
// within 5 km and one at 46.2, about 22 km away, does not.
const GeoPoint kSubject{46.0, 7.0};

json geoPoint(double latitude, double longitude) {
  return {{"__type", "GeoPoint"}, {"latitude", latitude}, {"longitude", longitude}};
}

// Landmarks, their known camera spots and shared markers as the backend holds
// them: lengths in millimetres, with deleted and hidden rows beside the live ones.
class CameraSpotQueriesPeerTest : public testing::BackendPeerTest {
 protected:
  // Returns the id the backend gave the row, needed for pointers to it. ASSERT cannot be used in a
  // function that returns a value; a reply without an objectId makes at() throw instead.
  std::string create(const char* className, json body) {
    const platform::HttpHeaders master{{"X-Parse-Application-Id", peer().applicationId()},
                                       {"X-Parse-Master-Key", peer().masterKey()},
                                       {"Content-Type", "application/json"}};
    const platform::HttpResponse created = runTask(
        platform::HttpClient().post(peer().baseUrl() + "/classes/" + className, body.dump(), master));
    EXPECT_TRUE(created.ok()) << created.status << " " << created.body;
    return json::parse(created.body).at("objectId");
  }

  std::string landmark(double latitude, double longitude, json extra = json::object()) {
    extra["name"] = "Tower";
    extra["location"] = geoPoint(latitude, longitude);
    if (!extra.contains("active")) extra["active"] = true;
    return create("Landmark", extra);
  }

  // Fills active and location only when they are absent, so a test hides or moves a row by naming
  // just that field. Live rows carry no delete field at all, and the query must still find them.
  void cameraLocation(const std::string& landmarkId, json fields) {
    fields["landmark"] = {{"__type", "Pointer"}, {"className", "Landmark"}, {"objectId", landmarkId}};
    if (!fields.contains("active")) fields["active"] = true;
    if (!fields.contains("location")) fields["location"] = geoPoint(46.01, 7.0);
    create("CameraLocation", fields);
  }

  static std::vector<std::string> titles(const std::vector<AlignCameraCandidate>& spots) {
    std::vector<std::string> out;
    for (const auto& spot : spots) out.push_back(spot.title);
    return out;
  }
};

// The unwanted rows have popularities 90, 80 and 70, above the live 40, 30 and 10, so one that
// slipped through would come first.
TEST_F(CameraSpotQueriesPeerTest, KnownSpotsOfALandmarkLeaveOutDeletedAndHiddenOnes) {
  const std::string tower = landmark(46.0, 7.0);
  const std::string other = landmark(46.5, 7.5);
  cameraLocation(tower, {{"name", " Ridge "}, {"adjusted_popularity", 40}, {"elevation", 1234500}});
  cameraLocation(tower, {{"name", "Far away"}, {"adjusted_popularity", 10}, {"location", geoPoint(46.27, 7.0)}});
  // An empty name becomes "Camera spot". The adjusted position counts only as a pair: with its
  // latitude at 0, the longitude 7.2 is dropped too.
  cameraLocation(tower, {{"name", ""},
                         {"adjusted_popularity", 30},
                         {"adjusted_lat", 0},
                         {"adjusted_lng", 7.2},
                         {"location", geoPoint(46.02, 7.01)}});
  cameraLocation(tower, {{"name", "Deleted"}, {"adjusted_popularity", 90}, {"delete", true}});
  cameraLocation(tower, {{"name", "Hidden"}, {"adjusted_popularity", 80}, {"active", false}});
  cameraLocation(other, {{"name", "Of another landmark"}, {"adjusted_popularity", 70}});

  const auto spots = runTask(findCameraSpots(tower, kSubject, AlignCameraSource::landmarkSpot, 10'000));
  EXPECT_EQ(titles(spots), (std::vector<std::string>{"Ridge", "Camera spot", "Far away"}))
      << "the most popular first; known spots ignore the radius";
  ASSERT_EQ(spots.size(), 3u);
  EXPECT_EQ(spots[0].elevation, 1234.5) << "millimetres on the backend";
  EXPECT_EQ(spots[0].score, 40);
  EXPECT_EQ(spots[0].source, AlignCameraSource::landmarkSpot);
  EXPECT_EQ(spots[1].point, (GeoPoint{46.02, 7.01})) << "an adjusted latitude of 0 keeps the location";
  EXPECT_GT(spots[2].distance, 29'000);
}

TEST_F(CameraSpotQueriesPeerTest, SharedCameraMarkersWithinTheRadius) {
  const auto marker = [this](const char* name, int icon, double latitude, json extra = json::object()) {
    extra["name"] = name;
    extra["iconID"] = icon;
    extra["location"] = geoPoint(latitude, 7.0);
    if (!extra.contains("active")) extra["active"] = true;
    if (!extra.contains("delete")) extra["delete"] = false;
    create("Marker", extra);
  };
  // 218 and 200 are camera icons and 205 is not, so Building stays out although it is as near as
  // Hide.
  marker(" Hide ", 218, 46.01, {{"height", 2500}, {"model", " box 1 "}});
  marker("", 200, 46.02);
  marker("Building", 205, 46.01);
  marker("Too far", 200, 46.2);
  marker("Deleted", 201, 46.01, {{"delete", true}});
  marker("Waiting for approval", 201, 46.01, {{"active", false}});

  const auto spots = runTask(findCameraSpots(std::nullopt, kSubject, AlignCameraSource::marker, 5000));
  auto names = titles(spots);
  // The test relies on no order among markers, so it sorts a copy of the titles.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Camera marker", "Hide"}));
  for (const auto& spot : spots) {
    EXPECT_EQ(spot.source, AlignCameraSource::marker);
    EXPECT_FALSE(spot.local);
    EXPECT_EQ(spot.hasModel, spot.title == "Hide") << spot.title;
    EXPECT_LE(spot.distance, 5000);
  }
  // For these two sources the query gives an empty list, not an error, even with camera markers
  // stored in range.
  EXPECT_TRUE(runTask(findCameraSpots(std::nullopt, kSubject, AlignCameraSource::lookout, 5000)).empty());
  EXPECT_TRUE(runTask(findCameraSpots(std::nullopt, kSubject, AlignCameraSource::cameraPin, 5000)).empty());
}

}  // namespace
}  // namespace orvane::planning
