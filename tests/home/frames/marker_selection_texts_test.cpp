/*
 * Checks the texts shown for a selected marker: its title, looked up in the messages provided on a
 * widget, and its height, formatted without any widget.
 */
#include "home/frames/marker_selection_texts.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"

namespace orvane::home {
namespace {

TEST(MarkerSelectionTexts, ABlankTitleIsShownAsMarker) {
  QWidget panel;
  common::LocalizationScope::provide(&panel, l10n::cards::makeLocaleMessages("en"), l10n::viviz::makeLocaleMessages("en"));
  EXPECT_EQ(markerSelectionTitle(&panel, "  \t "), "Marker");
  EXPECT_EQ(markerSelectionTitle(&panel, "  Old mill "), "Old mill");
  // Providing again on the same widget replaces the English messages, so the next blank title
  // falls back to the German word.
  common::LocalizationScope::provide(&panel, l10n::cards::makeLocaleMessages("de"), l10n::viviz::makeLocaleMessages("de"));
  EXPECT_EQ(markerSelectionTitle(&panel, ""), "Markierung");
}

TEST(MarkerSelectionTexts, HeightsAboveTheGroundCarryAPlusSign) {
  struct Case {
    std::optional<double> height;
    bool fromSeaLevel;
    std::optional<std::string> expected;
  };
  // A height of exactly 0.0 above the ground gives no text, just like a missing one. The same 12.5
  // loses its plus sign when counted from sea level.
  const Case cases[] = {
      {std::nullopt, false, std::nullopt},
      {0.0, false, std::nullopt},
      {12.5, false, "+12.50 m"},
      {12.5, true, "12.50 m"},
      {-3.0, true, "-3.00 m"},
  };
  for (const Case& c : cases) EXPECT_EQ(markerHeightText(c.height, c.fromSeaLevel), c.expected);
}

}  // namespace
}  // namespace orvane::home
