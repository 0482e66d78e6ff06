#include "planning/deep_sky/core/sky_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace orvane::planning {
namespace {

common::DeepSkyObject objectWith(std::string id, std::vector<std::string> aliases) {
  common::DeepSkyObject object;
  object.id = std::move(id);
  object.type = "Neb";
  object.aliases = std::move(aliases);
  return object;
}

std::vector<std::string> variantsOf(const common::DeepSkyObject& object) {
  std::vector<std::string> out;
  deepSkyNameVariants(object, [&](std::string_view name) {
    out.emplace_back(name);
    return true;
  });
  return out;
}

TEST(SkyNames, ChineseColumnsByScriptAndRegion) {
  const struct {
    SkyNameLocale locale;
    const char* text;
  } cases[] = {
      {{"zh", "Hant", ""}, "馬頭星雲"}, {{"zh", "", "TW"}, "馬頭星雲"}, {{"zh", "", "HK"}, "馬頭星雲"},
      {{"zh", "", "MO"}, "馬頭星雲"},   {{"zh", "", "Hant"}, "馬頭星雲"}, {{"zh", "", "CN"}, "马头星云"},
      {{"zh", "", "SG"}, "马头星云"},   {{"zh", "", ""}, "马头星云"},     {{"ZH", "Hans", "CN"}, "马头星云"},
      {{"en", "", "US"}, "Horsehead Nebula"}, {{"nl", "", "NL"}, "Horsehead Nebula"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(constellationName(c.locale, "nebula_ic434", "?"), c.text)
        << c.locale.language << "_" << c.locale.script << "_" << c.locale.country;
  }
}

TEST(SkyNames, MissingTextsFallBackToEnglishThenToTheFallback) {
  // The Traditional column has no Hercules cluster, and neither Chinese column Bode's Galaxy.
  EXPECT_EQ(constellationName({"zh", "", "TW"}, "nebula_m13_vasey", "?"), "Hercules Globular Cluster");
  EXPECT_EQ(constellationName({"zh", "", ""}, "nebula_m13_vasey", "?"), "武仙座球状星团");
  EXPECT_EQ(constellationName({"zh", "", ""}, "nebula_m81_vasey", "?"), "Bode's Galaxy");
  EXPECT_EQ(constellationName({"en", "", ""}, "nebula_nothing", "NGC1"), "NGC1");
  EXPECT_EQ(localizedSkyName(std::nullopt, "nebula_m31", "fallback"), "fallback");
  EXPECT_EQ(skyNameColumn(SkyNameColumnId::english).size(), 88u + 61u);
  EXPECT_EQ(skyNameColumn(SkyNameColumnId::simplifiedChinese).size(), 88u + 57u);
  EXPECT_EQ(skyNameColumn(SkyNameColumnId::traditionalChinese).size(), 88u + 56u);
}

TEST(SkyNames, EnglishNebulaTexts) {
  const SkyNameLocale english{"en", "", ""};
  const std::pair<const char*, const char*> rows[] = {
      {"nebula_m42dumont", "Great Nebula in Orion"}, {"nebula_m31", "Andromeda Galaxy"},
      {"nebula_m44spano", "Praesepe"},               {"nebula_n2244bousquet", "Satellite Cluster (Rosette)"},
      {"nebula_eta_carinae", "eta Carinae"},         {"nebula_barnard_loop_3", "Barnard's Loop 3"},
      {"nebula_ngc7822", "Cosmic Question Mark"},    {"nebula_barnard_loop", "Barnard's Loop"},
  };
  for (const auto& [key, text] : rows) EXPECT_EQ(constellationName(english, key, "?"), text) << key;
}

TEST(SkyNames, DisplayTitles) {
  const common::DeepSkyObject orion = objectWith("NGC1976", {"M42", "Orion Nebula"});
  const common::DeepSkyObject pleiades = objectWith("Mel022", {"M45", "MWSC 0305"});
  const common::DeepSkyObject plain = objectWith("NGC2024", {"Flame Nebula"});
  const struct {
    std::optional<SkyNameLocale> locale;
    const common::DeepSkyObject* object;
    const char* title;
  } cases[] = {
      {SkyNameLocale{"en", "", ""}, &orion, "M42 - Great Nebula in Orion"},
      {SkyNameLocale{"zh", "", ""}, &orion, "M42 - 猎户座大星云"},
      {SkyNameLocale{"zh", "Hant", ""}, &orion, "M42 - 獵戶座大星雲"},
      {std::nullopt, &orion, "M42 - Orion Nebula"},
      // A key but no common name: the localised name alone.
      {SkyNameLocale{"en", "", ""}, &pleiades, "Pleiades"},
      {SkyNameLocale{"zh", "", ""}, &pleiades, "昴星团"},
      {std::nullopt, &pleiades, "Mel022"},
      // No key: the plain title.
      {SkyNameLocale{"zh", "", ""}, &plain, "NGC2024 - Flame Nebula"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(deepSkyDisplayTitle(c.locale, *c.object), c.title) << c.object->id;
  }
}

TEST(SkyNames, SearchVariants) {
  // The name-table key is looked up exactly: IC434 has one, the data set's IC0434 none.
  const common::DeepSkyObject horsehead = objectWith("IC434", {"Flame Nebula", "LBN 953"});
  EXPECT_EQ(variantsOf(horsehead),
            (std::vector<std::string>{"IC434", "LBN 953", "Horsehead Nebula", "Barnard 33", "B33", "马头星云",
                                      "馬頭星雲", "Horsehead Nebula", "马头星云", "馬頭星雲"}));
  EXPECT_EQ(variantsOf(objectWith("IC0434", {"Flame Nebula"})),
            (std::vector<std::string>{"IC0434", "Horsehead Nebula", "Barnard 33", "B33", "马头星云", "馬頭星雲"}));
  // Only the form M42 has a row, and it is walked once though two names give it.
  const common::DeepSkyObject orion = objectWith("NGC1976", {"M42", "M 042", "Orion Nebula"});
  const std::vector<std::string> orionNames = variantsOf(orion);
  EXPECT_EQ(std::count(orionNames.begin(), orionNames.end(), "Great Orion Nebula"), 1);
  EXPECT_EQ(orionNames.front(), "NGC1976");
  EXPECT_EQ(std::vector<std::string>(orionNames.end() - 3, orionNames.end()),
            (std::vector<std::string>{"Great Nebula in Orion", "猎户座大星云", "獵戶座大星雲"}));
  // No key and no row: the id and the names only.
  EXPECT_EQ(variantsOf(objectWith("NGC0001", {"UGC 57"})), (std::vector<std::string>{"NGC0001", "UGC 57"}));
  // A consumer that stops early is handed nothing more.
  std::vector<std::string> firstTwo;
  deepSkyNameVariants(orion, [&](std::string_view name) {
    firstTwo.emplace_back(name);
    return firstTwo.size() < 2;
  });
  EXPECT_EQ(firstTwo, (std::vector<std::string>{"NGC1976", "M42"}));
}

TEST(SkyNames, ConstellationNamesOfAnObject) {
  const auto namesOf = [](std::string constellation) {
    common::DeepSkyObject object = objectWith("NGC5194", {});
    object.constellation = std::move(constellation);
    std::vector<std::string> out;
    deepSkyConstellationNames(object, [&](std::string_view name) {
      out.emplace_back(name);
      return true;
    });
    return out;
  };
  EXPECT_EQ(namesOf("CVn"), (std::vector<std::string>{"Canes Venatici", "猎犬座", "獵犬座"}));
  EXPECT_EQ(namesOf("Ori"), (std::vector<std::string>{"Orion", "猎户座", "獵戶座"}));
  EXPECT_EQ(namesOf("Boo"), (std::vector<std::string>{"Bootes", "牧夫座", "牧夫座"}));
  EXPECT_EQ(namesOf("Ser"), (std::vector<std::string>{"Serpens", "巨蛇座", "巨蛇座"}));
  EXPECT_TRUE(namesOf("Xyz").empty());
  EXPECT_TRUE(namesOf("cvn").empty());  // as the data writes the 88
  EXPECT_TRUE(namesOf("").empty());
  EXPECT_EQ(constellationAbbreviations().size(), 88u);
  for (const SkyNameColumnId column :
       {SkyNameColumnId::english, SkyNameColumnId::simplifiedChinese, SkyNameColumnId::traditionalChinese}) {
    for (std::string_view abbreviation : constellationAbbreviations()) {
      std::string key = "constellation_" + std::string(abbreviation);
      std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
      const SkyNameColumn texts = skyNameColumn(column);
      EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const SkyNameText& entry) { return entry.key == key; }))
          << key;
    }
  }
}

}  // namespace
}  // namespace orvane::planning
