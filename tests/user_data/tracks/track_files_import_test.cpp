/*
 * Runs the track file import on real files in a temporary folder and checks which tracks are
 * stored, which files become error lines and what message the result gives. A test writes its
 * files, run() passes their paths and optional hooks to importTrackFilesInto, and titles() reads
 * the index back; trackFilesImportMessage then turns the counts and errors into a message. The
 * fixture empties tracksKmlRegionsPort while a test runs and puts the old value back afterwards,
 * since the port outlives the fixture.
 */
#include "user_data/tracks/track_files_import.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "base/imported_file_limit.h"

#include "support/task_runner.h"
#include "support/zip_writer.h"
#include "user_data/sync/user_data_sync_service.h"
#include "user_data/tracks/ports.h"
#include "user_data/tracks/settled_track_index.h"

namespace orvane::user_data {
namespace {

using orvane::testing::runTask;
using orvane::testing::ZipMember;
using orvane::testing::zipArchive;

// KML writes longitude before latitude, so "8,46 8.1,46.1" is a line that starts at 8 east, 46
// north. Name and coordinates go in unescaped, so they must hold no markup characters.
std::string lineKml(const std::string& name, const std::string& coordinates) {
  return "<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document><Placemark><name>" + name +
         "</name><LineString><coordinates>" + coordinates + "</coordinates></LineString></Placemark></Document></kml>";
}

constexpr const char* kGpx = R"(<gpx version="1.1"><trk><name>Lake loop</name><trkseg>
  <trkpt lat="46.5" lon="7.5"/><trkpt lat="46.6" lon="7.6"/></trkseg></trk></gpx>)";

class TrackFilesImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    previousRegions_ = tracksKmlRegionsPort.exchange(std::nullopt);
  }
  void TearDown() override {
    // The index sits on the shared service, so its tracks are removed one by one, over a copy
    // because deleteTrack changes the list.
    for (const Track& track : std::vector<Track>(index_.tracks())) runTask(index_.deleteTrack(track.id));
    tracksKmlRegionsPort.exchange(std::move(previousRegions_));
  }

  std::string write(const std::string& name, const std::string& bytes) {
    const std::string path = folder_.filePath(QString::fromStdString(name)).toStdString();
    // The stream is a temporary, so the file is flushed and closed before the path is returned.
    // Binary mode keeps the zip bytes unchanged.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  TrackFilesImportResult run(std::vector<std::string> paths, TrackFilesImportHooks hooks = {}) {
    // The import time moves on by one millisecond per run, so two runs in a test never share it.
    return runTask(importTrackFilesInto(index_, std::move(paths), std::move(hooks), ++now_));
  }

  std::vector<std::string> titles() const {
    std::vector<std::string> found;
    for (const Track& track : index_.tracks()) found.push_back(track.title + " @ " + track.source.value_or(""));
    std::sort(found.begin(), found.end());
    return found;
  }

  QTemporaryDir folder_;
  SettledTrackIndex index_{userDataSyncService()};
  std::int64_t now_ = 1714560000000;
  std::optional<TracksKmlRegionsPort> previousRegions_;
};

TEST_F(TrackFilesImportTest, ABrokenFileAmongGoodOnesIsOneErrorLine) {
  // broken.kml closes kml while Placemark is still open, so the parser rejects it. It stands
  // between two good files to show that the run goes on: lake.gpx is still added after it.
  const auto result = run({write("ridge.kml", lineKml("Ridge", "8,46 8.1,46.1")),
                           write("broken.kml", "<kml><Placemark></kml>"), write("lake.gpx", kGpx)});
  EXPECT_EQ(result.added, 2);
  ASSERT_EQ(result.errors.size(), 1u);
  EXPECT_TRUE(result.errors[0].starts_with("broken.kml: That KML could not be read: line 1, column ")) << result.errors[0];
  EXPECT_FALSE(result.handledElsewhere);
  EXPECT_EQ(titles(), (std::vector<std::string>{"Lake loop @ lake.gpx", "Ridge @ ridge.kml"}));
  const auto message = trackFilesImportMessage(result);
  ASSERT_TRUE(message);
  EXPECT_EQ(message->key, "trk_import_partial");
  EXPECT_EQ(message->arguments,
            (common::MessageArguments{{"added", std::int64_t{2}}, {"failed", std::int64_t{1}}, {"error", result.errors[0]}}));
}

TEST_F(TrackFilesImportTest, TheSameFileTwiceIsStoredOnce) {
  const std::string path = write("ridge.kml", lineKml("Ridge", "8,46 8.1,46.1"));
  EXPECT_EQ(run({path}).added, 1);
  const auto again = run({path});
  // A repeat is not an error: nothing is added, errors stays empty, and the count form of the
  // message is used with 0.
  EXPECT_EQ(again.added, 0);
  EXPECT_TRUE(again.errors.empty());
  EXPECT_EQ(index_.tracks().size(), 1u);
  const auto message = trackFilesImportMessage(again);
  ASSERT_TRUE(message);
  EXPECT_EQ(message->key, "trk_import_many");
  EXPECT_EQ(message->arguments, (common::MessageArguments{{"count", std::int64_t{0}}}));
  // The same track from a file of another name is another track.
  EXPECT_EQ(run({write("copy.kml", lineKml("Ridge", "8,46 8.1,46.1"))}).added, 1);
}

TEST_F(TrackFilesImportTest, KmzGivesItsDocumentUnderTheKmlName) {
  // trip.KMZ shows that the case of the extension does not matter and that doc.kml is taken though
  // files/route.kml comes first. deep.kmz has no doc.kml, so its nested document is used.
  // notzip.kmz begins with PK but is no archive, and gives the same error as an archive without
  // KML.
  const auto result = run({
      write("trip.KMZ", zipArchive({{"files/route.kml", lineKml("Route", "1,1 2,2")},
                                    {"files/", ""},
                                    {"doc.kml", lineKml("Doc", "3,3 4,4")},
                                    {"files/photo.jpg", "jpeg"}})),
      write("deep.kmz", zipArchive({{"a/b/inner.kml", lineKml("Inner", "5,5 6,6")}})),
      write("empty.kmz", zipArchive({{"photo.jpg", "jpeg"}})),
      write("notzip.kmz", "PK? not really"),
  });
  EXPECT_EQ(titles(), (std::vector<std::string>{"Doc @ trip.kml", "Inner @ deep.kml"}));
  EXPECT_EQ(result.errors, (std::vector<std::string>{"empty.kmz: That KMZ holds no KML document.",
                                                     "notzip.kmz: That KMZ holds no KML document."}));
}

TEST_F(TrackFilesImportTest, AFileIsReadUpToTheImportLimit) {
  // Sparse files: a track, then zeros up to the size.
  const auto sized = [this](const std::string& name, std::uintmax_t size) {
    const std::string path = write(name, lineKml("Long", "1,1 2,2"));
    std::filesystem::resize_file(path, size);
    return path;
  };
  constexpr auto limit = static_cast<std::uintmax_t>(base::kMaxImportedFileBytes);
  std::vector<std::pair<std::string, std::size_t>> offered;
  TrackFilesImportHooks hooks{.openSpecially = [&offered](std::string name, std::string text) -> QCoro::Task<bool> {
    offered.emplace_back(name, text.size());
    co_return true;
  }};
  // A file of exactly the limit is accepted, and one byte more is refused before the hook is
  // offered the file. over.kmz is not an archive at all, yet its error is about size, so that
  // check comes before unpacking.
  const auto result = run({sized("at.kml", limit), sized("over.kml", limit + 1), sized("over.kmz", limit + 1)}, hooks);
  EXPECT_EQ(offered, (std::vector<std::pair<std::string, std::size_t>>{{"at.kml", limit}}));
  EXPECT_EQ(result.errors, (std::vector<std::string>{"over.kml: The file is larger than 256 MB.",
                                                     "over.kmz: The file is larger than 256 MB."}));
}

TEST_F(TrackFilesImportTest, SpecialHandlingAndAClosedPage) {
  std::vector<std::string> offered;
  TrackFilesImportHooks hooks{.openSpecially = [&offered](std::string name, std::string) -> QCoro::Task<bool> {
    offered.push_back(name);
    // Returning true claims areas.kml, which then never becomes a track; for other names false
    // lets the normal import go on.
    co_return name == "areas.kml";
  }};
  auto result = run({write("areas.kml", lineKml("Area", "1,1 2,2"))}, hooks);
  EXPECT_TRUE(result.handledElsewhere);
  EXPECT_EQ(result.added, 0);
  EXPECT_TRUE(index_.tracks().empty());
  EXPECT_FALSE(trackFilesImportMessage(result)) << "the special handling reported it";

  // A page that closes stops the run before the next file is offered.
  int checks = 0;
  // The first check gives 1 < 2 and lets one.kml through, the second gives 2 < 2 and ends the run
  // before two.kml.
  hooks.mounted = [&checks] { return ++checks < 2; };
  offered.clear();
  result = run({write("one.kml", lineKml("One", "1,1 2,2")), write("two.kml", lineKml("Two", "1,1 2,2"))}, hooks);
  EXPECT_EQ(offered, (std::vector<std::string>{"one.kml"}));
  EXPECT_EQ(result.added, 1);
}

TEST_F(TrackFilesImportTest, FilesThatCannotBeReadOrHoldNoTrack) {
  // missing.gpx is never written, and point.kml has one coordinate, which is too few for a track.
  // The empty path at the end gives no error line: four paths, three errors.
  const auto result = run({folder_.filePath("missing.gpx").toStdString(), write("point.kml", lineKml("P", "8,46")),
                           write("notes.txt", "hello"), ""});
  EXPECT_EQ(result.added, 0);
  EXPECT_EQ(result.errors, (std::vector<std::string>{"missing.gpx: The file could not be opened.",
                                                     "point.kml: That file has no usable track points.",
                                                     "notes.txt: Unsupported track file: notes.txt"}));
  const auto message = trackFilesImportMessage(result);
  ASSERT_TRUE(message);
  EXPECT_TRUE(message->key.empty());
  EXPECT_EQ(message->plainText, "missing.gpx: The file could not be opened.");
}

TEST(TrackFilesImportMessage, EveryOutcomeOfARun) {
  struct Case {
    std::int64_t added;
    std::vector<std::string> errors;
    bool handledElsewhere;
    std::optional<std::string> key;  // none: no message; "": the first error line
    common::MessageArguments arguments;
  };
  // Errors decide first: with nothing added the first line is shown as plain text, with something
  // added the partial form counts both. Without errors, handledElsewhere silences the message just
  // when added is 0; one added track still reports trk_import_one.
  const std::vector<Case> cases = {
      {0, {"a.kml: bad"}, false, "", {}},
      {0, {"a.kml: bad"}, true, "", {}},
      {1, {"a.kml: bad", "b.gpx: worse"}, false, "trk_import_partial",
       {{"added", std::int64_t{1}}, {"failed", std::int64_t{2}}, {"error", std::string("a.kml: bad")}}},
      {0, {}, true, std::nullopt, {}},
      {0, {}, false, "trk_import_many", {{"count", std::int64_t{0}}}},
      {1, {}, false, "trk_import_one", {}},
      {1, {}, true, "trk_import_one", {}},
      {2, {}, false, "trk_import_many", {{"count", std::int64_t{2}}}},
  };
  for (const Case& c : cases) {
    const auto message = trackFilesImportMessage({.added = c.added, .errors = c.errors, .handledElsewhere = c.handledElsewhere});
    ASSERT_EQ(message.has_value(), c.key.has_value()) << c.added;
    if (!message) continue;
    EXPECT_EQ(message->key, *c.key);
    EXPECT_EQ(message->arguments, c.arguments);
    EXPECT_EQ(message->plainText, c.key->empty() ? c.errors.front() : "");
  }
}

}  // namespace
}  // namespace orvane::user_data
