/*
 * Checks the small views that the marker list and its filters are built from, without opening a
 * page. Each view is made on a plain host widget that supplies theme and texts, then driven
 * through its inner menus, pill or slider. The views report choices through callbacks, so the
 * tests compare the reported values rather than any stored state. Pure text and rounding helpers
 * are checked directly.
 */
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <gtest/gtest.h>

#include "marker_list_fixture.h"
#include "user_data/lists/ui/detail_field_row.h"
#include "user_data/lists/ui/focal_length_chip.h"
#include "user_data/lists/ui/preview_time_control.h"
#include "user_data/lists/ui/rating_filter_row.h"

namespace orvane::user_data {
namespace {

using namespace testing_support;

class SmallListViewsTest : public ::testing::Test {
 protected:
  // Theme and English texts are put on the host first, because the views are built with it as
  // their context.
  SmallListViewsTest() {
    platform::ui::provideScope(&host_, std::make_shared<platform::ui::Theme>());
    provideEnglish(&host_);
  }
  QWidget host_;
};

TEST_F(SmallListViewsTest, RatingNamesByIndexWithPermitForAnyOther) {
  const char* names[] = {"Scenic value",     "Photographic interest", "Road difficulty", "Trail difficulty",
                         "Protection status", "Permit status",        "Permit status",   "Permit status"};
  // Only 0 to 4 have names of their own; 5 and the values outside the range, here 6 and -1, give
  // the permit name.
  const int indices[] = {0, 1, 2, 3, 4, 5, 6, -1};
  for (std::size_t i = 0; i < std::size(indices); ++i) {
    EXPECT_EQ(ratingName(&host_, indices[i]).toStdString(), names[i]) << indices[i];
  }
}

TEST_F(SmallListViewsTest, TheRatingLineReportsCopiesAndClearingKeepsTheOperator) {
  std::optional<RatingFilter> reported;
  RatingFilterRow line(&host_, 2, {std::nullopt, RatingOperator::atMost}, [&](RatingFilter f) { reported = f; }, &host_);
  ASSERT_EQ(line.operatorMenu()->count(), 3);
  EXPECT_EQ(line.operatorMenu()->itemText(0), "=");
  EXPECT_EQ(line.operatorMenu()->currentText(), "<=");
  ASSERT_EQ(line.valueMenu()->count(), 7);
  EXPECT_EQ(line.valueMenu()->itemText(0), "Any");
  EXPECT_EQ(line.valueMenu()->itemText(6), "5");
  EXPECT_EQ(line.valueMenu()->currentIndex(), 0);
  // Emitting the signal stands for a user's pick. Entry 0 is "Any" and the numbers start at entry
  // 1, so entry 4 means 3.
  emit line.valueMenu()->activated(4);  // the number 3
  EXPECT_EQ(reported, (RatingFilter{3, RatingOperator::atMost}));
  RatingFilterRow set(&host_, 2, {3, RatingOperator::atMost}, [&](RatingFilter f) { reported = f; }, &host_);
  EXPECT_EQ(set.valueMenu()->currentText(), "3");
  emit set.valueMenu()->activated(0);
  EXPECT_EQ(reported, (RatingFilter{std::nullopt, RatingOperator::atMost}));
  // The 3 is back although clearing was just reported: the row changes one part of the filter it
  // was built with and does not remember its own reports.
  emit set.operatorMenu()->activated(0);
  EXPECT_EQ(reported, (RatingFilter{3, RatingOperator::equal}));
}

TEST_F(SmallListViewsTest, PreviewOffsetTextAndRounding) {
  struct Case {
    int seconds;
    const char* text;
  };
  // Seconds are padded to two digits and minutes are not, so 75 gives 1:15. The sign stays even
  // when the minutes are 0, and negative offsets use the true minus sign U+2212, not a hyphen.
  const Case cases[] = {{75, "+1:15"}, {-5, "\u22120:05"}, {1800, "+30:00"}, {-1800, "\u221230:00"}, {59, "+0:59"}};
  for (const Case& c : cases) EXPECT_EQ(PreviewTimeControl::offsetText(c.seconds).toStdString(), c.text) << c.seconds;
  // Halves round away from zero on both sides, so 12.5 gives 13 and -12.5 gives -13.
  EXPECT_EQ(PreviewTimeControl::wholeSeconds(12.5), 13);
  EXPECT_EQ(PreviewTimeControl::wholeSeconds(-12.5), -13);
  EXPECT_EQ(PreviewTimeControl::wholeSeconds(12.4), 12);
}

TEST_F(SmallListViewsTest, ThePillResetsAnOffsetAndTheSliderReportsSeconds) {
  std::vector<int> reported;
  // 2024-06-01 12:00:00 UTC at Greenwich.
  PreviewTimeControl atOffset({.latitude = 51.48, .longitude = 0, .shotTimeMs = 1717243200000, .offsetSeconds = 75,
                               .onOffsetChanged = [&](int s) { reported.push_back(s); }},
                              &host_);
  EXPECT_TRUE(atOffset.pill()->text().endsWith("  +1:15")) << atOffset.pill()->text().toStdString();
  // 12:00 UTC is 13:00 in British summer time, and 75 seconds later the clock reads 13:01. Either
  // a 24-hour or a 12-hour form is accepted.
  EXPECT_TRUE(atOffset.pill()->text().contains("13") || atOffset.pill()->text().contains("1:01")) << atOffset.pill()->text().toStdString();
  atOffset.pill()->click();
  EXPECT_EQ(reported, (std::vector<int>{0}));
  // The slider counts seconds, so its ends are 30 minutes either way.
  EXPECT_EQ(atOffset.slider()->minimum(), -1800);
  EXPECT_EQ(atOffset.slider()->maximum(), 1800);
  atOffset.slider()->setValue(-300);
  EXPECT_EQ(reported.back(), -300);
  PreviewTimeControl atZero({.shotTimeMs = 0, .offsetSeconds = 0, .onOffsetChanged = [&](int s) { reported.push_back(s); }},
                            &host_);
  EXPECT_FALSE(atZero.pill()->isEnabled()) << "nothing to reset at offset 0";
}

TEST_F(SmallListViewsTest, DetailLineAndFocalChip) {
  DetailFieldRow line("A label longer than its box", "value", &host_);
  // The label keeps its narrow width and wraps, however long its text is.
  EXPECT_EQ(line.labelView()->width(), 82);
  EXPECT_TRUE(line.labelView()->wordWrap());
  EXPECT_TRUE(line.valueView()->textInteractionFlags() & Qt::TextSelectableByMouse);
  int taps = 0;
  FocalLengthChip chip(49.6, true, [&] { ++taps; }, &host_);
  // The length is shown as a whole number: 49.6 rounds to 50.
  EXPECT_EQ(chip.text(), "50");
  chip.click();
  EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace orvane::user_data
