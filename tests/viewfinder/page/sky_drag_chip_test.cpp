/*
 * Checks how a sky drag status becomes the chip's text and flags, and where the chip sits over the
 * view. Each status goes through skyDragBannerContent and is compared field by field, then becomes
 * a banner in a column that is saved as one picture. The placement test puts a single chip in
 * place three times, with different reserved heights and view widths.
 */
#include "viewfinder/page/ui/sky_drag_chip.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "l10n/generated/viviz_messages.h"

namespace orvane::viewfinder {
namespace {

class SkyDragChipTest : public ::testing::Test {
 protected:
  // The tests look their messages up through the window, so the locale has to be provided on it
  // before appMessagesOf runs.
  SkyDragChipTest() {
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
  }
  QWidget window;
};

// Ignores its argument, so the expected detail depends on no clock or time zone.
std::string fixedTime(std::int64_t) { return "Jun 15 05:42:10"; }

TEST_F(SkyDragChipTest, EveryStatusAsTheChipShowsIt) {
  const l10n::viviz::Messages messages(*common::appMessagesOf(&window));
  // The offset case covers rounding and sign: 12.34 reads +12.3, and -3 reads 3.0 behind a U+2212
  // minus, not a hyphen. In the found spot, 1240 m reads 1.2 km.
  const struct {
    const char* name;
    SkyDragStatus status;
    const char* title;
    std::optional<QString> detail;
    bool warning;
    bool searching;
  } cases[] = {
      {"hint", {.headline = SkyDragHeadline::hint},
       "Drag the Sun, Moon or stars to where you want them \u2014 the camera moves to match", std::nullopt, false,
       false},
      {"searching", {.headline = SkyDragHeadline::searching}, "Searching for a camera spot\u2026", std::nullopt,
       false, true},
      {"offset", {.headline = SkyDragHeadline::offset, .offset = SkyDragOffset{12.34, -3}},
       "Az +12.3\u00b0 \u00b7 Alt \u22123.0\u00b0", std::nullopt, false, false},
      {"found spot",
       {.headline = SkyDragHeadline::sunUpperLimb, .detail = SkyDragDetail::preview,
        .previewDistanceMetres = 1240},
       "Sun's upper edge on the subject's top", QString("\u2192 Jun 15 05:42:10 \u00b7 move 1.2 km around the subject"),
       false, false},
      {"failure in amber",
       {.headline = SkyDragHeadline::alignedMoon, .detail = SkyDragDetail::moonNeverReaches, .error = true},
       "Moon exactly on the subject's azimuth",
       QString("The Moon doesn't reach that height within a day \u2014 try a smaller up/down drag."), true, false},
  };
  int y = 12;
  for (const auto& c : cases) {
    int closes = 0;
    const SkyDragBannerContent content = skyDragBannerContent(c.status, messages, fixedTime, [&] { ++closes; });
    EXPECT_EQ(content.title, QString(c.title)) << c.name;
    EXPECT_EQ(content.detail, c.detail) << c.name;
    EXPECT_EQ(content.warning, c.warning) << c.name;
    EXPECT_EQ(content.searching, c.searching) << c.name;
    content.onClose();
    EXPECT_EQ(closes, 1) << c.name;
    auto* chip = new SkyDragBanner(skyDragBannerContent(c.status, messages, fixedTime, {}), &window);
    // The height follows from how the text wraps, so it is asked for at the width the chip is
    // about to get.
    chip->setGeometry(12, y, SkyDragBanner::kMaxWidth, chip->heightForWidth(SkyDragBanner::kMaxWidth));
    y += chip->height() + 10;
  }
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, QColor(92, 128, 176));
  window.setPalette(palette);
  window.setAutoFillBackground(true);
  // y already includes the 10 px gap below the last chip; 2 more make the 12 px margin used at the
  // top.
  window.resize(444, y + 2);
  window.show();
  EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/sky_drag_chip_states.png"));
}

TEST_F(SkyDragChipTest, PlacedAboveTheRailOrTheInset) {
  const l10n::viviz::Messages messages(*common::appMessagesOf(&window));
  SkyDragBanner chip(skyDragBannerContent({.headline = SkyDragHeadline::hint}, messages, fixedTime, {}), &window);
  window.resize(1000, 700);
  placeSkyDragChip(chip, window.size(), 88, 20);
  // QRect's bottom() is the last row inside, hence the + 1. The occupancy of 88 outweighs the
  // inset of 20 and the two are not added: 88 + 12 = 100.
  EXPECT_EQ(chip.geometry().bottom() + 1, 700 - 100) << "12 px above the occupancy";
  EXPECT_LE(chip.width(), SkyDragBanner::kMaxWidth);
  EXPECT_NEAR(chip.geometry().center().x(), 500, 1) << "centred";
  placeSkyDragChip(chip, window.size(), 0, 34);
  EXPECT_EQ(chip.geometry().bottom() + 1, 700 - 46) << "12 px above the inset";
  placeSkyDragChip(chip, QSize(300, 700), 0, 0);
  EXPECT_EQ(chip.x(), 16);
  EXPECT_EQ(chip.width(), 300 - 32) << "16 px from each side on a narrow view";
}

}  // namespace
}  // namespace orvane::viewfinder
