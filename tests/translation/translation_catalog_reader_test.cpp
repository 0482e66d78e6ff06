/*
 * Tests the path from gzip bytes to a loaded catalogue. The decoders turn bytes into text maps and
 * usage rows, readTranslationCatalog joins the English keys with one locale's texts and the usage
 * areas, and TranslationCatalogLoad runs that on the event loop and then settles the pending
 * rewrites in the shared override store. An unreadable English file fails the whole read, while an
 * unreadable locale or usage file is logged and the catalogue still comes back.
 */
#include "translation/translation_catalog_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/gzip_writer.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "translation/translation_catalog_load.h"
#include "translation_test_support.h"

namespace orvane::translation {
namespace {

using Kind = TranslationCatalogError::Kind;

TEST(TranslationCatalogReader, KeepsTheTextMembersOfTheTopObjectInOrder) {
  // Only string members survive: the number, the null and the nested object are dropped, but the
  // empty string of "c" is kept as a real text. Valid JSON whose top value is no object, such as a
  // list or a bare string, gives an empty map and no error.
  const OrderedTextMap texts =
      decodeGzipJsonStringMap(orvane::testing::gzipOf(R"({"b": "Bé", "a": "A", "n": 3, "x": null, "o": {"k": "v"}, "c": ""})"), "t");
  EXPECT_EQ(texts, (OrderedTextMap{{"b", "Bé"}, {"a", "A"}, {"c", ""}}));
  EXPECT_TRUE(decodeGzipJsonStringMap(orvane::testing::gzipOf(R"(["a", "b"])"), "t").empty());
  EXPECT_TRUE(decodeGzipJsonStringMap(orvane::testing::gzipOf("\"text\""), "t").empty());
}

TEST(TranslationCatalogReader, RejectsDamagedDataNamingTheSource) {
  const std::string good = orvane::testing::gzipOf(R"({"a": "b"})");
  struct Case {
    const char* what;
    std::string bytes;
    Kind kind;
  };
  // The gzip trailer is eight bytes, so cutting six leaves it incomplete, and byte 12 lies past
  // the ten-byte fixed header. In the UTF-8 row, C3 opens a two-byte sequence that 28 cannot
  // continue. The last row unpacks to one byte over the limit. Its spaces are no JSON either, so
  // expecting tooLarge shows that the size is judged before the parsing.
  const Case cases[] = {
      {"empty", "", Kind::notGzip},
      {"plain JSON", R"({"a": "b"})", Kind::notGzip},
      {"truncated", good.substr(0, good.size() - 6), Kind::notGzip},
      {"trailing bytes", good + "xx", Kind::notGzip},
      {"flipped payload", [&] { std::string b = good; b[12] = static_cast<char>(b[12] ^ 0x55); return b; }(),
       Kind::notGzip},
      {"not UTF-8", orvane::testing::gzipOf("{\"a\": \"\xC3\x28\"}"), Kind::notUtf8},
      {"not JSON", orvane::testing::gzipOf("{\"a\": "), Kind::notJson},
      {"nested too deep", orvane::testing::gzipOf(std::string(200, '[') + std::string(200, ']')), Kind::notJson},
      {"a gzip bomb", orvane::testing::gzipOf(std::string(kMaxTranslationCatalogBytes + 1, ' ')), Kind::tooLarge},
  };
  for (const Case& c : cases) {
    try {
      decodeGzipJsonStringMap(c.bytes, "assets/x/de.json.gz");
      ADD_FAILURE() << c.what << " was read";
    } catch (const TranslationCatalogError& error) {
      EXPECT_EQ(error.kind(), c.kind) << c.what << ": " << error.what();
      // Searching backwards from position 0 can match only at the very start, so this tests that
      // the message begins with the source name.
      EXPECT_EQ(std::string(error.what()).rfind("assets/x/de.json.gz: ", 0), 0u) << error.what();
    }
  }
}

TEST(TranslationCatalogReader, UsageRowsAreTheListMembers) {
  // An empty list stays as an empty row, a value that is no list drops its row ("viviz:c"), and a
  // number inside a list becomes text, so 7 is read as "7".
  const TranslationUsageTable table =
      decodeTranslationUsage(orvane::testing::gzipOf(R"({"viviz:a": ["home", "cards"], "viviz:b": [], "viviz:c": "home",
                                         "viviz:d": ["menu", 7]})"),
                             "usage");
  EXPECT_EQ(table, (TranslationUsageTable{{"viviz:a", {"home", "cards"}}, {"viviz:b", {}}, {"viviz:d", {"menu", "7"}}}));
}

TEST(TranslationCatalogReader, ACatalogueOfEnglishKeysWithTheLocaleTextsAndAreas) {
  const std::vector<TranslationCatalogEntry> catalogue = readTranslationCatalog(testing::fixtureConfig(), "de");
  // "old_key" is unused; "count_plans" has an empty row, so it counts as other.
  const std::vector<TranslationCatalogEntry> expected = {
      {{"menu"}, "viviz", "menu_help", "Help", "Hilfe"},
      {{"home", "cards"}, "viviz", "sky_moon", "Moon", "Mond"},
      {{"other"}, "viviz", "count_plans", "{count} plans", "{count} Pläne"},
      {{"other"}, "viviz", "sky_full_moon_tonight", "Full Moon tonight", std::nullopt},
  };
  // Comparing whole vectors also fixes the order of the entries, so a change of sorting fails here
  // too.
  EXPECT_EQ(catalogue, expected);
}

TEST(TranslationCatalogReader, EnglishShowsItsOwnTextsAndAnUnreadableLocaleHasNone) {
  for (const TranslationCatalogEntry& entry : readTranslationCatalog(testing::fixtureConfig(), "en")) {
    EXPECT_EQ(entry.localizedText, entry.englishText);
  }
  orvane::testing::LogCapture log;
  // Both locales must still yield entries, each without a localized text. Only the French file's
  // log line is checked below.
  for (const std::string locale : {"fr", "sv"}) {
    for (const TranslationCatalogEntry& entry : readTranslationCatalog(testing::fixtureConfig(), locale)) {
      EXPECT_EQ(entry.localizedText, std::nullopt) << locale;
    }
  }
  EXPECT_TRUE(log.contains("fixtures/l10n_catalog/app/fr.json.gz: not gzip data"));
}

TEST(TranslationCatalogReader, AnUnreadableEnglishFileFailsAndAMissingUsageTableIsEmpty) {
  TranslationEditorConfig config = testing::fixtureConfig();
  config.usageAsset = "fixtures/l10n_catalog/nothing.json.gz";
  orvane::testing::LogCapture log;
  const auto catalogue = readTranslationCatalog(config, "de");
  // With a usage table, a key it marks as unused is left out, which gives four entries for German.
  // Without a table nothing can be called unused, so "old_key" comes back as the fifth.
  ASSERT_EQ(catalogue.size(), 5u) << "every text, the unused one too, under other";
  for (const auto& entry : catalogue) EXPECT_EQ(entry.areas, std::vector<std::string>{"other"});
  EXPECT_TRUE(log.contains("nothing.json.gz: cannot read"));

  // The fixture's own sources are still readable, so the exception shows that one bad English file
  // is enough to stop the read. The missing folder below gives a different kind of error than the
  // damaged file.
  config.sources.push_back({"cards", "Orvane", "fixtures/l10n_catalog/broken"});
  try {
    readTranslationCatalog(config, "de");
    ADD_FAILURE() << "a broken English file was read";
  } catch (const TranslationCatalogError& error) {
    EXPECT_EQ(error.kind(), Kind::notUtf8);
  }
  config.sources.back().assetFolder = "fixtures/l10n_catalog/missing";
  try {
    readTranslationCatalog(config, "de");
    ADD_FAILURE() << "a missing English file was read";
  } catch (const TranslationCatalogError& error) {
    EXPECT_EQ(error.kind(), Kind::unreadable);
  }
}

TEST(TranslationCatalogReader, TheShippedCataloguesHoldEveryKeyOfBothNamespaces) {
  const auto catalogue = readTranslationCatalog(testing::shippedConfig(), "de");
  const auto has = [&](const char* id, const char* german) {
    // A missing translation is an empty optional, which never equals the German text, so the key
    // and its translation must both be there.
    return std::any_of(catalogue.begin(), catalogue.end(),
                       [&](const auto& e) { return e.id() == id && e.localizedText == german; });
  };
  EXPECT_TRUE(has("cards:translation_editor_my_changes", "Meine Änderungen"));
  EXPECT_TRUE(has("viviz:hmsel_center", "Mitte"));
  EXPECT_GT(catalogue.size(), 150u);
}

TEST(TranslationCatalogLoad, WithoutAConfigurationTheCatalogueIsEmpty) {
  testing::EditorState state;
  EXPECT_TRUE(orvane::testing::runTask(loadTranslationCatalog("de")).empty());
}

TEST(TranslationCatalogLoad, ShippedTextsSettlePendingRewrites) {
  testing::EditorState state(testing::fixtureConfig());
  auto& store = common::MessageOverrideStore::instance();
  // The arguments run namespace, key, locale, original, new text. The lookups below take
  // namespace, locale, key, and since all are strings, a mix-up would still compile.
  store.setOverrideText("viviz", "sky_moon", "de", "Mond (alt)", "Mond");        // now shipped: goes
  store.setOverrideText("viviz", "menu_help", "de", "Hilfe", "Hilfe!");          // still differs: stays
  store.setOverrideText("viviz", "sky_full_moon_tonight", "de", "", "Vollmond heute");  // not shipped: stays

  auto load = TranslationCatalogLoad::start("de");
  // The wait ends as soon as the state is no longer loading, so a failure ends it too; the next
  // check tells loaded from failed.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return load->state().value() != TranslationCatalogLoad::State::loading; }));
  EXPECT_EQ(load->state().value(), TranslationCatalogLoad::State::loaded);
  EXPECT_EQ(load->entries().size(), 4u);
  EXPECT_FALSE(store.overrideEntryFor("viviz", "de", "sky_moon"));
  EXPECT_TRUE(store.overrideEntryFor("viviz", "de", "menu_help"));
  EXPECT_TRUE(store.overrideEntryFor("viviz", "de", "sky_full_moon_tonight"));
}

TEST(TranslationCatalogLoad, AFailedLoadSaysSo) {
  TranslationEditorConfig config = testing::fixtureConfig();
  config.sources.front().assetFolder = "fixtures/l10n_catalog/broken";
  testing::EditorState state(config);
  orvane::testing::LogCapture log;
  auto load = TranslationCatalogLoad::start("de");
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return load->state().value() != TranslationCatalogLoad::State::loading; }));
  EXPECT_EQ(load->state().value(), TranslationCatalogLoad::State::failed);
  EXPECT_TRUE(load->entries().empty());
  EXPECT_TRUE(log.contains("translation catalogue: load failed: fixtures/l10n_catalog/broken/en.json.gz: the text is not UTF-8"));
}

}  // namespace
}  // namespace orvane::translation
