// The community translation service over a provider that translates by rule:
// protected spans, caches, the pair back-off and the shared in-flight job.
#include "community/translation/translation_service.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/preferences.h"
#include "support/task_runner.h"

namespace orvane::community {
namespace {

using orvane::testing::runTask;
using S = CommunityTranslationStatus;

// Identifies "Hallo…" texts as German, everything else as English; wraps a
// translated piece in brackets; fails preparation while `prepareFails`.
class RuleProvider : public TranslationProvider {
 public:
  bool isEnabled() const override { return true; }
  bool supportsLanguage(const std::string& code) const override { return code == "de" || code == "en" || code == "nb"; }
  QCoro::Task<std::string> identifyLanguage(std::string text) override {
    // Asked texts are recorded before the answer, so an empty list shows that the service never
    // turned to the provider, as the protected-only and restart tests expect.
    identified.push_back(text);
    // "Hallo" is looked for first and wins when both words occur. The search respects case, so
    // "hallo" would count as English.
    co_return text.find("Hallo") != std::string::npos ? "de" : (text.find("Hei") != std::string::npos ? "nb" : "en");
  }
  QCoro::Task<> prepareModels(std::string source, std::string target) override {
    // The pair is recorded before the throw, so failed attempts count too; the back-off test
    // depends on that.
    prepared.push_back(source + ":" + target);
    if (prepareFails) throw std::runtime_error("Offline model download cancelled");
    co_return;
  }
  QCoro::Task<std::string> translateOffline(std::string text, std::string, std::string) override {
    pieces.push_back(text);
    // The brackets enclose exactly what was handed over, so a result shows where the service cut
    // the text.
    co_return "[" + text + "]";
  }
  bool isOffline() const override { return true; }

  std::vector<std::string> identified, prepared, pieces;
  bool prepareFails = false;
};

struct Fixture {
  // The service takes ownership through the unique_ptr on the next line, and this raw pointer
  // stays usable as long as the service lives. It must be declared first, because the service is
  // initialised from it.
  RuleProvider* provider = new RuleProvider;
  TranslationService service{std::unique_ptr<TranslationProvider>(provider)};
  TranslationResult translate(const std::string& text, const std::string& tag = "en", bool force = false) {
    return runTask(service.translateCommunityText(text, tag, force));
  }
};

TEST(TranslationService, ProtectedSpansStayAndWhitespaceIsKept) {
  Fixture f;
  // The double spaces and the final newline check that whitespace at a cut is put back around the
  // trimmed pieces.
  const auto result = f.translate("Hallo Welt,  https://example.org/a?b=1  und tschüss\n");
  EXPECT_EQ(result.status, S::translated);
  EXPECT_EQ(result.text, "[Hallo Welt,]  https://example.org/a?b=1  [und tschüss]\n");
  EXPECT_EQ(f.provider->pieces, (std::vector<std::string>{"Hallo Welt,", "und tschüss"}));
  // Language is identified on the text without the address: the two spaces on each side of it meet
  // and leave four, and the outer newline is gone.
  EXPECT_EQ(f.provider->identified, (std::vector<std::string>{"Hallo Welt,    und tschüss"}));
  // Only whitespace, only an address, only the product name: nothing asked.
  f.provider->identified.clear();
  for (const char* text : {"  \n", "www.example.org/x", "Orvane Zuzur", "orvane"}) {
    EXPECT_EQ(f.translate(text).status, S::original) << text;
  }
  EXPECT_TRUE(f.provider->identified.empty());
  // In a longer word the name is no protected span.
  EXPECT_EQ(f.translate("Hallo Orvanes").text, "[Hallo Orvanes]");
}

TEST(TranslationService, ChineseTargetsTranslateTheProductName) {
  Fixture f;
  // The interface's language tag is mapped to a provider code before support is checked. "zh-TW"
  // becomes "zh-Hant", which RuleProvider does not list, so it is no supported target below.
  EXPECT_EQ(f.service.providerLanguageCode("zh-TW"), "zh-Hant");
  EXPECT_EQ(f.service.providerLanguageCode("nn"), "nb");
  EXPECT_TRUE(protectedSpanPattern("zh-Hant").match("Orvane").hasMatch() == false);
  // The name is protected for other targets, whatever its case.
  EXPECT_TRUE(protectedSpanPattern("de").match("ORVANE zid").hasMatch());
  // A Norwegian text for a Nynorsk interface is the same language.
  EXPECT_FALSE(f.service.supportsTarget("zh-TW"));
  // "nn" maps to "nb" and the text is identified as "nb", so source and target agree and the text
  // comes back as original.
  EXPECT_EQ(f.translate("Hei verden", "nn").status, S::original);
}

TEST(TranslationService, CachedResultsAndTheStoredMapSurviveARestart) {
  Fixture f;
  EXPECT_EQ(f.translate("Hallo").text, "[Hallo]");
  // Forcing does not bypass a finished translation. The count of one also needs a store without
  // this text beforehand, since a stored hit would leave no piece at all.
  EXPECT_EQ(f.translate("Hallo", "en", true).text, "[Hallo]");
  EXPECT_EQ(f.provider->pieces.size(), 1u) << "a memory hit, also when forced";
  const auto stored = platform::Preferences::instance().getString(kCommunityTranslationCacheKey);
  ASSERT_TRUE(stored);
  EXPECT_NE(stored->find(f.service.cacheKey("en", "Hallo")), std::string::npos);
  EXPECT_EQ(f.service.cacheKey("en", "Hallo").size(), 64u);

  // The second service has its own provider and no results in memory, so the answer can come only
  // from the map in the preferences. It is found before even the language is identified.
  Fixture restarted;
  EXPECT_EQ(restarted.translate("Hallo").text, "[Hallo]");
  EXPECT_TRUE(restarted.provider->pieces.empty());
  EXPECT_TRUE(restarted.provider->identified.empty());
}

TEST(TranslationService, AFailedPreparationBacksOffUnlessForced) {
  Fixture f;
  f.provider->prepareFails = true;
  EXPECT_EQ(f.translate("Hallo eins").status, S::failed);
  // Another text of the same pair, so no cached result is involved: it fails because German to
  // English is still backing off. No clock is moved here, so the test relies on running within
  // that window.
  EXPECT_EQ(f.translate("Hallo zwei").status, S::failed);
  EXPECT_EQ(f.provider->prepared.size(), 1u) << "within 60 s the pair is not prepared again";
  f.provider->prepareFails = false;
  // Forcing skips the back-off, and its success is what lets the unforced call after it through.
  EXPECT_EQ(f.translate("Hallo zwei", "en", true).status, S::translated);
  EXPECT_EQ(f.translate("Hallo drei").status, S::translated) << "a success clears the back-off";
}

TEST(TranslationService, TwoAsksForOneTextShareOneJobAndTheStoreIsBounded) {
  Fixture f;
  // Both calls are made before either is awaited, so the single translated piece shows that the
  // second did not start a job of its own.
  auto first = f.service.translateCommunityText("Hallo zusammen", "en", false);
  auto second = f.service.translateCommunityText("Hallo zusammen", "en", false);
  EXPECT_EQ(runTask(std::move(first)).text, "[Hallo zusammen]");
  EXPECT_EQ(runTask(std::move(second)).text, "[Hallo zusammen]");
  EXPECT_EQ(f.provider->pieces.size(), 1u);
  // These 201 texts are newer than "Hallo zusammen". With room for 200 entries that one is
  // dropped, and "Hallo 0" after it.
  for (int i = 0; i < 201; ++i) f.translate("Hallo " + std::to_string(i));
  const auto document = nlohmann::json::parse(*platform::Preferences::instance().getString(kCommunityTranslationCacheKey));
  EXPECT_EQ(document.size(), 200u);
  EXPECT_FALSE(document.contains(f.service.cacheKey("en", "Hallo zusammen"))) << "the oldest went";
}

}  // namespace
}  // namespace orvane::community
