/*
 * Exercises the share sheet and the actions behind its tiles: which tiles are enabled, the QR
 * picture, the text shared for a location, the QR dialog and the export of a plan as a document.
 * The actions are called directly instead of through clicks on the tiles. For the export, two
 * ports are filled with lambdas that supply a plan record and a file name and record what is
 * handed over, so no panel opens and no file is written.
 */
#include "home/plan_qr/ui/plan_share_sheet.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPushButton>

#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "home/plan_qr/ui/plan_qr_dialog.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/theme.h"
#include "support/log_capture.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/plans/ports.h"

namespace orvane::home {
namespace {

class ShareSheetTest : public ::testing::Test {
 protected:
  ShareSheetTest() {
    window = std::make_unique<QWidget>();
    window->resize(400, 600);
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    window->show();
  }
  // The window goes first and takes its remaining children along. Work they queued is then run,
  // and deferred deletions are sent by hand because no event loop has to follow.
  ~ShareSheetTest() override {
    window.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  std::unique_ptr<QWidget> window;
};

TEST_F(ShareSheetTest, LocationTilesNeedTheirPinAndTheOthersAlwaysWork) {
  const struct {
    bool camera;
    bool scene;
    const char* snapshot;
  } cases[] = {{true, true, "share_sheet"}, {false, false, "share_sheet_no_pins"}, {true, false, nullptr}};
  for (const auto& entry : cases) {
    // The two flags say whether a camera pin and a scene pin exist. The third case sets one
    // without the other, which would catch the flags being swapped or joined.
    auto* sheet = new PlanShareSheet(window.get(), entry.camera, entry.scene, window.get());
    sheet->resize(400, sheet->sizeHint().height());
    sheet->show();
    EXPECT_EQ(sheet->tile(ShareOption::cameraLocation)->isEnabled(), entry.camera);
    EXPECT_EQ(sheet->tile(ShareOption::sceneLocation)->isEnabled(), entry.scene);
    for (const ShareOption option : {ShareOption::markers, ShareOption::plan, ShareOption::qr}) {
      EXPECT_TRUE(sheet->tile(option)->isEnabled());
    }
    EXPECT_EQ(sheet->tile(ShareOption::qr)->text(), "Share the plan QR code");
    // The mixed case has no picture, because the first two already show the tiles enabled and
    // disabled.
    if (entry.snapshot != nullptr) {
      // The sheet route lays the surface under the sheet; the picture does the same.
      QPalette palette = sheet->palette();
      palette.setColor(QPalette::Window, platform::ui::Theme::of(sheet).colors().surface);
      sheet->setPalette(palette);
      sheet->setAutoFillBackground(true);
      EXPECT_TRUE(sheet->grab().save(common::testing::snapshotDir() + "/" + entry.snapshot + ".png"));
    }
    // Deleted here instead of being left to the window, so that one sheet at a time lies in it.
    delete sheet;
  }
}

TEST_F(ShareSheetTest, ThePlanQrPictureIsTheCodeOnWhiteWithASixPercentMargin) {
  const std::optional<QByteArray> png = renderPlanQrPng("orvane://open?v=2&az=0&el=0&av=54.432223&or=l&tm=1");
  ASSERT_TRUE(png);
  QImage image;
  ASSERT_TRUE(image.loadFromData(*png, "PNG"));
  EXPECT_EQ(image.size(), QSize(720, 720));
  EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::white));  // inside the margin
  // The top-left finder pattern starts right at the margin of 43.2 px.
  EXPECT_EQ(image.pixelColor(46, 46), QColor(0x0D, 0x11, 0x16));
  // The far margin begins at 720 - 43.2 = 676.8, so 700 lies inside it.
  EXPECT_EQ(image.pixelColor(700, 700), QColor(Qt::white));
  // A text too long for any QR code gives no picture.
  EXPECT_EQ(renderPlanQrPng(std::string(4000, 'x')), std::nullopt);
}

TEST_F(ShareSheetTest, LocationTextLinksTheRightWebMapForThePlace) {
  const struct {
    common::GeoPoint point;
    const char* linkStart;
  } cases[] = {{{47.3769, 8.5417}, "https://www.google.com/maps/search/?api=1&query=47.376900,8.541700"},
               {{39.9042, 116.4074}, "https://uri.amap.com/marker?position="}};
  for (const auto& entry : cases) {
    // The text has three lines: the coordinates, a web map link and the open link. The first point
    // gets Google Maps and the second, in Beijing, gets Amap.
    const std::string text = locationShareText(entry.point, "orvane://open?v=2");
    const auto first = text.find('\n');
    const auto second = text.find('\n', first + 1);
    ASSERT_NE(second, std::string::npos) << text;
    // Only the start of the web link is compared, since the coordinates in the Amap link are not
    // the ones passed in.
    EXPECT_EQ(text.substr(first + 1, std::string(entry.linkStart).size()), entry.linkStart);
    EXPECT_EQ(text.substr(second + 1), "orvane://open?v=2");
  }
  // Outside China the first line is the point as given; inside it, in GCJ-02.
  EXPECT_EQ(locationShareText({47.3769, 8.5417}, "x").substr(0, 20), "47.376900, 8.541700\n");
  // The unshifted coordinates are exactly 21 characters long, so this fails if the point were
  // written as given.
  EXPECT_NE(locationShareText({39.9042, 116.4074}, "x").substr(0, 21), "39.904200, 116.407400");
}

TEST_F(ShareSheetTest, WithoutAMapViewNoMarkersAreVisible) {
  // With no map view there is nothing to place markers on, and the answer is an empty list, not an
  // error.
  EXPECT_TRUE(orvane::testing::runTask(visibleUserMarkers(QSize(800, 600))).empty());
}

TEST_F(ShareSheetTest, TheQrOptionShowsThePlanQrDialog) {
  orvane::testing::runTask(sharePlanQrCode(window.get()));
  // The dialog is looked up among the window's children because sharePlanQrCode does not hand it
  // back. Exactly one must be there after the task has finished.
  const QList<PlanQrDialog*> dialogs = window->findChildren<PlanQrDialog*>();
  ASSERT_EQ(dialogs.size(), 1);
  dialogs.front()->adjustSize();
  EXPECT_TRUE(dialogs.front()->grab().save(common::testing::snapshotDir() + "/share_plan_qr_dialog.png"));
  dialogs.front()->close();
}

}  // namespace
}  // namespace orvane::home

namespace orvane::home {
namespace {

// The plan tile's export: the name the user gives, the document of a plan
// record of that name, the file offered under the name made safe.
TEST_F(ShareSheetTest, ThePlanTileSavesTheCurrentPlanAsAPlanDocument) {
  std::vector<std::string> recordTitles;
  std::vector<std::pair<std::string, std::string>> shared;  // file name, text
  std::string offeredName;
  // The lambdas capture the locals above by reference. Both fills are declared after those locals
  // and so are destroyed before them.
  orvane::testing::ScopedPortFill<user_data::PlanRecordsPort> records(
      user_data::planRecordsPort, [&](user_data::PlanRecordsPort& port) {
        port.newPlanRecord = [&](std::string title, int, std::string) {
          recordTitles.push_back(title);
          // The record carries a title and lacks pointLocked, so that the check of the document
          // can show one removed and the other added.
          nlohmann::ordered_json plan{{"title", title}, {"map", {{"zoom", 9}}}};
          plan["tools"]["mode"] = 3;
          plan["tools"]["lat1"] = 46.5;
          plan["tools"]["lng1"] = 7.5;
          return plan;
        };
      });
  orvane::testing::ScopedPortFill<user_data::PlanShareSheetPort> exporting(
      user_data::planShareSheetPort, [&](user_data::PlanShareSheetPort& port) {
        port.askFileName = [&](const QWidget*, std::string defaultName,
                               std::string extension) -> QCoro::Task<std::optional<std::string>> {
          offeredName = defaultName + extension;
          // The spaces around the name and its punctuation test two separate steps. The record
          // gets the trimmed "Sunset: Eiger?", and the file name then has the colon and the
          // question mark replaced by underscores.
          co_return std::string(" Sunset: Eiger? ");
        };
        port.shareTextFile = [&](const QWidget*, std::string text, std::string fileName) -> QCoro::Task<> {
          shared.emplace_back(fileName, text);
          co_return;
        };
      });
  orvane::testing::runTask(sharePlanFile(window.get()));
  // With no active plan the offered name falls back to the application's name.
  EXPECT_EQ(offeredName, "Orvane.ruv");
  EXPECT_EQ(recordTitles, std::vector<std::string>{"Sunset: Eiger?"});
  ASSERT_EQ(shared.size(), 1u);
  EXPECT_EQ(shared[0].first, "Sunset_ Eiger_.ruv");
  const nlohmann::ordered_json document = nlohmann::ordered_json::parse(shared[0].second);
  // The comparison is on text, because ordered_json keeps insertion order: map stays ahead of
  // tools, the title is gone, and pointLocked follows the plan's own tool values.
  EXPECT_EQ(document.dump(), R"({"map":{"zoom":9},"tools":{"mode":3,"lat1":46.5,"lng1":7.5,"pointLocked":true}})")
      << "the plan's key order is kept";
}

TEST_F(ShareSheetTest, ThePlanTileSaysNotAvailableWithoutPlanRecords) {
  // An empty std::function throws when it is called, so sharing has to test for it first and log
  // that it cannot go on.
  orvane::testing::ScopedPortFill<user_data::PlanRecordsPort> records(user_data::planRecordsPort,
                                                                      [](user_data::PlanRecordsPort& port) { port.newPlanRecord = {}; });
  orvane::testing::LogCapture log;
  orvane::testing::runTask(sharePlanFile(window.get()));
  EXPECT_TRUE(log.contains("sharing the plan file is not available"));
}

}  // namespace
}  // namespace orvane::home
