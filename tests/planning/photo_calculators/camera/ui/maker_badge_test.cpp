/*
 * Checks how a maker's name becomes a badge: the name picks a circle colour, the darkness of that
 * colour picks a white or black letter, and the name's first character is the letter. The last
 * test paints a whole badge and samples its pixels.
 */
#include "planning/photo_calculators/camera/ui/maker_badge.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace orvane::planning {
namespace {

TEST(MakerBadge, TheMakerColourTableWholeAndTheFallback) {
  const QColor dim(0x90, 0x98, 0xB5);
  const std::pair<const char*, QRgb> table[] = {
      {"Sony", 0xF4511E},      {"Nikon", 0xFFD600},     {"Canon", 0xC8102E},   {"Fujifilm", 0x00A651},
      {"Panasonic", 0x0032A0}, {"OM System", 0x00629B}, {"Olympus", 0x00629B},
  };
  // The table values carry no alpha, but QColor built from a QRgb ignores alpha and is opaque, so
  // the comparison is with solid colours.
  for (const auto& [maker, rgb] : table) EXPECT_EQ(makerBadgeColor(maker, dim), QColor(rgb)) << maker;
  // Names match exactly, including case: "SONY" and "OM system" get the fallback colour passed in
  // by the caller.
  for (const char* other : {"canon", "Leica", "", "SONY", "OM system"}) EXPECT_EQ(makerBadgeColor(other, dim), dim) << other;
}

TEST(MakerBadge, DarkCirclesGetAWhiteLetterLightOnesABlackOne) {
  struct Case {
    const char* maker;
    bool dark;
  };
  const QColor dim(0x90, 0x98, 0xB5);
  for (const Case c : {Case{"Nikon", false}, Case{"Canon", true}, Case{"Sony", true}, Case{"Fujifilm", true},
                       Case{"Panasonic", true}, Case{"Olympus", true}}) {
    // Nikon's yellow has L ≈ 0.69, and 0.74² ≈ 0.55 is above 0.15, so it counts as light.
    // Fujifilm's green has L ≈ 0.28, and 0.33² ≈ 0.11 counts as dark.
    EXPECT_EQ(isDarkBadgeColor(makerBadgeColor(c.maker, dim)), c.dark) << c.maker;
  }
  // The threshold (L + 0.05)² ≤ 0.15 on both sides: L ≈ 0.337 is the border.
  EXPECT_TRUE(isDarkBadgeColor(QColor(0x9C, 0x9C, 0x9C)));   // L 0.3325
  EXPECT_FALSE(isDarkBadgeColor(QColor(0x9E, 0x9E, 0x9E)));  // L 0.3419
  EXPECT_TRUE(isDarkBadgeColor(Qt::black));
  EXPECT_FALSE(isDarkBadgeColor(Qt::white));
}

TEST(MakerBadge, TheLetterIsTheFirstCharacterUpperCasedOrAQuestionMark) {
  EXPECT_EQ(makerBadgeLetter("Sony"), QStringLiteral("S"));
  EXPECT_EQ(makerBadgeLetter("canon"), QStringLiteral("C"));
  EXPECT_EQ(makerBadgeLetter(""), QStringLiteral("?"));
  EXPECT_EQ(makerBadgeLetter("Øyvind"), QStringLiteral("Ø"));
}

TEST(MakerBadge, PaintsItsCircleInTheMakerColour) {
  QImage image(18, 18, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  {
    // The inner scope destroys the painter, which ends painting before the pixels are read.
    QPainter painter(&image);
    paintMakerBadge(painter, QRectF(0, 0, 18, 18), "Canon", Qt::gray);
  }
  // Near the rim, away from the letter.
  EXPECT_EQ(QColor(image.pixel(9, 2)), QColor(0xC8102E));
  // The corner lies about 12 px from the centre of a circle of radius 9, so it must stay
  // transparent.
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
}

}  // namespace
}  // namespace orvane::planning
