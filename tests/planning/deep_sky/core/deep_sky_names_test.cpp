/*
 * Pins the naming rules for deep-sky objects: two ways to reduce a designation to a comparable
 * form, the choice of designation, common name and title from an object's id and aliases, and the
 * rows of two lookup tables. The tables match differently. Well-known names are looked up by the
 * normalised form, so M001 finds M1, while sky name keys need the exact designation text, so M031
 * does not find M31.
 */
#include "planning/deep_sky/core/deep_sky_names.h"

#include <gtest/gtest.h>

#include "planning/deep_sky/core/deep_sky_name_tables.h"

namespace orvane::planning {
namespace {

// All objects share the type G, so the differences between expected results come from the id and
// the aliases alone. The order of the names matters, since it decides which alias is picked.
common::DeepSkyObject objectWith(std::string id, std::vector<std::string> names) {
  common::DeepSkyObject object;
  object.id = std::move(id);
  object.type = "G";
  object.aliases = std::move(names);
  return object;
}

// Both forms turn ASCII letters to upper case and drop spaces, but they differ on zeros and
// punctuation. In these rows the normalised form strips zeros after M, NGC and IC but keeps them
// after UGC, MWSC and MEL, and it drops the hyphen of SH2-276. The compact form keeps that hyphen.
// A number made of zeros alone keeps one digit, so M000 becomes M0 and not a bare M.
TEST(DeepSkyNames, NormalisedAndCompactForms) {
  const struct {
    const char* text;
    const char* normalised;
    const char* compact;
  } cases[] = {
      {"NGC 0224", "NGC224", "NGC224"},
      {"ngc 0224", "NGC224", "NGC224"},
      {"IC0434", "IC434", "IC434"},
      {"IC 0405", "IC405", "IC405"},
      {"M 001", "M1", "M1"},
      {"M000", "M0", "M0"},
      {"SH2-276", "SH2276", "SH2-276"},
      {"Rho Ophiuchi", "RHOOPHIUCHI", "RHOOPHIUCHI"},
      {"NGC1976", "NGC1976", "NGC1976"},
      {"M42", "M42", "M42"},
      // Only the leading number of the normalised form loses its zeros; the
      // compact form drops them after every run of letters.
      {"Mel 022 NGC 007", "MEL022NGC007", "MEL22NGC7"},
      {"UGC 00454", "UGC00454", "UGC454"},
      {"MWSC 0582", "MWSC0582", "MWSC582"},
      // Letters and digits of any script stay; punctuation and spaces go.
      {"Ω星云 (M17)", "Ω星云M17", "Ω星云(M17)"},
      {"B33", "B33", "B33"},
      {"M", "M", "M"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(normaliseDeepSkyName(c.text), c.normalised) << c.text;
    EXPECT_EQ(compactDesignation(c.text), c.compact) << c.text;
  }
}

// A Messier alias written as M and a number beats the id and is put in upper case, so m31 gives
// M31. The spelling Messier 31 does not count, and the id NGC0224 stays as written, padding
// included. The common name is the first alias that is neither a designation nor the id itself:
// for NGC0221 the aliases M32, M 32 and NGC 0221 are passed over and Le Gentil is taken.
TEST(DeepSkyNames, DesignationCommonNameAndPlainTitle) {
  const struct {
    common::DeepSkyObject object;
    const char* designation;
    // Nullopt means that no alias qualifies, and the title is then the designation alone, without
    // the separator.
    std::optional<std::string> common;
    const char* title;
  } cases[] = {
      {objectWith("NGC1976", {"M42", "Orion Nebula", "Great Orion Nebula"}), "M42", "Orion Nebula",
       "M42 - Orion Nebula"},
      {objectWith("NGC0224", {"m31", "UGC 454", "PGC 2557"}), "M31", std::nullopt, "M31"},
      {objectWith("NGC0224", {"Messier 31", "Andromeda Galaxy"}), "NGC0224", "Andromeda Galaxy",
       "NGC0224 - Andromeda Galaxy"},
      {objectWith("NGC0221", {"M32", "M 32", "NGC 0221", "Le Gentil"}), "M32", "Le Gentil", "M32 - Le Gentil"},
      // Names only in CJK characters are no common name.
      {objectWith("Rho Ophiuchi", {"Rho Ophiuchi", "调色盘"}), "Rho Ophiuchi", std::nullopt, "Rho Ophiuchi"},
      {objectWith("SH2-276", {"SH2-276", "Barnard's Loop"}), "SH2-276", "Barnard's Loop",
       "SH2-276 - Barnard's Loop"},
      {objectWith("NGC7000", {}), "NGC7000", std::nullopt, "NGC7000"},
      // The data set files the Flame Nebula's name under IC 434.
      {objectWith("IC0434", {"Flame Nebula", "LBN 953"}), "IC0434", "Horsehead Nebula",
       "IC0434 - Horsehead Nebula"},
      {objectWith("IC0434", {"FLAME NEBULA", "Horsehead Nebula"}), "IC0434", "Horsehead Nebula",
       "IC0434 - Horsehead Nebula"},
      {objectWith("IC0434", {"LBN 953"}), "IC0434", std::nullopt, "IC0434"},
      {objectWith("NGC2024", {"Flame Nebula"}), "NGC2024", "Flame Nebula", "NGC2024 - Flame Nebula"},
  };
  for (const auto& c : cases) {
    // Ids repeat in the table (IC0434 stands there three times), so a failure message narrows the
    // search to an id and the compared values tell which row it was.
    SCOPED_TRACE(c.object.id);
    EXPECT_EQ(deepSkyDesignation(c.object), c.designation);
    EXPECT_EQ(deepSkyCommonName(c.object), c.common);
    EXPECT_EQ(deepSkyPlainTitle(c.object), c.title);
  }
}

// The object's id is matched in either spelling, IC 434 or IC0434, and the name is compared whole
// and without regard to case. NGC2024 must give false, because there the Flame Nebula is the right
// name and must not be swapped for the Horsehead.
TEST(DeepSkyNames, FlameNebulaNameBelongsOnlyToIc434) {
  const common::DeepSkyObject ic434 = objectWith("IC 434", {});
  EXPECT_TRUE(isIc434FlameNebulaName(ic434, "Flame Nebula"));
  EXPECT_TRUE(isIc434FlameNebulaName(ic434, "flame nebula"));
  EXPECT_FALSE(isIc434FlameNebulaName(ic434, "Flame Nebula 2"));
  EXPECT_FALSE(isIc434FlameNebulaName(objectWith("NGC2024", {}), "Flame Nebula"));
}

// The id is tried first and then the aliases in their order, and the first exact hit wins. For
// Mel022 neither the id nor MWSC 0305 has a row, so M45 supplies nebula_pleiades.
TEST(DeepSkyNames, NameKeysComeFromTheIdThenTheNamesExactly) {
  EXPECT_EQ(deepSkyNameKey(objectWith("NGC0224", {"M31"})), "nebula_m31");
  EXPECT_EQ(deepSkyNameKey(objectWith("NGC896", {"M31"})), "nebula_ic1805");  // the id wins
  EXPECT_EQ(deepSkyNameKey(objectWith("Mel022", {"MWSC 0305", "M45"})), "nebula_pleiades");
  EXPECT_EQ(deepSkyNameKey(objectWith("SH2-276", {})), "nebula_barnard_loop");
  EXPECT_EQ(deepSkyNameKey(objectWith("Rho Ophiuchi", {})), "nebula_rho_ophiuchi");
  // Lookups are case-sensitive and not normalised.
  EXPECT_EQ(deepSkyNameKey(objectWith("NGC0224", {"m31", "M031"})), std::nullopt);
  // The zero-padded spelling used in object ids has no row of its own, so an object with id IC0434
  // gets a key only if one of its aliases has one.
  EXPECT_EQ(nameKeyForDesignation("IC0434"), std::nullopt);
  EXPECT_EQ(nameKeyForDesignation("IC434"), "nebula_ic434");
}

// The argument is normalised before the lookup, so case, spaces and padding do not matter: ic 0434
// becomes IC434. M31 is false although it has a sky name key, since the two tables cover different
// objects. Orion Nebula is false because it is a name stored in a row and not the key of one.
TEST(DeepSkyNames, WellKnownNamesAreKeyedByTheNormalisedForm) {
  EXPECT_TRUE(hasWellKnownName("NGC 7000"));
  EXPECT_TRUE(hasWellKnownName("ic 0434"));
  EXPECT_TRUE(hasWellKnownName("M001"));
  EXPECT_TRUE(hasWellKnownName("SH2-276"));
  EXPECT_TRUE(hasWellKnownName("Rho Ophiuchi"));
  EXPECT_FALSE(hasWellKnownName("M31"));
  EXPECT_FALSE(hasWellKnownName("Orion Nebula"));
}

// The two tables whole, as the catalogue's naming rules define them.
TEST(DeepSkyNames, TablesHoldTheirRows) {
  // These rows are compared name by name and in order, so swapping two names within a row fails as
  // well as losing one.
  const std::vector<std::pair<std::string_view, std::vector<std::string_view>>> firstAndLast = {
      {"M1", {"Crab Nebula", "蟹状星云", "蟹狀星雲"}},
      {"M42", {"Orion Nebula", "Great Orion Nebula", "猎户座大星云", "猎户座星云", "猎户大星云", "獵戶座大星雲",
               "獵戶座星雲"}},
      {"IC434", {"Horsehead Nebula", "Barnard 33", "B33", "马头星云", "馬頭星雲"}},
      {"NGC2238", {"Rosette Nebula", "玫瑰星云", "玫瑰星雲"}},
      {"SH2276", {"Barnard's Loop", "Barnard Loop", "巴纳德环", "巴納德環"}},
      {"RHOOPHIUCHI",
       {"Rho Ophiuchi Cloud Complex", "Scorpius Palette", "调色盘", "调色板", "調色盤", "調色板", "蛇夫座ρ星云复合体",
        "蛇夫座ρ星雲複合體"}},
  };
  for (const auto& [key, names] : firstAndLast) {
    const auto found = wellKnownNames(key);
    EXPECT_EQ(std::vector<std::string_view>(found.begin(), found.end()), names) << key;
  }
  // The keys are listed in table order and compared as a sequence, so a row added to the table
  // must be added here at the same place.
  const std::vector<std::string_view> keys = {
      "M1",      "M8",      "M16",     "M17",     "M20",     "M27",     "M42",     "M43",         "M57",
      "M76",     "M97",     "IC434",   "NGC2024", "NGC1499", "NGC2237", "NGC2238", "NGC2244",     "NGC2264",
      "IC1805",  "NGC896",  "IC1848",  "IC1396",  "IC405",   "NGC7000", "IC5070",  "NGC6960",     "NGC6992",
      "NGC6888", "NGC7293", "NGC7635", "NGC7023", "NGC281",  "NGC2174", "NGC2359", "NGC6334",     "NGC6357",
      "NGC3372", "NGC2070", "IC2118",  "IC2177",  "IC5146",  "NGC6543", "NGC6302", "SH2276",      "RHOOPHIUCHI"};
  std::vector<std::string_view> tableKeys;
  for (const WellKnownNameRow& row : wellKnownNameRows()) {
    tableKeys.push_back(row.key);
    EXPECT_FALSE(row.names.empty()) << row.key;
    // A key must be its own normalised form, or no lookup could reach it: a row keyed SH2-276
    // would be missed, because the query is reduced to SH2276 first.
    EXPECT_EQ(normaliseDeepSkyName(row.key), row.key);
  }
  EXPECT_EQ(tableKeys, keys);

  // These designations keep their punctuation and case, as in SH2-276 and Rho Ophiuchi, because
  // this lookup does not normalise. They stand in character order and not number order, which puts
  // M100 before M11.
  const std::vector<std::pair<std::string_view, std::string_view>> skyKeys = {
      {"IC1396", "nebula_ic1396"},        {"IC405", "nebula_ic405"},
      {"IC434", "nebula_ic434"},          {"M1", "nebula_m1dumont"},
      {"M100", "nebula_m100"},            {"M101", "nebula_m101_vasey"},
      {"M104", "nebula_m104"},            {"M108", "nebula_m108"},
      {"M109", "nebula_m109"},            {"M11", "nebula_m11"},
      {"M13", "nebula_m13_vasey"},        {"M16", "nebula_m16dumont"},
      {"M17", "nebula_m17spano"},         {"M20", "nebula_m20_trev"},
      {"M24", "nebula_m24"},              {"M27", "nebula_m27dumont"},
      {"M29", "nebula_m29"},              {"M31", "nebula_m31"},
      {"M33", "nebula_m33bousquet"},      {"M34", "nebula_m34"},
      {"M38", "nebula_m38"},              {"M42", "nebula_m42dumont"},
      {"M44", "nebula_m44spano"},         {"M45", "nebula_pleiades"},
      {"M50", "nebula_m50"},              {"M51", "nebula_m51_vasey"},
      {"M57", "nebula_m57dumont"},        {"M6", "nebula_m6"},
      {"M63", "nebula_m63_vasey"},        {"M64", "nebula_m64_vasey"},
      {"M65", "nebula_m65"},              {"M66", "nebula_m66"},
      {"M76", "nebula_m76"},              {"M77", "nebula_m77_dss"},
      {"M8", "nebula_m8bousquet"},        {"M81", "nebula_m81_vasey"},
      {"M82", "nebula_m82_vasey"},        {"M83", "nebula_m83"},
      {"M84", "nebula_m84"},              {"M87", "nebula_m87"},
      {"M97", "nebula_m97dumont"},        {"M99", "nebula_m99"},
      {"NGC1499", "nebula_n1499bousquet"}, {"NGC2244", "nebula_n2244bousquet"},
      {"NGC2264", "nebula_ngc2264"},      {"NGC253", "nebula_n253bousquet"},
      {"NGC3372", "nebula_eta_carinae"},  {"NGC6888", "nebula_ngc6888"},
      {"NGC6946", "nebula_n6946dumont"},  {"NGC6960", "nebula_ngc6960"},
      {"NGC7000", "nebula_ngc7000"},      {"NGC7822", "nebula_ngc7822"},
      {"NGC896", "nebula_ic1805"},        {"Rho Ophiuchi", "nebula_rho_ophiuchi"},
      {"SH2-276", "nebula_barnard_loop"},
  };
  std::vector<std::pair<std::string_view, std::string_view>> rows;
  // The rows are flattened into pairs so that one comparison covers designations, keys, order and
  // count.
  for (const SkyNameKeyRow& row : skyNameKeyRows()) rows.emplace_back(row.designation, row.key);
  EXPECT_EQ(rows, skyKeys);
}

}  // namespace
}  // namespace orvane::planning
