// An opened CSV file imported as a launch's rocket trajectory: the choice
// sheet, the launch picker from the local launch list, the stored track.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTemporaryDir>
#include <QUuid>
#include <QWidget>
#include <fstream>

#include "aerospace/rockets/core/rocket_trajectory_tables.h"
#include "aerospace/rockets/rocket_trajectory_store.h"
#include "aerospace/rockets/upcoming_launches.h"
#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "root/file_import/imported_file_dispatcher.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"

namespace orvane::root {
namespace {

using orvane::testing::LocalHttpServer;
using orvane::testing::runLoopUntil;

// Works without the whole app: a bare navigator is given a theme, English messages and one page,
// and the launch list comes from a local server. Each test passes a file to dispatchImportedFile,
// presses the buttons that appear, and reads the trajectory store once the import has ended.
class RocketCsvImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    aerospace::RocketTrajectoryStore::instance().resetForTesting();
    // A fresh random prefix gives each run its own list URL, so an answer kept for another URL
    // cannot stand in for this server's.
    const std::string prefix = "/" + QUuid::createUuid().toString(QUuid::Id128).toStdString();
    server.route("GET", prefix + "/2.3.0/launches/upcoming/", LocalHttpServer::Response{.body = R"({"results": [
      {"id": "csv-1", "name": "Falcon 9 | Transporter 15", "net": "2031-03-01T10:00:00Z",
       "pad": {"location": {"name": "Vandenberg SFB, CA, USA"}}},
      {"id": "csv-2", "name": "Electron | Test", "net": "2031-03-02T10:00:00Z"}]})"});
    platform::Preferences::instance().setString(aerospace::kLaunchLibraryBaseUrlKey, server.url(prefix) + "/");
    // Theme and messages are provided on the navigator before anything is pushed, so the pages and
    // sheets below it can look them up.
    platform::ui::provideScope(&navigator, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&navigator, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    navigator.resize(480, 700);
    page = new QWidget;
    // The navigator and page are passed as parameters, not captured: the lambda object is gone
    // after this statement, while a coroutine keeps its parameters in its own frame.
    platform::runDetached([](platform::ui::Navigator* n, QWidget* p) -> QCoro::Task<> {
      co_await n->push(std::make_unique<platform::ui::PageRoute>(p));
    }(&navigator, page));
    navigator.show();
  }
  // The planning context, preferences and store are shared by the process, so whatever an import
  // changed in them is put back here.
  void TearDown() override {
    // Opening a launch moves the planning time to its liftoff.
    common::PlanningContext::instance().clearPlanningTime();
    platform::Preferences::instance().remove(aerospace::kLaunchLibraryBaseUrlKey);
    aerospace::RocketTrajectoryStore::instance().resetForTesting();
  }
  // The search starts at the navigator, so it also reaches sheets and pages opened over the first
  // one. Null means that no such button exists at the moment, which the waits poll for.
  QAbstractButton* button(const char* name) { return navigator.findChild<QAbstractButton*>(name); }
  void snapshot(const char* name) {
    // Running the event loop for 400 ms gives opening sheets time to finish moving before the
    // picture is taken.
    orvane::testing::runLoopFor(std::chrono::milliseconds(400));
    EXPECT_TRUE(navigator.grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }

  LocalHttpServer server;
  platform::ui::Navigator navigator;
  QWidget* page = nullptr;
};

TEST_F(RocketCsvImportTest, TheChosenLaunchGetsTheStageTrack) {
  QTemporaryDir folder;
  const std::string path = folder.filePath("stage2.csv").toStdString();
  // All three rows belong to stage 2, at 0, 60 and 120 seconds. The temporary stream closes at the
  // end of the statement, so the file is complete before the import reads it.
  std::ofstream(path) << "stageNumber,time,latitudeDegs,longitudeDegs,altitudeKm\n"
                         "2,0,34.6,-120.6,0\n2,60,34.4,-120.7,40\n2,120,34.0,-120.8,120\n";
  bool done = false;
  // The path is copied into the coroutine, but `finished` refers to the local flag, so the test
  // has to stay in scope until the import is done.
  platform::runDetached([](QWidget* context, std::string file, bool& finished) -> QCoro::Task<> {
    co_await dispatchImportedFile(context, file);
    finished = true;
  }(page, path, done));
  ASSERT_TRUE(runLoopUntil([&] { return button("csvImport_rocket") != nullptr; }));
  EXPECT_NE(button("csvImport_track"), nullptr);
  snapshot("rocket_csv_import_choice");
  button("csvImport_rocket")->click();
  ASSERT_TRUE(runLoopUntil([&] { return button("trackImport_launch") != nullptr; }));
  snapshot("rocket_csv_launch_picker");
  button("trackImport_launch")->click();  // the first launch
  ASSERT_TRUE(runLoopUntil([&] { return done; }));
  // Stage 2 has to land in the vehicle track and not in the booster track, under the id of the
  // first launch served.
  EXPECT_TRUE(aerospace::hasImportedVehicleTrack(aerospace::RocketTrajectoryStore::instance().tables(), "csv-1"));
  EXPECT_FALSE(aerospace::hasImportedBoosterTrack(aerospace::RocketTrajectoryStore::instance().tables(), "csv-1"));
}

TEST_F(RocketCsvImportTest, AFileThatIsNoTrajectoryStoresNothing) {
  QTemporaryDir folder;
  const std::string path = folder.filePath("notes.csv").toStdString();
  // There is only a header, with no altitude column and no data rows.
  std::ofstream(path) << "time,latitude\n";
  bool done = false;
  platform::runDetached([](QWidget* context, std::string file, bool& finished) -> QCoro::Task<> {
    co_await dispatchImportedFile(context, file);
    finished = true;
  }(page, path, done));
  // The choice is offered even for this file; it is turned down only after the rocket option has
  // been taken.
  ASSERT_TRUE(runLoopUntil([&] { return button("csvImport_rocket") != nullptr; }));
  button("csvImport_rocket")->click();
  ASSERT_TRUE(runLoopUntil([&] { return done; }));
  // The import has ended by now without the launch picker on screen, so no launch was asked for.
  EXPECT_EQ(button("trackImport_launch"), nullptr);
  EXPECT_TRUE(aerospace::RocketTrajectoryStore::instance().tables().rocketVehicleTracks.empty());
}

}  // namespace
}  // namespace orvane::root
