/*
 * Drives the external file intake through its entrances: the initial file asked of the host, files
 * announced over the channel, ready payloads, URIs and dropped files. Its services are replaced by
 * recorders and a clock moved by hand, so the three-second repeat window is tested without
 * waiting. All entrances of one intake share that window, so a test has to advance the clock
 * before the same file can come in twice in a row. Each task is run to its end before results are
 * checked.
 */
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <vector>

#include "planning/file_import/external_file_intake.h"
#include "platform/core/channel_registry.h"
#include "platform/core/host_channel_names.h"
#include "platform/core/platform_error.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "common/widgets/view_test_fixture.h"

namespace orvane::planning {
namespace {

using nlohmann::json;

// A ZIP archive of `files` (path, content), written in memory.
std::vector<std::uint8_t> zipped(const std::vector<std::pair<std::string, std::string>>& files) {
  struct archive* writer = archive_write_new();
  // The format has to be chosen before the archive is opened, and each entry's header has to be
  // written before its data.
  archive_write_set_format_zip(writer);
  // The buffer does not grow: 64 KiB is the most an archive can take here, enough for the few
  // bytes these tests pack.
  std::vector<char> buffer(1 << 16);
  std::size_t used = 0;
  EXPECT_EQ(archive_write_open_memory(writer, buffer.data(), buffer.size(), &used), ARCHIVE_OK);
  for (const auto& [path, content] : files) {
    struct archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, path.c_str());
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    archive_entry_set_size(entry, static_cast<la_int64_t>(content.size()));
    archive_write_header(writer, entry);
    archive_write_data(writer, content.data(), content.size());
    archive_entry_free(entry);
  }
  // Closing writes the ZIP directory at the end of the archive, so the byte count in `used` is
  // complete only after this.
  archive_write_close(writer);
  archive_write_free(writer);
  // Cut to the bytes written, or the rest of the zeroed buffer would follow the archive.
  return std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(used));
}

// An intake over a window of its own, a clock the test moves and importers
// that record what reached them.
class ExternalFileIntakeTest : public common::testing::MessengerViewTest {
 protected:
  void SetUp() override { openMessengerWindow({600, 400}, new common::testing::SizedPage); }

  ExternalFileIntake makeIntake() {
    ExternalFileIntakeServices services;
    // The lambdas read the fixture's fields at each call, so a test can change context, failure
    // and clock after the intake is made. They hold the fixture's pointer, so the intake must not
    // outlive it.
    services.rootContext = [this]() -> QWidget* { return hasContext ? static_cast<QWidget*>(home) : nullptr; };
    services.dispatchFileImport = [this](QWidget*, ExternalFileContent content) -> QCoro::Task<> {
      // Thrown inside a coroutine, so the error reaches whoever awaits the task and not the code
      // that merely calls the function. Nothing is recorded in that case.
      if (failImport) throw std::runtime_error("the marker file is damaged");
      imported.push_back(std::move(content));
      co_return;
    };
    services.openSerViewer = [this](QWidget*, SerRecordingRequest recording) -> QCoro::Task<> {
      recordings.push_back(std::move(recording));
      co_return;
    };
    services.nowMicros = [this] { return now; };
    // Three tries one millisecond apart keep the test without a context short.
    services.contextAttempts = 3;
    services.contextInterval = std::chrono::milliseconds(1);
    // Built directly in the caller's variable without a move, so a pointer to it taken during
    // construction stays valid.
    return ExternalFileIntake(std::move(services));
  }

  void TearDown() override {
    // The registry outlives the test, and a handler may refer to the test's local variables, so it
    // is removed before the next test can call it.
    platform::ChannelRegistry::instance().setMethodHandler(platform::kExternalFileChannel, {});
    MessengerViewTest::TearDown();
  }

  // An empty string stands for no message on screen, so callers need no null check.
  QString shownText() const { return messenger->current() ? messenger->current()->text() : QString(); }

  bool hasContext = true;
  bool failImport = false;
  std::int64_t now = 10'000'000;
  std::vector<ExternalFileContent> imported;
  std::vector<SerRecordingRequest> recordings;
};

TEST_F(ExternalFileIntakeTest, TheInitialFileIsTakenOnceAndOpenedFilesFollowOverTheChannel) {
  int asked = 0;
  platform::ChannelRegistry::instance().setMethodHandler(
      platform::kExternalFileChannel, [&](const std::string& method, const json&) -> QCoro::Task<json> {
        if (method != "consumeInitialFile") throw platform::NotImplemented();
        ++asked;
        co_return json{{"name", "a.csv"}, {"text", "0123456789"}, {"mimeType", "text/csv"}};
      });
  ExternalFileIntake intake = makeIntake();
  testing::runTask(intake.consumeInitialExternalFile());
  testing::runTask(intake.consumeInitialExternalFile());
  // The second call must not even ask the host, let alone import again.
  EXPECT_EQ(asked, 1);
  ASSERT_EQ(imported.size(), 1u);
  EXPECT_EQ(imported[0], (ExternalFileContent{"a.csv", "0123456789", "text/csv"}));

  // Same name and length 1 s later: a repeat; 3 s after the first: imported again.
  auto& registry = platform::ChannelRegistry::instance();
  now += 1'000'000;
  // This text differs from the first but also has ten characters, so the key "a.csv:10" is the
  // same. The file announced over the channel is thereby measured against the initial one.
  testing::runTask(registry.invokeOnApp(platform::kExternalFileChannel, "externalFileOpened",
                                        {{"name", "a.csv"}, {"text", "abcdefghij"}}));
  EXPECT_EQ(imported.size(), 1u);
  // The clock now reads 13 s, and the file was last accepted at 10 s, so the window has just
  // ended.
  now += 2'000'000;
  testing::runTask(registry.invokeOnApp(platform::kExternalFileChannel, "externalFileOpened",
                                        {{"name", "a.csv"}, {"text", "abcdefghij"}}));
  ASSERT_EQ(imported.size(), 2u);
  EXPECT_EQ(imported[1].text, "abcdefghij");

  EXPECT_TRUE(testing::failureOf<platform::MissingPluginError>(
      registry.invokeOnApp(platform::kExternalFileChannel, "somethingElse", json::object())));
  // A payload of a SER recording opens the viewer with the file's URI.
  testing::runTask(registry.invokeOnApp(platform::kExternalFileChannel, "externalFileOpened",
                                        {{"kind", "ser"}, {"path", "/rec/Jupiter.ser"}}));
  ASSERT_EQ(recordings.size(), 1u);
  // The payload had only a path: the intake turns it into a file URI and takes the name from its
  // last part.
  EXPECT_EQ(recordings[0].uri, "file:///rec/Jupiter.ser");
  EXPECT_EQ(recordings[0].name, "Jupiter.ser");
  EXPECT_TRUE(imported.size() == 2u);
}

TEST_F(ExternalFileIntakeTest, AHostWithoutTheChannelLeavesNothingToImport) {
  ExternalFileIntake intake = makeIntake();
  // No handler is registered, so the request finds no one to answer it; that has to count as no
  // initial file.
  testing::runTask(intake.consumeInitialExternalFile());
  EXPECT_TRUE(imported.empty());
}

TEST_F(ExternalFileIntakeTest, FailuresAreLoggedAndDropNothingSilentlyThatTheUserAskedFor) {
  // Created before the import, since it has to be in place when the message is written.
  testing::LogCapture log;
  ExternalFileIntake intake = makeIntake();
  failImport = true;
  testing::runTask(intake.importExternalFilePayload({{"name", "spots.mrk"}, {"text", "[1]"}}));
  // The importer's exception ends inside the intake: its text goes both to the log and to the
  // message on screen, and the task itself finishes normally.
  EXPECT_TRUE(log.contains("external file import failed: the marker file is damaged"));
  EXPECT_TRUE(shownText().contains("efi_import_failed")) << shownText().toStdString();
  EXPECT_TRUE(shownText().contains("the marker file is damaged")) << shownText().toStdString();

  failImport = false;
  hasContext = false;
  now += 5'000'000;
  testing::runTask(intake.importExternalFilePayload({{"name", "trip.gpx"}, {"text", "<gpx/>"}}));
  EXPECT_TRUE(log.contains("external file: no root context, dropped trip.gpx"));
  // Dropped for lack of a screen, it still blocks its own repeat.
  hasContext = true;
  // One second is still inside the window that the dropped file opened, so having a context again
  // does not bring it in.
  now += 1'000'000;
  testing::runTask(intake.importExternalFilePayload({{"name", "trip.gpx"}, {"text", "<gpx/>"}}));
  EXPECT_TRUE(imported.empty());

  // A blank text is no file.
  testing::runTask(intake.importExternalFilePayload({{"name", "b.gpx"}, {"text", "  \n"}}));
  EXPECT_TRUE(imported.empty());
}

TEST_F(ExternalFileIntakeTest, AKmzArchiveArrivesAsItsKmlDocument) {
  ExternalFileIntake intake = makeIntake();
  testing::runTask(intake.importExternalFilePayload(
      {{"name", "Trip.kmz"},
       {"bytes", json::binary(zipped({{"x/y/a.kml", "<a/>"}, {"b.kml", "<b/>"}, {"img.png", "png"}}))}}));
  ASSERT_EQ(imported.size(), 1u);
  // The document at the top level is taken although "x/y/a.kml" comes first in the archive. Name
  // and media type are those of a KML file, not of the archive that was sent.
  EXPECT_EQ(imported[0], (ExternalFileContent{"Trip.kml", "<b/>", "application/vnd.google-viviz.kml+xml"}));
  // An archive without a KML document, and bytes that are no archive, import nothing.
  testing::runTask(intake.importExternalFilePayload(
      {{"name", "empty.kmz"}, {"bytes", json::binary(zipped({{"img.png", "png"}}))}}));
  // These bytes begin like a ZIP archive but break off after three, so unpacking fails.
  testing::runTask(intake.importExternalFilePayload(
      {{"name", "broken.kmz"}, {"bytes", json::binary(std::vector<std::uint8_t>{'P', 'K', 1})}}));
  EXPECT_EQ(imported.size(), 1u);
}

TEST_F(ExternalFileIntakeTest, LocalUrisAreReadHereAndOthersAskTheHost) {
  QTemporaryDir folder;
  const QString path = folder.filePath("TRACK.GPX");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<gpx></gpx>");
  // Closing flushes the text to disk; the intake opens the file on its own and would otherwise
  // find it empty.
  file.close();
  testing::LogCapture log;
  ExternalFileIntake intake = makeIntake();
  testing::runTask(intake.openExternalFileUri("file://" + path.toStdString()));
  ASSERT_EQ(imported.size(), 1u);
  // The name comes from the end of the URI with its case kept, and a file read from disk brings no
  // media type.
  EXPECT_EQ(imported[0], (ExternalFileContent{"TRACK.GPX", "<gpx></gpx>", ""}));

  // A plain path without a scheme is read directly as well, and a failed read is both logged and
  // shown.
  testing::runTask(intake.openExternalFileUri(folder.filePath("missing.mrk").toStdString()));
  EXPECT_TRUE(log.contains("external file direct read failed ("));
  EXPECT_TRUE(shownText().contains("efi_read_failed")) << shownText().toStdString();
  // The desktop host does not read URIs for the application.
  testing::runTask(intake.openExternalFileUri("content://media/files/7"));
  EXPECT_TRUE(log.contains("external file native read unavailable (content://media/files/7)"));
  EXPECT_EQ(imported.size(), 1u);
}

TEST_F(ExternalFileIntakeTest, DroppedAndChosenFilesShareTheRepeatWindow) {
  ExternalFileIntake intake = makeIntake();
  const std::string uri = "file:///plans/Alps%20trip.ruv";
  // Only asks for admission: nothing is read or imported, but an accepted URI opens the window.
  EXPECT_TRUE(intake.admitFileUri(uri));
  // 2.999 s later: a repeat; at 3 s it comes in again.
  now += 2'999'999;
  EXPECT_FALSE(intake.admitFileUri(uri));
  // One more microsecond makes exactly 3 s, the first moment at which the same file is accepted
  // again.
  now += 1;
  EXPECT_TRUE(intake.admitFileUri(uri));
  // The same file as a link right after: still the one window.
  testing::runTask(intake.openExternalFileUri(uri));
  EXPECT_TRUE(imported.empty());
  // Trying to read a file that is not there would have shown a message, as for missing.mrk above.
  // None appears, so the repeat is turned away before any reading.
  EXPECT_EQ(shownText(), "");
  // Another file between two drops of the same one lets the second through.
  EXPECT_TRUE(intake.admitFileUri("file:///plans/b.mrk"));
  EXPECT_TRUE(intake.admitFileUri(uri));
}

}  // namespace
}  // namespace orvane::planning
