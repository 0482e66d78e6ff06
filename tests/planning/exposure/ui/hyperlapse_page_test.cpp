/*
 * Opens the hyperlapse page from its tool card and checks the plan it shows for default, stored
 * and typed inputs. Stored inputs are written before the page opens, as it restores them then;
 * typed ones go through the field and are stored in turn. Unusable values are dropped in both
 * cases, leaving the default or the last good value.
 */
#include "planning/exposure/ui/hyperlapse_page.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/widgets/controls/bound_number_field.h"
#include "common/widgets/view_test_support.h"
#include "planning/exposure/ui/exposure_tool_page_fixture.h"
#include "platform/core/preferences.h"

namespace orvane::planning {
namespace {

using HyperlapsePageTest = testing::ExposureToolPageTest;

QString snapshot(const char* name) { return common::testing::snapshotDir() + "/" + name; }

// Selecting and deleting first means the field is empty for a moment, and stays so when the text
// is empty.
void typeInto(common::BoundNumberField* field, const QString& text) {
  QLineEdit* input = field->input();
  input->setFocus();
  input->selectAll();
  QTest::keyClick(input, Qt::Key_Backspace);
  QTest::keyClicks(input, text);
}

TEST_F(HyperlapsePageTest, TheToolCardOpensWithTheDefaultPlan) {
  auto* page = openToolCard<HyperlapsePage>("hyperlapse_calculator");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->distanceField()->input()->text(), "1");
  EXPECT_EQ(page->shown().frames, "720");
  // 1 km spread over 720 frames is 1000 / 720 = 1.39 m, shown as 1.4 m.
  EXPECT_EQ(page->shown().spacing, "1.4 m");
  // The mode decides which picker exists: this one asks for a duration, and the other mode, tested
  // below, has the move picker.
  EXPECT_NE(page->findChild<QWidget*>("durationPicker"), nullptr);
  EXPECT_EQ(page->findChild<QWidget*>("movePicker"), nullptr);
  EXPECT_TRUE(page->startTimeButton()->text().contains(QRegularExpression("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d")));
  EXPECT_TRUE(window->grab().save(snapshot("hyperlapse_normal.png")));
}

TEST_F(HyperlapsePageTest, StoredInputsRestoreAndBadOnesAreIgnored) {
  auto& prefs = platform::Preferences::instance();
  prefs.setInt("hyper.mode", 1);
  // A rate of 0 could not be used to count frames, so it is ignored and 30 is used, while the
  // valid inputs beside it are still restored.
  prefs.setDouble("hyper.fps", 0);
  // 0.004 km is 4 m, short enough to leave a single frame; the spacing then shows the full 4.0 m.
  prefs.setDouble("hyper.distanceKm", 0.004);
  // Built from local time, so the button shows 05:06 whatever time zone the test runs in.
  prefs.setInt("hyper.startMs", base::DateTime::local(2026, 3, 4, 5, 6).millisecondsSinceEpoch());
  auto* page = openToolCard<HyperlapsePage>("hyperlapse_calculator");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->state().inputs().mode, HyperlapseMode::moveDistance);
  EXPECT_DOUBLE_EQ(page->state().inputs().fps, 30);
  EXPECT_NE(page->findChild<QWidget*>("movePicker"), nullptr);
  EXPECT_EQ(page->shown().frames, "1");
  EXPECT_EQ(page->shown().spacing, "4.0 m");
  EXPECT_TRUE(page->startTimeButton()->text().contains("2026-03-04 05:06"));
  EXPECT_TRUE(window->grab().save(snapshot("hyperlapse_one_frame.png")));
}

TEST_F(HyperlapsePageTest, ATypedDistanceReplansAndNonsenseKeepsThePreviousOne) {
  auto* page = openToolCard<HyperlapsePage>("hyperlapse_calculator");
  ASSERT_NE(page, nullptr);
  typeInto(page->distanceField(), "2");
  settle();
  EXPECT_DOUBLE_EQ(page->state().inputs().distanceKm, 2);
  EXPECT_EQ(platform::Preferences::instance().getDouble("hyper.distanceKm"), 2.0);
  // Just the first digit is compared: twice the default distance in the same time gives a speed
  // beginning with 2.
  EXPECT_EQ(page->shown().speed.left(1), "2");
  // None of these is a positive number, so the distance stays at 2 km even though the field shows
  // something else.
  for (const char* bad : {"", "0", "."}) {
    typeInto(page->distanceField(), bad);
    settle();
    EXPECT_DOUBLE_EQ(page->state().inputs().distanceKm, 2) << bad;
  }
  EXPECT_TRUE(window->grab().save(snapshot("hyperlapse_empty_distance.png")));
}

}  // namespace
}  // namespace orvane::planning
