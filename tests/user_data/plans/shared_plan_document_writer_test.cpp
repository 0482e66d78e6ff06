/*
 * Stores markers and their files in the user data store, turns a plan text into a shareable
 * document, and checks what that document carries. The receiving side is played in the same
 * process: a PlanFileEmbedder pointed at empty folders unpacks the document's marker entries,
 * directly or through importMarkerItems. Sender and receiver therefore share one store and differ
 * in their folders. The store also outlives a single test, so scenes that must not see one
 * another's markers lie at different coordinates.
 */
#include "user_data/plans/shared_plan_document_writer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "support/test_isolation.h"
#include "user_data/markers/marker_pictures_directory.h"
#include "user_data/plans/core/embedded_file_text.h"
#include "user_data/plans/embedded_photo_fixtures.h"
#include "user_data/plans/plan_file_embedder.h"
#include "user_data/plans/ports.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;
using orvane::testing::runTask;
using orvane::testing::ScopedPortFill;
using namespace user_data::testing;

// The tests place markers by small offsets from this point. One degree of latitude is about 111
// km, so an offset of 0.00001 is roughly 1 m and 0.001 roughly 111 m.
constexpr double kSceneLat = 46.5;
constexpr double kSceneLng = 7.5;

// A device with markers at a scene pin, their photos in the pictures folder
// and a texture in the textures folder; a second device that receives.
class SharedPlanDocumentWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test's home holds a store of its own.
    userDataSyncService().closeStoreForTesting();
    textures = orvane::testing::testHome() / "model_textures";
    fs::create_directories(textures);
    // Filled here and not in an initializer because the fixture's folder is created just above.
    // The inner lambda reads the member through this, so the port must not be asked for the folder
    // once the fixture is gone.
    texturesPort.emplace(sharedPlanFilesPort,
                         [this](SharedPlanFilesPort& port) { port.modelTexturesDirectory = [this] { return textures; }; });
  }

  void TearDown() override { userDataSyncService().closeStoreForTesting(); }

  // Saves one marker and waits until the save has finished. The sid doubles as the title, which is
  // how the tests recognise a marker in the document. Keys in extra replace the defaults of the
  // same name.
  void storeMarker(const std::string& sid, double lat, double lng, json extra) {
    json data = {{"title", sid}, {"lat", lat}, {"lng", lng}, {"latW", lat}, {"lngW", lng}, {"icon", 205}};
    data.update(extra);
    runTask(userDataSyncService().saveUserDataItem(data.dump(), OrvaneUserDataKind::marker, sid));
  }

  // A plan whose scene pin lies at kSceneLat and kSceneLng. It already lists one marker without a
  // position, and it has a title that the document is expected to drop. The extra brace level
  // around that marker makes "markers" an array holding one object; with one level less it would
  // become an object.
  static std::string planText() {
    return ordered_json({{"title", "Evening"},
                         {"map", {{"zoom", 14}, {"markers", {{{"title", "kept"}}}}}},
                         {"tools", {{"lat2", kSceneLat}, {"lng2", kSceneLng}, {"lat2W", kSceneLat}, {"lng2W", kSceneLng}}},
                         {"ephemeris", {{"autoUpdateTime", false}}}})
        .dump();
  }

  fs::path textures;
  // Optional so that SetUp can fill it late. Being declared after textures, it is destroyed before
  // the path its function returns.
  std::optional<ScopedPortFill<SharedPlanFilesPort>> texturesPort;
};

TEST_F(SharedPlanDocumentWriterTest, CarriesTheSceneMarkersWithTheirFilesAndBringsThemBackByteForByte) {
  const fs::path pictures = markerPicturesDirectory();
  const std::string photoJpeg = encodedImage(800, 600, "jpeg");
  const std::string photoPng = encodedImage(120, 90, "png");
  const std::string texturePng = encodedImage(64, 64, "png");
  writeBytes(pictures / "tower.jpg", photoJpeg);
  writeBytes(pictures / "tower.png", photoPng);
  writeBytes(textures / "bricks.png", texturePng);
  // About 1 m north of the pin, with every kind of file: two photos, a model and a texture. The
  // height is stored as a number and expected back as text.
  storeMarker("near1", kSceneLat + 0.00001, kSceneLng, {{"pictures", {"tower.jpg", "tower.png"}},
                                                          {"model", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3"},
                                                          {"modelImported", true},
                                                          {"modelTexture", "bricks.png"},
                                                          {"height", 12.0}});
  // About 1.5 m east of the pin. Its pictures value is a plain string that names no local file, so
  // it must pass through unchanged.
  storeMarker("near2", kSceneLat, kSceneLng + 0.00002, {{"pictures", "SERVER:abc"}});
  // About 111 m from the pin, which is too far to belong to the scene. It shares tower.jpg with
  // near1, so the marker count below is what shows that it was left out.
  storeMarker("far", kSceneLat + 0.001, kSceneLng, {{"pictures", {"tower.jpg"}}});

  const std::string text = runTask(sharedPlanDocumentText(planText()));
  EXPECT_NE(text.find("\n  \"map\": {"), std::string::npos) << "two-space indentation";
  const ordered_json document = ordered_json::parse(text);
  EXPECT_FALSE(document.contains("title"));
  // The plan text does not contain this flag; building the document adds it.
  EXPECT_EQ(document["tools"]["secondPointLocked"], true);
  const ordered_json& markers = document["map"]["markers"];
  // The plan's own marker comes first, then the two near ones: 1 + 2 = 3, without "far".
  ASSERT_EQ(markers.size(), 3u);
  EXPECT_EQ(markers[0], ordered_json({{"title", "kept"}}));
  EXPECT_EQ(markers[1]["title"], "near1");
  EXPECT_EQ(markers[1]["height"], "12 m");
  EXPECT_EQ(markers[2]["title"], "near2");
  EXPECT_EQ(markers[2]["pictures"], "SERVER:abc");
  // The stored list of two photos has become a single string, which pictureReferences splits again
  // further down.
  ASSERT_TRUE(markers[1]["pictures"].is_string());
  EXPECT_EQ(markers[1]["modelTextureData"], embeddedFileText("bricks.png", texturePng));

  // The receiving device stores the files of every entry.
  const fs::path received = orvane::testing::testHome() / "received";
  const fs::path receivedTextures = orvane::testing::testHome() / "received_textures";
  fs::create_directories(received);
  fs::create_directories(receivedTextures);
  // The receiver looks in folders that start without these files, so whatever it finds there
  // afterwards came out of the document.
  const PlanFileEmbedder receiver(MarkerPhotoCodec([received] { return received; }),
                                  [receivedTextures] { return receivedTextures; });
  const ordered_json entry = runTask(receiver.materializeMarkerEntry(markers[1], "external-1"));
  EXPECT_EQ(entry["pictures"], ordered_json({"tower.jpg", "tower.png"}));
  EXPECT_EQ(readBytes(received / "tower.jpg"), photoJpeg);
  const std::vector<std::string> sent = pictureReferences(markers[1]["pictures"]);
  // Compared with the bytes the document carries, not with photoPng: the JPEG has to arrive as it
  // was stored, while for the PNG the test demands just the same 120 by 90 size.
  EXPECT_EQ(readBytes(received / "tower.png"), parseEmbeddedPhoto(sent[1])->bytes);
  EXPECT_EQ(decodedImage(readBytes(received / "tower.png")).size(), QSize(120, 90));
  // The file name is taken from the returned entry, so the receiver may store the texture under
  // another name than bricks.png.
  EXPECT_EQ(readBytes(receivedTextures / entry["modelTexture"].get<std::string>()), texturePng);
}

TEST_F(SharedPlanDocumentWriterTest, LeavesOutTexturesThatAreNoImagesAndPhotosThatAreMissing) {
  // The name ends in .png but the content is plain text, so the check has to look at the bytes.
  writeBytes(textures / "broken.png", "no image");
  storeMarker("near", kSceneLat, kSceneLng, {{"pictures", {"gone.jpg"}}, {"model", "v 0 0 0"}, {"modelTexture", "broken.png"}});
  const ordered_json document = runTask(buildSharedPlanDocument(planText()));
  // Index 0 is the marker that planText brings along; the stored one follows it.
  const ordered_json& entry = document["map"]["markers"][1];
  // A photo that cannot be read stays a bare name, so the reference survives without its bytes.
  EXPECT_EQ(entry["pictures"], "gone.jpg");
  EXPECT_EQ(entry["modelTexture"], "broken.png");
  EXPECT_FALSE(entry.contains("modelTextureData"));
}

TEST_F(SharedPlanDocumentWriterTest, APlanWithoutMarkersOrJsonStaysWhatItIs) {
  // Text that does not parse is handed back unchanged, and an empty object gains neither a map nor
  // indentation.
  EXPECT_EQ(runTask(sharedPlanDocumentText("not json")), "not json");
  EXPECT_EQ(runTask(sharedPlanDocumentText("{}")), "{}");
  const ordered_json document =
      ordered_json::parse(runTask(sharedPlanDocumentText(R"({"tools":{"lat2":1.5,"lng2":2.5},"title":"x"})")));
  // Comparing the dumped text also fixes the key order: "map" stands before "tools" although the
  // input has no map and starts with "tools". The map stays empty because no test here stores a
  // marker near 1.5, 2.5.
  EXPECT_EQ(document.dump(), R"({"map":{},"tools":{"lat2":1.5,"lng2":2.5,"secondPointLocked":true}})");
}

}  // namespace
}  // namespace orvane::user_data

#include "user_data/plans/document_marker_import.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/store/user_data_store.h"

namespace orvane::user_data {
namespace {

TEST_F(SharedPlanDocumentWriterTest, ADocumentsMarkersComeInOnceWithTheirPhotos) {
  const std::string photo = encodedImage(64, 48, "jpeg");
  writeBytes(markerPicturesDirectory() / "came.jpg", photo);
  // A scene of its own: the store outlives the tests of this process.
  storeMarker("sender", 47.25, 8.25, {{"pictures", {"came.jpg"}}, {"height", 2.5}});
  const ordered_json document = runTask(buildSharedPlanDocument(
      ordered_json({{"map", ordered_json::object()}, {"tools", {{"lat2W", 47.25}, {"lng2W", 8.25}, {"lat2", 47.25}, {"lng2", 8.25}}}})
          .dump()));
  ordered_json markers = document["map"]["markers"];
  ASSERT_EQ(markers.size(), 1u);
  // An item without a position is neither stored nor counted.
  markers.push_back({{"title", "no position"}});
  // Another device: its own pictures folder, none of these markers stored.
  UserDataStore* store = runTask(userDataSyncService().getUserDataStore());
  // Sender and receiver use one store. Without this delete the sender's own row would still be
  // there, and the import could not count the marker as new.
  executeUserData(*store, "DELETE FROM user_data_items WHERE sid = ?", {std::string("sender")});
  const fs::path received = orvane::testing::testHome() / "received";
  fs::create_directories(received);
  const PlanFileEmbedder receiver(MarkerPhotoCodec([received] { return received; }), [received] { return received; });
  // Builds a new vector on every call, so the second import gets the same items as the first.
  const auto items = [&markers] { return std::vector<ordered_json>(markers.begin(), markers.end()); };
  const MarkerImportCounts first = runTask(importMarkerItems(items(), receiver));
  // Two items go in, but the one without a position appears in neither count.
  EXPECT_EQ(first, (MarkerImportCounts{.imported = 1, .skipped = 0}));
  EXPECT_EQ(readBytes(received / "came.jpg"), photo);
  json data;
  // The store may still hold markers of earlier tests, so the row is searched by title. If none
  // matches, data stays null and the assertion after the loop fails.
  for (const UserDataItem& item : queryUserDataItems(*store, OrvaneUserDataKind::marker, 100)) {
    if (item.title == std::optional<std::string>("sender")) data = json::parse(item.data);
  }
  ASSERT_TRUE(data.is_object());
  EXPECT_EQ(data["pictures"], json::array({"came.jpg"}));
  // A number again: the document writes heights as text with a unit, as 12.0 became "12 m" in the
  // first test, and the import turns that back.
  EXPECT_EQ(data["height"], 2.5);
  EXPECT_EQ(data["title"], "sender");

  // The same document again brings nothing new.
  EXPECT_EQ(runTask(importMarkerItems(items(), receiver)), (MarkerImportCounts{.imported = 0, .skipped = 1}));
}

}  // namespace
}  // namespace orvane::user_data
