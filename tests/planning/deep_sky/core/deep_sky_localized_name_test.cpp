/*
 * Checks which text deepSkyLocalizedName gives an object: the translation for the locale when
 * there is one, else the common name among the aliases, else nullopt, so a bare catalogue number
 * never passes for a name.
 */
#include "planning/deep_sky/core/deep_sky_localized_name.h"

#include <gtest/gtest.h>

namespace orvane::planning {
namespace {

TEST(DeepSkyLocalizedName, TranslationUnlessItOnlyRepeatsTheIdOrDesignation) {
  common::DeepSkyObject orion;
  orion.id = "NGC1976";
  orion.type = "HII";
  orion.aliases = {"M42", "Orion Nebula"};
  // The other objects are copies that share the HII type, and each one replaces both id and
  // aliases. An Orion alias left behind would still supply a name and hide the missing-name cases.
  common::DeepSkyObject pleiades = orion;
  pleiades.id = "Mel022";
  pleiades.aliases = {"M45", "MWSC 0305"};
  common::DeepSkyObject flame = orion;
  flame.id = "NGC2024";
  flame.aliases = {"Flame Nebula"};
  common::DeepSkyObject bare = orion;
  bare.id = "NGC0001";
  bare.aliases = {};
  const SkyNameLocale english{"en", "", ""};
  const SkyNameLocale chinese{"zh", "", ""};
  EXPECT_EQ(deepSkyLocalizedName(english, orion), "Great Nebula in Orion");
  EXPECT_EQ(deepSkyLocalizedName(chinese, orion), "猎户座大星云");
  EXPECT_EQ(deepSkyLocalizedName(std::nullopt, orion), "Orion Nebula") << "the common name as the text";
  EXPECT_EQ(deepSkyLocalizedName(english, pleiades), "Pleiades");
  // Without a language the text falls back to the id, which is no name, and
  // the object has no common name either.
  EXPECT_EQ(deepSkyLocalizedName(std::nullopt, pleiades), std::nullopt);
  EXPECT_EQ(deepSkyLocalizedName(chinese, flame), "Flame Nebula") << "no name key: the common name";
  EXPECT_EQ(deepSkyLocalizedName(english, bare), std::nullopt);
}

}  // namespace
}  // namespace orvane::planning
