/*
 * Checks when MarkerQuickEditSheet saves: after a pause in typing, at once on closing, or together
 * with a switch. The sheet and the fixture share one record, while each save is stored as a
 * separate copy, so earlier entries keep the values they had. The sheet belongs to the window, and
 * its callbacks only set flags or add to `saves`.
 */
#include "map/selection/ui/markers/marker_quick_edit_sheet.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <vector>

#include "common/widgets/device/device_panels.h"
#include "marker_sheet_test_window.h"
#include "user_data/markers/core/marker_json.h"

namespace orvane::map {
namespace {

// A quick editor over a titled marker that records every save.
class MarkerQuickEditSheetTest : public testing::MarkerSheetWindowTest {
 protected:
  void SetUp() override {
    MarkerSheetWindowTest::SetUp();
    record = std::make_shared<user_data::MarkerRecord>(
        user_data::newMarkerRecord({46, 7}, {.sid = "m1", .title = "Old pier", .icon = 150}));
  }

  MarkerQuickEditSheet* open() {
    auto* sheet = new MarkerQuickEditSheet(
        record, [this] { closed = true; },
        [this](user_data::MarkerRecord saving) -> QCoro::Task<> {
          saves.push_back(saving);
          co_return;
        },
        [this]() -> QCoro::Task<> {
          more = true;
          co_return;
        },
        window.get(), window.get());
    sheet->show();
    return sheet;
  }

  std::shared_ptr<user_data::MarkerRecord> record;
  std::vector<user_data::MarkerRecord> saves;
  bool closed = false;
  bool more = false;
};

TEST_F(MarkerQuickEditSheetTest, TypingSavesOnceAfterThePause) {
  MarkerQuickEditSheet* sheet = open();
  EXPECT_EQ(sheet->nameField()->text(), "Old pier");
  sheet->nameField()->setFocus();
  sheet->nameField()->selectAll();
  QTest::keyClicks(sheet->nameField(), "  New pier ");
  EXPECT_TRUE(saves.empty());
  EXPECT_TRUE(sheet->nameSavePending());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !saves.empty(); }, 30000));
  // Waiting one more full delay gives a second save the time to appear, so the count of 1 proves
  // that the keystrokes were gathered into one.
  QTest::qWait(MarkerQuickEditSheet::kNameSaveDelayMs + 50);
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0].title, "New pier");
  snapshot(*sheet, "marker_quick_edit_sheet");
}

TEST_F(MarkerQuickEditSheetTest, ClosingWithAPendingNameSavesAtOnce) {
  MarkerQuickEditSheet* sheet = open();
  sheet->nameField()->setText("   ");
  // The save is scheduled by hand because QLineEdit sends no textEdited signal for text set from
  // code.
  sheet->scheduleNameSave();
  QTest::qWait(100);
  delete sheet;
  // The event loop does not run between the delete and this check, so the save must start while
  // the sheet is being destroyed. The 100 ms wait has to stay shorter than kNameSaveDelayMs, or
  // the timer would save first.
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0].title, "") << "a name of blanks is an empty title";
}

TEST_F(MarkerQuickEditSheetTest, SwitchSavesNameAndFlagTogether) {
  MarkerQuickEditSheet* sheet = open();
  sheet->nameField()->setText("Renamed");
  sheet->scheduleNameSave();
  QTest::mouseClick(sheet->showInViewfinderSwitch(), Qt::LeftButton);
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_FALSE(sheet->nameSavePending());
  EXPECT_EQ(saves[0].title, "Renamed");
  EXPECT_TRUE(saves[0].showInViewfinder);
  // The default of false makes a missing key fail the check too.
  EXPECT_EQ(user_data::markerToJson(saves[0]).value("showMarker", false), true);
  EXPECT_TRUE(record->viewfinderVisibilityManuallySet);
  QTest::mouseClick(sheet->showNameOnMapSwitch(), Qt::LeftButton);
  ASSERT_EQ(saves.size(), 2u);
  EXPECT_TRUE(saves[1].showNameOnMap);
}

TEST_F(MarkerQuickEditSheetTest, CloseAndMore) {
  MarkerQuickEditSheet* sheet = open();
  // The close callback only sets a flag, so the sheet still stands for the click on More.
  QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
  EXPECT_TRUE(closed);
  QTest::mouseClick(sheet->moreButton(), Qt::LeftButton);
  EXPECT_TRUE(more);
  EXPECT_EQ(saves.size(), 1u) << "More saves first";
}

}  // namespace
}  // namespace orvane::map
