/*
 * Checks the small event symbols: which variant an event gets, what is drawn, the category colours
 * and the cache of finished pictures. An event and a latitude choose the variant, and the glyph
 * then renders it with a palette. Pictures are compared pixel by pixel where the drawing matters,
 * and by their cache key where it matters whether a picture was reused or built again.
 */
#include "planning/sky_events/calendar/ui/event_glyph.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace orvane::planning {
namespace {

// The value is the strength for a meteor shower; the variant is what an equinox or solstice passes
// on unchanged.
SkyEventRecord eventOf(SkyEventKind kind, std::optional<double> value = std::nullopt, int variant = 0) {
  SkyEventRecord record;
  record.kind = kind;
  record.value = value;
  record.variant = variant;
  return record;
}

// Only the Sun's colour varies, which is enough to give each test palettes of its own and so
// separate cache entries.
EventGlyphPalette paletteWithSun(QRgb sun) {
  return {.sun = sun, .milkyWayCore = 0xFF8E7CFF, .milkyWay = 0xFF6A5ACD, .moon = 0xFFDDDDDD};
}

QImage imageOf(const EventGlyph& glyph, const EventGlyphPalette& palette) {
  // Converting to one fixed format lets two images be compared by their pixels and not by how each
  // was stored.
  return glyph.pixmap(palette).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(EventGlyphTest, VariantFollowsSeasonHemisphereAndMeteorStrength) {
  const struct {
    SkyEventRecord event;
    double latitude;
    int variant;
  } cases[] = {
      {eventOf(SkyEventKind::equinoxSolstice, std::nullopt, 3), 0, 3},
      {eventOf(SkyEventKind::firstQuarter), -33.9, 1},
      {eventOf(SkyEventKind::lastQuarter), -33.9, 1},
      {eventOf(SkyEventKind::firstQuarter), 0, 0},
      {eventOf(SkyEventKind::lastQuarter), 51.5, 0},
      {eventOf(SkyEventKind::fullMoon), -33.9, 0},
      {eventOf(SkyEventKind::meteorShower, 120.0), 0, 3},
      {eventOf(SkyEventKind::meteorShower), 0, 3},
      {eventOf(SkyEventKind::meteorShower, 50.0), 0, 2},  // 50 is not above 50
      {eventOf(SkyEventKind::meteorShower, 10.0), 0, 2},
      {eventOf(SkyEventKind::meteorShower, 9.9), 0, 1},
      {eventOf(SkyEventKind::galaxyEye, 42.0), 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(eventGlyphVariant(c.event, c.latitude), c.variant)
        << skyEventKindName(c.event.kind) << " at " << c.latitude;
  }
}

TEST(EventGlyphTest, SouthernQuartersShowTheOtherQuartersSymbol) {
  const EventGlyphPalette palette = paletteWithSun(0xFFFFC000);
  const QImage firstNorth = imageOf(EventGlyph(eventOf(SkyEventKind::firstQuarter), 24, 45), palette);
  const QImage lastNorth = imageOf(EventGlyph(eventOf(SkyEventKind::lastQuarter), 24, 45), palette);
  // Without this check, the comparisons below would also pass if both quarters looked the same.
  EXPECT_NE(firstNorth, lastNorth);
  EXPECT_EQ(imageOf(EventGlyph(eventOf(SkyEventKind::firstQuarter), 24, -33.9), palette), lastNorth);
  EXPECT_EQ(imageOf(EventGlyph(eventOf(SkyEventKind::lastQuarter), 24, -33.9), palette), firstNorth);
  EXPECT_EQ(imageOf(EventGlyph(eventOf(SkyEventKind::firstQuarter), 24, 0), palette), firstNorth);
}

TEST(EventGlyphTest, EveryKindDrawsSomething) {
  const EventGlyphPalette palette = paletteWithSun(0xFFFFC000);
  for (int k = 0; k < kSkyEventKindCount; ++k) {
    const auto kind = static_cast<SkyEventKind>(k);
    const QImage image = imageOf(EventGlyph(eventOf(kind), 22), palette);
    int painted = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) painted += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    }
    // More than a few stray pixels are asked for, so a kind without a drawing of its own is
    // noticed.
    EXPECT_GT(painted, 10) << skyEventKindName(kind);
  }
}

TEST(EventGlyphTest, CategoryColoursAreOpaque) {
  const std::pair<SkyEventKind, QRgb> cases[] = {
      {SkyEventKind::fullMoon, 0xFFB9C4D0},      {SkyEventKind::solarEclipse, 0xFFFF6B5A},
      {SkyEventKind::equinoxSolstice, 0xFF5BCB7A}, {SkyEventKind::apogee, 0xFF6FA8FF},
      {SkyEventKind::planetTransit, 0xFFF2B33C}, {SkyEventKind::conjunction, 0xFFE08CF0},
      {SkyEventKind::meteorShower, 0xFF49D4E0},  {SkyEventKind::galaxyEyeWinter, 0xFF8E7CFF},
      {SkyEventKind::hornMoon, 0xFFE6E1B8},      {SkyEventKind::beltOfVenusMoonset, 0xFFB9C4D0},
      {SkyEventKind::sunMoonSameTrack, 0xFFFF9F6B}, {SkyEventKind::ummAlQura, 0xFFE6E1B8},
  };
  // rgba() includes the alpha, so a translucent colour fails even if its red, green and blue
  // match.
  for (const auto& [kind, colour] : cases) EXPECT_EQ(categoryColourOfKind(kind).rgba(), colour) << skyEventKindName(kind);
}

// The cache is app-wide; these glyphs use palettes no other test uses, so
// every one of them is a new entry.
TEST(EventGlyphTest, CacheDropsTheOldestBuiltGlyphAndAHitKeepsTheOrder) {
  const EventGlyph glyph(eventOf(SkyEventKind::conjunction), 8);
  std::vector<qint64> keys;
  // 128 different Sun colours fill the cache to its limit and push out whatever was there. A
  // pixmap's cache key stays the same for copies of one picture and is new for a picture built
  // again.
  for (QRgb i = 0; i < 128; ++i) keys.push_back(glyph.pixmap(paletteWithSun(0xFF100000 + i)).cacheKey());
  EXPECT_EQ(EventGlyph::cacheSize(), 128);
  // A hit answers the cached picture and leaves the first one the oldest.
  EXPECT_EQ(glyph.pixmap(paletteWithSun(0xFF100000)).cacheKey(), keys[0]);
  glyph.pixmap(paletteWithSun(0xFF100000 + 128));  // the 129th
  EXPECT_EQ(EventGlyph::cacheSize(), 128);
  // The second glyph must be asked for before the first: rebuilding the first adds an entry and
  // would push the second out.
  EXPECT_EQ(glyph.pixmap(paletteWithSun(0xFF100001)).cacheKey(), keys[1]);
  EXPECT_NE(glyph.pixmap(paletteWithSun(0xFF100000)).cacheKey(), keys[0]) << "the first glyph was rebuilt";
}

TEST(EventGlyphTest, APaletteChangeMakesNewGlyphsAlsoForKindsThatDoNotUseTheColour) {
  const EventGlyph glyph(eventOf(SkyEventKind::opposition), 12);
  EventGlyphPalette palette = paletteWithSun(0xFF200000);
  const qint64 before = glyph.pixmap(palette).cacheKey();
  // An opposition does not use the Moon's colour, yet the whole palette is part of the key, so a
  // new picture is made.
  palette.moon = 0xFF010203;
  EXPECT_NE(glyph.pixmap(palette).cacheKey(), before);
}

}  // namespace
}  // namespace orvane::planning
