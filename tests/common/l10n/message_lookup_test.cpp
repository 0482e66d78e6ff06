#include "common/l10n/message_lookup.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QObject>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/l10n/format_override_text.h"
#include "common/l10n/message_override_facade.h"
#include "common/l10n/message_override_store.h"
#include "common/l10n/ports.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

// A generated catalogue stand-in: a table of ICU patterns.
class TableMessages : public AppLocalizations {
 public:
  TableMessages(std::string_view messageNamespace, std::string locale, std::map<std::string, std::string> texts)
      : namespace_(messageNamespace), locale_(std::move(locale)), texts_(std::move(texts)) {}

  std::string_view messageNamespace() const override { return namespace_; }
  std::string localeName() const override { return locale_; }
  std::string message(std::string_view key) const override { return texts_.at(std::string(key)); }
  std::string formatMessage(std::string_view key, const MessageArguments& arguments) const override {
    return formatOverrideText(message(key), locale_, arguments);
  }

 private:
  std::string_view namespace_;
  std::string locale_;
  std::map<std::string, std::string> texts_;
};

std::shared_ptr<const AppLocalizations> cardsIn(std::string locale) {
  return std::make_shared<TableMessages>(
      kCardsNamespace, std::move(locale),
      std::map<std::string, std::string>{{"measure_angle_invalid", "Generated angle"},
                                         {"lm_calibrate_prompt", "Generated prompt"},
                                         {"files", "{count, plural, one{# file} other{# files}}"}});
}

// The process's override store starts empty for each test; every test waits
// for its own saves before it ends.
class MessageLookup : public ::testing::Test {
 protected:
  void SetUp() override { MessageOverrideStore::instance().resetForTesting(); }
};

TEST_F(MessageLookup, WithoutEditsTheGeneratedObjectIsUsedDirectly) {
  const auto generated = cardsIn("es");
  EXPECT_EQ(wrapMessagesWithOverrides(generated), generated);
}

TEST_F(MessageLookup, AnEditReplacesTheGeneratedTextOfItsKeyOnly) {
  auto& store = MessageOverrideStore::instance();
  store.setOverrideText("cards", "measure_angle_invalid", "de", "Generated angle", "Winkel ungültig");
  store.setOverrideText("cards", "files", "de", "", "{count} Dateien");
  store.setOverrideText("viviz", "lm_calibrate_prompt", "de", "", "other namespace");

  const auto wrapped = wrapMessagesWithOverrides(cardsIn("de"));
  ASSERT_TRUE(wrapped->isOverrideFacade());
  EXPECT_EQ(wrapped->message("measure_angle_invalid"), "Winkel ungültig");
  EXPECT_EQ(wrapped->message("lm_calibrate_prompt"), "Generated prompt");
  EXPECT_EQ(wrapped->formatMessage("files", {{"count", std::int64_t{3}}}), "3 Dateien");
  EXPECT_EQ(wrapMessagesWithOverrides(wrapped), wrapped) << "a facade is not wrapped again";

  const auto english = wrapMessagesWithOverrides(cardsIn("en"));
  EXPECT_FALSE(english->isOverrideFacade());
  EXPECT_EQ(english->formatMessage("files", {{"count", std::int64_t{1}}}), "1 file");
  orvane::testing::runTask(store.whenSaved());
}

// Edits belong to one exact locale name: no locale borrows another's.
TEST_F(MessageLookup, EditsOfOneLocaleLeaveItsNeighboursGenerated) {
  auto& store = MessageOverrideStore::instance();
  store.setOverrideText("cards", "measure_angle_invalid", "zh", "Generated angle", "角度无效");
  store.setOverrideText("cards", "lm_calibrate_prompt", "en", "Generated prompt", "Calibrate, please");

  const auto simplified = wrapMessagesWithOverrides(cardsIn("zh"));
  EXPECT_EQ(simplified->message("measure_angle_invalid"), "角度无效");
  for (const char* locale : {"zh_Hant", "de"}) {
    const auto generated = cardsIn(locale);
    EXPECT_EQ(wrapMessagesWithOverrides(generated), generated) << locale;
  }
  EXPECT_EQ(MessageOverrideFacade(cardsIn("zh_Hant")).message("measure_angle_invalid"), "Generated angle")
      << "even a facade of zh_Hant does not read the zh edits";
  orvane::testing::runTask(store.whenSaved());
}

TEST_F(MessageLookup, AnAcceptedEditKeepsTheFacadeButShowsTheGeneratedText) {
  auto& store = MessageOverrideStore::instance();
  store.setOverrideText("cards", "measure_angle_invalid", "it", "Generated angle", "Angolo non valido");
  const auto facade = wrapMessagesWithOverrides(cardsIn("it"));
  // An unsubmitted edit that the catalogue takes over is dropped; the facade
  // made before then falls through to the generated text.
  store.reconcileOverridesWithCatalogue("it", {{"cards:measure_angle_invalid", "Angolo non valido"}});
  EXPECT_EQ(facade->message("measure_angle_invalid"), "Generated angle");
  orvane::testing::runTask(store.whenSaved());
}

TEST_F(MessageLookup, ASubmittedAcceptedEditStillWrapsButNoLongerReplaces) {
  auto& store = MessageOverrideStore::instance();
  const auto file = translationOverridesFile();
  {
    QFile out(QString::fromStdString(file.string()));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(R"({"items": {"cards": {"pl": {"measure_angle_invalid": {"text": "Kąt", "original": "", "submitted": true}}}}})");
  }
  orvane::testing::runTask(store.ensureOverridesLoaded());
  store.reconcileOverridesWithCatalogue("pl", {{"cards:measure_angle_invalid", "Kąt"}});
  const auto wrapped = wrapMessagesWithOverrides(cardsIn("pl"));
  EXPECT_TRUE(wrapped->isOverrideFacade()) << "accepted entries count for wrapping";
  EXPECT_EQ(wrapped->message("measure_angle_invalid"), "Generated angle");
  orvane::testing::runTask(store.whenSaved());
}

TEST_F(MessageLookup, FacadesUseTheCanonicalLocaleName) {
  struct Case {
    const char* given;
    const char* canonical;
  };
  for (const Case& c : {Case{"en", "en"}, Case{"zh_Hant", "zh_Hant"}, Case{"zh-Hant", "zh_Hant"},
                        Case{"pt_BR", "pt_BR"}, Case{"pt-br", "pt_BR"}}) {
    EXPECT_EQ(canonicalLocaleName(c.given), c.canonical) << c.given;
  }
  MessageOverrideFacade facade(cardsIn("zh-Hant"));
  EXPECT_EQ(facade.localeName(), "zh_Hant");
  EXPECT_THROW(MessageOverrideFacade{std::make_shared<MessageOverrideFacade>(cardsIn("en"))}, std::invalid_argument);
}

TEST_F(MessageLookup, LocaleNamesAreCutIntoLanguageScriptAndRegion) {
  struct Case {
    const char* name;
    LocaleParts parts;
  };
  for (const Case& c : {Case{"en", {"en", std::nullopt, std::nullopt}},
                        Case{"pt_BR", {"pt", std::nullopt, "BR"}},
                        Case{"zh_Hant", {"zh", "Hant", std::nullopt}},
                        // A third part is ignored, after a script or a region.
                        Case{"zh_Hant_TW", {"zh", "Hant", std::nullopt}},
                        Case{"sr_RS_latin", {"sr", std::nullopt, "RS"}},
                        Case{"es_419", {"es", std::nullopt, "419"}}}) {
    EXPECT_EQ(parseLocaleName(c.name), c.parts) << c.name;
  }
}

TEST_F(MessageLookup, CardMessagesAreResolvedOncePerLocaleAndWrapped) {
  l10nCataloguesPort.clear();
  const auto viviz = std::make_shared<TableMessages>(kVivizNamespace, "de_AT", std::map<std::string, std::string>{});
  EXPECT_THROW(resolveCardMessages(*viviz), std::logic_error);

  int resolutions = 0;
  LocaleParts asked;
  const auto resolveCards = [&](const LocaleParts& parts) {
    ++resolutions;
    asked = parts;
    // The generated class of the nearest application locale.
    if (parts.language != "de") throw std::invalid_argument("unsupported locale");
    return cardsIn("de");
  };
  l10nCataloguesPort.fill({resolveCards});
  const auto first = resolveCardMessages(*viviz);
  EXPECT_EQ(asked, (LocaleParts{"de", std::nullopt, "AT"}));
  EXPECT_EQ(first->localeName(), "de");
  EXPECT_EQ(first->message("lm_calibrate_prompt"), "Generated prompt");
  resolveCardMessages(*viviz);
  EXPECT_EQ(resolutions, 1);

  MessageOverrideStore::instance().setOverrideText("cards", "lm_calibrate_prompt", "de", "", "Bitte kalibrieren");
  const auto wrapped = resolveCardMessages(*viviz);
  EXPECT_TRUE(wrapped->isOverrideFacade());
  EXPECT_EQ(wrapped->message("lm_calibrate_prompt"), "Bitte kalibrieren");
  EXPECT_EQ(resolutions, 1);
  l10nCataloguesPort.fill({resolveCards});
  resolveCardMessages(*viviz);
  EXPECT_EQ(resolutions, 2) << "filling the port again forgets what was resolved";

  const auto klingon = std::make_shared<TableMessages>(kVivizNamespace, "tlh", std::map<std::string, std::string>{});
  EXPECT_THROW(resolveCardMessages(*klingon), std::invalid_argument);
  l10nCataloguesPort.clear();
  orvane::testing::runTask(MessageOverrideStore::instance().whenSaved());
}

TEST_F(MessageLookup, ViewsFindTheNearestProvidedMessages) {
  QObject root;
  QObject page(&root);
  QObject button(&page);
  EXPECT_THROW(appMessagesOf(&button), std::logic_error);

  const auto cards = cardsIn("en");
  const auto viviz = std::make_shared<TableMessages>(kVivizNamespace, "en", std::map<std::string, std::string>{});
  LocalizationScope::provide(&root, cards, viviz);
  EXPECT_EQ(appLocalizationsOf(&button), cards);
  EXPECT_EQ(appMessagesOf(&button), viviz);

  const auto german = cardsIn("de");
  LocalizationScope::provide(&page, german, viviz);
  EXPECT_EQ(appLocalizationsOf(&button), german);
  EXPECT_EQ(appLocalizationsOf(&root), cards);

  const auto replaced = cardsIn("fr");
  LocalizationScope::provide(&root, replaced, viviz);
  EXPECT_EQ(appLocalizationsOf(&root), replaced) << "providing again replaces";
  EXPECT_EQ(root.findChildren<LocalizationScope*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
}

}  // namespace
}  // namespace orvane::common
