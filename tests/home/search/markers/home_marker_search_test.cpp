/*
 * Checks how the home map finds markers by text, first for one local item and then for the whole
 * search. The LocalMarkerHit tests turn a stored item and a list of words into a hit or nothing,
 * without server or store. The HomeMarkerSearchTest tests save items into the process's store, let
 * a local server play the backend, and check how plan shots, local markers and shared markers are
 * ordered, merged and cut. The fixture does not clear the store, so each test there searches for a
 * word of its own, and a new test should do the same.
 */
#include "home/search/markers/home_marker_search.h"

#include <gtest/gtest.h>

#include <QUrl>
#include <QUrlQuery>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/preferences.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "user_data/offline_markers/offline_marker_store.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::home {
namespace {

using orvane::testing::runTask;
using user_data::HomeMapMarkerSearchSource;
using user_data::MarkerSearchHit;
using user_data::OrvaneUserDataKind;

// Leaves the row columns unset, so a test sees what is read from the document alone unless it
// fills them itself.
user_data::UserDataItem markerItem(const char* json) {
  return {.kind = OrvaneUserDataKind::marker, .sid = "m1", .data = json};
}

// Words are matched as parts of the text, in any order and without regard to case, and they may
// come from different fields.
TEST(LocalMarkerHit, EveryWordMustOccurInTheMarkersSearchableText) {
  const char* sunrise =
      R"({"title":" Sunrise Point ","tags":["coast","east","cliff","rock"],"description":"Low tide only",
          "alternativeNames":"Aurinkoniemi","lat":46.512345,"lng":7.9,"icon":103})";
  // Turns the icon number into a name that can be searched; seascape occurs nowhere else in this
  // marker.
  const auto iconName = [](int id) { return id == 103 ? std::string("Seascape") : std::string(); };
  struct Case {
    const char* query;
    bool found;
  };
  // Positions are searched as text with six decimals, so 7.9 is found as 7.900000. The text
  // 46.5124 is not found, because it is compared as characters and not rounded: the marker's text
  // goes on with 46.5123. One missing word, as in sunrise harbour, is enough to reject the marker.
  const Case cases[] = {
      {"point sun", true},       {"SUNRISE", true},      {"cliff tide", true}, {"aurinko", true},
      {"seascape", true},        {"46.512345", true},    {"7.900000", true},   {"sunrise harbour", false},
      {"46.5124", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(localMarkerHit(markerItem(sunrise), user_data::queryWords(c.query), iconName).has_value(), c.found)
        << c.query;
  }

  const auto hit = localMarkerHit(markerItem(sunrise), user_data::queryWords("point"), iconName);
  ASSERT_TRUE(hit);
  // The blanks around the stored title are gone.
  EXPECT_EQ(hit->name, "Sunrise Point");
  EXPECT_EQ(hit->subtitle, "coast, east, cliff - Low tide only") << "the first three tags, then the description";
  EXPECT_EQ(hit->source, HomeMapMarkerSearchSource::local);
  // The kind code is the icon's number as text, not its name.
  EXPECT_EQ(hit->kindCode, "103");
  EXPECT_FALSE(hit->uploadedObjectId);
}

TEST(LocalMarkerHit, RowColumnsStandInForTheDocumentAndAPositionIsNeeded) {
  // The document has no title, tags or position, so these must come from the columns set below.
  user_data::UserDataItem row = markerItem(R"({"uploadedServer":" abc123 "})");
  row.title = "Column title";
  row.tags = "forest;lake";
  row.lat = 61.5;
  row.lng = 23.8;
  row.iconId = 401;
  // The two words come from different columns, and no icon name function is passed even though the
  // row has an icon.
  const auto hit = localMarkerHit(row, user_data::queryWords("lake column"), {});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->name, "Column title");
  // The column separates its tags with a semicolon, the subtitle with a comma and a blank.
  EXPECT_EQ(hit->subtitle, "forest, lake");
  EXPECT_EQ(hit->uploadedObjectId, "abc123") << "the published copy's id";
  EXPECT_EQ(hit->kindCode, "401");

  // A miss gives an empty hit here, so the comparison fails cleanly and no empty optional is read.
  EXPECT_EQ(localMarkerHit(markerItem(R"({"lat":3,"lng":4})"), user_data::queryWords("untitled"), {}).value_or(MarkerSearchHit{}).name,
            "Untitled marker")
      << "a marker without a title is found and named as untitled";
  // The title matches, so the missing position alone rules the marker out.
  EXPECT_FALSE(localMarkerHit(markerItem(R"({"title":"Nowhere"})"), user_data::queryWords("nowhere"), {}));
  // There are no words that could fail to match; the unreadable document gives no hit and must not
  // throw.
  EXPECT_FALSE(localMarkerHit(markerItem("not json"), {}, {}));
}

// The store of the process and a local backend that answers the marker name query.
class HomeMarkerSearchTest : public ::testing::Test {
 protected:
  // The assertion ends the setup when there is no store, so the tests can use the pointer without
  // checking it.
  void SetUp() override {
    store = runTask(user_data::userDataSyncService().getUserDataStore());
    ASSERT_TRUE(store);
    // The handler reads the status and reply at each request, so a test can change either between
    // two searches without setting a new route.
    server.route("GET", "/classes/Marker", [this](const orvane::testing::RecordedRequest&) {
      return orvane::testing::LocalHttpServer::Response{.status = backendStatus, .body = backendReply.dump()};
    });
    platform::Preferences::instance().setString("backend.endpoint", server.baseUrl());
  }
  // The preference outlives the test, while the server it points to goes away with the fixture.
  void TearDown() override { platform::Preferences::instance().remove("backend.endpoint"); }

  // Returns the new item's id, which a plan shot needs to name its parent.
  std::string save(OrvaneUserDataKind kind, const nlohmann::json& document) {
    return user_data::writeUserDataItem(*store, document.dump(), kind, std::nullopt, std::nullopt).sid;
  }
  // Builds a row as the backend sends it; position and icon are the same for all rows, so the
  // tests tell them apart by id and name.
  static nlohmann::json sharedRow(const std::string& id, const std::string& name) {
    return {{"objectId", id},
            {"name", name},
            {"iconID", 100},
            {"location", {{"__type", "GeoPoint"}, {"latitude", -41.2}, {"longitude", 174.7}}}};
  }
  std::vector<MarkerSearchHit> search(const std::string& query, bool keepCopies = false) {
    return runTask(searchHomeMarkers(nullptr, query, keepCopies));
  }
  // Counts only requests for markers, so other traffic to the same server does not disturb the
  // result.
  int backendQueries() const {
    int count = 0;
    for (const auto& request : server.requests()) count += request.path == "/classes/Marker" ? 1 : 0;
    return count;
  }

  // Points to the store that the service handed out; the fixture does not delete it.
  user_data::UserDataStore* store = nullptr;
  orvane::testing::LocalHttpServer server;
  int backendStatus = 200;
  // By default the backend answers properly but knows no markers.
  nlohmann::json backendReply = {{"results", nlohmann::json::array()}};
};

TEST_F(HomeMarkerSearchTest, PlanShotsComeFirstThenLocalThenSharedMarkers) {
  const std::string plan = save(OrvaneUserDataKind::plan, {{"title", "Quokka trip"}});
  // Matches the word, yet must not appear among the four hits: a plan is listed through its shots.
  save(OrvaneUserDataKind::plan, {{"title", "Quokka plan without shots"}});
  // The parent id and the map position make this plan item a shot that can be listed.
  save(OrvaneUserDataKind::plan,
       {{"title", "Quokka dawn"}, {"parentSid", plan}, {"map", {{"lat", 60.17}, {"lng", 24.94}}},
        {"ephemeris", {{"currentTime", 1750000000000}}}});
  save(OrvaneUserDataKind::marker, {{"title", "Quokka rock"}, {"lat", 60.1}, {"lng", 24.9}});
  // The second row has an empty name, which is shown as the untitled marker at the end.
  backendReply = {{"results", {sharedRow("s1", "Quokka bay"), sharedRow("s2", "")}}};

  const std::vector<MarkerSearchHit> hits = search("  quokka ");
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].source, HomeMapMarkerSearchSource::plan);
  EXPECT_EQ(hits[0].name, "Quokka dawn");
  ASSERT_TRUE(hits[0].subtitle);
  // Only the parent plan's title is checked; the text after the dash is left open.
  EXPECT_TRUE(hits[0].subtitle->starts_with("Quokka trip - ")) << *hits[0].subtitle;
  EXPECT_EQ(hits[1].name, "Quokka rock");
  EXPECT_EQ(hits[2].name, "Quokka bay");
  EXPECT_EQ(hits[2].source, HomeMapMarkerSearchSource::parse);
  EXPECT_NEAR(hits[2].latitude, -41.2, 1e-9);
  EXPECT_EQ(hits[3].name, "Untitled marker");

  const auto& asked = server.requests().back();
  // Parsing and writing again sorts the members by name, so the text can be compared whatever
  // order the request used. The blanks around the query are not part of the pattern.
  const std::string where = nlohmann::json::parse(
                                QUrlQuery(QString::fromStdString(asked.query))
                                    .queryItemValue("where", QUrl::FullyDecoded)
                                    .toStdString())
                                .dump();
  EXPECT_EQ(where, R"({"active":true,"delete":false,"name":{"$options":"i","$regex":"quokka"}})");
}

// The local marker's uploadedServer value equals the shared row's id, which marks the two as the
// same marker.
TEST_F(HomeMarkerSearchTest, PublishedLocalCopiesAreListedOnceUnlessCopiesAreKept) {
  save(OrvaneUserDataKind::marker, {{"title", "Wombat hill"}, {"lat", 1.5}, {"lng", 2.5}, {"uploadedServer", "w1"}});
  backendReply = {{"results", {sharedRow("w1", "Wombat hill")}}};
  const auto sources = [](const std::vector<MarkerSearchHit>& hits) {
    std::vector<HomeMapMarkerSearchSource> list;
    for (const auto& hit : hits) list.push_back(hit.source);
    return list;
  };
  // Without copies the shared row wins over the local one.
  EXPECT_EQ(sources(search("wombat")), std::vector{HomeMapMarkerSearchSource::parse});
  EXPECT_EQ(sources(search("wombat", true)),
            (std::vector{HomeMapMarkerSearchSource::local, HomeMapMarkerSearchSource::parse}));
}

// There are more of both kinds than fit: of 12 local markers 8 are taken, and 2 of the 8 shared
// ones fill the list up to 10.
TEST_F(HomeMarkerSearchTest, MarkerHitsStopAtTenAfterEightLocalOnes) {
  for (int i = 0; i < 12; ++i) {
    save(OrvaneUserDataKind::marker, {{"title", "Numbat " + std::to_string(i)}, {"lat", 10.0 + i}, {"lng", 20}});
  }
  nlohmann::json rows = nlohmann::json::array();
  // Each row has its own id, so none can be taken for a copy of another.
  for (int i = 0; i < 8; ++i) rows.push_back(sharedRow("n" + std::to_string(i), "Numbat shared"));
  backendReply = {{"results", rows}};
  const std::vector<MarkerSearchHit> hits = search("numbat");
  ASSERT_EQ(hits.size(), 10u);
  // Index 7 is the last local place and index 8 the first shared one.
  EXPECT_EQ(hits[7].source, HomeMapMarkerSearchSource::local);
  EXPECT_EQ(hits[8].source, HomeMapMarkerSearchSource::parse);
}

TEST_F(HomeMarkerSearchTest, ShortQueriesAndBackendFailuresAskLittle) {
  // Parentheses and the dot have a meaning in a pattern, so they must be escaped for the backend
  // to find the title literally.
  save(OrvaneUserDataKind::marker, {{"title", "Bilby (east.)"}, {"lat", 5}, {"lng", 6}});
  // Three characters long, but only one is left after trimming.
  EXPECT_TRUE(search(" b ").empty());
  EXPECT_EQ(backendQueries(), 0) << "one character is not searched";

  backendStatus = 500;
  const std::vector<MarkerSearchHit> hits = search("(east.)");
  ASSERT_EQ(hits.size(), 1u) << "the local marker still comes";
  EXPECT_EQ(hits[0].name, "Bilby (east.)");
  const std::string where = QUrlQuery(QString::fromStdString(server.requests().back().query))
                                .queryItemValue("where", QUrl::FullyDecoded)
                                .toStdString();
  // The pattern puts one backslash before each special character, and the raw JSON text doubles
  // it.
  EXPECT_NE(where.find(R"(\\(east\\.\\))"), std::string::npos) << where;

  backendStatus = 200;
  backendReply = nlohmann::json::array();
  EXPECT_EQ(search("(east.)").size(), 1u) << "a reply that is no map gives no shared markers";
}

// The offline store stands in for the shared markers only while the backend fails.
TEST_F(HomeMarkerSearchTest, WithoutTheBackendTheOfflineStoreAnswers) {
  common::OnlineMarker stored;
  stored.objectId = "off1";
  stored.name = "Dingo Lookout";
  stored.latitude = -33.9;
  stored.longitude = 151.2;
  stored.iconId = 103;
  stored.modelId = "model4";
  common::OnlineMarker other = stored;
  other.objectId = "off2";
  other.name = "Harbour pier";
  // The second marker does not contain the word, so finding one hit below proves that the store's
  // rows are filtered.
  ASSERT_EQ(user_data::OfflineMarkerStore::instance().upsertOfflineMarkers({stored, other}), 2);

  backendStatus = 503;
  const std::vector<MarkerSearchHit> hits = search("DINGO");
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].id, "off1");
  // A marker from the offline store is reported with the same source as one from the backend.
  EXPECT_EQ(hits[0].source, HomeMapMarkerSearchSource::parse);
  EXPECT_EQ(hits[0].kindCode, "103");
  // The model id set above is what makes this true.
  EXPECT_TRUE(hits[0].hasModel);
  EXPECT_TRUE(hits[0].active);

  backendStatus = 200;
  backendReply = {{"results", {sharedRow("s7", "Dingo flat")}}};
  const std::vector<MarkerSearchHit> online = search("dingo");
  // The stored lookout would match this word too, so its absence shows that the two sources are
  // not mixed.
  ASSERT_EQ(online.size(), 1u) << "a backend answer leaves the store unasked";
  EXPECT_EQ(online[0].id, "s7");
  EXPECT_FALSE(online[0].hasModel);
}

// Flags may be numbers, strings or missing, and each kind must lead to a definite value.
TEST(LocalMarkerHit, TheDocumentsFlagsAreReadLoosely) {
  struct Case {
    const char* flags;
    bool active;
    bool readOnly;
    bool hasPhotos;
    bool hasModel;
  };
  // A missing active flag means active, but null, 0 and the text false mean inactive. For
  // readonly, 1 and TRUE in any case count as set, while yes does not. An empty picture list and a
  // blank model count as none.
  const Case cases[] = {
      {"", true, false, false, false},
      {R"("active":0,"readonly":1,)", false, true, false, false},
      {R"("active":"false","readonly":"TRUE","pictures":["a.jpg"],)", false, true, true, false},
      {R"("active":null,"readonly":"yes","pictures":[],"model":"  ",)", false, false, false, false},
      {R"("active":"1","model":"box 1 1 1",)", true, false, false, true},
  };
  for (const Case& c : cases) {
    // The flags of each case end with a comma, so they can be placed straight before the title;
    // the empty case adds nothing.
    const std::string json = std::string("{") + c.flags + R"("title":"Emu","lat":1,"lng":2})";
    const auto hit = localMarkerHit(markerItem(json.c_str()), user_data::queryWords("emu"), {});
    ASSERT_TRUE(hit) << json;
    EXPECT_EQ(hit->active, c.active) << json;
    EXPECT_EQ(hit->readOnly, c.readOnly) << json;
    EXPECT_EQ(hit->hasPhotos, c.hasPhotos) << json;
    EXPECT_EQ(hit->hasModel, c.hasModel) << json;
  }
}

}  // namespace
}  // namespace orvane::home
