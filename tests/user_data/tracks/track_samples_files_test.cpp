/*
 * Checks that track samples go to one JSON file per id, that reading prefers this file to a copy
 * in the preferences, and that old preference copies move into files once. The fixture empties the
 * samples directory before its tests, but the preferences are one shared instance, so tests that
 * set keys must see them gone again. The last two tests need no fixture: they check MD5 digests
 * and a track saved and read back through the sync service, with runTask running each task to its
 * end.
 */
#include "user_data/tracks/track_samples_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/preferences.h"
#include "support/task_runner.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

std::string fileText(const std::filesystem::path& file) {
  std::ifstream stream(file);
  std::ostringstream text;
  text << stream.rdbuf();
  return text.str();
}

KmlPoint at(double lat, double lon) {
  KmlPoint point;
  point.latitude = lat;
  point.longitude = lon;
  return point;
}

class TrackSamplesFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetTrackSamplesDirectoryForTesting();
    // Asking for the directory may set up again what the first reset cleared, so a second reset
    // follows the removal.
    std::filesystem::remove_all(trackSamplesDirectory());
    resetTrackSamplesDirectoryForTesting();
  }
  platform::Preferences& preferences() { return platform::Preferences::instance(); }
};

TEST_F(TrackSamplesFilesTest, WritesAndReadsBothForms) {
  writeTrackSamples("trk_1a2b/3", {at(1, 2), at(3, 4)});
  // The slash in the id becomes an underscore, so "trk_1a2b/3" stays one file name instead of
  // naming a subdirectory.
  const auto file = trackSamplesDirectory() / "trk_1a2b_3.json";
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(trackSamplesFile("trk_1a2b 3"), file);  // ids that differ only in replaced characters share it
  const auto read = readTrackSamples("trk_1a2b/3", preferences());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->samples.size(), 2u);

  writeTrackSamples("area", {}, std::string("{\"datum\":\"WGS84\"}"));
  // The region model is stored as a string that holds JSON text, not as a nested object. Its
  // quotes are escaped in the file, and reading gives the original text back.
  EXPECT_EQ(fileText(trackSamplesFile("area")), R"({"samples":[],"regionModel":"{\"datum\":\"WGS84\"}"})");
  EXPECT_EQ(readTrackSamples("area", preferences())->regionModel, "{\"datum\":\"WGS84\"}");

  deleteTrackSamplesFile("area");
  EXPECT_FALSE(std::filesystem::exists(trackSamplesFile("area")));
  deleteTrackSamplesFile("area");  // a missing file is no error
}

TEST_F(TrackSamplesFilesTest, FileWinsOverThePreferenceCopyAndBadTextGivesNone) {
  writeTrackSamples("both", {at(1, 1), at(2, 2)});
  preferences().setString("track_samples_both", R"([{"lat":9,"lon":9}])");
  // The file has two samples and the preference copy one, so the count tells which source was
  // read.
  EXPECT_EQ(readTrackSamples("both", preferences())->samples.size(), 2u);
  preferences().setString("track_samples_prefonly", R"([{"lat":9,"lon":9}])");
  EXPECT_EQ(readTrackSamples("prefonly", preferences())->samples.front().latitude, 9);
  EXPECT_FALSE(readTrackSamples("nowhere", preferences()));
  {
    std::ofstream(trackSamplesFile("broken")) << "{\"samples\":[]}";
  }
  EXPECT_FALSE(readTrackSamples("broken", preferences()));
  // A key left here would be picked up by moveLegacyTrackSamples in the next test and upset its
  // count.
  preferences().remove("track_samples_both");
  preferences().remove("track_samples_prefonly");
}

TEST_F(TrackSamplesFilesTest, LegacyCopiesMoveOnceNeverOverAFile) {
  writeTrackSamples("kept", {at(1, 1)});
  const std::string keptText = fileText(trackSamplesFile("kept"));
  preferences().setString("track_samples_kept", R"([{"lat":5,"lon":5}])");
  preferences().setString("track_samples_new", R"([{"lat":6,"lon":6}])");
  preferences().setInt("track_samples_number", 3);
  EXPECT_EQ(moveLegacyTrackSamples(preferences()), 2u);
  EXPECT_EQ(fileText(trackSamplesFile("kept")), keptText);
  // The text moves unchanged: a bare array, without the "samples" object that writeTrackSamples
  // puts around it.
  EXPECT_EQ(fileText(trackSamplesFile("new")), R"([{"lat":6,"lon":6}])");
  for (const auto& key : preferences().keys()) EXPECT_FALSE(isSamplesPreferenceKey(key)) << key;
  EXPECT_EQ(moveLegacyTrackSamples(preferences()), 0u);
}

TEST(TrackDigests, Md5OfTheUtf8Bytes) {
  // The digests come in input order. "é" is hashed as its two UTF-8 bytes, C3 A9, so this source
  // must stay saved as UTF-8.
  EXPECT_EQ(md5HexDigests({"", "abc", "é"}),
            (std::vector<std::string>{"d41d8cd98f00b204e9800998ecf8427e", "900150983cd24fb0d6963f7d28e17f72",
                                      "66ddcd97cfdeabb2f6fb8a999b4bc76f"}));
}

TEST(TrackUserData, SavesTheTextAsTheTrackItemOfTheId) {
  UserDataSyncService& service = userDataSyncService();
  const std::string text = R"({"t":"Ridge","s":[]})";
  orvane::testing::runTask(saveTrackUserData(service, text, "trksave0001"));
  UserDataStore* store = orvane::testing::runTask(service.getUserDataStore());
  const auto item = readStoredItem(*store, OrvaneUserDataKind::track, "trksave0001");
  ASSERT_TRUE(item);
  EXPECT_EQ(item->data, text);
  EXPECT_FALSE(item->deleted);
  // The id names a track item, not an item of another kind.
  EXPECT_FALSE(readStoredItem(*store, OrvaneUserDataKind::marker, "trksave0001"));
  orvane::testing::runTask(service.deleteUserDataItem(OrvaneUserDataKind::track, "trksave0001"));
}

}  // namespace
}  // namespace orvane::user_data
