/*
 * Checks how sky objects and constellations get their names in each language. A locale selects a
 * column of the name table, a key missing there is read from the English column, and a key missing
 * there too gives the caller's fallback. Titles and labels are built on that lookup, while the
 * search functions hand names one by one to a callback that can stop them. The table tests read
 * the columns directly, because a lookup through the fallback would hide a gap.
 */
#include "planning/deep_sky/core/sky_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace orvane::planning {
namespace {

// The constellation is not set here; the test that needs one fills it in afterwards.
common::DeepSkyObject objectWith(std::string id, std::vector<std::string> aliases) {
  common::DeepSkyObject object;
  object.id = std::move(id);
  object.type = "Neb";
  object.aliases = std::move(aliases);
  return object;
}

// Collects every name in the order it is handed out, repeats included. The callback returns true
// to ask for the next name, and each view is copied into a string so the result does not depend on
// how long the viewed text lives.
std::vector<std::string> variantsOf(const common::DeepSkyObject& object) {
  std::vector<std::string> out;
  deepSkyNameVariants(object, [&](std::string_view name) {
    out.emplace_back(name);
    return true;
  });
  return out;
}

// Traditional is chosen by the script Hant, by the regions TW, HK and MO, or by Hant sitting in
// the country field. Any other Chinese locale in the table reads Simplified, including one with
// neither script nor region. The language code matches in upper case too.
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
    // The fallback "?" is no real name, so a key found in neither column shows up as a plain
    // mismatch.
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
  // Without a locale the English column is not consulted either: nebula_m31 has an English text,
  // yet the fallback comes back.
  EXPECT_EQ(localizedSkyName(std::nullopt, "nebula_m31", "fallback"), "fallback");
}

// Keeps the table's own order, which one comparison below relies on. The views point at the
// column's text, so that text must outlive them.
std::vector<std::string_view> keysOf(SkyNameColumnId column) {
  std::vector<std::string_view> keys;
  for (const SkyNameText& entry : skyNameColumn(column)) keys.push_back(entry.key);
  return keys;
}

// A linear search, so it works on sorted and unsorted keys alike.
bool has(const std::vector<std::string_view>& keys, std::string_view key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Pins the exact size of each column, so adding or removing a table entry means updating the
// counts here, the family sizes below and, for Chinese, the lists of missing keys.
TEST(SkyNameTable, ColumnsHoldTheirKeysOnceAndOnlyEnglishKeys) {
  const struct {
    const char* language;
    SkyNameColumnId column;
    std::size_t keys;
  } columns[] = {
      {"en", SkyNameColumnId::english, 433},    {"ar", SkyNameColumnId::arabic, 131},
      {"de", SkyNameColumnId::german, 87},      {"el", SkyNameColumnId::greek, 118},
      {"es", SkyNameColumnId::spanish, 35},     {"fr", SkyNameColumnId::french, 100},
      {"he", SkyNameColumnId::hebrew, 127},     {"it", SkyNameColumnId::italian, 89},
      {"ja", SkyNameColumnId::japanese, 128},   {"ko", SkyNameColumnId::korean, 128},
      {"pl", SkyNameColumnId::polish, 104},     {"pt", SkyNameColumnId::portuguese, 29},
      {"ru", SkyNameColumnId::russian, 128},    {"tr", SkyNameColumnId::turkish, 11},
      {"zh", SkyNameColumnId::simplifiedChinese, 415}, {"zh", SkyNameColumnId::traditionalChinese, 410},
  };
  const std::vector<std::string_view> english = keysOf(SkyNameColumnId::english);
  for (const auto& c : columns) {
    std::vector<std::string_view> keys = keysOf(c.column);
    EXPECT_EQ(keys.size(), c.keys) << c.language;
    for (std::string_view key : keys) EXPECT_TRUE(has(english, key)) << c.language << " " << key;
    // adjacent_find sees only neighbouring equals, so the keys must be sorted before it can find a
    // duplicate.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end()) << c.language;
    // The language code alone cannot pick between the two Chinese columns, so they are left out of
    // this mapping check; "zh" is expected to give no column at all below.
    if (c.column != SkyNameColumnId::simplifiedChinese && c.column != SkyNameColumnId::traditionalChinese) {
      EXPECT_EQ(skyNameColumnOfLanguage(c.language), c.column);
      const auto partial = keysOf(c.column);
      EXPECT_TRUE(has(partial, "nebula_barnard_loop")) << c.language;
    }
  }
  EXPECT_FALSE(skyNameColumnOfLanguage("zh"));
  EXPECT_FALSE(skyNameColumnOfLanguage("nl"));

  // The English families and their sizes.
  const std::pair<const char*, std::size_t> families[] = {
      {"constellation_", 88}, {"meteor_", 29},  {"nebula_", 61},      {"planet_", 8},    {"star_", 140},
      {"asteroid_", 17},      {"comet_", 77},   {"observatory_", 6},  {"telescope_", 7},
  };
  // The prefixes do not overlap, so a total equal to the column size, 433, proves that every
  // English key belongs to one of these families. A key with a new prefix makes the totals differ.
  std::size_t total = 0;
  for (const auto& [prefix, size] : families) {
    const auto count = std::count_if(english.begin(), english.end(), [&](std::string_view key) { return key.starts_with(prefix); });
    EXPECT_EQ(static_cast<std::size_t>(count), size) << prefix;
    total += size;
  }
  EXPECT_EQ(total, english.size());

  // Simplified Chinese lacks exactly the four nebula photos, the comet
  // designations and Howell; Traditional five more.
  const std::vector<std::string_view> simplified = keysOf(SkyNameColumnId::simplifiedChinese);
  std::vector<std::string_view> missing;
  for (std::string_view key : english) {
    if (!has(simplified, key)) missing.push_back(key);
  }
  std::vector<std::string_view> expected = {"nebula_m77_dss", "nebula_m81_vasey", "nebula_m82_vasey", "nebula_m87",
                                            "comet_howell", "comet_name_howell"};
  for (std::string_view key : english) {
    if (key.starts_with("comet_designation_")) expected.push_back(key);
  }
  // The two lists are gathered in different orders, so both are sorted before they are compared.
  std::sort(missing.begin(), missing.end());
  std::sort(expected.begin(), expected.end());
  // Six keys are named above, so this also fixes the number of comet designations at 12. It agrees
  // with the column sizes: 433 − 18 = 415.
  EXPECT_EQ(expected.size(), 18u);
  EXPECT_EQ(missing, expected);
  const std::vector<std::string_view> traditional = keysOf(SkyNameColumnId::traditionalChinese);
  std::vector<std::string_view> missingTraditional;
  // Walking the Simplified keys finds what Traditional lacks beyond them. Five missing from 415
  // leaves 410, the whole Traditional column, so Traditional has no key that Simplified lacks.
  for (std::string_view key : simplified) {
    if (!has(traditional, key)) missingTraditional.push_back(key);
  }
  // This list is compared unsorted, so it also depends on the order of these entries in the
  // Simplified column.
  EXPECT_EQ(missingTraditional, (std::vector<std::string_view>{"nebula_m13_vasey", "comet_sun_gao", "comet_maps",
                                                                "comet_name_sun_gao", "comet_name_maps"}));
}

// Samples each family in English and Simplified Chinese, to catch texts attached to the wrong key,
// which the key counts above cannot notice.
TEST(SkyNameTable, TellingTextsOfEveryFamily) {
  const SkyNameLocale english{"en", "", ""};
  const SkyNameLocale chinese{"zh", "", "CN"};
  const struct {
    const char* key;
    const char* english;
    const char* chinese;
  } rows[] = {
      {"constellation_boo", "Bootes", "牧夫座"},
      {"constellation_ser", "Serpens", "巨蛇座"},
      {"meteor_per", "Perseids", "英仙座流星雨"},
      {"meteor_qua", "Quadrantids", "象限仪座流星雨"},
      {"star_toliman", "Toliman", "南门二乙"},
      {"star_rigil_kentaurus", "Rigil Kentaurus", "南门二"},
      {"star_sirius", "Sirius", "天狼星"},
      {"planet_jupiter", "Jupiter", "木星"},
      {"telescope_fast", "Five-hundred-meter Aperture Spherical Telescope", "500米口径球面射电望远镜"},
      {"observatory_eso", "European Southern Observatory", "欧洲南方天文台"},
      {"asteroid_1_ceres", "Ceres", "谷神星"},
      {"comet_1p_harley", "1P/Halley", "1P/哈雷"},
      {"comet_name_1p_harley", "Halley", "哈雷"},
      {"comet_designation_1p_harley", "1P", "1P"},  // Chinese reads the English designation
      {"comet_suffix", "Comet", "彗星"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(constellationName(english, row.key, "?"), row.english) << row.key;
    EXPECT_EQ(constellationName(chinese, row.key, "?"), row.chinese) << row.key;
  }
}

// Each case goes through the full lookup, so it covers both the choice of column from the language
// code and the step to English when that column has no entry.
TEST(SkyNameTable, LanguagesReadTheirColumnThenEnglish) {
  // Deprecated Hebrew reads the Hebrew column; Dutch has none.
  EXPECT_EQ(constellationName({"iw", "", "IL"}, "constellation_ori", "?"), "אוריון");
  EXPECT_EQ(constellationName({"he", "", ""}, "star_sirius", "?"), "סיריוס");
  EXPECT_EQ(constellationName({"nl", "", "NL"}, "constellation_uma", "?"), "Ursa Major");
  EXPECT_EQ(constellationName({"de", "", "DE"}, "constellation_uma", "?"), "Großer Bär");
  // Perseus is not in the German column: the English text, not the key.
  EXPECT_FALSE(has(keysOf(SkyNameColumnId::german), "constellation_per"));
  // Austria reads the same German column as Germany, so the gap shows here as well.
  EXPECT_EQ(constellationName({"de", "", "AT"}, "constellation_per", "?"), "Perseus");
  // Partial columns hold no planets or comets.
  EXPECT_EQ(constellationName({"ja", "", "JP"}, "planet_mars", "?"), "Mars");
  EXPECT_EQ(constellationName({"tr", "", ""}, "constellation_ori", "?"), "Avcı");
  EXPECT_EQ(constellationName({"tr", "", ""}, "constellation_and", "?"), "Andromeda");
}

// Covers the three ways a constellation is written: the English name with a translation in
// parentheses, the localised name alone, and a header title that starts from the abbreviation.
TEST(SkyNames, ConstellationKeysTitlesAndLabels) {
  EXPECT_EQ(constellationMessageKey("CVn"), "constellation_cvn");
  EXPECT_EQ(constellationMessageKey("UMa"), "constellation_uma");
  // Abbreviations match by exact case although the keys are lower case: "CVn" becomes
  // constellation_cvn, but "cvn" is not recognised.
  EXPECT_FALSE(constellationMessageKey("cvn"));
  EXPECT_FALSE(constellationMessageKey("Xyz"));

  const SkyNameLocale german{"de", "", "DE"};
  EXPECT_EQ(constellationTitleWithTranslation(german, "constellation_uma", "Ursa Major"), "Ursa Major (Großer Bär)");
  // The same text in both: the English name alone.
  EXPECT_EQ(constellationTitleWithTranslation(german, "constellation_ori", "Orion"), "Orion");
  EXPECT_EQ(constellationTitleWithTranslation(SkyNameLocale{"en", "", "GB"}, "constellation_uma", "Ursa Major"),
            "Ursa Major");
  EXPECT_EQ(constellationTitleWithTranslation(std::nullopt, "constellation_uma", "Ursa Major"), "Ursa Major");
  EXPECT_EQ(constellationTitleWithTranslation(SkyNameLocale{"iw", "", ""}, "constellation_uma", "Ursa Major"),
            "Ursa Major (הדובה הגדולה)");
  // Dutch has no column, so the lookup yields the English text, which equals the given name and
  // adds no parentheses.
  EXPECT_EQ(constellationTitleWithTranslation(SkyNameLocale{"nl", "", ""}, "constellation_uma", "Ursa Major"),
            "Ursa Major");

  EXPECT_EQ(constellationLabel(SkyNameLocale{"en", "", ""}, "CVn"), "Canes Venatici");
  EXPECT_EQ(constellationLabel(SkyNameLocale{"zh", "Hant", ""}, "CVn"), "獵犬座");
  // An unknown abbreviation is returned as it came, and so is a known one when there is no locale
  // to translate into.
  EXPECT_EQ(constellationLabel(SkyNameLocale{"en", "", ""}, "Xyz"), "Xyz");
  EXPECT_EQ(constellationLabel(std::nullopt, "CVn"), "CVn");

  // Header titles: a translation in parentheses only outside English, and
  // the English name for an abbreviation outside the 88.
  EXPECT_EQ(constellationDisplayName(SkyNameLocale{"en", "", ""}, "UMa", "Ursa Major"), "Ursa Major");
  EXPECT_EQ(constellationDisplayName(german, "UMa", "Ursa Major"), "Ursa Major (Großer Bär)");
  EXPECT_EQ(constellationDisplayName(german, "Xyz", "Nowhere"), "Nowhere");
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
  // The three objects differ in what a title can use: a table key and a common name, a key but no
  // common name, and a common name without a key.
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
  // The order is the id, the remaining alias, five names from the object's row, then the English,
  // Simplified and Traditional texts of its table key. Names found in both sources are not merged,
  // and the alias "Flame Nebula" is not handed out for this object.
  EXPECT_EQ(variantsOf(horsehead),
            (std::vector<std::string>{"IC434", "LBN 953", "Horsehead Nebula", "Barnard 33", "B33", "马头星云",
                                      "馬頭星雲", "Horsehead Nebula", "马头星云", "馬頭星雲"}));
  // The zero-padded id still finds the row, but not the table key, so the last three names of the
  // list above are absent.
  EXPECT_EQ(variantsOf(objectWith("IC0434", {"Flame Nebula"})),
            (std::vector<std::string>{"IC0434", "Horsehead Nebula", "Barnard 33", "B33", "马头星云", "馬頭星雲"}));
  // Only the form M42 has a row, and it is walked once though two names give it.
  const common::DeepSkyObject orion = objectWith("NGC1976", {"M42", "M 042", "Orion Nebula"});
  const std::vector<std::string> orionNames = variantsOf(orion);
  // "M42" and "M 042" reduce to the same form, so a second walk of the row would raise this count
  // to 2.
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
    // Returns false on the second name. If the walk ignored the result, a third name would be
    // collected.
    return firstTwo.size() < 2;
  });
  EXPECT_EQ(firstTwo, (std::vector<std::string>{"NGC1976", "M42"}));
}

// Names come in the order English, Simplified, Traditional, and an unknown or empty constellation
// gives none. The object's own id and aliases do not appear.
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
  // Both Chinese columns write this name the same way, and the repeat is kept: there is one entry
  // per column.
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
      // The key is built by hand, in lower case like the table's keys. The parameter is an
      // unsigned char because tolower is undefined for negative values other than EOF.
      std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
      const SkyNameColumn texts = skyNameColumn(column);
      // Searches the column itself, since constellationName would fill a missing Chinese entry
      // with the English text and the gap would pass.
      EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const SkyNameText& entry) { return entry.key == key; }))
          << key;
    }
  }
}

}  // namespace
}  // namespace orvane::planning
