#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/recording_directory_handler.h"
#include "platform/core/host_channel_names.h"
#include "platform/core/method_channel.h"
#include "platform/core/platform_error.h"
#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"

namespace orvane::host {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

constexpr const char* kKey = RecordingDirectoryHandler::kBookmarkKey;

json call(const std::string& method, json arguments = nullptr) {
  return runTask(
      platform::MethodChannel(platform::kRecordingDirectoryChannel).invokeMethod(method, std::move(arguments)));
}

// The handler over a preference file of its own, with a panel that answers
// as the user would, on a later turn.
class RecordingDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override { start(); }

  // A new run of the application over the same preference file.
  void start() {
    handler.reset();
    preferences.reset();
    preferences = std::make_unique<platform::Preferences>(preferencesFile.toStdString());
    handler = std::make_unique<RecordingDirectoryHandler>(&window, *preferences);
    handler->setFolderPanel([this](QWidget* on, const QString& start, std::function<void(const QString&)> done) {
      shown.push_back(start);
      panelWindow = on;
      QTimer::singleShot(0, [done, answer = answer] { done(answer); });
    });
  }
  QString folder(const QString& name) {
    const QString path = dir.filePath(name);
    EXPECT_TRUE(QDir().mkpath(path));
    return path;
  }
  std::optional<std::string> stored() const { return preferences->getString(kKey); }

  QTemporaryDir dir;
  QString preferencesFile = dir.filePath("preferences.json");
  QWidget window;
  std::unique_ptr<platform::Preferences> preferences;
  std::unique_ptr<RecordingDirectoryHandler> handler;
  QString answer;               // what the user chooses in the panel; empty: cancel
  std::vector<QString> shown;   // where each panel started
  QWidget* panelWindow = nullptr;
};

TEST_F(RecordingDirectoryTest, AnswersEachMethodOfItsChannel) {
  const QString kept = folder("kept");
  const QString chosen = folder("chosen");
  const QString deleted = dir.filePath("deleted");
  enum class Stored { nothing, kept, deleted, number };
  struct Row {
    const char* name;
    Stored before;
    std::string method;
    json arguments;
    QString answer;             // the panel's answer for "pick"
    json reply;                 // when it answers
    std::string error;          // the PlatformError's code; "missing" for not implemented
    std::optional<std::string> after;  // the stored text afterwards
    std::optional<QString> active;      // the folder in use afterwards
  };
  const std::string keptText = kept.toStdString();
  const std::string chosenText = chosen.toStdString();
  const std::string deletedText = deleted.toStdString();
  const std::vector<Row> rows = {
      {"current, none stored", Stored::nothing, "current", nullptr, {}, nullptr, "", std::nullopt, std::nullopt},
      {"current, stored", Stored::kept, "current", nullptr, {}, keptText, "", keptText, kept},
      {"current, folder deleted", Stored::deleted, "current", nullptr, {}, nullptr, "", deletedText, std::nullopt},
      {"current, no path stored", Stored::number, "current", nullptr, {}, nullptr, "", std::nullopt, std::nullopt},
      {"pick, confirmed", Stored::nothing, "pick", nullptr, chosen, chosenText, "", chosenText, chosen},
      {"pick, confirmed over the kept", Stored::kept, "pick", {{"initialDirectory", keptText}}, chosen, chosenText, "",
       chosenText, chosen},
      {"pick, cancelled", Stored::kept, "pick", nullptr, {}, nullptr, "", keptText, std::nullopt},
      {"pick, folder gone", Stored::kept, "pick", nullptr, deleted, nullptr, "recording_folder_bookmark", keptText,
       std::nullopt},
      {"pick, folder gone, none stored", Stored::nothing, "pick", nullptr, deleted, nullptr,
       "recording_folder_bookmark", std::nullopt, std::nullopt},
      {"another method", Stored::kept, "bookmark", nullptr, {}, nullptr, "missing", keptText, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    preferences->remove(kKey);
    if (row.before == Stored::kept) preferences->setString(kKey, keptText);
    if (row.before == Stored::deleted) preferences->setString(kKey, deletedText);
    if (row.before == Stored::number) preferences->setInt(kKey, 7);
    start();
    answer = row.answer;
    if (row.error == "missing") {
      EXPECT_THROW(call(row.method, row.arguments), platform::MissingPluginError);
    } else if (!row.error.empty()) {
      try {
        call(row.method, row.arguments);
        ADD_FAILURE() << "answered without keeping the folder";
      } catch (const platform::PlatformError& error) {
        EXPECT_EQ(error.code(), row.error);
        EXPECT_NE(error.message().find(deletedText), std::string::npos) << error.message();
      }
    } else {
      EXPECT_EQ(call(row.method, row.arguments), row.reply);
    }
    EXPECT_EQ(shown.size(), row.method == "pick" ? 1u : 0u);
    if (row.before == Stored::number) {
      EXPECT_EQ(preferences->getInt(kKey), 7);  // left as it was
    } else {
      EXPECT_EQ(stored(), row.after);
    }
    EXPECT_EQ(handler->activeURL(), row.active);
    shown.clear();
  }
}

TEST_F(RecordingDirectoryTest, TheFolderPanelOpensOnTheMainWindowWhereItIsAsked) {
  const QString existing = folder("captures");
  const QString file = dir.filePath("notes.txt");
  QFile(file).open(QIODevice::WriteOnly);
  struct Row {
    json arguments;
    QString start;  // empty: the panel's default place
  };
  const std::vector<Row> rows = {
      {{{"initialDirectory", existing.toStdString()}}, existing},
      {{{"initialDirectory", file.toStdString()}}, file},
      {{{"initialDirectory", dir.filePath("missing").toStdString()}}, {}},
      {{{"initialDirectory", ""}}, {}},
      {{{"initialDirectory", 3}}, {}},
      {{{"start", existing.toStdString()}}, {}},
      {existing.toStdString(), {}},
      {nullptr, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.arguments.dump());
    shown.clear();
    EXPECT_EQ(call("pick", row.arguments), json());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], row.start);
    EXPECT_EQ(panelWindow, &window);
  }
}

TEST_F(RecordingDirectoryTest, CancellingKeepsTheEarlierFolder) {
  const QString chosen = folder("Jupiter");
  answer = chosen;
  EXPECT_EQ(call("pick"), chosen.toStdString());
  answer.clear();
  EXPECT_EQ(call("pick", {{"initialDirectory", dir.path().toStdString()}}), json());
  EXPECT_EQ(call("current"), chosen.toStdString());
  EXPECT_EQ(handler->activeURL(), chosen);
}

TEST_F(RecordingDirectoryTest, AfterARestartTheChosenFolderIsCurrentWithoutAsking) {
  const QString chosen = folder("Saturn/2026-12-29");
  answer = chosen + "/";
  EXPECT_EQ(call("pick"), chosen.toStdString());
  start();
  shown.clear();
  EXPECT_EQ(handler->activeURL(), std::nullopt);
  EXPECT_EQ(call("current"), chosen.toStdString());
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(handler->activeURL(), chosen);
}

TEST_F(RecordingDirectoryTest, AStoredFolderThatWasDeletedAnswersNoneAndStaysStored) {
  const QString chosen = folder("Moon");
  answer = chosen;
  EXPECT_EQ(call("pick"), chosen.toStdString());
  ASSERT_TRUE(QDir(chosen).removeRecursively());
  start();
  EXPECT_EQ(call("current"), json());
  EXPECT_EQ(stored(), chosen.toStdString());
  // Back in its place (a drive plugged in again), it is current again.
  folder("Moon");
  EXPECT_EQ(call("current"), chosen.toStdString());
}

TEST_F(RecordingDirectoryTest, AChoiceThePreferencesCannotKeepIsAnErrorAndNothingChanges) {
  const QString earlier = folder("earlier");
  preferences->setString(kKey, earlier.toStdString());
  preferences->flush();
  // The preference file's folder becomes a file: nothing can be written there.
  handler.reset();
  preferences.reset();
  const QString blocker = dir.filePath("blocked");
  QFile(blocker).open(QIODevice::WriteOnly);
  preferencesFile = blocker + "/preferences.json";
  start();
  answer = folder("chosen");
  try {
    call("pick");
    ADD_FAILURE() << "a folder that was not kept was answered";
  } catch (const platform::PlatformError& error) {
    EXPECT_EQ(error.code(), "recording_folder_bookmark");
    EXPECT_NE(error.message().find("could not be kept"), std::string::npos) << error.message();
  }
  EXPECT_EQ(stored(), std::nullopt);
  EXPECT_EQ(handler->activeURL(), std::nullopt);
  EXPECT_EQ(call("current"), json());
}

}  // namespace
}  // namespace orvane::host
