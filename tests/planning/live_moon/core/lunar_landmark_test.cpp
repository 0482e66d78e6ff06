/*
 * Compares the built-in landmark table with a second copy written out here, then checks which of a
 * landmark's names a locale gets. The two copies are matched by index, so order matters as much as
 * content. Traditional names are not fields of the table rows; they come from a separate lookup by
 * the English name.
 */
#include "planning/live_moon/core/lunar_landmark.h"

#include <gtest/gtest.h>

#include <iterator>

namespace orvane::planning {
namespace {

// One expected row. It holds both Chinese forms side by side, although the code under test keeps
// the simplified one in the row and looks up the traditional one.
struct ExpectedLandmark {
  const char* name;
  const char* simplified;
  const char* traditional;
  // Degrees are positive to the north and east, so Tycho at -43.3, -11.22 lies south and west.
  // labelDx and labelDy shift the label from its marker; a negative labelDx places its left edge
  // left of the marker.
  double latitude, longitude, sizeKm, labelDx, labelDy;
  LunarLandmarkKind kind;
};

// The published table, row by row in its order.
TEST(LunarLandmarks, MatchTheTableRowByRow) {
  const ExpectedLandmark expected[] = {
      {"Tycho", "第谷", "第谷", -43.3, -11.22, 85.29, -70, -14, LunarLandmarkKind::crater},
      {"Copernicus", "哥白尼", "哥白尼", 9.62, -20.08, 96.07, 32, -20, LunarLandmarkKind::crater},
      {"Plato", "柏拉图", "柏拉圖", 51.62, -9.38, 100.68, 22, -34, LunarLandmarkKind::crater},
      {"Clavius", "克拉维", "克拉維", -58.62, -14.73, 230.77, 28, 8, LunarLandmarkKind::crater},
      {"Aristarchus", "阿里斯塔克斯", "阿里斯塔克斯", 23.73, -47.49, 39.99, -92, -18, LunarLandmarkKind::crater},
      {"Kepler", "开普勒", "開普勒", 8.12, -38.01, 29.49, -72, 20, LunarLandmarkKind::crater},
      {"Langrenus", "朗格伦", "朗格倫", -8.86, 61.04, 131.98, -92, -18, LunarLandmarkKind::crater},
      {"Grimaldi", "格里马尔迪", "格里馬爾迪", -5.38, -68.36, 235, 28, 12, LunarLandmarkKind::crater},
      {"Theophilus", "西奥菲勒斯", "西奧菲勒斯", -11.45, 26.28, 98.59, 28, -30, LunarLandmarkKind::crater},
      {"Aristoteles", "亚里士多德", "亞里士多德", 50.24, 17.32, 87.57, 24, -22, LunarLandmarkKind::crater},
      {"Eratosthenes", "埃拉托色尼", "埃拉托色尼", 14.47, -11.32, 58.77, 24, 16, LunarLandmarkKind::crater},
      {"Gassendi", "伽桑狄", "伽桑狄", -17.55, -39.96, 111.39, -80, 18, LunarLandmarkKind::crater},
      {"Posidonius", "波西多尼", "波西多尼", 31.88, 29.99, 95.06, 24, -18, LunarLandmarkKind::crater},
      {"Mare Imbrium", "雨海", "雨海", 34.72, -14.91, 1145.53, -78, -26, LunarLandmarkKind::mare},
      {"Mare Serenitatis", "澄海", "澄海", 27.29, 18.36, 674.28, 28, -24, LunarLandmarkKind::mare},
      {"Mare Tranquillitatis", "静海", "靜海", 8.35, 30.83, 875.75, 28, 12, LunarLandmarkKind::mare},
      {"Mare Crisium", "危海", "危海", 16.18, 59.1, 555.92, -82, -28, LunarLandmarkKind::mare},
      {"Oceanus Procellarum", "风暴洋", "風暴洋", 20.67, -56.68, 2592.24, -104, -24, LunarLandmarkKind::mare},
      {"Mare Nubium", "云海", "雲海", -20.59, -17.29, 714.5, -72, 18, LunarLandmarkKind::mare},
      {"Mare Fecunditatis", "丰富海", "豐富海", -7.84, 53.67, 840.35, -96, 18, LunarLandmarkKind::mare},
      {"Mare Humorum", "湿海", "濕海", -24.48, -38.57, 419.67, -74, 16, LunarLandmarkKind::mare},
      {"Montes Apenninus", "亚平宁山脉", "亞平寧山脈", 19.87, 0.03, 599.67, 24, -28, LunarLandmarkKind::mountain},
      {"Montes Caucasus", "高加索山脉", "高加索山脈", 37.52, 9.93, 443.51, 24, -28, LunarLandmarkKind::mountain},
      {"Montes Alpes", "阿尔卑斯山脉", "阿爾卑斯山脈", 48.36, -0.58, 334.48, -98, -30, LunarLandmarkKind::mountain},
      {"Montes Jura", "侏罗山脉", "侏羅山脈", 47.49, -36.11, 420.8, -86, -18, LunarLandmarkKind::mountain},
      {"Montes Haemus", "哈莫斯山脉", "哈莫斯山脈", 17.11, 12.03, 384.66, 24, 15, LunarLandmarkKind::mountain},
      {"Montes Carpatus", "喀尔巴阡山脉", "喀爾巴阡山脈", 14.57, -23.62, 333.59, -100, 18, LunarLandmarkKind::mountain},
  };
  // The loop indexes both tables with one counter, so their lengths must agree. A landmark added
  // to the table stops this from compiling until its row is added here too.
  static_assert(std::size(expected) == kLunarLandmarkCount);
  for (std::size_t i = 0; i < kLunarLandmarkCount; ++i) {
    const LunarLandmark& row = lunarLandmarks()[i];
    const ExpectedLandmark& want = expected[i];
    // A failure here prints the index, since the name itself is in doubt; the later checks print
    // the expected name.
    EXPECT_EQ(row.name, want.name) << i;
    EXPECT_EQ(row.chineseName, want.simplified) << want.name;
    EXPECT_EQ(traditionalLandmarkName(want.name), want.traditional) << want.name;
    EXPECT_DOUBLE_EQ(row.latitude, want.latitude) << want.name;
    EXPECT_DOUBLE_EQ(row.longitude, want.longitude) << want.name;
    EXPECT_DOUBLE_EQ(row.sizeKm, want.sizeKm) << want.name;
    EXPECT_DOUBLE_EQ(row.labelDx, want.labelDx) << want.name;
    EXPECT_DOUBLE_EQ(row.labelDy, want.labelDy) << want.name;
    EXPECT_EQ(row.kind, want.kind) << want.name;
  }
  // A name outside the table gives an empty optional, not an empty string, so a caller can tell
  // that there is no traditional form.
  EXPECT_FALSE(traditionalLandmarkName("Mare Moscoviense").has_value());
}

TEST(LandmarkDisplayName, FollowsTheLocaleLanguageScriptAndCountry) {
  // Index 2 is Plato only while the table keeps its order. Its two Chinese forms differ in the
  // last character, so the cases can tell them apart; Tycho's are the same in both.
  const LunarLandmark& plato = lunarLandmarks()[2];
  const struct {
    LandmarkLocale locale;
    const char* name;
  } cases[] = {{{"en", "", "US"}, "Plato"},    {{"he", "", "IL"}, "Plato"},     {{"zh", "", ""}, "柏拉图"},
               {{"zh", "Hans", "CN"}, "柏拉图"}, {{"zh", "Hant", ""}, "柏拉圖"}, {{"zh", "", "TW"}, "柏拉圖"},
               {{"zh", "", "HK"}, "柏拉圖"},     {{"zh", "", "MO"}, "柏拉圖"},    {{"zh", "", "SG"}, "柏拉图"}};
  for (const auto& c : cases) {
    EXPECT_EQ(landmarkDisplayName(plato, c.locale), c.name) << c.locale.language << c.locale.script << c.locale.country;
  }
}

}  // namespace
}  // namespace orvane::planning
