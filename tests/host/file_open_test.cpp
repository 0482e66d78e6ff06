/*
 * Follows opened files from the host into the application. The first tests use FileOpenHandler
 * alone: files queue until someone listens on the file-open channel, and a drag counts only if it
 * carries local files. FileDropTest starts the whole application, brings a file in by drop or by
 * the Open menu entry, confirms the split sheet and then checks the toast, the stored items and
 * the map. Its waits call settle() inside the condition, because the fixture drives frames by
 * hand.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QAction>
#include <QFile>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/widgets/messages/toast_card.h"
#include "home/shell/home_page_slot.h"
#include "host/file_open_handler.h"
#include "host/host_app_fixture.h"
#include "host/main_window.h"
#include "map/overlays/markers/user_marker_layer.h"
#include "map/regions/ui/action_text_button.h"
#include "map/regions/ui/kml_split_confirm_sheet.h"
#include "map/selection/tracks/track_overlay.h"
#include "map/state/home_map_items.h"
#include "platform/core/event_channel.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/host_channel_names.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "root/app_main.h"
#include "root/app_root.h"
#include "root/locales/root_localization.h"
#include "root/privacy/privacy_consent.h"
#include "support/app_start.h"
#include "support/task_runner.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::host {
namespace {

using nlohmann::json;

// The file is closed on return, so the content can be read through the path straight away.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content) {
  const QString path = dir.filePath(name);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
  return path;
}

TEST(FileOpenHandlerTest, FilesWaitForTheApplicationThenArriveInOrder) {
  QTemporaryDir dir;
  const QString first = writeFile(dir, "a.gpx", "<gpx/>");
  const QString second = writeFile(dir, "b.kml", "<kml/>");
  const QString third = writeFile(dir, "c.csv", "x");
  FileOpenHandler handler;
  // Options, their values and names of no file are not opened.
  handler.openArguments({"-platform", "offscreen", first, dir.filePath("missing.gpx"), dir.path()});
  handler.open(second);

  std::vector<std::string> received;
  const auto stream = platform::EventChannel(platform::kFileOpenChannel).receiveBroadcastStream();
  auto subscription = stream.listen([&](const json& event) { received.push_back(event["path"].get<std::string>()); });
  // The two waiting files come from different calls, openArguments and open, and share one queue
  // that is sent when the listener appears.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return received.size() == 2; }));
  // Once the application listens, a file goes at once.
  handler.open(third);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return received.size() == 3; }));
  // The exact list also proves that nothing skipped from the command line slipped in between.
  EXPECT_EQ(received, (std::vector<std::string>{first.toStdString(), second.toStdString(), third.toStdString()}));
}

TEST(FileOpenHandlerTest, OnlyDragsOfLocalFilesAreTaken) {
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile("/tmp/trip.gpx")});
  QMimeData web;
  web.setUrls({QUrl("https://example.invalid/trip.gpx")});
  QMimeData text;
  text.setText("trip.gpx");
  // Having URLs is not enough, as the web address shows, and a file name given as plain text does
  // not count. Null, a drag without data, is answered with false.
  EXPECT_TRUE(FileOpenHandler::carriesLocalFiles(&files));
  EXPECT_FALSE(FileOpenHandler::carriesLocalFiles(&web));
  EXPECT_FALSE(FileOpenHandler::carriesLocalFiles(&text));
  EXPECT_FALSE(FileOpenHandler::carriesLocalFiles(nullptr));
}

class FileDropTest : public testing::HostAppTest {
 protected:
  // The base class must run first, as it starts the application whose store is emptied here.
  // Tracks and markers from earlier runs would spoil the tests' exact counts of one.
  void SetUp() override {
    HostAppTest::SetUp();
    for (const auto kind : {user_data::OrvaneUserDataKind::track, user_data::OrvaneUserDataKind::marker}) {
      user_data::UserDataStore* store = orvane::testing::runTask(user_data::userDataSyncService().getUserDataStore());
      std::vector<std::string> sids;
      for (const auto& item : user_data::queryUserDataItems(*store, kind, 1000)) sids.push_back(item.sid);
      orvane::testing::runTask(user_data::userDataSyncService().deleteUserDataItems(kind, sids));
    }
  }
  // The point (500, 400) lies inside the 1100 by 760 window of the base fixture. Both events must
  // be accepted, whatever the file's type, since the type is judged later by the application.
  void drop(const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(500, 400), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent event(QPointF(500, 400), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &event);
    EXPECT_TRUE(event.isAccepted());
  }
  // Looks through the widgets of the whole process, so it does not matter which parent the toast
  // has. With no visible toast it returns an empty string, which lets the waiting conditions
  // simply compare text and try again.
  QString toastText() const {
    for (QWidget* widget : QApplication::allWidgets()) {
      auto* card = dynamic_cast<common::ToastCard*>(widget);
      if (card != nullptr && card->isVisible()) return card->text();
    }
    return {};
  }
  // Items flagged as deleted can still be returned by the query, so they add 0 to the count. The
  // query stops at 1000 items, far above what these tests store.
  std::size_t count(user_data::OrvaneUserDataKind kind) {
    user_data::UserDataStore* store = orvane::testing::runTask(user_data::userDataSyncService().getUserDataStore());
    std::size_t live = 0;
    for (const auto& item : user_data::queryUserDataItems(*store, kind, 1000)) live += item.deleted ? 0 : 1;
    return live;
  }

  QTemporaryDir dir;
};

TEST_F(FileDropTest, ADroppedGpxFileBecomesMarkersAndTracksOnTheHomeMap) {
  // One waypoint and one track of two points give the sheet both kinds to split, hence "1 point"
  // and "1 path or area" in its text.
  const QString path = writeFile(dir, "hike.gpx",
                                 "<gpx><wpt lat=\"46.5\" lon=\"7.9\"><name>Hut</name></wpt>"
                                 "<trk><trkseg><trkpt lat=\"46\" lon=\"7\"/><trkpt lat=\"46.1\" lon=\"7.1\"/></trkseg></trk></gpx>");
  drop(path);
  map::KmlSplitConfirmSheet* sheet = nullptr;
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    settle();
    // The sheet is found by object name and must be visible; until then `sheet` stays null and the
    // loop goes on.
    for (QWidget* widget : window->findChildren<QWidget*>(QStringLiteral("kmlSplitConfirmSheet"))) {
      if (widget->isVisible()) sheet = dynamic_cast<map::KmlSplitConfirmSheet*>(widget);
    }
    return sheet != nullptr;
  }));
  EXPECT_EQ(sheet->text(), "Import 1 point as markers and 1 path or area into Tracks?");
  window->grab().save(QCoreApplication::applicationDirPath() + "/file_drop_split_sheet.png");
  sheet->importButton()->click();
  // The import runs on after the click, and its toast marks the end, so the store is counted only
  // afterwards. On a timeout the toast last shown is printed.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    settle();
    return toastText() == "Imported 1 marker and 1 track.";
  })) << toastText().toStdString();
  EXPECT_EQ(count(user_data::OrvaneUserDataKind::marker), 1u);
  EXPECT_EQ(count(user_data::OrvaneUserDataKind::track), 1u);
}

TEST_F(FileDropTest, AFileOfAnotherTypeSaysItCannotBeImported) {
  // drop() itself expects the window to accept the file. The refusal comes afterwards, as a toast
  // that names the file.
  drop(writeFile(dir, "notes.txt", "hello"));
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    settle();
    return toastText() == "notes.txt can't be imported: this type of file isn't supported.";
  })) << toastText().toStdString();
  window->grab().save(QCoreApplication::applicationDirPath() + "/file_drop_unsupported.png");
}

TEST_F(FileDropTest, TheMenusOpenEntryImportsTheFileChosenInTheOpenPanelAndShowsItOnTheMap) {
  const QString path = writeFile(dir, "trip.gpx",
                                 "<gpx><wpt lat=\"46.5575\" lon=\"7.8353\"><name>Schilthorn</name></wpt>"
                                 "<trk><trkseg><trkpt lat=\"46.55\" lon=\"7.83\"/><trkpt lat=\"46.56\" lon=\"7.84\"/>"
                                 "<trkpt lat=\"46.57\" lon=\"7.85\"/></trkseg></trk></gpx>");
  QString askedTitle;
  // Stands in for the open panel, which would wait for a user. It notes the title it was asked to
  // show and returns the prepared path; it refers to locals of this test, so it may be used only
  // while the test body runs.
  window->fileOpenHandler().setFileChooser([&](QWidget*, const QString& title) {
    askedTitle = title;
    return QStringList{path};
  });
  QAction* open = nullptr;
  // The menu entry is looked up again on each turn, until the menu bar has it.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    settle();
    open = window->menuBar()->findChild<QAction*>(QStringLiteral("app.open"));
    return open != nullptr;
  }));
  EXPECT_EQ(open->text(), QString::fromUtf8("Open\u2026"));
  open->trigger();
  map::KmlSplitConfirmSheet* sheet = nullptr;
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    settle();
    for (QWidget* widget : window->findChildren<QWidget*>(QStringLiteral("kmlSplitConfirmSheet"))) {
      if (widget->isVisible()) sheet = dynamic_cast<map::KmlSplitConfirmSheet*>(widget);
    }
    return sheet != nullptr;
  }));
  // Checked once the sheet is up, since by then the chooser has certainly been asked. The menu
  // text ends in an ellipsis, the panel's title does not.
  EXPECT_EQ(askedTitle, "Open");
  sheet->importButton()->click();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    settle();
    return toastText() == "Imported 1 marker and 1 track.";
  })) << toastText().toStdString();
  EXPECT_EQ(count(user_data::OrvaneUserDataKind::marker), 1u);
  EXPECT_EQ(count(user_data::OrvaneUserDataKind::track), 1u);
  // The started app draws them: the waypoint as the user's marker, the track as its line.
  const map::HomeMapItems& items = map::homeMapItems();
  // The map follows the store with a delay, so the drawn state is awaited. The track must be one
  // line with 3 points, one for each trkpt. The null and size checks come before polylines[0] is
  // read, because the overlay may not be there yet.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    settle();
    const auto* lines = items.overlayShapes().get(map::TrackOverlay::kOwner);
    const bool marker = std::any_of(items.markers().begin(), items.markers().end(), [](const auto& entry) {
      return entry.first.starts_with(map::UserMarkerLayer::kIdPrefix) && entry.second.title == "Schilthorn";
    });
    return marker && lines != nullptr && lines->polylines.size() == 1 && lines->polylines[0].points.size() == 3;
  }));
  window->grab().save(QCoreApplication::applicationDirPath() + "/file_open_menu_imported.png");
}

}  // namespace
}  // namespace orvane::host
