/*
 * Checks the text, order and colours of the lines a BracketLadder derives from a bracket, its
 * centre EV and one base exposure, and the icons and text of BracketPlanSummary. Each test builds
 * its widgets from literal inputs, reads them through their accessors and also saves pictures,
 * which no assertion looks at. Expected colours are read from the theme of home, so a changed
 * palette does not break the tests.
 */
#include "planning/eclipse_planner/ui/bracket_ladder.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

#include "common/widgets/view_test_support.h"
#include "common/widgets/view_test_fixture.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

// Sizes the widget to its contents first, because the tests do not lay it out themselves. The
// result of save() is dropped, so a picture that cannot be written does not fail a test.
void keepLook(QWidget* widget, const char* name) {
  widget->adjustSize();
  widget->grab().save((::orvane::common::testing::snapshotDir() + QStringLiteral("/%1.png")).arg(QLatin1String(name)));
}

class BracketLadderTest : public common::testing::ViewTest {};

TEST_F(BracketLadderTest, FiveFramesOneEvApartAroundAnEighth) {
  BracketLadder::Inputs inputs{{5, 1.0, 4.0, true}, 12.0, ExposureTriple{100, 8, 1.0 / 125, 0}, std::nullopt,
                               std::nullopt};
  BracketLadder ladder(inputs, home);
  const auto& colors = platform::ui::Theme::of(home).colors();
  ASSERT_EQ(ladder.lines().size(), 5u);
  // One EV more halves the shutter time: 1/125 s at the centre EV 12 becomes 1/250 at 13 and 1/500
  // at 14. The list runs from the highest EV down.
  const char* labels[] = {"EV 14.0", "EV 13.0", "EV 12.0", "EV 11.0", "EV 10.0"};
  const char* values[] = {"1/500 · f/8 · ISO 100", "1/250 · f/8 · ISO 100", "1/125 · f/8 · ISO 100",
                          "1/60 · f/8 · ISO 100", "1/30 · f/8 · ISO 100"};
  for (std::size_t i = 0; i < 5; ++i) {
    const auto& line = ladder.lines()[i];
    EXPECT_EQ(line.label, labels[i]);
    EXPECT_EQ(line.value, values[i]);
    EXPECT_EQ(line.emphasised, i == 2);
    EXPECT_EQ(line.labelColor, i == 2 ? colors.accent : colors.dimText);
    EXPECT_EQ(line.valueColor, colors.text);
  }
  keepLook(&ladder, "bracket_ladder");
}

TEST_F(BracketLadderTest, FramesBeyondTheLongestUsableShutterAreRed) {
  const auto& colors = platform::ui::Theme::of(home).colors();
  // Step ⅓ around 1 s: 0.8 s, 1 s and 1.3 s.
  BracketLadder::Inputs inputs{{3, 1.0 / 3, 2.0 / 3, true}, 5.0, ExposureTriple{400, 5.6, 1.0, 0}, std::nullopt, 1.0};
  BracketLadder limited(inputs, home);
  ASSERT_EQ(limited.lines().size(), 3u);
  EXPECT_EQ(limited.lines()[1].labelColor, colors.accent);  // 1 s is at the limit, not over it
  EXPECT_EQ(limited.lines()[2].labelColor, colors.statusBad);
  EXPECT_EQ(limited.lines()[2].valueColor, colors.statusBad);
  // One step of ⅓ EV gives 1 s × 2^(1/3) = 1.26 s, written as 1.3 and over the limit of 1 s.
  EXPECT_TRUE(limited.lines()[2].value.startsWith("1.3"));
  keepLook(&limited, "bracket_ladder_over_limit");
  // Without a limit the same 1.3 s frame must lose its red label.
  inputs.longestUsableShutter.reset();
  BracketLadder free(inputs, home);
  for (const auto& line : free.lines()) EXPECT_NE(line.labelColor, colors.statusBad);
}

TEST_F(BracketLadderTest, AReferenceSingleComesFirstAndWidensTheLabels) {
  BracketLadder::Inputs inputs{{3, 1.0, 2.0, true}, 9.0, ExposureTriple{200, 11, 1.0 / 60, 0},
                               std::pair{9.3, ExposureTriple{200, 6.3, 1.0 / 50, 0}}, std::nullopt};
  BracketLadder ladder(inputs, home);
  // One reference line plus the three frames of the bracket.
  ASSERT_EQ(ladder.lines().size(), 4u);
  const auto& first = ladder.lines()[0];
  EXPECT_EQ(first.label, "eclipse_exposure_reference_single_shot");  // the test catalogue echoes keys
  EXPECT_EQ(first.value, "1/50 · f/6.3 · ISO 200");
  EXPECT_TRUE(first.emphasised);
  const QFontMetrics bold(platform::ui::Theme::of(home).font(0.72, 700));
  // The echoed key is far longer than an EV label, so the column has to fit its bold width plus 8
  // px.
  EXPECT_GE(ladder.labelWidth(), bold.horizontalAdvance(first.label) + 8);
  keepLook(&ladder, "bracket_ladder_reference_single");
}

TEST_F(BracketLadderTest, SummarySaysWhetherThePlanCoversAndPointsItsChevron) {
  BracketPlanSummary covering({5, 1.0, 4.0, true}, false, home);
  EXPECT_STREQ(covering.statusIcon(), "check_circle");
  EXPECT_STREQ(covering.chevronIcon(), "chevron_left");
  for (const char* part : {"eclipse_exposure_bracket_plan", "count=5", "step=1.0", "coverage=4.0"}) {
    EXPECT_TRUE(covering.text().contains(part)) << part;
  }
  keepLook(&covering, "bracket_summary_covers");
  // The bracket's last flag is now false and the summary's own flag true, which changes the status
  // icon and the chevron.
  BracketPlanSummary short_({3, 2.0, 4.0, false}, true, home);
  EXPECT_STREQ(short_.statusIcon(), "error");
  EXPECT_STREQ(short_.chevronIcon(), "expand_more");
  for (const char* part : {"count=3", "step=2.0", "coverage=4.0"}) EXPECT_TRUE(short_.text().contains(part)) << part;
  keepLook(&short_, "bracket_summary_short");
}

}  // namespace
}  // namespace orvane::planning
