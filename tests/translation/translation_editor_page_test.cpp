// The editor page, its search view and the edit sheet, driven as the user
// does, over the shipped catalogues and the test catalogue. Pictures of the
// main states go to translation_snapshots/ beside the test program.
#include <QLabel>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/l10n/message_override_store.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/messages/centered_message.h"
#include "platform/ui/theme.h"
#include "translation/ui/my_translation_changes_page.h"
#include "translation/ui/translation_edit_sheet.h"
#include "translation/ui/translation_result_tile.h"
#include "translation/ui/translation_search_view.h"
#include "translation_screen_fixture.h"

namespace orvane::translation {
namespace {

using testing::TranslationScreenTest;

common::MessageOverrideStore& store() { return common::MessageOverrideStore::instance(); }

// isVisibleTo leaves out labels that are hidden inside the view, but does not require the view
// itself to be on screen. Hidden texts therefore cannot satisfy a check.
QStringList labelTexts(const QWidget* view) {
  QStringList texts;
  for (const QLabel* label : view->findChildren<QLabel*>()) {
    if (label->isVisibleTo(view)) texts << label->text();
  }
  return texts;
}

// The namespace is left out, so equal keys from two namespaces would look the same here.
std::vector<std::string> resultKeys(const TranslationSearchView& view) {
  std::vector<std::string> keys;
  for (const auto* entry : view.results()) keys.push_back(entry->key);
  return keys;
}

TEST_F(TranslationScreenTest, SearchesTheShippedTextsOfTheInterfaceLanguage) {
  open(testing::shippedConfig(), "de");
  TranslationEditorPage* page = openEditor();
  TranslationSearchView* view = page->searchView();
  ASSERT_NE(view, nullptr);
  // With an empty query the count line gives the size of the whole catalogue although no tile is
  // shown. Once there is a query, it gives the number of results.
  const std::size_t all = page->catalogue()->entries().size();
  EXPECT_EQ(view->countLine()->text(), QString("%1 Texte").arg(all));
  EXPECT_TRUE(view->tiles().empty());
  snapshot("editor_empty_query");

  view->field()->setText("Änderungen");
  ASSERT_FALSE(view->results().empty());
  {
    // "Meine Änderungen" matches at a word start, "Übersetzungsänderungen" inside a word.
    const std::vector<std::string> keys = resultKeys(*view);
    const auto wordStart = std::find(keys.begin(), keys.end(), "translation_editor_my_changes");
    const auto inside = std::find(keys.begin(), keys.end(), "translation_editor_submission_title");
    // Both keys must be found before their places are compared. A missing second key would be the
    // end iterator, and any found first key lies before that, so the order check alone would pass.
    ASSERT_NE(wordStart, keys.end());
    ASSERT_NE(inside, keys.end());
    EXPECT_LT(wordStart, inside) << "a word start before the inside matches";
  }
  EXPECT_EQ(view->countLine()->text(), QString("%1 Texte").arg(view->results().size()));
  // Found by its English text too, and a query of spaces finds nothing.
  view->field()->setText("my changes");
  EXPECT_EQ(resultKeys(*view).front(), "translation_editor_my_changes");
  view->field()->setText("   ");
  EXPECT_TRUE(view->results().empty());
  EXPECT_EQ(view->countLine()->text(), QString("%1 Texte").arg(all));

  view->field()->setText("mond");
  ASSERT_FALSE(view->tiles().empty());
  // The index refers to the current results. The same call opens a tile and closes it again, and
  // an empty id means that none is open.
  view->toggleExpanded(0);
  settle();
  EXPECT_EQ(view->expandedId(), view->results().front()->id());
  snapshot("editor_results");
  view->toggleExpanded(0);
  EXPECT_EQ(view->expandedId(), std::nullopt);
}

TEST_F(TranslationScreenTest, RecentSearchesShowWhileTheFieldIsEmpty) {
  open(testing::fixtureConfig(), "de");
  TranslationSearchView* view = openEditor()->searchView();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->recentSearches()->isVisible()) << "no searches yet";
  // Return records each query in the history without its outer spaces, so "  Pläne " is kept as
  // "Pläne". The newest comes first, which reverses the order typed here.
  for (const char* query : {"Mond", "hilfe", "  Pläne "}) {
    view->field()->setText(query);
    QTest::keyClick(view->field(), Qt::Key_Return);
  }
  view->setQuery(QString());
  settle();
  EXPECT_TRUE(view->recentSearches()->isVisible());
  EXPECT_EQ(TranslationSearchHistory::instance().searches().value(), (std::vector<std::string>{"Pläne", "hilfe", "Mond"}));
  snapshot("editor_recent_searches");

  // A chip fills the field without touching the history; its icon removes it.
  auto chips = view->recentSearches()->findChildren<QWidget*>("recentSearch");
  ASSERT_EQ(chips.size(), 3);
  // chips[1] is "hilfe", the second newest. A click on the chip near its left edge fills the
  // field; a click on its remove button would take the entry out of the history instead.
  QTest::mouseClick(chips[1], Qt::LeftButton, {}, QPoint(8, chips[1]->height() / 2));
  EXPECT_EQ(view->field()->text(), "hilfe");
  EXPECT_EQ(resultKeys(*view), std::vector<std::string>{"menu_help"});
  EXPECT_FALSE(view->recentSearches()->isVisible());
  view->setQuery(QString());
  settle();
  // The chips are looked up again because the block was hidden and shown in between, so the test
  // does not count on the earlier widgets still being there. chips[0] is "Pläne", which leaves
  // "hilfe" and "Mond".
  chips = view->recentSearches()->findChildren<QWidget*>("recentSearch");
  chips[0]->findChild<common::CompactIconButton*>("removeSearch")->click();
  settle();
  EXPECT_EQ(TranslationSearchHistory::instance().searches().value(), (std::vector<std::string>{"hilfe", "Mond"}));
  view->recentSearches()->findChild<QPushButton*>("clearHistory")->click();
  settle();
  EXPECT_FALSE(view->recentSearches()->isVisible());

  // Opening a result records the query as typed.
  view->field()->setText("Mond");
  // The history was cleared above and Return is not pressed here, so the one entry can only come
  // from opening the result.
  view->openResult(0);
  settle();
  EXPECT_EQ(TranslationSearchHistory::instance().searches().value(), std::vector<std::string>{"Mond"});
}

TEST_F(TranslationScreenTest, SavingARewriteShowsItAtOnceAndCountsIt) {
  open(testing::shippedConfig(), "de");
  TranslationEditorPage* page = openEditor();
  TranslationSearchView* view = page->searchView();
  auto* myChanges = page->findChild<MyTranslationChangesButton*>("myChanges");
  ASSERT_NE(myChanges, nullptr);
  EXPECT_EQ(myChanges->text(), "Meine Änderungen");

  view->field()->setText("Meine Änderungen");
  ASSERT_EQ(view->results().front()->key, "translation_editor_my_changes");
  // This goes through a real click on the tile, while later tests call openResult directly. The
  // sheet is then searched under root because it is not looked for inside the page.
  QTest::mouseClick(view->tiles().front(), Qt::LeftButton, {}, QPoint(20, 12));
  settle();
  auto* sheet = root->findChild<TranslationEditSheet*>();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->field()->toPlainText(), "Meine Änderungen");
  EXPECT_EQ(sheet->restoreButton(), nullptr) << "no rewrite yet";
  sheet->field()->setPlainText("Meine Korrekturen");
  snapshot("edit_sheet");
  sheet->saveButton()->click();
  settle();
  // Finding no sheet is how these tests tell that a save went through, and settle() must run first
  // so that the closing can finish.
  EXPECT_EQ(root->findChild<TranslationEditSheet*>(), nullptr);

  const auto entry = store().overrideEntryFor("cards", "de", "translation_editor_my_changes");
  ASSERT_TRUE(entry);
  // The original is the shipped text at the time of saving. It is kept beside the rewrite and must
  // not change to the new text.
  EXPECT_EQ(entry->original, "Meine Änderungen");
  EXPECT_EQ(entry->text, "Meine Korrekturen");
  EXPECT_TRUE(view->tiles().front()->highlighted());
  EXPECT_TRUE(labelTexts(view->tiles().front()).contains("Meine Korrekturen"));
  // The button shows the number of rewrites in brackets: one gives "(1)", and none gives the plain
  // label, as the end of this test checks.
  EXPECT_EQ(myChanges->text(), "Meine Änderungen (1)");
  snapshot("editor_after_save");

  // Restore Original takes the rewrite away again.
  view->openResult(0);
  settle();
  // The old pointer belongs to the sheet that closed after saving, so it must be fetched anew
  // before use. This time a rewrite exists, so the sheet has a restore button and a block with the
  // text shipped in the app.
  sheet = root->findChild<TranslationEditSheet*>();
  ASSERT_NE(sheet->restoreButton(), nullptr);
  EXPECT_TRUE(labelTexts(sheet).contains("In der App"));
  sheet->restoreButton()->click();
  settle();
  EXPECT_FALSE(store().overrideEntryFor("cards", "de", "translation_editor_my_changes"));
  EXPECT_EQ(myChanges->text(), "Meine Änderungen");
}

TEST_F(TranslationScreenTest, TheSheetKeepsTextsThatLosePlaceholdersOrAreBlank) {
  open(testing::fixtureConfig(), "de");
  TranslationSearchView* view = openEditor()->searchView();
  view->field()->setText("plans");
  ASSERT_EQ(resultKeys(*view), std::vector<std::string>{"count_plans"});
  view->openResult(0);
  settle();
  auto* sheet = root->findChild<TranslationEditSheet*>();
  ASSERT_NE(sheet, nullptr);
  sheet->field()->setPlainText("Pläne");
  // The error is there as soon as the text changes, before any attempt to save.
  ASSERT_TRUE(sheet->error());
  EXPECT_EQ(*sheet->error(), "Lass {count} genau so stehen; die App setzt die Werte ein.");
  snapshot("edit_sheet_error");
  // save() is called directly and not through the button, so the refusal has to come from save()
  // itself; a disabled button alone would not pass this test.
  sheet->save();
  settle();
  EXPECT_NE(root->findChild<TranslationEditSheet*>(), nullptr) << "an invalid text is not saved";
  sheet->field()->setPlainText("   ");
  sheet->save();
  settle();
  EXPECT_NE(root->findChild<TranslationEditSheet*>(), nullptr) << "a blank text is not saved";
  // Neither refused attempt may leave anything in the store. The sheet stays open, and a corrected
  // text can still be saved from it below.
  EXPECT_FALSE(store().hasOverridesFor("viviz", "de"));
  sheet->field()->setPlainText("{count} Pläne!");
  sheet->save();
  settle();
  EXPECT_EQ(root->findChild<TranslationEditSheet*>(), nullptr);
  EXPECT_EQ(store().overrideTextFor("viviz", "de", "count_plans"), "{count} Pläne!");
}

TEST_F(TranslationScreenTest, ATextWithoutTranslationStartsEmptyAndKeepsAnEmptyOriginal) {
  open(testing::fixtureConfig(), "de");
  TranslationSearchView* view = openEditor()->searchView();
  view->field()->setText("full moon");
  // The query matches the English text, since this key has no German one. "Moon" alone does not
  // contain the whole phrase, so sky_moon is not found.
  ASSERT_EQ(resultKeys(*view), std::vector<std::string>{"sky_full_moon_tonight"});
  EXPECT_TRUE(labelTexts(view->tiles().front()).contains("Noch nicht übersetzt"));
  view->openResult(0);
  settle();
  auto* sheet = root->findChild<TranslationEditSheet*>();
  EXPECT_EQ(sheet->field()->toPlainText(), "");
  sheet->field()->setPlainText("Heute Vollmond");
  sheet->save();
  settle();
  const auto entry = store().overrideEntryFor("viviz", "de", "sky_full_moon_tonight");
  ASSERT_TRUE(entry);
  // A missing translation is stored as an empty original, so the entry itself no longer tells
  // "missing" from "empty".
  EXPECT_EQ(entry->original, "");
  // Now the sheet shows the empty shipped text as not translated.
  view->openResult(0);
  settle();
  sheet = root->findChild<TranslationEditSheet*>();
  EXPECT_TRUE(labelTexts(sheet).contains("Noch nicht übersetzt"));
}

TEST_F(TranslationScreenTest, AnAcceptedRewriteShowsTheShippedTextAndSavingItUnchangedRemovesIt) {
  // A rewrite sent earlier, as the override file keeps it, which the shipped
  // texts have since taken over.
  std::filesystem::create_directories(common::translationOverridesFile().parent_path());
  // The stream is a temporary and closes at the end of this statement, so the file is fully
  // written before the store reads it. The folder has to be made first because a file stream does
  // not create one.
  std::ofstream(common::translationOverridesFile())
      << R"json({"v": 1, "items": {"viviz": {"de": {"sky_moon": {"text": "Mond", "original": "Mond (alt)", "submitted": true}}}}})json";
  // The overrides must be in the store before the catalogue loads, since that load compares them
  // with the shipped texts. Here the text "Mond" equals the shipped one and the entry is marked as
  // submitted, so it stays and becomes accepted. A rewrite that was not submitted would be removed
  // instead.
  orvane::testing::runTask(store().ensureOverridesLoaded());
  open(testing::fixtureConfig(), "de");
  TranslationSearchView* view = openEditor()->searchView();
  ASSERT_TRUE(store().overrideEntryFor("viviz", "de", "sky_moon")->accepted);

  view->field()->setText("mond");
  ASSERT_EQ(view->results().front()->key, "sky_moon");
  EXPECT_FALSE(view->tiles().front()->highlighted()) << "an accepted rewrite no longer applies";
  EXPECT_TRUE(labelTexts(view->tiles().front()).contains("Übernommen"));
  view->openResult(0);
  settle();
  auto* sheet = root->findChild<TranslationEditSheet*>();
  EXPECT_EQ(sheet->field()->toPlainText(), "Mond");
  EXPECT_EQ(sheet->restoreButton(), nullptr);
  // The field still holds "Mond", the same as the shipped text. Saving a text equal to the shipped
  // one removes the entry and does not store a rewrite without effect.
  sheet->save();
  settle();
  EXPECT_FALSE(store().overrideEntryFor("viviz", "de", "sky_moon"));
}

TEST_F(TranslationScreenTest, EnglishNeverShowsTheInTheAppBlock) {
  open(testing::fixtureConfig(), "en");
  store().setOverrideText("viviz", "menu_help", "en", "Help", "Help me");
  TranslationSearchView* view = openEditor()->searchView();
  view->field()->setText("help");
  ASSERT_EQ(view->results().size(), 1u);
  // The filter counts labels that contain "Help" with a capital H, so "Help me" counts and a
  // lower-case "help" would not. A second label with the shipped text would make it two.
  EXPECT_EQ(labelTexts(view->tiles().front()).filter("Help").size(), 1) << "English shows one text, no translation";
  view->openResult(0);
  settle();
  auto* sheet = root->findChild<TranslationEditSheet*>();
  EXPECT_EQ(sheet->field()->toPlainText(), "Help me");
  // In English the restore button still appears for a rewrite; only the block with the shipped
  // text is left out.
  EXPECT_NE(sheet->restoreButton(), nullptr);
  EXPECT_FALSE(labelTexts(sheet).contains("In the app"));
  // Saving the English text itself removes the rewrite.
  sheet->field()->setPlainText("Help");
  sheet->save();
  settle();
  EXPECT_FALSE(store().overrideEntryFor("viviz", "en", "menu_help"));
}

TEST_F(TranslationScreenTest, ACatalogueThatFailsToLoadSaysSoAndMyChangesStillOpens) {
  TranslationEditorConfig broken = testing::fixtureConfig();
  // The first source's English file is damaged, which fails the whole catalogue, so the page has
  // no search view and shows the message in its place.
  broken.sources.front().assetFolder = "fixtures/l10n_catalog/broken";
  open(broken, "de");
  TranslationEditorPage* page = openEditor();
  EXPECT_EQ(page->searchView(), nullptr);
  auto* failed = page->findChild<common::CenteredMessage*>("catalogueFailed");
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->text(), "Die Texte der App konnten nicht geladen werden.");
  EXPECT_TRUE(TranslationSearchHistory::instance().loaded()) << "opening the page reads the recent searches";
  snapshot("editor_load_failed");
  page->findChild<MyTranslationChangesButton*>("myChanges")->click();
  settle();
  EXPECT_NE(root->findChild<MyTranslationChangesPage*>(), nullptr);
}

TEST_F(TranslationScreenTest, ALanguageChangeLoadsThatLanguageAndKeepsTheQuery) {
  open(testing::shippedConfig(), "de");
  TranslationEditorPage* page = openEditor();
  page->searchView()->field()->setText("Moon");
  // The locale is changed through the shared notifier while the page is open, and the page has to
  // follow by itself.
  common::chosenLocaleNotifier().setValue(common::parseLocaleName("fr"));
  settle();
  // settle() comes before this wait because the German catalogue is already loaded, and its state
  // could end the wait before the French load has begun. The view is also fetched from the page
  // each time, as a pointer taken before the change may no longer be valid.
  ASSERT_TRUE(orvane::testing::runLoopUntil(
      [&] { return page->catalogue()->state().value() == TranslationCatalogLoad::State::loaded && page->searchView(); }));
  settle();
  EXPECT_EQ(page->catalogue()->locale(), "fr");
  EXPECT_EQ(page->searchView()->field()->text(), "Moon");
  const auto* scaffold = page->findChild<common::ToolPageScaffold*>();
  ASSERT_NE(scaffold, nullptr);
  EXPECT_EQ(scaffold->params().title, "Traduction dans l’app");
  // The title is drawn larger than body text: 1.3 times the base size.
  ASSERT_TRUE(scaffold->params().titleSize.has_value());
  EXPECT_DOUBLE_EQ(*scaffold->params().titleSize, platform::ui::Theme::of(page).textSize(1.3));
  EXPECT_EQ(page->findChild<MyTranslationChangesButton*>()->text(), "Mes modifications");
}

TEST_F(TranslationScreenTest, ANarrowWindowWrapsTheTextsInsideItsWidth) {
  open(testing::shippedConfig(), "ru", {380, 700});
  TranslationSearchView* view = openEditor()->searchView();
  view->field()->setText("луна");
  settle();
  ASSERT_FALSE(view->tiles().empty());
  for (const TranslationResultTile* tile : view->tiles()) {
    // This maps the tile's right edge into the coordinates of the window. The edge lies one past
    // the last pixel, so a value equal to the window width still fits: at most 380 if the window
    // keeps the width asked for.
    EXPECT_LE(tile->mapTo(root.get(), QPoint(tile->width(), 0)).x(), root->width());
  }
  snapshot("editor_narrow_ru");
}

}  // namespace
}  // namespace orvane::translation
