/*
 * Builds single tag rows in their shown and hidden states and checks their texts, then clicks the
 * eye and the row body to see which callback fires. The row doesn't keep the new state itself: it
 * reports the wanted one, and its owner supplies it again.
 */
#include "user_data/lists/ui/marker_tag_row.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {
namespace {

class MarkerTagRowTest : public ::testing::Test {
 protected:
  MarkerTagRowTest() {
    platform::ui::provideScope(&page_, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&page_, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
  }

  // Only the visibility varies; the count of 1234 is large enough to show digit grouping.
  MarkerTagRow::Inputs tag(bool shown) {
    return {.tag = "Peaks",
            .markerCount = 1234,
            .shownOnMap = shown,
            .onShownOnMapChanged = [this](bool value) { reported_.push_back(value); },
            .onTap = [this] { ++taps_; }};
  }

  QWidget page_;
  std::vector<bool> reported_;
  int taps_ = 0;
};

TEST_F(MarkerTagRowTest, ShownAndHiddenRows) {
  MarkerTagRow shown(&page_, tag(true));
  // Both rows use the same object names for their labels, so each search starts at the row and not
  // at the page.
  EXPECT_EQ(shown.findChild<QLabel*>("tagTitle")->text(), "Peaks");
  EXPECT_EQ(shown.findChild<QLabel*>("tagSubtitle"), nullptr);
  EXPECT_EQ(shown.findChild<QLabel*>("tagCount")->text(), "1,234");
  EXPECT_EQ(shown.eyeButton()->toolTip(), "Hide on map");

  for (const char* icon : {"sell", "visibility", "visibility_off"}) {
    EXPECT_TRUE(platform::ui::materialIconCodepoint(icon)) << icon;
  }

  MarkerTagRow hidden(&page_, tag(false));
  EXPECT_EQ(hidden.findChild<QLabel*>("tagSubtitle")->text(), "Hidden on map");
  EXPECT_EQ(hidden.eyeButton()->toolTip(), "Show on Map");
}

TEST_F(MarkerTagRowTest, EyeReportsTheOppositeAndTapOpens) {
  // Two presses with the page updating the row in between give the first state back.
  MarkerTagRow shown(&page_, tag(true));
  shown.eyeButton()->click();
  // Stands in for the page's update: the first click reports false, the row built from that is
  // hidden, and its click reports true.
  MarkerTagRow updated(&page_, tag(reported_.back()));
  updated.eyeButton()->click();
  EXPECT_EQ(reported_, (std::vector<bool>{false, true}));
  // Clicks on the eye must not also count as taps on the row.
  EXPECT_EQ(taps_, 0);
  // No layout sizes the row, so it gets a size that contains the click point (20, 20).
  shown.resize(300, 48);
  QTest::mouseClick(&shown, Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(taps_, 1);
}

}  // namespace
}  // namespace orvane::user_data
