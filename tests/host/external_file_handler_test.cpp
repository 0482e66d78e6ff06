/*
 * Checks how SER recordings given to the host reach the application on the external-file channel:
 * as an event, and as a pending file that one consumeInitialFile call collects. ExternalFileTest
 * plays the application, with listen() recording incoming events and call() sending requests the
 * other way. OpenRequestTest adds a main window and brings files in by command line, system event
 * or drop, then checks which channel got them. A pending file stays until it is collected or
 * replaced, so the table tests empty it before each row.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileOpenEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/external_file_handler.h"
#include "host/file_open_handler.h"
#include "host/main_window.h"
#include "platform/core/channel_registry.h"
#include "platform/core/event_channel.h"
#include "platform/core/host_channel_names.h"
#include "platform/core/log.h"
#include "platform/core/method_channel.h"
#include "platform/core/platform_error.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"

namespace orvane::host {
namespace {

using nlohmann::json;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

// The QFile closes as it leaves scope, so the byte is on disk once the caller has the path. EXPECT
// is used because ASSERT needs a function that returns void; after a failed open the path still
// comes back and the test is marked as failed.
QString writeFile(const QTemporaryDir& dir, const QString& name) {
  const QString path = dir.filePath(name);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("x");
  return path;
}

// Runs the reply's task to its end before returning, so tests read like plain calls. An error
// reply comes out as an exception, which the EXPECT_THROW checks rely on, and leaving out the
// arguments sends JSON null.
json call(const std::string& method, json arguments = nullptr) {
  return runTask(platform::MethodChannel(platform::kExternalFileChannel).invokeMethod(method, std::move(arguments)));
}

// The application's side of the external-file channel: the events it got.
class ExternalFileTest : public ::testing::Test {
 protected:
  // The handler captures this fixture and answers null to whatever it receives. Tests that need
  // the application to be absent at first call this late.
  void listen() {
    platform::MethodChannel(platform::kExternalFileChannel)
        .setMethodCallHandler([this](const std::string& method, const json& arguments) -> QCoro::Task<json> {
          events.push_back({{"method", method}, {"arguments", arguments}});
          co_return json();
        });
  }
  // The message handler and the log sink are registered outside the fixture and refer to state of
  // one test, so both are cleared before the next test starts.
  void TearDown() override {
    platform::MethodChannel(platform::kExternalFileChannel).setMethodCallHandler({});
    platform::setLogSink({});
  }

  QTemporaryDir dir;
  // One object per received call, in order of arrival, with the keys "method" and "arguments".
  std::vector<json> events;
};

TEST_F(ExternalFileTest, AnswersEachMethodOfItsChannel) {
  ExternalFileHandler handler;
  const QString recording = writeFile(dir, "m42.ser");
  struct Row {
    std::string method;
    json arguments;
    bool withFile;  // a recording handed over before the call
    json reply;     // null also for none; "not implemented" below
    bool implemented;
  };
  // The same JSON serves as the expected reply and as the source of the URI sent back in the
  // closeUri, readUri and readRange rows.
  const json payload = ExternalFileHandler::filePayload(recording);
  // The rows show that consumeInitialFile disregards its arguments and that closeUri answers null
  // for an object as well as for a bare string. The last three methods have to end in
  // MissingPluginError, so their reply column is not looked at.
  const std::vector<Row> rows = {
      {"consumeInitialFile", nullptr, false, nullptr, true},
      {"consumeInitialFile", {{"ignored", 1}}, true, payload, true},
      {"closeUri", {{"uri", payload["uri"]}}, false, nullptr, true},
      {"closeUri", "ignored", true, nullptr, true},
      {"readUri", {{"uri", payload["uri"]}}, false, nullptr, false},
      {"readRange", {{"uri", payload["uri"]}, {"offset", 0}, {"length", 8}}, false, nullptr, false},
      {"openFile", nullptr, false, nullptr, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.method + " " + row.arguments.dump());
    call("consumeInitialFile");  // nothing left from the row before
    if (row.withFile) ASSERT_TRUE(ExternalFileHandler::handleOpenFiles({recording}));
    if (row.implemented) {
      EXPECT_EQ(call(row.method, row.arguments), row.reply);
    } else {
      EXPECT_THROW(call(row.method, row.arguments), platform::MissingPluginError);
    }
  }
  // "closeUri" leaves a pending recording alone.
  ASSERT_TRUE(ExternalFileHandler::handleOpenFiles({recording}));
  call("closeUri");
  // The whole payload comes back, so neither closeUri nor its missing arguments disturbed the
  // waiting file.
  EXPECT_EQ(call("consumeInitialFile"), payload);
}

TEST_F(ExternalFileTest, ThePayloadNamesTheRecordingAsTheApplicationReadsIt) {
  // The name brings together a space, a '#' and an upper-case extension. In the URI they must
  // become "night%20sky%20%231.SER", since a bare '#' would start a fragment and cut the name
  // short, while path and name keep the plain spelling.
  const QString path = writeFile(dir, "night sky #1.SER");
  const json payload = ExternalFileHandler::filePayload(path);
  // Encoding the random temporary folder with QUrl leaves only the file name to be spelled out by
  // hand in the expected URI.
  const std::string encodedFolder = QUrl::fromLocalFile(dir.path()).toString(QUrl::FullyEncoded).toStdString();
  EXPECT_EQ(payload, json({{"kind", "ser"},
                           {"path", path.toStdString()},
                           {"uri", encodedFolder + "/night%20sky%20%231.SER"},
                           {"name", "night sky #1.SER"},
                           {"mimeType", "application/x-ser"}}));

  // Leading double slashes name the same local file, not a network share.
  const json doubled = ExternalFileHandler::filePayload(QStringLiteral("//tmp/Moon.SER"));
  // QUrl::fromLocalFile would read "//tmp/Moon.SER" as host "tmp" with the path "/Moon.SER". The
  // expected URI has an empty host and the full path instead, while "path" keeps both slashes as
  // they were given.
  EXPECT_EQ(doubled["uri"], "file:///tmp/Moon.SER");
  EXPECT_EQ(doubled["name"], "Moon.SER");
  EXPECT_EQ(doubled["path"], "//tmp/Moon.SER");
  ExternalFileHandler handler;
  // "[[[Moon.ser" could not stand as a host name, so this path shows that the text after the
  // double slash is not treated as one. The test creates no such file, yet the handover succeeds.
  EXPECT_TRUE(ExternalFileHandler::handleOpenFiles({QStringLiteral("//[[[Moon.ser")}));
  EXPECT_EQ(call("consumeInitialFile")["uri"], "file:///[[[Moon.ser");
}

TEST_F(ExternalFileTest, AFileOpenedBeforeTheApplicationListensIsCollectedOnce) {
  ExternalFileHandler handler;
  std::vector<std::string> logged;
  // The sink gets a string_view, so each line is copied into a string that can be read after the
  // sink has returned.
  platform::setLogSink([&](std::string_view line) { logged.emplace_back(line); });
  const QString recording = writeFile(dir, "jupiter.ser");
  ASSERT_TRUE(ExternalFileHandler::handleOpenFiles({recording}));
  // Nobody took the event: a log line says so, and the file waits.
  ASSERT_TRUE(runLoopUntil([&] { return !logged.empty(); }));
  EXPECT_NE(logged.front().find("[external-file] externalFileOpened was not taken"), std::string::npos)
      << logged.front();
  // Listening this late brings no replay: the event was already given up, `events` stays empty,
  // and collecting is the one way left to get the file.
  listen();
  EXPECT_EQ(call("consumeInitialFile")["path"], recording.toStdString());
  // The first collection emptied the slot, so the second gets null.
  EXPECT_EQ(call("consumeInitialFile"), json());
  EXPECT_TRUE(events.empty());
}

TEST_F(ExternalFileTest, TheEventGoesOutAndTheFileStaysForTheFirstCollection) {
  ExternalFileHandler handler;
  listen();
  const QString first = writeFile(dir, "saturn.ser");
  const QString second = writeFile(dir, "mars.Ser");
  ASSERT_TRUE(ExternalFileHandler::handleOpenFiles({first}));
  ASSERT_TRUE(ExternalFileHandler::handleOpenFiles({second}));
  // Delivery is asynchronous, so both events must be in before their order can be checked.
  ASSERT_TRUE(runLoopUntil([&] { return events.size() == 2; }));
  EXPECT_EQ(events[0], json({{"method", "externalFileOpened"}, {"arguments", ExternalFileHandler::filePayload(first)}}));
  EXPECT_EQ(events[1]["arguments"]["path"], second.toStdString());
  // The newer file replaced the older one.
  EXPECT_EQ(call("consumeInitialFile"), ExternalFileHandler::filePayload(second));
  // Delivering the events did not use up the pending file, but collecting it did. The first
  // recording is not kept behind the second.
  EXPECT_EQ(call("consumeInitialFile"), json());
}

TEST_F(ExternalFileTest, OnlyARecordingIsTakenAndTheRestOfItsRequestIsLeft) {
  ExternalFileHandler handler;
  listen();
  const QString notes = writeFile(dir, "notes.txt");
  const QString upper = writeFile(dir, "moon.SER");
  const QString later = writeFile(dir, "sun.ser");
  EXPECT_FALSE(ExternalFileHandler::handleOpenFiles({}));
  // None of these names ends in the extension: "ser" has no dot, and "moon.ser.txt" has a
  // different last suffix. One false covers the request as a whole.
  EXPECT_FALSE(ExternalFileHandler::handleOpenFiles({notes, writeFile(dir, "ser"), writeFile(dir, "moon.ser.txt")}));
  // A refused request must leave nothing pending either.
  EXPECT_EQ(call("consumeInitialFile"), json());
  // The first recording in the list wins: notes.txt is passed over, moon.SER is taken whatever its
  // letter case, and sun.ser is neither announced nor kept.
  EXPECT_TRUE(ExternalFileHandler::handleOpenFiles({notes, upper, later}));
  ASSERT_TRUE(runLoopUntil([&] { return events.size() == 1; }));
  EXPECT_EQ(events[0]["arguments"]["path"], upper.toStdString());
  EXPECT_EQ(events[0]["arguments"]["kind"], "ser");
  EXPECT_EQ(call("consumeInitialFile")["path"], upper.toStdString());
  // Counted again after the collection's round trip, which gave a second event for sun.ser time to
  // turn up.
  EXPECT_EQ(events.size(), 1u);
}

// The system's open requests on this host: the command line, Qt's file-open
// event and a drop on the main window. Each goes to one channel as a whole.
class OpenRequestTest : public ExternalFileTest {
 protected:
  enum class Entry { arguments, fileOpenEvent, drop };

  // Both channels have their listener before a request is made, so files on the file-open channel
  // are not left waiting and recordings raise an event that can be counted.
  void SetUp() override {
    listen();
    subscription = stream.listen([this](const json& event) { opened.push_back(event["path"].get<std::string>()); });
  }
  void request(Entry entry, const QStringList& paths) {
    switch (entry) {
      case Entry::arguments:
        window.fileOpenHandler().openArguments(paths);
        break;
      case Entry::fileOpenEvent:
        // A QFileOpenEvent carries a single file, so several paths become several separate
        // requests here, unlike the other two entries, which pass the list whole.
        for (const QString& path : paths) {
          QFileOpenEvent event(path);
          QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
        }
        break;
      case Entry::drop: {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths) urls.append(QUrl::fromLocalFile(path));
        data.setUrls(urls);
        // A drop follows a drag-enter, as in a real drag. Both events are sent synchronously, so
        // `data` on the stack outlives their use.
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &drop);
        EXPECT_TRUE(drop.isAccepted());
        break;
      }
    }
  }
  // Waits for a last file sent on the file-open channel and for a call on
  // the external-file channel: whatever either channel got from the request
  // is in by then (messages to the application arrive in order).
  void settle() {
    // A GPX file is no recording, so it travels on the file-open channel behind the files of the
    // request. Once it arrives they have arrived too, and it is popped so that `opened` holds just
    // the request's files.
    const QString last = writeFile(dir, "last.gpx");
    window.fileOpenHandler().open(last);
    ASSERT_TRUE(runLoopUntil([&] { return !opened.empty() && opened.back() == last.toStdString(); }));
    opened.pop_back();
    call("closeUri");
  }

  std::vector<std::string> opened;
  MainWindow window;
  ExternalFileHandler handler;
  platform::Stream<json> stream = platform::EventChannel(platform::kFileOpenChannel).receiveBroadcastStream();
  // Declared last and so destroyed first, while `opened`, to which its callback appends, still
  // exists.
  platform::Subscription subscription;
};

TEST_F(OpenRequestTest, ARequestWithARecordingGoesToTheExternalFileChannelAndTheRestToTheFileOpenChannel) {
  const QString notes = writeFile(dir, "notes.txt");
  const QString recording = writeFile(dir, "orion.SER");
  const QString other = writeFile(dir, "pleiades.ser");
  const QString track = writeFile(dir, "trip.gpx");
  const QString marks = writeFile(dir, "places.kml");
  struct Row {
    const char* name;
    Entry entry;
    QStringList paths;
    std::string recording;           // the one event's path; empty: no event
    std::vector<std::string> files;  // sent on the file-open channel
  };
  // A recording claims its whole request: notes.txt beside orion.SER shows up on neither channel,
  // and of two recordings just the first, pleiades.ser, is announced. Without a recording each
  // file goes to the file-open channel, even a text file.
  const std::vector<Row> rows = {
      {"text then SER on the command line", Entry::arguments, {notes, recording}, recording.toStdString(), {}},
      {"text then SER dropped", Entry::drop, {notes, recording}, recording.toStdString(), {}},
      {"SER by the system", Entry::fileOpenEvent, {recording}, recording.toStdString(), {}},
      {"two recordings dropped", Entry::drop, {other, recording}, other.toStdString(), {}},
      {"GPX on the command line", Entry::arguments, {track}, "", {track.toStdString()}},
      {"GPX by the system", Entry::fileOpenEvent, {track}, "", {track.toStdString()}},
      {"GPX and KML dropped", Entry::drop, {track, marks}, "", {track.toStdString(), marks.toStdString()}},
      {"text dropped", Entry::drop, {notes}, "", {notes.toStdString()}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    events.clear();
    opened.clear();
    // The rows share one handler, so a recording left by the row before would otherwise be
    // collected by a later row that expects null.
    call("consumeInitialFile");
    request(row.entry, row.paths);
    settle();
    EXPECT_EQ(opened, row.files);
    if (row.recording.empty()) {
      EXPECT_TRUE(events.empty());
      EXPECT_EQ(call("consumeInitialFile"), json());
    } else {
      ASSERT_EQ(events.size(), 1u);
      EXPECT_EQ(events[0]["method"], "externalFileOpened");
      EXPECT_EQ(events[0]["arguments"]["kind"], "ser");
      EXPECT_EQ(events[0]["arguments"]["path"], row.recording);
    }
  }
}

TEST_F(OpenRequestTest, ARelativeRecordingOnTheCommandLineIsHandedOverWithItsWholePath) {
  const QString recording = writeFile(dir, "venus.ser");
  const QString before = QDir::currentPath();
  // The current folder belongs to the whole process. It is changed just for the request, so that
  // "venus.ser" can be found, and put back before the event is awaited; the full path must
  // therefore be worked out during the request itself.
  QDir::setCurrent(dir.path());
  request(Entry::arguments, {"-platform", "offscreen", "venus.ser"});
  QDir::setCurrent(before);
  ASSERT_TRUE(runLoopUntil([&] { return events.size() == 1; }));
  EXPECT_EQ(events[0]["arguments"], ExternalFileHandler::filePayload(recording));
}

}  // namespace
}  // namespace orvane::host
