#include "common/l10n/catalogue_messages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace orvane::common {
namespace {

// A small catalogue in the form tools/l10n writes: keys sorted, counted
// placeholders shown through "<name>__text", exact forms beside zero/one/two.
constexpr CataloguePlaceholder kFilesPlaceholders[] = {{"count", true}};
constexpr CataloguePlaceholder kGreetingPlaceholders[] = {{"name", false}, {"count", false}};
constexpr CataloguePlaceholder kMarkersPlaceholders[] = {{"count", true}, {"where", false}};
constexpr CatalogueKey kKeys[] = {
    {"files", kFilesPlaceholders},
    {"greeting", kGreetingPlaceholders},
    {"markers", kMarkersPlaceholders},
    {"title", {}},
    {"untranslated", {}},
};
constexpr CatalogueTable kTable{"cards", kKeys};

constexpr const char* kEnglish[] = {
    ("{count, plural, =0{No files} zero{No files} =1{{count__text} file} one{{count__text} file} other{{count__text} "
     "files}}"),
    "Hello {name}, {count} new",
    "{count, plural, =1{One marker {where}} one{One marker {where}} other{{count__text} markers {where}}}",
    "It's {braces} as written",
    "Only in English",
};
constexpr CatalogueLocaleTexts kEnglishTexts{"en", kEnglish};

constexpr const char* kArabic[] = {
    "{count, plural, =1{ملف واحد} one{ملف واحد} =2{ملفان} two{ملفان} few{{count__text} ملفات} many{{count__text} ملفًا} "
    "other{{count__text} ملف}}",
    "مرحبًا {name}، {count} جديد",
    "{count, plural, other{{count__text} علامة {where}}}",
    "عنوان",
    nullptr,
};
constexpr CatalogueLocaleTexts kArabicTexts{"ar", kArabic};

constexpr const char* kFrench[] = {
    "{count, plural, =1{{count__text} fichier} one{{count__text} fichier} other{{count__text} fichiers}}",
    "Bonjour {name}, {count} nouveaux",
    "{count, plural, =1{Un repère {where}} one{{count__text} repère {where}} other{{count__text} repères {where}}}",
    "Titre",
    nullptr,
};
constexpr CatalogueLocaleTexts kFrenchTexts{"fr", kFrench};

TEST(CatalogueMessages, PluralFormsFollowExactCountsThenTheLocalesRules) {
  const CatalogueMessages english(kTable, kEnglishTexts, kEnglishTexts);
  const CatalogueMessages arabic(kTable, kArabicTexts, kEnglishTexts);
  const CatalogueMessages french(kTable, kFrenchTexts, kEnglishTexts);
  struct Case {
    const CatalogueMessages& messages;
    std::int64_t count;
    const char* expected;
  };
  for (const Case& c : {
           Case{english, 0, "No files"},  // a zero form answers exactly 0 even where 0 is "other"
           Case{english, 1, "1 file"},
           Case{english, 2, "2 files"},
           Case{arabic, 2, "ملفان"},
           Case{arabic, 3, "3 ملفات"},
           Case{arabic, 11, "11 ملفًا"},
           Case{arabic, 100, "100 ملف"},
           Case{french, 0, "0 fichier"},  // French counts 0 as one
           Case{french, 1500, "1500 fichiers"},  // plain digits, no grouping
           Case{english, -3, "-3 files"},
       }) {
    EXPECT_EQ(c.messages.formatMessage("files", {{"count", c.count}}), c.expected)
        << c.messages.localeName() << " " << c.count;
  }
}

TEST(CatalogueMessages, ArgumentsAreShownAsTheirTextAndAMissingOneIsEmpty) {
  const CatalogueMessages english(kTable, kEnglishTexts, kEnglishTexts);
  EXPECT_EQ(english.formatMessage("greeting", {{"name", std::string("Ada")}, {"count", std::int64_t{20000}}}),
            "Hello Ada, 20000 new");
  EXPECT_EQ(english.formatMessage("greeting", {{"name", 2.5}}), "Hello 2.5,  new");
  EXPECT_EQ(english.message("greeting"), "Hello ,  new");
  // Without a count the plural takes its other form.
  EXPECT_EQ(english.formatMessage("markers", {{"where", std::string("here")}}), " markers here");
  // A count given as digits in a text still chooses the form.
  EXPECT_EQ(english.formatMessage("markers", {{"count", std::string("1")}, {"where", std::string("here")}}),
            "One marker here");
}

TEST(CatalogueMessages, AnExactFormWinsOverTheKeywordOfItsCount) {
  const CatalogueMessages french(kTable, kFrenchTexts, kEnglishTexts);
  // =1 wins over one; 0 takes the one form through "#".
  EXPECT_EQ(french.formatMessage("markers", {{"count", std::int64_t{1}}, {"where", std::string("ici")}}),
            "Un repère ici");
  EXPECT_EQ(french.formatMessage("markers", {{"count", std::int64_t{0}}, {"where", std::string("ici")}}),
            "0 repère ici");
  EXPECT_EQ(french.formatMessage("markers", {{"count", std::int64_t{12345}}, {"where", std::string("ici")}}),
            "12345 repères ici");
}

TEST(CatalogueMessages, ConstantTextsAreShownExactlyAndMissingOnesFallBack) {
  const CatalogueMessages english(kTable, kEnglishTexts, kEnglishTexts);
  const CatalogueMessages french(kTable, kFrenchTexts, kEnglishTexts);
  EXPECT_EQ(english.message("title"), "It's {braces} as written");
  EXPECT_EQ(english.formatMessage("title", {{"braces", std::string("x")}}), "It's {braces} as written");
  EXPECT_EQ(french.message("untranslated"), "Only in English");
  EXPECT_FALSE(french.hasOwnText("untranslated"));
  EXPECT_TRUE(french.hasOwnText("title"));
  EXPECT_EQ(french.localeName(), "fr");
  EXPECT_EQ(french.messageNamespace(), "cards");
  EXPECT_THROW(french.message("nope"), std::out_of_range);
  EXPECT_THROW(french.message("titl"), std::out_of_range);
  EXPECT_THROW(french.message("zzz"), std::out_of_range);
}

TEST(CatalogueMessages, TextsThatDoNotMatchTheKeysAreRejected) {
  static constexpr const char* kShort[] = {"only one"};
  static constexpr CatalogueLocaleTexts kShortTexts{"de", kShort};
  EXPECT_THROW(CatalogueMessages(kTable, kShortTexts, kEnglishTexts), std::invalid_argument);
}

TEST(CatalogueMessages, LookupsFromSeveralThreadsAgree) {
  const CatalogueMessages arabic(kTable, kArabicTexts, kEnglishTexts);
  std::vector<std::thread> threads;
  std::vector<std::string> results(8);
  for (std::size_t i = 0; i < results.size(); ++i) {
    threads.emplace_back([&, i] {
      for (int round = 0; round < 200; ++round) results[i] = arabic.formatMessage("files", {{"count", std::int64_t{11}}});
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const std::string& result : results) EXPECT_EQ(result, "11 ملفًا");
}

}  // namespace
}  // namespace orvane::common
