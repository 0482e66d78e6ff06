/*
 * Checks the tables and rules behind the Windy weather layers. The catalogue groups the overlays
 * and gives their labels; each overlay has a list of models, from which a chosen model is accepted
 * or replaced. The visible map box then narrows that list to the models covering the area. The
 * remaining tests cover how that box is computed from the camera, and the altitude levels and
 * forecast sources.
 */
#include "map/surface/core/windy_layers.h"

#include <gtest/gtest.h>

#include <set>

#include <cmath>

namespace orvane::map {
namespace {

// Reduces models to their ids, in order, so that a whole list can be compared at once.
std::vector<std::string> ids(const std::vector<WindyModel>& models) {
  std::vector<std::string> out;
  for (const WindyModel& model : models) out.emplace_back(model.id);
  return out;
}

using Ids = std::vector<std::string>;

TEST(WindyLayers, TheCatalogueHoldsSixGroupsInOrder) {
  const auto& catalogue = windyOverlayCatalogue();
  std::vector<std::string_view> names;
  std::size_t overlays = 0;
  for (const WindyOverlayGroup& group : catalogue) {
    names.push_back(group.name);
    overlays += group.overlays.size();
  }
  EXPECT_EQ(names, (std::vector<std::string_view>{"Clouds", "Wind", "Temperature", "Rain, snow", "Sea", "Air quality"}));
  // Compares only the total of 36, not the size of each group.
  EXPECT_EQ(overlays, 8u + 4 + 4 + 4 + 7 + 9);
  EXPECT_EQ(catalogue.front().overlays.front().id, "satellite");
  EXPECT_EQ(catalogue.back().overlays.back().id, "fires");
  EXPECT_TRUE(isWindyOverlayId("currentsTide"));
  EXPECT_FALSE(isWindyOverlayId("Clouds"));
  // The flat id list runs through the groups in order, without repeats.
  const auto& ids = windyLayerIds();
  ASSERT_EQ(ids.size(), overlays);
  EXPECT_EQ(ids.front(), "satellite");
  // The index just past the first group must hold the second group's first overlay, which ties the
  // flat list to the group order.
  EXPECT_EQ(ids[catalogue.front().overlays.size()], catalogue[1].overlays.front().id);
  EXPECT_EQ(ids.back(), "fires");
  // A set drops repeats, so equal sizes prove that every id is unique.
  EXPECT_EQ(std::set<std::string_view>(ids.begin(), ids.end()).size(), ids.size());
}

TEST(WindyLayers, LabelsAreMessagesOrLiterals) {
  using S = WindyLabel::Source;
  // A label is either a message key with the catalogue it belongs to, or literal text. Formulas
  // such as PM₂.₅ are literals, and radar simply shows its own id.
  const std::pair<const char*, WindyLabel> cases[] = {
      {"satellite", {S::viviz, "hmprefs_ov_satellite"}}, {"fog", {S::cards, "text_fog"}},
      {"dewpoint", {S::cards, "text_dew_point"}},        {"swell1", {S::cards, "text_swell"}},
      {"gustAccu", {S::viviz, "hmprefs_ov_gust_accu"}},  {"aod550", {S::viviz, "hmprefs_ov_aerosol"}},
      {"no2", {S::literal, "NO2"}},                      {"pm2p5", {S::literal, "PM₂.₅"}},
      {"tcso2", {S::literal, "SO₂"}},                    {"radar", {S::literal, "radar"}},
  };
  for (const auto& [id, label] : cases) EXPECT_EQ(windyOverlayLabel(id), label) << id;
  EXPECT_EQ(windyGroupLabel("Rain, snow"), (WindyLabel{S::viviz, "hmprefs_cat_rain_snow"}));
  EXPECT_EQ(windyGroupLabel("Air quality"), (WindyLabel{S::cards, "weather_category_air_quality"}));
  // A group name outside the catalogue comes back as literal text with a general icon, not as an
  // error.
  EXPECT_EQ(windyGroupLabel("Space"), (WindyLabel{S::literal, "Space"}));
  EXPECT_EQ(windyGroupIcon("Space"), "layers");
}

TEST(WindyLayers, ModelsOfTheOverlayFamilies) {
  const Ids full{"gfs", "icon", "namConus", "namHawaii", "namAlaska", "hrrrAlaska", "hrrrConus", "iconEu", "iconD2"};
  // Only wind, temp and radar among these cases add arome, and it comes last; the order matters
  // because the lists are compared in sequence.
  Ids withArome = full;
  withArome.push_back("arome");
  const std::pair<const char*, Ids> cases[] = {
      {"satellite", {}},        {"fires", {}},           {"currentsTide", {}},
      {"waves", {"gfsWaves", "iconEuWaves"}}, {"swell3", {"gfsWaves", "iconEuWaves"}},
      {"fog", {"icon", "iconEu", "iconD2"}},  {"snowcover", {"icon", "iconEu", "iconD2"}},
      {"cape", full},           {"ccl", full},           {"wind", withArome},
      {"temp", withArome},      {"radar", withArome},
  };
  for (const auto& [overlay, models] : cases) EXPECT_EQ(ids(windyModelsFor(overlay)), models) << overlay;
  EXPECT_EQ(windyModelsFor("waves").back().displayName, "ICON-EU Waves");
}

TEST(WindyLayers, TheEffectiveModel) {
  struct Case {
    const char* overlay;
    std::optional<std::string> chosen;
    const char* effective;
  };
  // A choice counts only if the overlay offers it; otherwise the first model of its list is used,
  // so fog with gfs falls back to icon. Satellite has no models at all and still yields gfs, so
  // the result is never empty here.
  const Case cases[] = {
      {"wind", std::nullopt, "gfs"},     {"wind", "arome", "arome"},  {"cape", "arome", "gfs"},
      {"fog", "gfs", "icon"},            {"fog", "iconD2", "iconD2"}, {"waves", "gfs", "gfsWaves"},
      {"satellite", "icon", "gfs"},      {"wind", "nope", "gfs"},
  };
  for (const Case& c : cases) EXPECT_EQ(effectiveWindyModel(c.overlay, c.chosen), c.effective) << c.overlay;
}

TEST(WindyLayers, RegionalModelsFollowTheVisibleArea) {
  const common::GeoBox hawaii{18.5, -158, 22.5, -154};
  const common::GeoBox europe{45, 0, 55, 15};
  // The edges run south, west, north, east, so only the north edge is undefined here.
  const common::GeoBox nan{45, 0, std::nan(""), 15};
  struct Case {
    const char* overlay;
    const char* effective;
    std::optional<common::GeoBox> visible;
    Ids offered;
  };
  // Models without a box, such as gfs, stay offered everywhere; the others need their box to
  // overlap the view. The model in effect is kept even outside its area, as namHawaii over Europe
  // shows, and it keeps its place in the list. Without a visible box nothing is filtered out.
  const Case cases[] = {
      {"wind", "gfs", hawaii, {"gfs", "icon", "namHawaii"}},
      {"wind", "gfs", europe, {"gfs", "icon", "iconEu", "iconD2", "arome"}},
      {"wind", "namHawaii", europe, {"gfs", "icon", "namHawaii", "iconEu", "iconD2", "arome"}},
      {"waves", "gfsWaves", hawaii, {"gfsWaves"}},
      {"waves", "gfsWaves", europe, {"gfsWaves", "iconEuWaves"}},
      {"waves", "iconEuWaves", hawaii, {"gfsWaves", "iconEuWaves"}},
      {"waves", "gfsWaves", std::nullopt, {"gfsWaves", "iconEuWaves"}},
      {"waves", "gfsWaves", nan, {"gfsWaves"}},  // an undefined edge overlaps nothing
  };
  for (const Case& c : cases) EXPECT_EQ(ids(windyModelsInView(c.overlay, c.effective, c.visible)), c.offered) << c.overlay;
}

TEST(WindyLayers, TheVisibleBoxOnTheMercatorGrid) {
  EXPECT_FALSE(visibleMapBox(std::nullopt, 10, 3, 800, 600));
  // A missing zoom gives no box, just like the missing latitude above.
  EXPECT_FALSE(visibleMapBox(10, 10, std::nullopt, 800, 600));
  // The whole world tile at zoom 0 seen through a 256 × 256 window.
  const std::optional<common::GeoBox> world = visibleMapBox(0, 0, 0, 256, 256);
  ASSERT_TRUE(world);
  EXPECT_NEAR(world->north, 85.0511, 1e-3);
  EXPECT_NEAR(world->south, -85.0511, 1e-3);
  EXPECT_DOUBLE_EQ(world->west, -180);
  EXPECT_DOUBLE_EQ(world->east, 180);
  // Wider than the world: clamped at the poles, longitudes not wrapped.
  const std::optional<common::GeoBox> wide = visibleMapBox(60, 170, 1, 2048, 2048);
  ASSERT_TRUE(wide);
  EXPECT_NEAR(wide->north, 85.0511, 1e-3);
  EXPECT_NEAR(wide->south, -85.0511, 1e-3);
  // At zoom 1 the world is 512 px wide, so 2048 px span 1440 degrees, 720 to each side of 170. The
  // edge may therefore lie well beyond 180.
  EXPECT_DOUBLE_EQ(wide->east, 170 + 720);
  // Zoom 10 over Paris: 1024 px are a degree and 0.4 of longitude.
  const std::optional<common::GeoBox> paris = visibleMapBox(48.85, 2.35, 10, 1024, 512);
  ASSERT_TRUE(paris);
  EXPECT_NEAR(paris->east - paris->west, 1.40625, 1e-9);
  EXPECT_GT(paris->north, 48.85);
  EXPECT_LT(paris->south, 48.85);
  // 512 px are 0.703 degrees of longitude here; Mercator shrinks the latitude span by the cosine
  // of 48.85 degrees, about 0.658, which gives 0.4627.
  EXPECT_NEAR(paris->north - paris->south, 0.4627, 2e-3);
}

TEST(WindyLayers, LevelsAndSources) {
  EXPECT_EQ(windyLevels().size(), 16u);
  EXPECT_EQ(windyLevelIndex("surface"), 0u);
  EXPECT_EQ(windyLevelIndex("850h"), 6u);
  EXPECT_EQ(windyLevelIndex("150h"), 15u);
  EXPECT_FALSE(windyLevelIndex("1000h"));
  // Index 6 is the 850h level, as checked above, so moving a level in the list breaks these lines
  // too.
  const WindyLevel& level = windyLevels()[6];
  EXPECT_EQ(level.heightMeters, 1500);
  EXPECT_EQ(level.pressureHpa, 850);
  // The pressure is optional, and a level without one must leave it empty.
  EXPECT_FALSE(windyLevels()[1].pressureHpa);
  ASSERT_TRUE(windyModelSource("iconEuWaves"));
  EXPECT_EQ(windyModelSource("iconEuWaves")->forecastModelId, "dwd_ewam");
  EXPECT_EQ(windyModelSource("iconEuWaves")->kind, "marine");
  EXPECT_EQ(windyModelSource("arome")->forecastModelId, "meteofrance_arome_france_hd");
  // namHawaii is offered as a model yet has no forecast source, so being in the model list does
  // not guarantee one.
  EXPECT_FALSE(windyModelSource("namHawaii"));
  EXPECT_EQ(windyModelBox("hrrrAlaska"), (common::GeoBox{49, -179, 72, -129}));
  // No box means no regional limit, which is why gfs stays in every view tested above for wind.
  EXPECT_FALSE(windyModelBox("gfs"));
}

}  // namespace
}  // namespace orvane::map
