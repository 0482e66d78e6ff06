// The alignment finder's camera sources in the running app: the home page,
// the ephemeris page's Alignment tab, its find tile, "Find dates", then the
// camera-location markers sheet and the lookout sheet over the map.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "common/widgets/view_test_support.h"
#include "map/overlays/heatmap/spot_heatmap_source.h"
#include "planning/alignment/ui/alignment_find_panel.h"
#include "planning/alignment/ui/alignment_pick_row.h"
#include "planning/alignment/ui/camera_spot_sheet.h"
#include "planning/alignment/ui/lookout_sheet.h"
#include "root/main_tool_paths.h"

namespace orvane::root {
namespace {

class AlignmentSpotSheetsStartupTest : public MainToolPathsTest {
 protected:
  QSize viewSize() const override { return {900, 900}; }

  // The shown one of a kind: a sheet closed earlier may linger hidden until deleted.
  template <typename T>
  T* shownWidget() const {
    for (QWidget* widget : view->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<T*>(widget); found != nullptr && widget->isVisible()) return found;
    }
    return nullptr;
  }

  // Lets the sheets' animations end before a picture.
  void grab(const QString& name) {
    settleUntil([] { return false; }, std::chrono::milliseconds(800));
    EXPECT_TRUE(view->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }

  // Taps the find tile, "Find dates" and the source titled `title`.
  bool chooseSource(planning::AlignmentTab* tab, const QString& title) {
    QWidget* find = tileView(tab, QStringLiteral("ephemeris.alignment.find"));
    if (find == nullptr) return false;
    QTest::mouseClick(find, Qt::LeftButton);
    planning::AlignmentFindPanel* panel = nullptr;
    if (!settleUntil([&] {
          panel = shownWidget<planning::AlignmentFindPanel>();
          return panel != nullptr;
        })) {
      return false;
    }
    QTest::mouseClick(panel->modeButton(planning::AlignMode::byCamera), Qt::LeftButton);
    for (QAbstractButton* row : panel->listRows()) {
      if (static_cast<planning::AlignmentPickRow*>(row)->content().title == title) {
        QTest::mouseClick(row, Qt::LeftButton);
        return true;
      }
    }
    return false;
  }
};

TEST_F(AlignmentSpotSheetsStartupTest, FindDatesOpensTheMarkersAndLookoutSheets) {
  planning::AlignmentTab* tab = openAlignmentTab();
  ASSERT_NE(tab, nullptr);
  ASSERT_TRUE(chooseSource(tab, QStringLiteral("Camera location markers")));
  planning::CameraSpotSheet* markers = nullptr;
  ASSERT_TRUE(settleUntil([&] {
    markers = shownWidget<planning::CameraSpotSheet>();
    return markers != nullptr && !markers->isLoading();
  }));
  grab("startup_alignment_camera_markers");
  markers->backButton()->click();
  QPointer<QWidget> closed(markers);
  ASSERT_TRUE(settleUntil([&] { return closed.isNull() || !closed->isVisible(); }));

  ASSERT_TRUE(chooseSource(tab, QStringLiteral("Lookouts")));
  planning::LookoutSheet* lookouts = nullptr;
  ASSERT_TRUE(settleUntil([&] {
    lookouts = shownWidget<planning::LookoutSheet>();
    return lookouts != nullptr;
  }));
  EXPECT_TRUE(map::SpotHeatmapSource::instance().lookoutSheetOpen.value());
  QWidget* prompt = nullptr;
  ASSERT_TRUE(settleUntil([&] {
    prompt = view->findChild<QWidget*>(QStringLiteral("lookoutConfirmPrompt"));
    return prompt != nullptr && prompt->isVisible();
  }));
  prompt->findChild<QPushButton*>(QStringLiteral("no"))->click();
  ASSERT_TRUE(settleUntil([&] { return lookouts->isDeclined(); }));
  grab("startup_alignment_lookouts");
  lookouts->backButton()->click();
  EXPECT_FALSE(map::SpotHeatmapSource::instance().lookoutSheetOpen.value());
  // Back from the lookouts opens the find panel again.
  ASSERT_TRUE(settleUntil([&] { return shownWidget<planning::AlignmentFindPanel>() != nullptr; }));
}

}  // namespace
}  // namespace orvane::root
