/*
 * Runs the calls that update, move, delete and correct shared markers against a local HTTP server
 * and judges them by the requests it recorded: which ones, in what order, with what body.
 * MarkerPublishTest answers the model services from maps in memory and starts with marker m1
 * linked to model "old"; its tests change the snapshot, the link or one route and run a call.
 * MarkerCorrectionTest does the same for file uploads followed by one new object. One test makes
 * the process remember a missing backend field, so its place after the other MarkerPublishTest
 * tests matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/backend/backend_test_support.h"
#include "common/backend/backend_rest_client.h"
#include "common/markers/marker_correction.h"
#include "common/markers/marker_publish_error.h"
#include "common/markers/model_text.h"
#include "common/markers/model_upload.h"
#include "common/markers/published_marker_updates.h"
#include "common/geo/map_datum.h"
#include "common/markers/map_marker_hooks.h"
#include "common/markers/ports.h"
#include "common/backend/ports.h"
#include "support/log_capture.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using Json = nlohmann::ordered_json;
using orvane::testing::failureOf;
using orvane::testing::runTask;
using Response = orvane::testing::LocalHttpServer::Response;

// One triangle with three vertices and one face. It has no final line break, which the lookup by a
// second MD5 depends on.
constexpr const char* kModelText = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3";

// The model services that other parts of the application install: model
// metadata by id and by MD5, the measuring of model texts and the texture files.
class MarkerPublishTest : public testing_support::BackendFixture {
 protected:
  // Sets the state each test starts from: m1 links "old", no other marker uses that model, a new
  // model gets the id "new1", and every write succeeds.
  void SetUp() override {
    BackendFixture::SetUp();
    metadata.emplace(markersUserDataPort, [this](MarkersUserDataPort& port) {
      port.readModelMetadata = [this](BackendRestClient, std::vector<std::string> ids) -> QCoro::Task<BackendJson> {
        BackendJson answer = BackendJson::object();
        for (const auto& id : ids) {
          // An unknown id is left out of the answer rather than sent as null, so a test that
          // stores nothing has a current model without metadata.
          if (storedModels.contains(id)) answer[id] = storedModels[id];
        }
        co_return answer;
      };
    });
    // The second fill works on the port as the first one left it, so readModelMetadata stays
    // installed beside these functions.
    models.emplace(markersUserDataPort, [this](MarkersUserDataPort& port) {
      port.searchModelsByMd5 = [this](BackendRestClient, std::string md5) -> QCoro::Task<BackendJson> {
        askedMd5s.push_back(md5);
        // An MD5 without rows gives an empty list, meaning that no stored model has this text.
        co_return md5Rows.contains(md5) ? md5Rows[md5] : BackendJson::array();
      };
      // The text is not looked at: 3 vertices and 1 face are the counts of kModelText. What
      // matters is the recorded flag, one entry for each text measured.
      port.measureModelText = [this](const std::string&, bool enforceFaceLimit) {
        faceLimitEnforced.push_back(enforceFaceLimit);
        return ModelTextMeasure{3, 1};
      };
      port.readModelTexture = [](const std::string& name) -> std::optional<std::string> {
        if (name == "tex.PNG" || name == "tex.jpeg") return std::string("IMAGEBYTES");
        return std::nullopt;
      };
    });

    // The values are picked to show conversions in the request: a title to trim, heights with
    // fractions of a metre, a description of blanks only and a width that stays unset.
    snapshot.position = {46.5, 7.5};
    snapshot.title = "  Hut ";
    snapshot.iconId = 205;
    snapshot.height = 8.25;
    snapshot.bottomHeight = 1.5;
    snapshot.fromSeaLevel = false;
    // The surrounding blanks and line breaks must not count: the tests expect the MD5 of the bare
    // kModelText.
    snapshot.model = std::string("\n") + kModelText + "  \n";
    snapshot.modelImported = true;
    snapshot.modelRotate = 90;
    snapshot.tags = {"a", "b"};
    snapshot.ratings = {1, 2, 3, 4, 5, 6};
    snapshot.description = "  ";
    snapshot.showInViewfinder = true;

    server.route("PUT", "/parse/classes/Marker/m1", {.body = R"({"updatedAt":"2024-05-01T10:00:00.000Z"})"});
    server.route("GET", "/parse/classes/Marker", {.body = R"({"results":[]})"});
    server.route("POST", "/parse/classes/Model", {.body = R"({"objectId":"new1"})"});
    server.route("DELETE", "/parse/classes/Model/old", {.body = "{}"});
    server.route("DELETE", "/parse/classes/Model/new1", {.body = "{}"});
    server.route("DELETE", "/parse/classes/Marker/m1", {.body = "{}"});
    linkCurrentModel("old");
  }
  void TearDown() override {
    // Released in the reverse order of SetUp, as both fills change the same port and their
    // functions use this fixture's members.
    models.reset();
    metadata.reset();
    BackendFixture::TearDown();
  }

  // The shared marker m1 links the model of that id (none: no model).
  void linkCurrentModel(const std::optional<std::string>& modelId) {
    // Without an id the reply is an empty object, which is how a marker without a model looks to
    // the code.
    Json reply = Json::object();
    if (modelId) reply["model"] = backendPointer("Model", *modelId);
    server.route("GET", "/parse/classes/Marker/m1", {.body = reply.dump()});
  }

  // Lists the requests recorded so far, in order of arrival. Ask again after another call, because
  // an earlier result does not include the new requests.
  std::vector<const testing::RecordedRequest*> requestsTo(const std::string& method, const std::string& path) const {
    std::vector<const testing::RecordedRequest*> found;
    for (const auto& request : server.requests()) {
      if (request.method == method && request.path == path) found.push_back(&request);
    }
    return found;
  }

  // Gives null JSON if no update was sent, so a comparison with an expected body then fails.
  Json lastMarkerPut() const {
    const auto puts = requestsTo("PUT", "/parse/classes/Marker/m1");
    return puts.empty() ? Json() : Json::parse(puts.back()->body);
  }

  MarkerPublishSnapshot snapshot;
  BackendRestClient client;
  // Metadata rows by model id and search rows by MD5, served by the port functions; a test fills
  // them before its call.
  std::map<std::string, BackendJson> storedModels;
  std::map<std::string, BackendJson> md5Rows;
  std::vector<std::string> askedMd5s;
  std::vector<bool> faceLimitEnforced;
  // Optional because the fills are made in SetUp and have to end in TearDown, before the fixture's
  // members go away.
  std::optional<orvane::testing::ScopedPortFill<MarkersUserDataPort>> metadata;
  std::optional<orvane::testing::ScopedPortFill<MarkersUserDataPort>> models;
};

TEST_F(MarkerPublishTest, TheSameModelTextReusesTheCurrentModel) {
  // Reuse needs both the same MD5 and the fitting type, which is "obj" for an imported model and
  // "obj-ex" for the other kind.
  storedModels["old"] = Json{{"md5", modelTextMd5(kModelText)}, {"type", "obj"}};

  // The location is passed apart from the snapshot, and it is this one that is sent, not
  // snapshot.position.
  const auto linked = runTask(updatePublishedMarker(client, "m1", snapshot, false, {31.5, 121.25}));

  EXPECT_EQ(linked, "old");
  EXPECT_TRUE(requestsTo("POST", "/parse/classes/Model").empty()) << "no new model object";
  // The current model already fits, so the search by MD5 is never asked.
  EXPECT_TRUE(askedMd5s.empty());
  EXPECT_TRUE(requestsTo("DELETE", "/parse/classes/Model/old").empty());
  // Heights go out in whole millimetres, 8.25 as 8250 and 1.5 as 1500. The unset width and the
  // blank description become field deletions, so that old values do not survive on the server.
  // "point":1 marks a model object that is reused.
  EXPECT_EQ(lastMarkerPut().dump(),
            R"({"name":"Hut","iconID":205,"location":{"__type":"GeoPoint","latitude":31.5,"longitude":121.25},)"
            R"("heightAbove":1500,"width":{"__op":"Delete"},"height":8250,"fromSeaLevel":false,)"
            R"("showInViewfinder":true,"description":{"__op":"Delete"},"r1":1,"r2":2,"r3":3,"r4":4,"r5":5,"r6":6,)"
            R"("tags":"a\nb","active":true,"delete":false,"modelImported":true,"modelRotate":90.0,)"
            R"("model":{"__type":"Pointer","className":"Model","objectId":"old"},"point":1})");
  expectBackendHeaders();
}

TEST_F(MarkerPublishTest, ATextWithoutItsFinalLineBreakFindsTheStoredModel) {
  linkCurrentModel(std::nullopt);
  // The same text may have been stored with a final line break, which gives it a different MD5.
  // That second hash is tried once the first finds nothing.
  const std::string withBreak = modelTextMd5(std::string(kModelText) + "\n");
  md5Rows[withBreak] = Json::array({Json{{"objectId", "untyped"}},  // a row without "type" never fits
                                    Json{{"objectId", "shared"}, {"type", "obj"}}});

  const auto linked = runTask(updatePublishedMarker(client, "m1", snapshot, false, snapshot.position));

  EXPECT_EQ(linked, "shared");
  // The order matters: the text as it stands comes first, the one with the line break second.
  EXPECT_EQ(askedMd5s, (std::vector<std::string>{modelTextMd5(kModelText), withBreak}));
  EXPECT_EQ(lastMarkerPut()["point"], 1);
  EXPECT_EQ(lastMarkerPut()["model"]["objectId"], "shared");
  EXPECT_TRUE(requestsTo("POST", "/parse/classes/Model").empty());
}

TEST_F(MarkerPublishTest, ANewModelIsMeasuredAndCreated) {
  // No text here has this MD5, and md5Rows is empty too, so neither the current model nor the
  // search can supply one.
  storedModels["old"] = Json{{"md5", "ffffffffffffffffffffffffffffffff"}, {"type", "obj"}};
  snapshot.modelImported = false;
  snapshot.modelSkipOrigin = true;
  snapshot.modelRotate = 0;

  const auto linked = runTask(updatePublishedMarker(client, "m1", snapshot, false, snapshot.position));

  EXPECT_EQ(linked, "new1");
  // A text that is new to the backend is measured with the face limit on.
  EXPECT_EQ(faceLimitEnforced, std::vector<bool>{true});
  const auto posts = requestsTo("POST", "/parse/classes/Model");
  ASSERT_EQ(posts.size(), 1u);
  // Comparing the dumped text also fixes the order of the keys, since ordered_json keeps them as
  // they were inserted.
  EXPECT_EQ(posts[0]->body, Json({{"md5", modelTextMd5(kModelText)},
                                  {"model", kModelText},
                                  {"type", "obj-ex"},
                                  {"vertexCount", 3},
                                  {"normalCount", 0},
                                  {"textureCount", 0},
                                  {"faceCount", 1},
                                  {"lineCount", 0},
                                  {"version", 2}})
                                .dump());
  const Json put = lastMarkerPut();
  EXPECT_EQ(put["modelImported"], false);
  // A rotation of 0 is stored by deleting the field, not by writing a zero.
  EXPECT_EQ(put["modelRotate"], backendFieldDeletion());
  EXPECT_FALSE(put.contains("point")) << "a new object is not marked as reused";
  // The usage query answers with no other marker, and m1 has moved to "new1", so "old" can go.
  EXPECT_EQ(requestsTo("DELETE", "/parse/classes/Model/old").size(), 1u) << "the old model is linked nowhere now";
}

TEST_F(MarkerPublishTest, AMatchingHashOfTheWrongKindSkipsTheFaceLimit) {
  // The text is known but as "obj-ex", while the imported snapshot needs "obj". The object cannot
  // be reused, yet its matching MD5 is enough to measure the text without the face limit.
  storedModels["old"] = Json{{"md5", modelTextMd5(kModelText)}, {"type", "obj-ex"}};
  runTask(updatePublishedMarker(client, "m1", snapshot, false, snapshot.position));
  EXPECT_EQ(faceLimitEnforced, std::vector<bool>{false});
}

TEST_F(MarkerPublishTest, RemovingTheModelClearsTheLinkAndDeletesAnUnusedOldModel) {
  // Blanks only count as no model at all.
  snapshot.model = "   ";
  const auto linked = runTask(updatePublishedMarker(client, "m1", snapshot, false, snapshot.position));

  EXPECT_EQ(linked, std::nullopt);
  const Json put = lastMarkerPut();
  EXPECT_EQ(put["modelImported"], false);
  for (const char* key : {"modelRotate", "model", "point"}) EXPECT_EQ(put[key], backendFieldDeletion()) << key;
  ASSERT_EQ(requestsTo("DELETE", "/parse/classes/Model/old").size(), 1u);
  // The lookup leaves out m1 itself, so only links from other markers can keep the model.
  const auto check = requestsTo("GET", "/parse/classes/Marker");
  ASSERT_EQ(check.size(), 1u);
  EXPECT_EQ(queryItem(*check[0], "where"),
            R"({"model":{"__type":"Pointer","className":"Model","objectId":"old"},"objectId":{"$ne":"m1"}})");

  server.route("GET", "/parse/classes/Marker", {.body = R"({"results":[{"objectId":"m2"}]})"});
  runTask(updatePublishedMarker(client, "m1", snapshot, false, snapshot.position));
  // The count covers both updates, so staying at 1 means that the second one sent no DELETE.
  EXPECT_EQ(requestsTo("DELETE", "/parse/classes/Model/old").size(), 1u) << "another marker still uses it";
}

TEST_F(MarkerPublishTest, APreservedModelIsLeftAlone) {
  // With the preserve flag set, the model fields are absent instead of deleted, because a deletion
  // would cut the link. The current link is not even read, which leaves a single request.
  runTask(updatePublishedMarker(client, "m1", snapshot, true, snapshot.position));
  const Json put = lastMarkerPut();
  for (const char* key : {"modelImported", "modelRotate", "model", "point"}) EXPECT_FALSE(put.contains(key)) << key;
  EXPECT_EQ(server.requests().size(), 1u) << "only the marker update";
}

TEST_F(MarkerPublishTest, AFailedUpdateDeletesTheModelItCreated) {
  linkCurrentModel(std::nullopt);
  // The model is created before the marker is written, so a refused update would leave "new1"
  // behind with no marker linking it; hence the DELETE expected below.
  server.route("PUT", "/parse/classes/Marker/m1",
               {.status = 403, .body = R"({"code":119,"error":"Permission denied"})"});

  const auto error =
      failureOf<MarkerPublishError>(updatePublishedMarker(client, "m1", snapshot, false, snapshot.position));

  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->kind(), MarkerPublishErrorKind::serverMessage);
  EXPECT_EQ(error->detail(), "Permission denied");
  EXPECT_EQ(requestsTo("POST", "/parse/classes/Model").size(), 1u);
  EXPECT_EQ(requestsTo("DELETE", "/parse/classes/Model/new1").size(), 1u);
}

TEST_F(MarkerPublishTest, AMissingModelServiceEndsTheUpdateBeforeTheMarkerIsWritten) {
  linkCurrentModel(std::nullopt);
  // Takes away only the search. With no current model to reuse, the update cannot get past this
  // step and fails before any PUT.
  orvane::testing::ScopedPortFill<MarkersUserDataPort> noSearch(markersUserDataPort,
                                                                 [](MarkersUserDataPort& port) { port.searchModelsByMd5 = {}; });
  EXPECT_THROW(runTask(updatePublishedMarker(client, "m1", snapshot, false, snapshot.position)), std::runtime_error);
  EXPECT_TRUE(requestsTo("PUT", "/parse/classes/Marker/m1").empty());
}

TEST_F(MarkerPublishTest, TheTextureIsUploadedAndLinkedBeforeTheModel) {
  linkCurrentModel(std::nullopt);
  // The texture line names a local file. It must be swapped for the uploaded file's URL before the
  // model text is stored, or other devices could not load it.
  snapshot.model = std::string(kModelText) + "\nmap_Kd tex.PNG";
  snapshot.modelTexture = "tex.PNG";
  // The URL has to be on the backend's file host to be accepted; the next test shows a reply from
  // another host.
  const std::string url = std::string("https://") + testing_support::kFileHost + "/abc_model_texture.png";
  server.route("POST", "/parse/files/model_texture.png",
               {.body = Json{{"name", "abc_model_texture.png"}, {"url", url}}.dump()});

  runTask(updatePublishedMarker(client, "m1", snapshot, false, snapshot.position));

  // The upload gets a fixed name with the extension in lower case, so tex.PNG is sent as
  // model_texture.png with the matching content type.
  const auto uploads = requestsTo("POST", "/parse/files/model_texture.png");
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0]->header("Content-Type"), "image/png");
  EXPECT_EQ(uploads[0]->body, "IMAGEBYTES");
  const auto models = requestsTo("POST", "/parse/classes/Model");
  ASSERT_EQ(models.size(), 1u);
  EXPECT_EQ(Json::parse(models[0]->body)["model"], std::string(kModelText) + "\nmap_Kd " + url);
}

TEST_F(MarkerPublishTest, ATextureReplyWithoutABackendUrlEndsTheUpdate) {
  snapshot.model = std::string(kModelText) + "\nmap_Kd tex.jpeg";
  snapshot.modelTexture = "tex.jpeg";
  // The extension jpeg is shortened to jpg in the upload name. The reply is a success, but its URL
  // points to a foreign host, so it is treated like a reply without an object id, with "File" as
  // the detail.
  server.route("POST", "/parse/files/model_texture.jpg",
               {.body = R"({"name":"t.jpg","url":"https://elsewhere.test/t.jpg"})"});

  const auto error =
      failureOf<MarkerPublishError>(updatePublishedMarker(client, "m1", snapshot, false, snapshot.position));

  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->kind(), MarkerPublishErrorKind::serverNoObjectId);
  EXPECT_EQ(error->detail(), "File");
  EXPECT_EQ(requestsTo("POST", "/parse/files/model_texture.jpg")[0]->header("Content-Type"), "image/jpeg");
  // The upload comes before the marker update, so the marker stays as it was.
  EXPECT_TRUE(requestsTo("PUT", "/parse/classes/Marker/m1").empty());
}

TEST_F(MarkerPublishTest, TexturesAreLeftAloneWhenNotNeededOrNotReadable) {
  struct Case {
    const char* what;
    bool imported;
    std::string text;
    std::optional<std::string> texture;
  };
  const std::string stored = std::string("https://") + testing_support::kFileHost + "/t.png";
  // Each case lacks one condition for an upload: an imported model, a texture line still naming a
  // local file, and a texture name that can be read locally. The text must then come back
  // unchanged, with no request and no error.
  const std::vector<Case> cases = {
      {"a script", false, "map_Kd tex.PNG", "tex.PNG"},
      {"already uploaded", true, "map_Kd " + stored, "tex.PNG"},
      {"no texture line", true, kModelText, "tex.PNG"},
      {"no texture file", true, "map_Kd tex.PNG", std::nullopt},
      {"unreadable file", true, "map_Kd gone.png", "gone.png"},
      {"a remote texture", true, "map_Kd tex.PNG", "https://x.test/tex.PNG"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    snapshot.modelImported = c.imported;
    snapshot.modelTexture = c.texture;
    EXPECT_EQ(runTask(uploadModelTextureIfNeeded(client, snapshot, c.text)), c.text);
  }
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(MarkerPublishTest, StaffChecksComeFirstAndSendNothing) {
  struct Case {
    const char* what;
    std::optional<SignedInUser> user;
    std::string markerId;
    MarkerPublishErrorKind kind;
  };
  // The number in the user is what separates staff from others: 120 is refused, while 135 gets as
  // far as the check of the marker id.
  const std::vector<Case> cases = {
      {"signed out", std::nullopt, "m1", MarkerPublishErrorKind::signInToApprove},
      {"no session token", SignedInUser{"u7", "", 30}, "m1", MarkerPublishErrorKind::signInToApprove},
      {"not staff", SignedInUser{"u7", testing_support::kToken, 120}, "m1", MarkerPublishErrorKind::adminOnlyApprove},
      {"blank marker id", SignedInUser{"u7", testing_support::kToken, 135}, " ",
       MarkerPublishErrorKind::missingMarkerId},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    user = c.user;
    auto update = failureOf<MarkerPublishError>(updatePublishedMarker(client, c.markerId, snapshot, false, {}));
    auto removal = failureOf<MarkerPublishError>(deletePublishedMarker(client, c.markerId));
    auto move = failureOf<MarkerPublishError>(putMarkerLocation(client, c.markerId, {}));
    // Updating, deleting and moving must all refuse with the same kind, and the empty request list
    // below shows that they do so before any traffic.
    for (const auto* error : {&update, &removal, &move}) {
      ASSERT_TRUE(error->has_value());
      EXPECT_EQ((*error)->kind(), c.kind);
    }
  }
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(MarkerPublishTest, DeletingAMarkerDeletesItsModelUnlessShared) {
  runTask(deletePublishedMarker(client, "m1"));
  // The four requests are: read m1's link, look for other users of the model, delete the model,
  // delete the marker. The link has to be read first, since it is gone once the marker is.
  ASSERT_EQ(server.requests().size(), 4u);
  EXPECT_EQ(server.requests()[2].path, "/parse/classes/Model/old");
  EXPECT_EQ(server.requests()[3].method + " " + server.requests()[3].path, "DELETE /parse/classes/Marker/m1");

  server.route("GET", "/parse/classes/Marker", {.body = R"({"results":[{"objectId":"m2"}]})"});
  // Now m2 shares the model: the marker's DELETE count rises to 2 while the model's stays at 1.
  runTask(deletePublishedMarker(client, "m1"));
  EXPECT_EQ(requestsTo("DELETE", "/parse/classes/Model/old").size(), 1u);
  EXPECT_EQ(requestsTo("DELETE", "/parse/classes/Marker/m1").size(), 2u);

  // If the link cannot be read, the deletion stops there and the marker is kept. The reply has no
  // message, so the status becomes the detail.
  server.route("GET", "/parse/classes/Marker/m1", {.status = 500});
  const auto error = failureOf<MarkerPublishError>(deletePublishedMarker(client, "m1"));
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->detail(), "500");
  EXPECT_EQ(requestsTo("DELETE", "/parse/classes/Marker/m1").size(), 2u);
  expectBackendHeaders();
}

TEST_F(MarkerPublishTest, RelocationStoresChineseDatumAndMovesTheMapMarker) {
  // Declared before the port fill, because its functions write into these lists by reference and
  // must not outlive them.
  std::vector<std::pair<std::string, std::optional<GeoPoint>>> focused;
  std::vector<std::pair<std::string, GeoPoint>> moved;
  orvane::testing::ScopedPortFill<MarkersMapPort> map(markersMapPort, [&](MarkersMapPort& port) {
    port.focusMapItem = [&](const std::string& id, const std::optional<GeoPoint>& at) { focused.emplace_back(id, at); };
    port.moveEditedMarker = [&](const std::string& id, const GeoPoint& at) { moved.emplace_back(id, at); };
  });

  const GeoPoint shanghai{31.2304, 121.4737};
  runTask(relocatePublishedMarker("m1", shanghai));
  const GeoPoint stored = wgs84ToGcj02(shanghai);
  // Makes sure that the conversion really shifts this point; otherwise the comparison below would
  // also pass with unconverted coordinates.
  ASSERT_NE(stored, shanghai);
  Json expected;
  expected["location"] = geoPointJson(stored.latitude, stored.longitude);
  // A move sends the location and nothing else, so the marker's other fields stay untouched.
  EXPECT_EQ(lastMarkerPut().dump(), expected.dump());
  ASSERT_EQ(focused.size(), 1u);
  // The map knows the shared marker under its id with "pm_" in front. It gets the original WGS-84
  // position, not the shifted GCJ-02 one that was stored.
  EXPECT_EQ(focused[0].first, "pm_m1");
  EXPECT_EQ(focused[0].second, shanghai);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].first, "pm_m1");
  EXPECT_EQ(moved[0].second, shanghai);

  const GeoPoint zermatt{46.02, 7.75};
  runTask(relocatePublishedMarker("m1", zermatt));
  EXPECT_EQ(lastMarkerPut()["location"]["latitude"], 46.02) << "outside China the point is stored as it is";
}

// Provides a server that accepts three uploads and the new correction object, along with a
// complete request that each test can spoil in one place.
class MarkerCorrectionTest : public testing_support::BackendFixture {
 protected:
  void SetUp() override {
    BackendFixture::SetUp();
    server.route("POST", "/parse/classes/MarkerCorrection", {.body = R"({"objectId":"c1"})"});
    // These are the names as they arrive at the server: in "my photo (1).png" the blanks and both
    // brackets are each replaced by an underscore, giving my_photo__1_.png. The reply name gets
    // "srv_" in front, so the tests can tell it from the name sent.
    for (const char* name : {"roof.jpg", "my_photo__1_.png", "plan.json"}) {
      const std::string file = name;
      server.route("POST", std::string("/parse/files/") + name,
                   {.body = Json{{"name", "srv_" + file}, {"url", std::string("https://f.test/") + file}}.dump()});
    }
  }

  MarkerCorrectionRequest request() const {
    MarkerCorrectionRequest r;
    r.markerId = "m1";
    r.latitude = 46.5;
    r.longitude = 7.25;
    // Chosen to show the rounding: 12.3456 m are 12345.6 mm, sent as 12346.
    r.height = 12.3456;
    r.heightAbove = 0.5;
    r.originalLatitude = 46.4;
    r.originalHeight = 10;
    r.notes = "  The roof is higher.\n";
    r.photos = {{"roof.jpg", "JPEG", "image/jpeg"}, {"my photo (1).png", "PNG", "image/png"}};
    // The empty content type is deliberate; the upload is expected to go out as application/json.
    r.planFiles = {{"plan.json", R"({"v":1})", ""}};
    return r;
  }

  BackendRestClient client;
};

TEST_F(MarkerCorrectionTest, UploadsTheFilesThenCreatesTheCorrection) {
  // Capturing starts before the call, so the check at the end sees every line logged during it.
  orvane::testing::LogCapture logs;
  EXPECT_EQ(runTask(submitMarkerCorrection(client, request())), "c1");

  const auto& requests = server.requests();
  // Photos go up first in their given order, then the plan file. The correction comes last because
  // it needs the names and URLs from the upload replies.
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[0].path, "/parse/files/roof.jpg");
  EXPECT_EQ(requests[0].header("Content-Type"), "image/jpeg");
  EXPECT_EQ(requests[1].path, "/parse/files/my_photo__1_.png");
  EXPECT_EQ(requests[1].header("Content-Type"), "image/png");
  EXPECT_EQ(requests[2].path, "/parse/files/plan.json");
  EXPECT_EQ(requests[2].header("Content-Type"), "application/json");
  EXPECT_EQ(requests[2].body, R"({"v":1})");
  EXPECT_EQ(requests[3].path, "/parse/classes/MarkerCorrection");
  // Unset lengths are sent as 0, while the original longitude, which is unset too, is left out.
  // Plan files are listed under "photos" after the pictures.
  EXPECT_EQ(requests[3].body,
            R"({"marker":{"__type":"Pointer","className":"Marker","objectId":"m1"},"latitude":46.5,"longitude":7.25,)"
            R"("originalLatitude":46.4,"location":{"__type":"GeoPoint","latitude":46.5,"longitude":7.25},)"
            R"("width":0,"height":12346,"heightAbove":500,"originalWidth":0,"originalHeight":10000,)"
            R"("originalHeightAbove":0,"fromSeaLevel":true,"status":"pending","delete":false,)"
            R"("author":{"__type":"Pointer","className":"_User","objectId":"u7"},"notes":"The roof is higher.",)"
            R"("photos":[{"__type":"File","name":"srv_roof.jpg","url":"https://f.test/roof.jpg"},)"
            R"({"__type":"File","name":"srv_my_photo__1_.png","url":"https://f.test/my_photo__1_.png"},)"
            R"({"__type":"File","name":"srv_plan.json","url":"https://f.test/plan.json"}]})");
  expectBackendHeaders();
  // The session token travels in the request headers but must not turn up in any log line.
  for (const auto& line : logs.lines()) EXPECT_EQ(line.find(testing_support::kToken), std::string::npos) << line;
}

TEST_F(MarkerCorrectionTest, APlanFileAloneIsEnoughAndAPositionNeedsBothCoordinates) {
  MarkerCorrectionRequest r = request();
  r.photos.clear();
  // With one coordinate missing there is no "location", as a GeoPoint needs both.
  r.longitude.reset();
  runTask(submitMarkerCorrection(client, r));
  const Json body = Json::parse(server.requests().back().body);
  ASSERT_EQ(body["photos"].size(), 1u);
  EXPECT_EQ(body["photos"][0]["name"], "srv_plan.json");
  EXPECT_FALSE(body.contains("location"));
  EXPECT_FALSE(body.contains("longitude"));
}

TEST_F(MarkerCorrectionTest, ChecksComeFirstAndSendNothing) {
  struct Case {
    const char* what;
    std::optional<SignedInUser> user;
    void (*change)(MarkerCorrectionRequest&);
    MarkerPublishErrorKind kind;
  };
  // Every case starts from the complete request and breaks a single thing, so the error kind shows
  // which check refused it.
  const std::vector<Case> cases = {
      {"signed out", std::nullopt, [](MarkerCorrectionRequest&) {}, MarkerPublishErrorKind::signInToCorrect},
      {"no session token", SignedInUser{"u7", ""}, [](MarkerCorrectionRequest&) {},
       MarkerPublishErrorKind::signInToCorrect},
      {"blank marker id", SignedInUser{"u7", testing_support::kToken},
       [](MarkerCorrectionRequest& r) { r.markerId = "  "; }, MarkerPublishErrorKind::missingMarkerId},
      {"blank notes", SignedInUser{"u7", testing_support::kToken}, [](MarkerCorrectionRequest& r) { r.notes = " \n "; },
       MarkerPublishErrorKind::addVerificationNotes},
      {"nothing attached", SignedInUser{"u7", testing_support::kToken},
       [](MarkerCorrectionRequest& r) {
         r.photos.clear();
         r.planFiles.clear();
       },
       MarkerPublishErrorKind::attachPhotoOrPlan},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    user = c.user;
    MarkerCorrectionRequest r = request();
    c.change(r);
    const auto error = failureOf<MarkerPublishError>(submitMarkerCorrection(client, r));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), c.kind);
  }
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(MarkerCorrectionTest, AFailedUploadEndsTheCorrection) {
  // Uploads run one after another: the first photo succeeds, the second is refused, and neither
  // the plan file nor the correction follows. The count of 2 includes the refused upload.
  server.route("POST", "/parse/files/my_photo__1_.png", {.status = 413, .body = R"({"error":"File too large"})"});
  const auto error = failureOf<MarkerPublishError>(submitMarkerCorrection(client, request()));
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->detail(), "File too large");
  EXPECT_EQ(server.requests().size(), 2u) << "the first photo stays uploaded; nothing else is sent";
}

// Last in this file: the backend's missing field is remembered for the rest
// of the process.
TEST_F(MarkerPublishTest, AMissingSchemaFieldIsLeftOutFromThenOn) {
  // GoogleTest keeps the tests of one fixture class together, so this runs as the last of
  // MarkerPublishTest. Run earlier, it would remove showInViewfinder from the bodies that other
  // tests compare in full.
  int puts = 0;
  server.route("PUT", "/parse/classes/Marker/m1", [&](const testing::RecordedRequest&) -> Response {
    // The refusal names the field in its message, and the same update is expected to be sent again
    // without it.
    if (++puts == 1) return {.status = 400, .body = R"({"code":255,"error":"addField showInViewfinder refused"})"};
    return {.body = "{}"};
  });
  // The preserve flag keeps model requests out, so the PUTs are easy to count: two for this
  // update, the refused one and its repeat.
  runTask(updatePublishedMarker(client, "m1", snapshot, true, snapshot.position));
  auto sent = requestsTo("PUT", "/parse/classes/Marker/m1");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_TRUE(Json::parse(sent[0]->body).contains("showInViewfinder"));
  EXPECT_FALSE(Json::parse(sent[1]->body).contains("showInViewfinder"));

  runTask(updatePublishedMarker(client, "m1", snapshot, true, snapshot.position));
  sent = requestsTo("PUT", "/parse/classes/Marker/m1");
  // Only one PUT is added this time, as the field is left out from the start instead of being
  // refused again.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_FALSE(Json::parse(sent[2]->body).contains("showInViewfinder"));
}

}  // namespace
}  // namespace orvane::common
