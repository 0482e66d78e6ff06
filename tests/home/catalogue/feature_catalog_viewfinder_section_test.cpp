/*
 * Pins down the viewfinder section of the real catalogue: its groups, keywords, texts, pictures
 * and the on-screen control each id points to. Keyword queries run through the ranking and are
 * then scored again, so both the winning entry and the strength of its match are checked. The
 * glyph tests paint into a small transparent image and count the inked pixels per area, which
 * checks the layout without reference pictures. Two of them fill the glyph port for their own
 * scope to see whether a painter asks it.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "home/catalogue/core/feature_match_score.h"
#include "home/catalogue/feature_catalog.h"
#include "home/catalogue/feature_catalog_sections.h"
#include "home/catalogue/feature_glyphs.h"
#include "home/catalogue/feature_search.h"
#include "home/catalogue/ports.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "support/scoped_port_fill.h"

namespace orvane::home {
namespace {

using Hits = std::vector<std::pair<std::string, int>>;

class ViewfinderSectionTest : public ::testing::Test {
 protected:
  // English throughout, so a hit for a Chinese query cannot come from the locale's labels but must
  // come from keywords that are searched in any locale.
  FeatureLabelContext context{l10n::viviz::makeLocaleMessages("en"), l10n::cards::makeLocaleMessages("en")};

  // Returns the first hit's id and score. The ranking takes the raw query, while the score
  // function is given the normalised one.
  std::pair<std::string, int> bestHit(std::string_view query) {
    const auto hits = rankFeatureMatches(context, query, 1);
    // No hit gives an empty id with score 0. The score alone would look like a perfect match, so
    // callers must compare the id too.
    if (hits.empty()) return {};
    return {hits.front().entry->id, featureMatchScore(context, *hits.front().entry, normalizeFeatureQuery(query))};
  }
};

TEST_F(ViewfinderSectionTest, EightGroupsDirectlyUnderTheSection) {
  const auto section = findFeatureEntry("vr_settings");
  ASSERT_TRUE(section);
  std::vector<std::pair<std::string, std::size_t>> groups;
  for (const FeatureCatalogEntry& group : section->entry->children) groups.emplace_back(group.id, group.children.size());
  // The numbers count direct children. The exact comparison also fixes the order, so adding,
  // moving or removing a control means changing this list.
  EXPECT_EQ(groups, (std::vector<std::pair<std::string, std::size_t>>{{"vr_settings.background", 4},
                                                                       {"vr_settings.map_objects", 3},
                                                                       {"vr_settings.controls", 9},
                                                                       {"vr_settings.attached", 6},
                                                                       {"vr_settings.overlays.celestial", 17},
                                                                       {"vr_settings.overlays.conditions", 5},
                                                                       {"vr_settings.overlays.manmade", 4},
                                                                       {"vr_settings.overlays.composition", 7}}));
  const auto grid = findFeatureEntry("vr_settings.overlays.composition.grid");
  ASSERT_TRUE(grid);
  // Stops the test here if the size differs, since the lines below index both ancestors.
  ASSERT_EQ(grid->ancestors.size(), 2u);
  EXPECT_EQ(grid->ancestors[0]->id, "vr_settings");
  EXPECT_EQ(grid->ancestors[1]->id, "vr_settings.overlays.composition");
  // The four overlay groups share this prefix, but it has no entry of its own.
  EXPECT_FALSE(featureCatalogContains("vr_settings.overlays"));
}

TEST_F(ViewfinderSectionTest, KeywordsFindControlsInAnyLanguage) {
  const struct {
    const char* query;
    const char* id;
  } cases[] = {
      {"drone", "vr_settings.controls.aerial"},
      {"无人机", "vr_settings.controls.aerial"},
      {"全景", "vr_settings.controls.panorama"},
      {"PTGui", "vr_settings.controls.panorama"},
      {"messier", "vr_settings.overlays.celestial.deepsky"},
      {"sprite", "vr_settings.overlays.conditions.atmosphere"},
      {"starlink", "vr_settings.overlays.manmade.all_satellites"},
      {"横屏", "vr_settings.overlays.composition.orientation"},
      {"copernicus", "vr_settings.background.dem"},
  };
  for (const auto& c : cases) {
    // Score 0 is the one an exact keyword gets. With a limit of one hit, another entry that
    // matches equally well and ranks earlier would take the place and fail the case.
    EXPECT_EQ(bestHit(c.query), (std::pair<std::string, int>{c.id, 0})) << c.query;
  }
}

TEST_F(ViewfinderSectionTest, SharedAndBorrowedTexts) {
  EXPECT_EQ(findFeatureEntry("vr_settings.background.peaks")->entry->description(context),
            "Label distant peaks by name.");
  EXPECT_EQ(findFeatureEntry("vr_settings.background.terrain")->entry->label(context), "Terrain");
  // Two entries carry the same label, so a label does not identify an entry; only the id does.
  EXPECT_EQ(findFeatureEntry("vr_settings.overlays.conditions.terrain")->entry->label(context), "Terrain");
  // Thirteen characters cover "At telephoto " with its trailing space; the rest of the text can
  // change without touching this test.
  EXPECT_EQ(findFeatureEntry("vr_settings.attached.pole_guide")->entry->description(context).substr(0, 13),
            "At telephoto ");
}

// A row with neither an icon nor a drawing stands for an entry without a picture. The drawing is
// tested for presence here and is not run.
TEST_F(ViewfinderSectionTest, PicturesAreGlyphsDrawingsOrNone) {
  const struct {
    const char* id;
    std::optional<std::string> icon;
    bool drawn;
  } cases[] = {
      {"vr_settings.map_objects", std::nullopt, false},
      {"vr_settings.overlays.celestial.rainbow", std::nullopt, false},
      {"vr_settings.overlays.composition.aspect", std::nullopt, false},
      {"vr_settings.background.dem", "public", false},
      {"vr_settings.controls.aim", std::nullopt, true},
      {"vr_settings.overlays.celestial.sun_moon", std::nullopt, true},
      {"vr_settings.overlays.celestial.milky_way", std::nullopt, true},
      {"vr_settings.overlays.composition.focal_frames", std::nullopt, true},
  };
  for (const auto& c : cases) {
    const FeatureCatalogEntry& entry = *findFeatureEntry(c.id)->entry;
    EXPECT_EQ(entry.icon, c.icon) << c.id;
    EXPECT_EQ(bool(entry.iconBuilder), c.drawn) << c.id;
    EXPECT_FALSE(entry.badgeText) << c.id;
  }
  // The badge sits on the section itself; none of the entries listed above has one.
  EXPECT_EQ(findFeatureEntry("vr_settings")->entry->badgeText, "VR");
}

// The anchors cannot be derived from the ids: "deepsky" becomes "deepSky" and "atmosphere" becomes
// "atmospherePhenomena". Groups point at a single control, and two ids may share one, as attached
// and celestial do. A bare prefix or an id of another section gives no anchor.
TEST(ViewfinderControlAnchor, NamesTheViewfinderControlOfEachEntry) {
  const struct {
    const char* id;
    std::optional<std::string_view> anchor;
  } cases[] = {
      {"vr_settings", "vr.settings_button"},
      {"vr_settings.controls", "vr.setting.play"},
      {"vr_settings.attached", "vr.overlay.sunMoon"},
      {"vr_settings.overlays.celestial", "vr.overlay.sunMoon"},
      {"vr_settings.overlays.composition.orientation", "vr.setting.rotationMode"},
      {"vr_settings.overlays.celestial.deepsky", "vr.overlay.deepSky"},
      {"vr_settings.overlays.conditions.atmosphere", "vr.overlay.atmospherePhenomena"},
      {"vr_settings.overlays", std::nullopt},
      {"map_layers.overlays.sun", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(viewfinderControlAnchor(c.id), c.anchor) << c.id;
}

// Paints one glyph with an edge of 48 into an image of the same size, so areas in the tests are in
// glyph pixels.
QImage paintedBy(const FeatureIconPainter& paint, const QColor& colour) {
  QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels; without the fill the ink count would mean nothing.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  paint(painter, colour, 48);
  return image;
}

// Counts pixels with any opacity, so faint antialiased edges count as ink. The area must lie
// inside the image.
int inkIn(const QImage& image, const QRect& area) {
  int ink = 0;
  // QRect's bottom and right are the last row and column inside it, hence <=: QRect(0, 0, 27, 27)
  // covers 0 to 26.
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) ink += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
  }
  return ink;
}

TEST(FeatureGlyphs, SunTopLeftAndCrescentBottomRight) {
  const QImage image = paintedBy(paintSunAndMoonIcon, Qt::red);
  // Written to the working directory for viewing; the result is not checked, so a failed save does
  // not fail the test.
  image.save("sun_and_moon_icon.png");
  EXPECT_GT(inkIn(image, QRect(0, 0, 27, 27)), 0) << "the sun";
  EXPECT_GT(inkIn(image, QRect(22, 22, 22, 22)), 0) << "the crescent";
  // The crescent stops 0.08 of the edge short of the right and bottom.
  EXPECT_EQ(inkIn(image, QRect(45, 0, 3, 48)), 0);
  // 0.08 of 48 is 3.84, so the shape ends at 44.16: ink may reach into row or column 44, while 45
  // to 47 must stay empty.
  EXPECT_EQ(inkIn(image, QRect(0, 45, 48, 3)), 0);
  EXPECT_EQ(inkIn(image, QRect(0, 30, 18, 18)), 0) << "bottom left stays empty";
}

TEST(FeatureGlyphs, AnotherFeaturesGlyphComesThroughThePort) {
  // Taken before the port is filled and painted with again afterwards, which shows that the
  // painter looks at the port when it paints and not when it is made.
  const FeatureIconPainter milkyWay = featureGlyph("MilkyWayIcon");
  // Without the feature the generic glyph stands in.
  EXPECT_GT(inkIn(paintedBy(milkyWay, Qt::blue), QRect(0, 0, 48, 48)), 0);

  // Declared before the port fill because the callback refers to it; locals are destroyed in
  // reverse order, so it outlives the fill.
  std::vector<std::string> asked;
  const testing::ScopedPortFill<FeatureCatalogGlyphsPort> glyphs(
      featureCatalogGlyphsPort, [&asked](FeatureCatalogGlyphsPort& port) {
        port.paintGlyph = [&asked](std::string_view name, QPainter& painter, const QColor& colour, double edge) {
          asked.emplace_back(name);
          // An opaque square of 24 by 24 at the top left, which is easy to tell from a real glyph.
          painter.fillRect(QRectF(0, 0, edge / 2, edge / 2), colour);
          return true;
        };
      });
  const QImage image = paintedBy(milkyWay, Qt::blue);
  EXPECT_EQ(asked, std::vector<std::string>{"MilkyWayIcon"});
  EXPECT_EQ(image.pixel(5, 5), QColor(Qt::blue).rgba());
  // The port reported the glyph as painted, so nothing may be added in the opposite quarter.
  EXPECT_EQ(inkIn(image, QRect(24, 24, 24, 24)), 0);
}

TEST(FeatureGlyphs, SkyGuideIconsAreTheSharedTintedPicturesWithoutAskingThePort) {
  std::vector<std::string> asked;
  const testing::ScopedPortFill<FeatureCatalogGlyphsPort> glyphs(
      featureCatalogGlyphsPort, [&asked](FeatureCatalogGlyphsPort& port) {
        // Notes the name before refusing, so even a question that is answered with false would
        // show up in the last check.
        port.paintGlyph = [&asked](std::string_view name, QPainter&, const QColor&, double) {
          asked.emplace_back(name);
          return false;
        };
      });
  for (const char* name : {"PoleGuideIcon", "StarTrailsIcon"}) {
    SCOPED_TRACE(name);
    const QImage image = paintedBy(featureGlyph(name), Qt::blue);
    image.save(QString::fromUtf8(name) + ".png");
    // More than 40 of the 2304 pixels: enough to rule out an empty or nearly empty picture without
    // fixing its shape.
    EXPECT_GT(inkIn(image, QRect(0, 0, 48, 48)), 40);
  }
  EXPECT_TRUE(asked.empty());
}

}  // namespace
}  // namespace orvane::home
