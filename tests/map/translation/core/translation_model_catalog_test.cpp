/*
 * Checks the catalogue that lists translation model files per language pair, and the messages
 * exchanged with the offline translation page. A JSON manifest is parsed against one permitted
 * host, then asked for the route between two languages and for the files that route needs. Routes
 * go direct where a pair is listed and otherwise through English, and a missing leg surfaces when
 * the files are requested. The message tests decode replies from the page and take a request
 * script apart again to compare its JSON.
 */
#include "map/translation/core/translation_model_catalog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/translation/core/offline_page_message.h"

namespace orvane::map {
namespace {

constexpr const char* kHost = "models.example.org";

// 64 lower-case characters, the length the parser accepts. Callers pass a letter from a to e,
// which keeps the result valid hexadecimal.
std::string digest(char c) { return std::string(64, c); }

// The letter fixes both the URL and the digest, so two calls with the same letter describe the
// same file. That is how a shared vocabulary is expressed below.
nlohmann::json file(char c, int size = 10) {
  return {{"url", std::string("https://") + kHost + "/m/" + c}, {"size", size}, {"sha256", digest(c)}};
}

// de:en and en:fr share the vocabulary "b"; en:de has one file of its own.
TranslationModelCatalog sample(bool withDirect = false) {
  nlohmann::json pairs = {{"de:en", {{"files", {{"model", file('a')}, {"vocab", file('b')}}}}},
                          {"en:fr", {{"files", {{"vocab", file('b')}, {"model", file('c')}}}}},
                          {"en:de", {{"files", {{"model", file('d')}}}, {"version", 3}}}};
  if (withDirect) pairs["de:fr"] = {{"files", {{"model", file('e')}}}};
  // The extra "note" key here and the "version" key in en:de must not make parsing fail.
  return TranslationModelCatalog::parse({{"pairs", pairs}, {"note", "ignored"}}, kHost);
}

std::vector<std::string> digests(const std::vector<TranslationModelFile>& files) {
  std::vector<std::string> out;
  for (const auto& f : files) out.push_back(f.sha256);
  return out;
}

TEST(TranslationModelCatalog, RoutesGoDirectOrThroughEnglish) {
  const auto viaEnglish = sample();
  const auto direct = sample(true);
  // Translating a language into itself needs no models: both lists are empty and nothing is
  // thrown.
  EXPECT_TRUE(viaEnglish.routeFor("de", "de").empty());
  EXPECT_TRUE(viaEnglish.filesFor("de", "de").empty());
  // With de:fr listed, the direct pair wins although de:en and en:fr are there as well, so a
  // single file is needed instead of three.
  EXPECT_EQ(direct.routeFor("de", "fr"), (std::vector<std::string>{"de:fr"}));
  EXPECT_EQ(digests(direct.filesFor("de", "fr")), (std::vector<std::string>{digest('e')}));
  EXPECT_EQ(viaEnglish.routeFor("de", "fr"), (std::vector<std::string>{"de:en", "en:fr"}));
  // The shared vocabulary is listed once, at its first position.
  EXPECT_EQ(digests(viaEnglish.filesFor("de", "fr")), (std::vector<std::string>{digest('a'), digest('b'), digest('c')}));
  EXPECT_EQ(digests(viaEnglish.filesFor("en", "de")), (std::vector<std::string>{digest('d')}));
}

TEST(TranslationModelCatalog, DirectionsWithAMissingLegAreUnsupported) {
  const auto catalog = sample();
  // No en:ja, and fr:en is missing for fr to de.
  for (const auto& [source, target] : std::vector<std::pair<std::string, std::string>>{{"de", "ja"}, {"fr", "de"}}) {
    try {
      // From de to ja the first leg de:en exists and the second does not. From fr to de it is the
      // other way round, so a gap in either position must throw.
      catalog.filesFor(source, target);
      ADD_FAILURE() << source << ":" << target;
    } catch (const OfflineTranslationError& error) {
      EXPECT_EQ(error.kind(), OfflineTranslationErrorKind::state);
      EXPECT_STREQ(error.what(), "Unsupported offline translation pair");
    }
  }
  // en to fr is listed; fr to en is not, and its route en:en is no pair.
  const auto noEnFr = TranslationModelCatalog::parse({{"pairs", {{"fr:en", {{"files", {{"m", file('a')}}}}}}}}, kHost);
  // routeFor puts the legs together without checking that they are listed, so it returns en:en and
  // en:fr here. The check sits in filesFor, which throws for the same languages.
  EXPECT_EQ(noEnFr.routeFor("en", "fr"), (std::vector<std::string>{"en:en", "en:fr"}));
  EXPECT_THROW(noEnFr.filesFor("en", "fr"), OfflineTranslationError);
}

TEST(TranslationModelCatalog, LanguagesAreMatchedOnEitherSideExactly) {
  const auto catalog = sample();
  EXPECT_TRUE(catalog.hasLanguage("en"));
  // fr occurs just as the target of en:fr, so this line covers the right-hand side of a pair.
  EXPECT_TRUE(catalog.hasLanguage("fr"));
  EXPECT_TRUE(catalog.hasLanguage("de"));
  // "e" is part of several keys, "EN" differs in case and "de:en" is a whole key, so neither a
  // substring search nor a key lookup would pass these three.
  EXPECT_FALSE(catalog.hasLanguage("e"));
  EXPECT_FALSE(catalog.hasLanguage("EN"));
  EXPECT_FALSE(catalog.hasLanguage("de:en"));
}

TEST(TranslationModelCatalog, ABadEntryFailsTheWholeCatalogue) {
  struct Case {
    const char* what;
    nlohmann::json entry;
    OfflineTranslationErrorKind kind;
  };
  // Starts from a valid entry and replaces one value, so a rejection can be put down to that key
  // alone.
  const auto with = [](const char* key, nlohmann::json value) {
    nlohmann::json entry = file('a');
    entry[key] = std::move(value);
    return entry;
  };
  // A value of the right JSON type but with unacceptable content gives a format error, while a
  // wrong type or a missing key gives a type error. In "host as user part" the text before the @
  // is user information and the real host is evil.example, so comparing the start of the URL would
  // not be enough.
  const std::vector<Case> cases{
      {"upper-case digest", with("sha256", std::string(64, 'A')), OfflineTranslationErrorKind::format},
      {"short digest", with("sha256", std::string(63, 'a')), OfflineTranslationErrorKind::format},
      {"size 0", with("size", 0), OfflineTranslationErrorKind::format},
      {"negative size", with("size", -4), OfflineTranslationErrorKind::format},
      {"http", with("url", std::string("http://") + kHost + "/m"), OfflineTranslationErrorKind::format},
      {"other host", with("url", "https://elsewhere.example.org/m"), OfflineTranslationErrorKind::format},
      {"host as user part", with("url", std::string("https://") + kHost + "@evil.example/m"),
       OfflineTranslationErrorKind::format},
      {"not a URL", with("url", "models"), OfflineTranslationErrorKind::format},
      {"size as text", with("size", "10"), OfflineTranslationErrorKind::type},
      {"fractional size", with("size", 1.5), OfflineTranslationErrorKind::type},
      {"digest missing", nlohmann::json{{"url", std::string("https://") + kHost + "/m"}, {"size", 3}},
       OfflineTranslationErrorKind::type},
      {"entry not an object", nlohmann::json::array(), OfflineTranslationErrorKind::type},
  };
  for (const Case& c : cases) {
    // The bad entry sits beside a good one, which shows that parsing fails as a whole and does not
    // just skip the faulty file.
    const nlohmann::json document = {
        {"pairs", {{"de:en", {{"files", {{"good", file('b')}, {"bad", c.entry}}}}}}}};
    try {
      TranslationModelCatalog::parse(document, kHost);
      ADD_FAILURE() << c.what;
    } catch (const OfflineTranslationError& error) {
      EXPECT_EQ(error.kind(), c.kind) << c.what;
      if (c.kind == OfflineTranslationErrorKind::format) {
        EXPECT_STREQ(error.what(), "Invalid offline translation model manifest") << c.what;
      }
    }
  }
  // Here the structure is wrong, one level deeper each time: the document, the pairs, one pair,
  // then its file list. Just the exception type is checked, not its kind.
  for (const nlohmann::json& document :
       {nlohmann::json::array(), nlohmann::json{{"pairs", 1}}, nlohmann::json{{"pairs", {{"de:en", 1}}}},
        nlohmann::json{{"pairs", {{"de:en", {{"files", nlohmann::json::array()}}}}}}}) {
    EXPECT_THROW(TranslationModelCatalog::parse(document, kHost), OfflineTranslationError) << document;
  }
  // A port and an upper-case host still name the model host.
  EXPECT_NO_THROW(TranslationModelCatalog::parse(
      {{"pairs", {{"de:en", {{"files", {{"m", with("url", "https://MODELS.example.org:443/m")}}}}}}}}, kHost));
}

TEST(OfflinePageMessage, ReadyRepliesAndFailures) {
  using K = OfflinePageMessage::Kind;
  EXPECT_EQ(decodeOfflinePageMessage(R"({"ready":true})").kind, K::ready);
  const auto reply = decodeOfflinePageMessage(R"({"id":3,"result":"Hallo"})");
  EXPECT_EQ(reply.kind, K::reply);
  EXPECT_EQ(reply.id, 3);
  EXPECT_FALSE(reply.failed);
  EXPECT_EQ(reply.result, "Hallo");
  // "error" counts whatever its value, null included.
  const auto failed = decodeOfflinePageMessage(R"({"id":4,"error":null,"result":"x"})");
  EXPECT_TRUE(failed.failed);
  // {"ready": false} is no ready message; an id that is no integer matches nothing.
  EXPECT_EQ(decodeOfflinePageMessage(R"({"ready":false})").kind, K::reply);
  // The text "3" is not converted to a number, so this reply cannot be matched to request 3.
  EXPECT_FALSE(decodeOfflinePageMessage(R"({"id":"3","result":"x"})").id);
  // 1e30 parses as a floating-point number far beyond the 64-bit integer range, so it must yield
  // no id instead of an overflowed one.
  EXPECT_FALSE(decodeOfflinePageMessage(R"({"id":1e30,"result":"x"})").id);
  // Valid JSON that is no object counts as malformed too, as do empty and cut-off texts.
  for (const char* text : {"", "not json", "[1,2]", "\"text\"", "17", "{\"id\":1"}) {
    EXPECT_EQ(decodeOfflinePageMessage(text).kind, K::malformed) << text;
  }
}

TEST(OfflinePageMessage, RequestScriptCarriesTheRequestAsJson) {
  const std::string script = offlinePageRequestScript(7, "translate", {{"text", "a\"b\u2028</script>"}});
  const std::string prefix = "window.OrvaneOffline.dispatch(";
  ASSERT_TRUE(script.starts_with(prefix));
  ASSERT_TRUE(script.ends_with(");"));
  // Cuts off the prefix and the two closing characters ");", which leaves the bare JSON argument.
  const auto request = nlohmann::json::parse(script.substr(prefix.size(), script.size() - prefix.size() - 2));
  EXPECT_EQ(request, (nlohmann::json{{"id", 7}, {"method", "translate"}, {"args", {{"text", "a\"b\u2028</script>"}}}}));
  // These three bytes are U+2028 in UTF-8. The comparison above shows that the character survives
  // parsing, so it has to be in the script as an escape.
  EXPECT_EQ(script.find("\xe2\x80\xa8"), std::string::npos) << "a raw line separator would end a script line";
}

}  // namespace
}  // namespace orvane::map
