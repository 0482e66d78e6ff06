/*
 * Opens MarkerOverrideSheet over a fixed published marker and works its widgets as a user would,
 * tab by tab. The sheet's state gets its outside world through MarkerOverrideServices, which the
 * fixture replaces with lambdas for storage, the pictures folder, the clock and the open plan.
 * Input goes through a row or the state, and settle() must then run before widgets are read, since
 * updates arrive through queued work. A saved override comes back in `stored`.
 */
#include "map/selection/ui/override/marker_override_sheet.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <fstream>
#include <optional>
#include <string>

#include "map/selection/ui/override/override_value_row.h"
#include "map/selection/ui/sheet_action_bar.h"
#include "platform/core/microtask_queue.h"
#include "selection_ui_fixture.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using user_data::MarkerOverride;

// The published baseline that edits are compared with. Width 4 and height 2 give the 2:1 aspect
// that the linked dimensions must keep.
common::OnlineMarker tower() {
  common::OnlineMarker marker;
  marker.objectId = "mk1";
  marker.name = "Tower";
  marker.latitude = 35.0;
  marker.longitude = 139.0;
  marker.width = 4;
  marker.height = 2;
  marker.modelRotation = 30;
  marker.modelId = "model1";
  return marker;
}

class MarkerOverrideSheetTest : public testing::SelectionUiTest {
 protected:
  MarkerOverrideSheet* open(std::optional<MarkerOverride> saved = std::nullopt) {
    MarkerOverrideSheetState::Inputs inputs;
    inputs.markerId = "mk1";
    inputs.published = tower();
    inputs.savedOverride = std::move(saved);
    MarkerOverrideServices services;
    // The saved override is kept in the fixture so that a test can compare it after the click on
    // save. Removal below does nothing.
    services.storeOverride = [this](std::string, MarkerOverride o) -> QCoro::Task<> {
      stored = o;
      co_return;
    };
    services.removeOverride = [](std::string) -> QCoro::Task<> { co_return; };
    services.picturesDirectory = [this] { return std::filesystem::path(pictures.path().toStdString()); };
    services.nowMicroseconds = [] { return std::int64_t{1}; };
    services.currentOpenPlan = []() -> QCoro::Task<std::optional<OpenPlanDocument>> {
      // The plan's title becomes the attachment's file name, with underscores for spaces: "Dawn
      // over the bay" gives "Dawn_over_the_bay.ruv".
      co_return OpenPlanDocument{"Dawn over the bay", "{}"};
    };
    auto* sheet = new MarkerOverrideSheet(MarkerOverrideSheetState::create(std::move(inputs), std::move(services)),
                                          &window);
    sheet->resize(440, 520);
    window.show();
    settle();
    return sheet;
  }
  // Microtasks run first because they may change state and replace widgets. Deferred deletes are
  // sent explicitly, as processEvents alone does not reliably deliver them, and findChild could
  // otherwise return a widget on its way out.
  void settle() {
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  void type(OverrideValueRow* row, const QString& value) {
    row->field()->setFocus();
    row->field()->setText(value);
    // QLineEdit sends editingFinished for a user's Return or loss of focus, not for setText, so it
    // is emitted by hand to make the row take the value.
    emit row->field()->editingFinished();
    settle();
  }
  QTemporaryDir pictures;
  std::optional<MarkerOverride> stored;
};

TEST_F(MarkerOverrideSheetTest, OpensOnThePositionTabWithSaveOffUntilSomethingChanges) {
  MarkerOverrideSheet* sheet = open();
  ASSERT_NE(sheet->body(), nullptr);
  EXPECT_EQ(sheet->body()->objectName(), "position");
  EXPECT_EQ(sheet->tabBar()->visibleKeys(), (std::vector<std::string>{"hide", "position", "elevation", "submit"}));
  EXPECT_EQ(sheet->clearButton(), nullptr) << "no stored override to clear";
  EXPECT_FALSE(sheet->saveButton()->isEnabled());

  auto* latitude = sheet->findChild<OverrideValueRow*>("override_latitude");
  ASSERT_NE(latitude, nullptr);
  EXPECT_EQ(latitude->field()->text(), "35");
  // This is 0.0000004 degrees from the published 35, about 4 cm on the ground, and does not count
  // as a change. The next value, 0.001 degrees away, does.
  type(latitude, "35.0000004");
  EXPECT_FALSE(sheet->saveButton()->isEnabled()) << "within the tolerance of the published latitude";
  type(latitude, "35.001");
  EXPECT_TRUE(sheet->saveButton()->isEnabled());
  auto* note = sheet->findChild<QLabel*>("publishedDistanceNote");
  ASSERT_NE(note, nullptr);
  // On the earth's ellipsoid 0.001 degrees of latitude near 35 is about 110.9 m; a sphere of
  // radius 6371 km would give 111.2 m.
  EXPECT_EQ(note->text(), "110.9 m from the published position");
  grabTo(sheet, "override_position");

  sheet->saveButton()->click();
  settle();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->latitude, 35.001);
}

TEST_F(MarkerOverrideSheetTest, ARotationRowClampsAndTheLinkKeepsTheAspect) {
  MarkerOverrideSheet* sheet = open();
  auto* rotation = sheet->findChild<OverrideValueRow*>("override_rotation");
  // Wrapping alone would turn 370 into 10. The result 0 shows that the clamp to 360 comes before
  // the wrap.
  type(rotation, "370");
  EXPECT_EQ(sheet->state().fields().rotation, "0") << "clamped to 360 by the row, then one turn is 0";
  auto* link = sheet->findChild<QPushButton*>("override_dimensions_link");
  ASSERT_NE(link, nullptr);
  link->click();
  settle();
  // With the link on, the height follows the width: 6 * 2 / 4 = 3.
  type(sheet->findChild<OverrideValueRow*>("override_width"), "6");
  EXPECT_EQ(sheet->findChild<OverrideValueRow*>("override_height")->field()->text(), "3");
}

TEST_F(MarkerOverrideSheetTest, TheTabsShowTheirBodies) {
  // A stored override that hides the marker makes the sheet open on the hide tab instead of
  // position, and gives it a clear button.
  MarkerOverride hidden;
  hidden.hidden = true;
  MarkerOverrideSheet* sheet = open(hidden);
  EXPECT_EQ(sheet->body()->objectName(), "hide");
  ASSERT_NE(sheet->clearButton(), nullptr);
  auto* check = sheet->findChild<QCheckBox*>("hideModel");
  ASSERT_NE(check, nullptr);
  EXPECT_TRUE(check->isChecked());
  grabTo(sheet, "override_hide");

  sheet->state().selectTab(MarkerOverrideTab::elevation);
  settle();
  EXPECT_EQ(sheet->body()->objectName(), "elevation");
  // The label is looked up after the tab change and read again after the mode click, so that click
  // has to update the label in place and not rebuild the tab.
  auto* label = sheet->findChild<QLabel*>("elevationLabel");
  EXPECT_EQ(label->text(), "Above ground");
  sheet->findChild<QPushButton*>("baseModeSea")->click();
  settle();
  EXPECT_EQ(label->text(), "Elevation");
  EXPECT_TRUE(sheet->state().elevationTabChanged());
  grabTo(sheet, "override_elevation");
}

// The note names one missing thing at a time: first a change, then, once the latitude differs, the
// photo. The same QLabel is read throughout, so the submit tab must survive changes of state.
TEST_F(MarkerOverrideSheetTest, TheSubmitTabNamesWhatIsStillNeeded) {
  MarkerOverrideSheet* sheet = open();
  sheet->state().selectTab(MarkerOverrideTab::submit);
  settle();
  auto* requirement = sheet->findChild<QLabel*>("requirementNote");
  auto* submit = sheet->findChild<QPushButton*>("submitCorrection");
  ASSERT_NE(requirement, nullptr);
  EXPECT_EQ(requirement->text(), "Still needed: a change in the Position or Size tab");
  EXPECT_FALSE(submit->isEnabled());
  grabTo(sheet, "override_submit_empty");

  sheet->state().setLatitude(35.001);
  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // click. Its presence alone does not meet the need for a photo, as the note below shows.
  std::ofstream(pictures.filePath("m_1.jpg").toStdString()) << "jpeg";
  sheet->findChild<QPushButton*>("attachPlan")->click();
  settle();
  // Attaching is asynchronous, and a single settle may not be enough. The loop waits for the
  // state, and the settle after it lets the widgets catch up.
  orvane::testing::runLoopUntil([&] { return sheet->state().planAttachment().has_value(); });
  settle();
  EXPECT_EQ(sheet->findChild<QPushButton*>("attachPlan")->text(), "Plan attached");
  EXPECT_EQ(requirement->text(), "Still needed: a photo taken at the planned camera location");
  ASSERT_NE(sheet->findChild<QWidget*>("planAttachmentChip"), nullptr);
  EXPECT_EQ(sheet->findChild<QWidget*>("planAttachmentChip")->property("fileName").toString(),
            "Dawn_over_the_bay.ruv");
  sheet->findChild<QPlainTextEdit*>("correctionNotesField")->setPlainText("Checked on site");
  settle();
  EXPECT_EQ(sheet->state().notes(), "Checked on site");
  grabTo(sheet, "override_submit_plan");
}

}  // namespace
}  // namespace orvane::map
