/*
 * Publishes markers to a running backend and reads the stored rows back with the master key. A
 * test sets the signed-in user, whom the account port hands to the publishing code; the models
 * port supplies the model counts and the search for an equal model by MD5. That search asks a
 * backend function first and falls back to a class query when the function fails. The tests switch
 * the function off to reach the second path.
 */
#include "user_data/markers/shared_marker_publishing.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "common/backend/backend_rest_client.h"
#include "common/backend/ports.h"
#include "common/geo/map_datum.h"
#include "common/markers/marker_publish_error.h"
#include "common/markers/model_text.h"
#include "common/markers/ports.h"
#include "map/selection/model_publication_counts.h"
#include "platform/core/http_client.h"
#include "support/backend_peer.h"
#include "support/peer_accounts.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"
#include "viewfinder/models/model_metadata_lookup.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

// The line end matters: tower() adds another in front, and the stored MD5 is expected over the
// text with neither of them.
constexpr const char* kScript = "kml_line 1 2 3\n";

// Publishing markers for a signed-in user against the backend, with the
// backend's model function switched on and off.
class SharedMarkerPublishingPeerTest : public orvane::testing::BackendPeerTest {
 protected:
  // The master key lets the checks read any row whatever its access rights, and write the config,
  // without going through the code under test.
  platform::HttpHeaders master() const {
    return {{"X-Parse-Application-Id", peer().applicationId()},
            {"X-Parse-Master-Key", peer().masterKey()},
            {"Content-Type", "application/json"}};
  }

  json stored(const std::string& className, const std::string& id) {
    const platform::HttpResponse read =
        runTask(platform::HttpClient().get(peer().baseUrl() + "/classes/" + className + "/" + id, master()));
    EXPECT_TRUE(read.ok()) << read.status << " " << read.body;
    return json::parse(read.body);
  }

  // The limit is given because the backend returns only 100 rows by default. Counts are right up
  // to 1000 rows.
  int count(const std::string& className) {
    const platform::HttpResponse read = runTask(
        platform::HttpClient().get(peer().baseUrl() + "/classes/" + className + "?limit=1000", master()));
    EXPECT_TRUE(read.ok()) << read.status << " " << read.body;
    return static_cast<int>(json::parse(read.body).value("results", json::array()).size());
  }

  // Sets the config value that makes the model function fail when true. The helper returns once
  // the change is stored, so the next call already meets it.
  void switchModelFunction(bool fails) {
    const json body{{"params", {{"orvaneReadModelMetadataFails", fails}}}};
    const platform::HttpResponse put =
        runTask(platform::HttpClient().put(peer().baseUrl() + "/config", body.dump(), master()));
    ASSERT_TRUE(put.ok()) << put.status << " " << put.body;
  }

  // Builds the two ways to look up a model. Each lambda holds its own copy of the client, so
  // neither depends on this function's locals.
  static ModelFunctionCaller caller() {
    common::BackendRestClient client;
    return {.callFunction =
                [client](std::string name, common::BackendJson body) {
                  return callModelCloudFunction(client, std::move(name), std::move(body));
                },
            .queryModelsByMd5 = [client](std::string md5) -> QCoro::Task<common::BackendJson> {
              const common::BackendJson byId = co_await viewfinder::fetchLegacyModelMetadataByMd5(client, md5);
              common::BackendJson rows = common::BackendJson::array();
              // The lookup gives an object keyed by id, while the caller wants a plain list. The
              // keys can go, since each row carries its own objectId.
              for (const auto& [id, row] : byId.items()) rows.push_back(row);
              co_return rows;
            }};
  }

  // A marker whose values change on the way to the backend: spaces to trim, metres to turn into
  // millimetres, tags to join and a position to shift. The width is left unset on purpose.
  static common::MarkerPublishSnapshot tower() {
    common::MarkerPublishSnapshot snapshot;
    snapshot.position = {39.9087, 116.3975};  // inside mainland China
    snapshot.title = "  Drum Tower ";
    snapshot.iconId = 350;
    snapshot.height = 30;
    snapshot.bottomHeight = 1.2345;
    snapshot.model = std::string("\n") + kScript;
    snapshot.modelRotate = 15;
    snapshot.tags = {"tower", "night"};
    snapshot.ratings = {1, 2, 0, 0, 1, 1};
    snapshot.description = " Old bell ";
    snapshot.showInViewfinder = true;
    return snapshot;
  }

  // Read by the account port at each call, so a test can change users between two publications.
  std::optional<common::SignedInUser> user;
  orvane::testing::ScopedPortFill<common::BackendUserDataPort> account{
      common::backendUserDataPort, [this](auto& port) { port.signedInUser = [this] { return user; }; }};
  // Stands in for the app's wiring: real counting, a search through caller(), and no texture for
  // any name.
  orvane::testing::ScopedPortFill<common::MarkersUserDataPort> models{
      common::markersUserDataPort, [](common::MarkersUserDataPort& port) {
        port.measureModelText = [](const std::string& text, bool limit) {
          return map::modelCountsForPublication(text, limit);
        };
        port.searchModelsByMd5 = [](common::BackendRestClient, std::string md5) -> QCoro::Task<common::BackendJson> {
          // The temporary caller lives until this whole expression is done, so the client captured
          // in its lambdas outlasts the awaited lookup.
          const std::vector<common::BackendJson> rows = co_await readModelMetadataByMd5(caller(), md5);
          co_return common::BackendJson(rows);
        };
        port.readModelTexture = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
      }};
};

TEST_F(SharedMarkerPublishingPeerTest, AUsersMarkerWaitsForReviewAndStaffReuseItsModel) {
  const CloudUser cloud = orvane::testing::signUpOnPeer(accountService(), "walker");
  // The id and token come from a real sign-up, because the backend checks the session. With 21 as
  // the third value the marker waits for review; with 30, below, it is active at once.
  user = common::SignedInUser{cloud.objectId, cloud.sessionToken, 21};
  const PublishedMarkerRef first = runTask(createSharedMarker(common::BackendRestClient(), tower()));
  EXPECT_FALSE(first.active);
  ASSERT_TRUE(first.modelId);

  const json marker = stored("Marker", first.markerId);
  const common::GeoPoint display = common::wgs84ToGcj02(tower().position);
  EXPECT_EQ(marker.at("name"), "Drum Tower");
  EXPECT_EQ(marker.at("iconID"), 350);
  EXPECT_NEAR(marker.at("location").at("latitude").get<double>(), display.latitude, 1e-9);
  EXPECT_NEAR(marker.at("location").at("longitude").get<double>(), display.longitude, 1e-9);
  // Guards the two checks above: if the conversion did nothing, they would also pass for an
  // unshifted position.
  EXPECT_GT(std::abs(display.longitude - tower().position.longitude), 1e-3) << "published in GCJ-02";
  EXPECT_EQ(marker.at("heightAbove"), 1235) << "1234.5 mm rounds away from zero";
  EXPECT_EQ(marker.at("width"), 0) << "a missing width is 0";
  EXPECT_EQ(marker.at("height"), 30000);
  EXPECT_EQ(marker.at("description"), "Old bell");
  EXPECT_EQ(marker.at("r2"), 2);
  EXPECT_EQ(marker.at("tags"), "tower\nnight");
  EXPECT_EQ(marker.at("active"), false);
  EXPECT_EQ(marker.at("delete"), false);
  EXPECT_EQ(marker.at("showInViewfinder"), true);
  EXPECT_EQ(marker.at("author").at("objectId"), cloud.objectId);
  EXPECT_EQ(marker.at("model").at("objectId"), *first.modelId);
  EXPECT_EQ(marker.at("modelRotate"), 15);
  // point is absent when the model was newly stored, and 1 when an existing one was reused, as the
  // second marker shows.
  EXPECT_FALSE(marker.contains("point")) << "a new model";
  const json model = stored("Model", *first.modelId);
  EXPECT_EQ(model.at("type"), "obj-ex");
  // Cuts the last character, the line end, to get the trimmed text that is hashed.
  EXPECT_EQ(model.at("md5"), common::modelTextMd5(std::string(kScript).substr(0, std::string(kScript).size() - 1)));

  // Staff publish at once, and the same text finds its model through the function.
  user = common::SignedInUser{cloud.objectId, cloud.sessionToken, 30};
  const PublishedMarkerRef second = runTask(createSharedMarker(common::BackendRestClient(), tower()));
  EXPECT_TRUE(second.active);
  EXPECT_EQ(second.modelId, first.modelId);
  EXPECT_EQ(stored("Marker", second.markerId).at("point"), 1);
  EXPECT_EQ(stored("Marker", second.markerId).at("active"), true);

  // With the function switched off, the class query finds it.
  switchModelFunction(true);
  const PublishedMarkerRef third = runTask(createSharedMarker(common::BackendRestClient(), tower()));
  EXPECT_EQ(third.modelId, first.modelId);
  // Three publications leave three markers but one model, so neither lookup path stored a copy.
  EXPECT_EQ(count("Model"), 1);
  EXPECT_EQ(count("Marker"), 3);
}

TEST_F(SharedMarkerPublishingPeerTest, TheModelLookupAsksTheFunctionAndFallsBackToTheClassQuery) {
  // The row is written directly, with a lower-case MD5, so the lookup is tested apart from
  // publishing.
  const json body{{"md5", "0123456789abcdef0123456789abcdef"}, {"model", "unit m\n"}, {"type", "obj-ex"}};
  const platform::HttpResponse created =
      runTask(platform::HttpClient().post(peer().baseUrl() + "/classes/Model", body.dump(), master()));
  ASSERT_TRUE(created.ok()) << created.body;
  const std::string id = json::parse(created.body).at("objectId");

  // Asks in upper case for a hash stored in lower case; the lookup has to fold it to find the row.
  const auto found = runTask(readModelMetadataByMd5(caller(), "0123456789ABCDEF0123456789ABCDEF"));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].at("objectId"), id);
  EXPECT_EQ(found[0].at("type"), "obj-ex");
  EXPECT_FALSE(found[0].contains("model")) << "metadata only";

  // The switched-off function is refused: the class query answers instead.
  switchModelFunction(true);
  // Shows that the function really fails now. Without this the next lookup could succeed through
  // the function and prove nothing about the fallback.
  EXPECT_THROW(runTask(callModelCloudFunction(common::BackendRestClient(), "orvaneReadModelMetadata",
                                              {{"md5", "0123456789abcdef0123456789abcdef"}})),
               BackendFunctionError);
  const auto fallback = runTask(readModelMetadataByMd5(caller(), "0123456789abcdef0123456789abcdef"));
  ASSERT_EQ(fallback.size(), 1u);
  EXPECT_EQ(fallback[0].at("objectId"), id);
  // An unknown hash gives an empty list, not an error, also on the fallback path.
  EXPECT_TRUE(runTask(readModelMetadataByMd5(caller(), "ffffffffffffffffffffffffffffffff")).empty());
}

TEST_F(SharedMarkerPublishingPeerTest, NothingIsSentWithoutASignedInUser) {
  // The first case has no user at all. The second carries the staff value 30, which must not be
  // enough to publish without a session.
  for (const std::optional<common::SignedInUser>& who :
       {std::optional<common::SignedInUser>(), std::optional(common::SignedInUser{"u1", "", 30})}) {
    user = who;
    try {
      runTask(createSharedMarker(common::BackendRestClient(), tower()));
      // Reached only when nothing was thrown. An exception of another type is not caught here and
      // fails the test as well.
      ADD_FAILURE() << "published without a session";
    } catch (const common::MarkerPublishError& error) {
      EXPECT_EQ(error.kind(), common::MarkerPublishErrorKind::signInToPublish);
    }
  }
  // Both counts matter: the refusal has to come before the model is stored, or a model without a
  // marker would be left behind.
  EXPECT_EQ(count("Marker"), 0);
  EXPECT_EQ(count("Model"), 0);
}

}  // namespace
}  // namespace orvane::user_data
