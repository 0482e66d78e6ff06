#include "camera/search/core/camera_brand_from_name.h"

#include <gtest/gtest.h>

namespace orvane::camera {
namespace {

using enum CameraBrand;

struct Case {
  const char* name;
  std::optional<CameraBrand> brand;
};

void expectBrands(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(cameraBrandFromName(c.name), c.brand) << '"' << c.name << '"';
}

TEST(CameraBrandFromName, EveryRuleOfTheTableGivesItsBrand) {
  // One name per rule, in the rules' order, that no earlier rule takes.
  expectBrands({
      {"xILCE", sony},
      {"xILME", sony},
      {"xDSC-", sony},
      {"xZV-", sony},
      {"x sony", sony},
      {"a7", sony},
      {"A9", sony},
      {"A1", sony},
      {"xcanon", canon},
      {"xEOS", canon},
      {"xNikon", nikon},
      {"Z 8", nikon},
      {"D850", nikon},
      {"xFujifilm", fuji},
      {"xfuji", fuji},
      {"X-T5", fuji},
      {"1A2FX-H2", fuji},
      {"GFX", fuji},
      {"xPanasonic", panasonic},
      {"Lumix", panasonic},
      {"DC-", panasonic},
      {"DMC-", panasonic},
      {"xOlympus", olympus},
      {"xOM Digital", olympus},
      {"xOM System", olympus},
      {"OM-D", olympus},
      {"om-5", olympus},
  });
}

TEST(CameraBrandFromName, NamesTheCamerasReallyReport) {
  expectBrands({
      {"ILCE-7M4", sony},
      {"Z 8", nikon},
      {"Z_6", nikon},
      {"Z9", nikon},
      {"D850", nikon},
      {"X-T5", fuji},
      {"XT5", fuji},
      {"GFX100S", fuji},
      {"DC-S5M2", panasonic},
      {"OM-1", olympus},
      {"E-M1MarkIII", std::nullopt},
      {"Camera", std::nullopt},
      {"", std::nullopt},
  });
}

TEST(CameraBrandFromName, PatternsHoldOnlyWhereTheyAnchor) {
  expectBrands({
      {"D85", std::nullopt},  // three to four digits
      {"D8500", nikon},
      {"D85000", std::nullopt},
      {"D850S", std::nullopt},  // the digits must end the name
      {"ZF", std::nullopt},     // a digit after Z
      {"Z  8", std::nullopt},   // at most one blank
      {"My Z 8", std::nullopt},
      {"X-", std::nullopt},
      {"XPRO3", fuji},
      {"ABCDX5", fuji},  // four hex characters, then X and a digit
      {"ABCDGFX", fuji},
      {"ABCGX-1", std::nullopt},  // G is no hex digit
      {"ABCDX", std::nullopt},
      {"OM-", std::nullopt},
      {"Lumix G9", panasonic},
      {"G9 Lumix", std::nullopt},  // a prefix, not anywhere
  });
}

TEST(CameraBrandFromName, EarlierRulesWin) {
  expectBrands({
      {"A1234", sony},  // Sony's A1 prefix before every later rule
      {"A7 Canon", sony},
      {"Canon Nikon", canon},
      {"EOS Z 6", canon},
      {"Nikon Fujifilm", nikon},
      {"Z8 Fuji", nikon},
      {"Fuji Panasonic", fuji},
      {"X-H2 OM-1", fuji},
      {"Panasonic Olympus", panasonic},
      {"DC-OM SYSTEM", panasonic},
      {"Sony ILCE in a Canon bag", sony},
  });
}

TEST(CameraBrandFromName, OnlyFourMakesTakeABluetoothRemote) {
  EXPECT_TRUE(hasBluetoothRemote(sony));
  EXPECT_TRUE(hasBluetoothRemote(nikon));
  EXPECT_TRUE(hasBluetoothRemote(canon));
  EXPECT_TRUE(hasBluetoothRemote(fuji));
  EXPECT_FALSE(hasBluetoothRemote(panasonic));
  EXPECT_FALSE(hasBluetoothRemote(olympus));
}

}  // namespace
}  // namespace orvane::camera
