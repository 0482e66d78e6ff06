/*
 * Checks how a day row's card gets its colours and how strongly it is highlighted near a moment in
 * time. Colours are packed as alpha, red, green and blue, eight bits each. The helpers for
 * contrast, layering and mixing are tested first, and the tinted-card tests then reuse the last
 * two to compute what they expect.
 */
#include "planning/sky_events/calendar_views/core/day_row_card_style.h"

#include <gtest/gtest.h>

namespace orvane::planning {
namespace {

TEST(DayRowCardStyle, ContrastRatioFollowsTheWcagDefinition) {
  EXPECT_NEAR(cardContrastRatio(0xFF000000u, 0xFFFFFFFFu), 21.0, 1e-9);
  // The lighter colour goes on top of the ratio whatever the argument order: (1 + 0.05) / (0 +
  // 0.05) = 21.
  EXPECT_NEAR(cardContrastRatio(0xFFFFFFFFu, 0xFF000000u), 21.0, 1e-9);
  EXPECT_NEAR(cardContrastRatio(0xFF777777u, 0xFF777777u), 1.0, 1e-12);
  // #767676 on white is the well-known 4.54 : 1 grey.
  EXPECT_NEAR(cardContrastRatio(0xFF767676u, 0xFFFFFFFFu), 4.54, 0.01);
}

TEST(DayRowCardStyle, LayingOverAndLerpingMixChannels) {
  // Alpha 0x80 is 128 of 255, so white over black gives 128, or 0x80, in each channel; the result
  // is opaque.
  EXPECT_EQ(cardLayOver(0x80FFFFFFu, 0xFF000000u), 0xFF808080u);
  EXPECT_EQ(cardLayOver(0xFF123456u, 0xFFABCDEFu), 0xFF123456u);
  EXPECT_EQ(cardLayOver(0x00123456u, 0xFFABCDEFu), 0xFFABCDEFu);
  EXPECT_EQ(cardLerp(0xFF000000u, 0xFFFFFFFFu, 0.5), 0xFF808080u);
  // Alpha is mixed too, so at 0.0 the transparent second colour must leave no trace.
  EXPECT_EQ(cardLerp(0xFF102030u, 0x00405060u, 0.0), 0xFF102030u);
}

TEST(DayRowCardStyle, UntintedCardsUseThePaletteAsItIs) {
  const auto c = dayRowCardColours(0xFF1E2438u, 0xFFF3F5FBu, 0xFF9098B5u, std::nullopt);
  EXPECT_EQ(c.background, 0xFF1E2438u);
  EXPECT_EQ(c.subtitle, 0xFF9098B5u);
  EXPECT_EQ(c.ink, 0xFFF3F5FBu);
}

TEST(DayRowCardStyle, TintedCardsMixTheTintAndPickReadableInk) {
  struct Case {
    const char* name;
    std::uint32_t surface, text, tint, ink;
  };
  // The palette's text colour is kept while it reaches 4.5 : 1 against the tinted background;
  // otherwise the ink becomes black or white.
  for (const Case c : {
           // Dark palette, light text stays readable over a 28 % orange wash.
           Case{"dark sun", 0xFF1E2438u, 0xFFF3F5FBu, 0xFFFFB020u, 0xFFF3F5FBu},
           // Light palette whose pale-grey text fails 4.5 : 1 over the yellow wash.
           Case{"light sun, faint text", 0xFFFFFFFFu, 0xFFB0B0B0u, 0xFFFFC000u, 0xFF000000u},
           // Dark surface, dark-grey text fails: white wins over a dark background.
           Case{"dark moon, faint text", 0xFF101010u, 0xFF404040u, 0xFF8090FFu, 0xFFFFFFFFu},
       }) {
    SCOPED_TRACE(c.name);
    const auto colours = dayRowCardColours(c.surface, c.text, 0xFF888888u, c.tint);
    // The tint's own alpha is replaced by 71, which is 28 % of 255 (71.4) rounded.
    EXPECT_EQ(colours.background, cardLayOver((c.tint & 0xFFFFFFu) | (71u << 24), c.surface));
    EXPECT_EQ(colours.ink, c.ink);
    EXPECT_EQ(colours.subtitle >> 24, 0xFFu);
  }
  // With a tint the subtitle is mixed from the ink and the tint, so the grey passed in does not
  // show up in the result.
  const auto sun = dayRowCardColours(0xFF000000u, 0xFFFFFFFFu, 0xFF888888u, 0xFFFF0000u);
  // 12 % from white towards red at 78 % (alpha 199), over black.
  EXPECT_EQ(sun.subtitle, cardLayOver(cardLerp(0xFFFFFFFFu, 0xC7FF0000u, 0.12), 0xFF000000u));
}

TEST(DayRowCardStyle, HighlightFadesOverTenMinutesEitherSide) {
  struct Case {
    std::int64_t offsetMs;
    double strength;
  };
  // Strength is 1 - |offset| / 600'000 and stops at 0: one minute away gives 0.9, and an hour away
  // does not go negative.
  for (const Case c : {Case{0, 1.0}, Case{300'000, 0.5}, Case{-300'000, 0.5}, Case{60'000, 0.9},
                       Case{600'000, 0.0}, Case{-3'600'000, 0.0}}) {
    SCOPED_TRACE(c.offsetMs);
    EXPECT_NEAR(highlightStrength(1'700'000'000'000 + c.offsetMs, 1'700'000'000'000), c.strength, 1e-12);
  }
}

}  // namespace
}  // namespace orvane::planning
