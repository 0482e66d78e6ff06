#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "host/host_app_fixture.h"
#include "host/recording_directory_handler.h"
#include "platform/core/host_channel_names.h"
#include "platform/core/method_channel.h"
#include "support/task_runner.h"

namespace orvane::host {
namespace {

using nlohmann::json;

// The system's folder panel of "pick", as a sheet of the started app's main
// window.
class RecordingFolderPanelTest : public testing::HostAppTest {
 protected:
  void SetUp() override {
    HostAppTest::SetUp();
    handler = std::make_unique<RecordingDirectoryHandler>(window.get());
    for (const char* name : {"Jupiter 2026-12-28", "Mars", "Saturn"}) ASSERT_TRUE(QDir(dir.path()).mkpath(name));
  }
  void TearDown() override {
    handler.reset();
    platform::Preferences::instance().remove(RecordingDirectoryHandler::kBookmarkKey);
    HostAppTest::TearDown();
  }

  // Starts "pick" and waits for its panel.
  QFileDialog* pick(json arguments) {
    reply.reset();
    task = std::make_unique<QCoro::Task<>>([](json args, std::optional<json>* out) -> QCoro::Task<> {
      out->emplace(co_await platform::MethodChannel(platform::kRecordingDirectoryChannel).invokeMethod("pick", args));
    }(std::move(arguments), &reply));
    QFileDialog* panel = nullptr;
    EXPECT_TRUE(orvane::testing::runLoopUntil([&] {
      settle();
      panel = window->findChild<QFileDialog*>(QStringLiteral("recordingFolderPanel"));
      return panel != nullptr && panel->isVisible();
    }));
    return panel;
  }
  json answer() {
    EXPECT_TRUE(orvane::testing::runLoopUntil([&] {
      settle();
      return reply.has_value();
    }));
    return reply.value_or(json("no reply"));
  }
  // The window with its sheet over it, as the user sees them.
  void save(QFileDialog* panel, const char* file) {
    QPixmap shot = window->grab();
    QPainter painter(&shot);
    painter.drawPixmap(panel->frameGeometry().topLeft() - window->geometry().topLeft(), panel->grab());
    painter.end();
    shot.save(QCoreApplication::applicationDirPath() + "/" + file);
  }

  QTemporaryDir dir;
  std::unique_ptr<RecordingDirectoryHandler> handler;
  std::unique_ptr<QCoro::Task<>> task;
  std::optional<json> reply;
};

TEST_F(RecordingFolderPanelTest, ThePanelChoosesOneFolderAsASheetOfTheMainWindow) {
  QFileDialog* panel = pick({{"initialDirectory", dir.path().toStdString()}});
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->parentWidget(), window.get());
  EXPECT_EQ(panel->windowModality(), Qt::WindowModal);
  EXPECT_EQ(panel->fileMode(), QFileDialog::Directory);
  EXPECT_TRUE(panel->testOption(QFileDialog::ShowDirsOnly));
  EXPECT_FALSE(panel->testOption(QFileDialog::ReadOnly));  // folders can be made in it
  EXPECT_EQ(QDir(panel->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
  // Let the folder list fill before the picture.
  orvane::testing::runLoopFor(std::chrono::milliseconds(300));
  save(panel, "recording_folder_panel.png");

  const QString mars = QDir(dir.path()).filePath("Mars");
  // As the user does: the folder's name typed, then Choose.
  auto* name = panel->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(name, nullptr);
  name->setText(QStringLiteral("Mars"));
  static_cast<QDialog*>(panel)->accept();
  EXPECT_EQ(QDir(QString::fromStdString(answer().get<std::string>())).canonicalPath(), QDir(mars).canonicalPath());
  EXPECT_EQ(platform::MethodChannel(platform::kRecordingDirectoryChannel).hostAnswers(), true);
  EXPECT_EQ(orvane::testing::runTask(platform::MethodChannel(platform::kRecordingDirectoryChannel).invokeMethod("current")),
            answer());
}

TEST_F(RecordingFolderPanelTest, CancellingThePanelAnswersNoneAndAMissingStartOpensTheDefaultPlace) {
  const QString missing = QDir(dir.path()).filePath("gone");
  QFileDialog* panel = pick({{"initialDirectory", missing.toStdString()}});
  ASSERT_NE(panel, nullptr);
  EXPECT_NE(panel->directory().absolutePath(), missing);
  EXPECT_TRUE(panel->directory().exists());
  save(panel, "recording_folder_panel_default_place.png");
  panel->reject();
  EXPECT_EQ(answer(), json());
}

TEST_F(RecordingFolderPanelTest, APanelDestroyedBeforeItEndsAnswersNone) {
  QPointer<QFileDialog> panel = pick(nullptr);
  ASSERT_NE(panel, nullptr);
  delete panel.data();
  EXPECT_EQ(answer(), json());
}

}  // namespace
}  // namespace orvane::host
