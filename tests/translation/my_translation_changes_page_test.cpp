// The My Changes page: selection, discarding and submitting, over the test
// catalogue and an override file written as earlier sessions leave it.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <filesystem>
#include <fstream>

#include "common/l10n/message_override_store.h"
#include "common/widgets/messages/centered_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/messages/toast_card.h"
#include "l10n/generated/cards_messages.h"
#include "community/feedback/ui/ports.h"
#include "support/scoped_port_fill.h"
#include "root/startup/community_to_translation.h"
#include "translation/ports.h"
#include "translation/ui/my_translation_changes_page.h"
#include "translation/ui/translation_edit_sheet.h"
#include "translation_screen_fixture.h"

namespace orvane::translation {
namespace {

using testing::TranslationScreenTest;

common::MessageOverrideStore& store() { return common::MessageOverrideStore::instance(); }

// An override file with one rewrite the catalogue has taken over since it was
// sent (sky_moon), two pending ones of the test catalogue (one sent) and one
// of a text the test catalogue does not have.
void writeOverrides() {
  // An ofstream creates no folders, and each test starts in an empty home.
  std::filesystem::create_directories(common::translationOverridesFile().parent_path());
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the store reads it below.
  std::ofstream(common::translationOverridesFile()) << R"json({"v": 1, "items": {
    "viviz": {"de": {
      "sky_moon": {"text": "Mond", "original": "Mond (alt)", "submitted": true},
      "menu_help": {"text": "Hilfe!", "original": "Hilfe"},
      "count_plans": {"text": "{count} Pläne insgesamt", "original": "{count} Pläne", "submitted": true}}},
    "cards": {"de": {"body_moon": {"text": "Der Mond", "original": "Mond"}}}}})json";
  orvane::testing::runTask(store().ensureOverridesLoaded());
}

// isVisibleTo leaves out labels hidden within the view, yet does not depend on the view itself
// being on screen.
QStringList labelTexts(const QWidget* view) {
  QStringList texts;
  for (const QLabel* label : view->findChildren<QLabel*>()) {
    if (label->isVisibleTo(view)) texts << label->text();
  }
  return texts;
}

class MyChangesTest : public TranslationScreenTest {
 protected:
  // Takes the user's way in: the app in German, the editor, then a click on its button. An
  // override file has to be written and loaded before this call, since the editor's load is what
  // compares the rewrites with the catalogue.
  MyTranslationChangesPage* openMyChanges(std::optional<TranslationEditorConfig> config = testing::fixtureConfig()) {
    open(std::move(config), "de");
    editor = openEditor();
    editor->findChild<MyTranslationChangesButton*>("myChanges")->click();
    settle();
    auto* page = root->findChild<MyTranslationChangesPage*>();
    EXPECT_NE(page, nullptr);
    return page;
  }
  // Keeps the order of the object tree, which the tests read as the order of the rows from top to
  // bottom.
  std::vector<TranslationChangeTile*> tiles(const MyTranslationChangesPage* page) {
    std::vector<TranslationChangeTile*> out;
    for (auto* tile : page->findChildren<TranslationChangeTile*>()) {
      if (tile->isVisibleTo(page)) out.push_back(tile);
    }
    return out;
  }
  // Set by openMyChanges; null until then.
  TranslationEditorPage* editor = nullptr;
};

TEST_F(MyChangesTest, PendingRewritesAreSelectedAndAcceptedOnesFollowWithoutABox) {
  writeOverrides();
  MyTranslationChangesPage* page = openMyChanges();
  // The file marks sky_moon only as submitted. Acceptance is worked out while the editor loads, so
  // this holds only once the page has been opened.
  ASSERT_TRUE(store().overrideEntryFor("viviz", "de", "sky_moon")->accepted) << "reconciled by the editor's load";
  // The button counts the three pending rewrites and leaves out the accepted one.
  EXPECT_EQ(editor->findChild<MyTranslationChangesButton*>("myChanges")->text(), "Meine Änderungen (3)");

  const auto rows = tiles(page);
  // The pending rows come first, as menu_help, count_plans and body_moon; sky_moon, first in the
  // file, moves to the end because it is accepted.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_TRUE(labelTexts(rows[0]).contains("Hilfe!"));
  EXPECT_TRUE(labelTexts(rows[0]).contains("Help")) << "the English text of a known text";
  EXPECT_TRUE(labelTexts(rows[1]).contains("Eingesendet"));
  EXPECT_TRUE(labelTexts(rows[2]).contains("Der Mond"));
  EXPECT_FALSE(labelTexts(rows[2]).contains("Moon")) << "the test catalogue does not know it";
  EXPECT_TRUE(labelTexts(rows[3]).contains("Übernommen"));
  EXPECT_EQ(rows[3]->findChild<QWidget*>("selectChange"), nullptr);
  for (int i = 0; i < 3; ++i) EXPECT_NE(rows[i]->findChild<QWidget*>("selectChange"), nullptr);

  EXPECT_TRUE(labelTexts(page->selectAllRow()).contains("Alle abwählen"));
  EXPECT_EQ(page->actionBar()->submitButton()->text(), "3 Änderungen einsenden");
  snapshot("my_changes");

  // With everything selected, toggleAll clears the selection. With only part of it selected, as in
  // the second call below with one of three, it selects the rest.
  page->toggleAll();
  EXPECT_TRUE(labelTexts(page->selectAllRow()).contains("Alle auswählen"));
  EXPECT_FALSE(page->actionBar()->discardButton()->isEnabled());
  EXPECT_FALSE(page->actionBar()->submitButton()->isEnabled());
  // With nothing selected the button falls back to a text without a number.
  EXPECT_EQ(page->actionBar()->discardButton()->text(), "Änderungen verwerfen");
  // A rewrite is identified by its catalogue and key joined with a colon.
  page->toggle("viviz:count_plans");
  EXPECT_EQ(page->actionBar()->discardButton()->text(), "1 Änderung verwerfen");
  page->toggleAll();
  EXPECT_TRUE(page->selection().allSelected());
}

TEST_F(MyChangesTest, DiscardAsksFirstAndRemovesOnlyTheSelection) {
  writeOverrides();
  MyTranslationChangesPage* page = openMyChanges();
  // All three pending rewrites start out selected, so this toggle deselects one and leaves the two
  // the dialog speaks of.
  page->toggle("viviz:menu_help");
  page->actionBar()->discardButton()->click();
  settle();
  QWidget* dialog = root->findChild<QWidget*>("discardDialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(labelTexts(dialog).contains(
      "Die 2 ausgewählten Änderungen werden von diesem Gerät entfernt. Bereits Eingesendetes ist davon nicht betroffen."));
  snapshot("my_changes_discard_dialog");
  dialog->findChild<QPushButton*>("cancel")->click();
  settle();
  // Cancelling removes nothing and keeps the selection, which the second attempt below relies on.
  EXPECT_EQ(store().pendingOverrideEntriesForLocale("de").size(), 3u);

  page->actionBar()->discardButton()->click();
  settle();
  root->findChild<QWidget*>("discardDialog")->findChild<QPushButton*>("discard")->click();
  settle();
  ASSERT_EQ(store().pendingOverrideEntriesForLocale("de").size(), 1u);
  EXPECT_EQ(store().pendingOverrideEntriesForLocale("de").front().key, "menu_help");
  EXPECT_TRUE(store().overrideEntryFor("viviz", "de", "sky_moon")) << "accepted rewrites are never discarded";
  // The deselected menu_help and the accepted sky_moon remain.
  EXPECT_EQ(tiles(page).size(), 2u);
  EXPECT_FALSE(page->selection().allSelected()) << "the deselected entry stays deselected";
}

TEST_F(MyChangesTest, SubmittingHandsTheSelectionToTheHookAndKeepsIt) {
  writeOverrides();
  // Declared before the port fill, because the hook installed there writes to it by reference.
  std::vector<TranslationEditSession> sessions;
  orvane::testing::ScopedPortFill<TranslationFeedbackPort> submit{
      translationFeedbackPort, [&](TranslationFeedbackPort& p) {
        p.submitSession = [&](QWidget*, TranslationEditSession session) {
          sessions.push_back(std::move(session));
          // The coroutine lambda captures nothing, so its task stays valid after the temporary
          // lambda is gone.
          return []() -> QCoro::Task<> { co_return; }();
        };
      }};
  MyTranslationChangesPage* page = openMyChanges();
  page->toggle("cards:body_moon");
  page->actionBar()->submitButton()->click();
  settle();
  ASSERT_EQ(sessions.size(), 1u);
  const TranslationEditSession& session = sessions.front();
  EXPECT_EQ(session.locale, "de");
  EXPECT_EQ(session.languageName, "Deutsch");
  // The changes keep the order of the rows, without the deselected body_moon.
  ASSERT_EQ(session.changes.size(), 2u);
  EXPECT_EQ(session.changes[0].key, "menu_help");
  EXPECT_EQ(session.changes[1].key, "count_plans");
  // The session carries the English texts by id, so its receiver needs no catalogue to show them.
  EXPECT_EQ(session.englishById.at("viviz:count_plans"), "{count} plans");
  // Handing over a session removes nothing from the store, and the page keeps its selection.
  EXPECT_EQ(store().pendingOverrideEntriesForLocale("de").size(), 3u);
  EXPECT_FALSE(page->selection().isSelected("cards:body_moon"));
  // menu_help is the entry to check here, since count_plans was already marked submitted in the
  // file.
  EXPECT_FALSE(store().overrideEntryFor("viviz", "de", "menu_help")->submitted) << "sending sets no flag";
}

// The actions themselves, not only the disabled buttons, do nothing for an
// empty selection.
TEST_F(MyChangesTest, WithEveryChangeDeselectedDiscardAsksNothingAndSubmitSendsNothing) {
  writeOverrides();
  int submissions = 0;
  orvane::testing::ScopedPortFill<TranslationFeedbackPort> submit{
      translationFeedbackPort, [&](TranslationFeedbackPort& p) {
        p.submitSession = [&](QWidget*, TranslationEditSession) {
          ++submissions;
          return []() -> QCoro::Task<> { co_return; }();
        };
      }};
  MyTranslationChangesPage* page = openMyChanges();
  page->toggleAll();
  ASSERT_TRUE(page->selection().selected().empty());
  page->discardSelected();
  settle();
  EXPECT_EQ(root->findChild<QWidget*>("discardDialog"), nullptr);
  page->submitSelected();
  settle();
  EXPECT_EQ(submissions, 0);
  EXPECT_EQ(store().pendingOverrideEntriesForLocale("de").size(), 3u);
}

TEST_F(MyChangesTest, ALanguageChangeTurnsThePageToThatLanguagesRewrites) {
  writeOverrides();
  // The empty fourth argument is the original text, the last one the rewrite.
  store().setOverrideText("viviz", "menu_help", "fr", "", "Aide !");
  MyTranslationChangesPage* page = openMyChanges();
  // The French rewrite has the same id, so a deselection carried over from German would show in
  // the selection check below.
  page->toggle("viviz:menu_help");
  common::chosenLocaleNotifier().setValue(common::parseLocaleName("fr"));
  settle();
  EXPECT_EQ(page->locale(), "fr");
  // The row and its English text depend on the French catalogue being loaded, so the test polls
  // for both instead of relying on one settle().
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    const auto rows = tiles(page);
    return rows.size() == 1u && labelTexts(rows[0]).contains("Help");
  })) << "the French rewrite with the English text of the French catalogue";
  settle();
  EXPECT_TRUE(labelTexts(tiles(page)[0]).contains("Aide !"));
  EXPECT_TRUE(page->selection().allSelected()) << "the German choice does not carry over";
  // The expected text is built from the page's own localizations, which also shows that they have
  // switched to French.
  EXPECT_EQ(page->actionBar()->submitButton()->text(),
            QString::fromStdString(l10n::cards::Messages(*common::appLocalizationsOf(page)).translationEditorSubmitCount(1)));
  snapshot("my_changes_after_language_change");
}

TEST_F(MyChangesTest, TheSuggestionOpensTheFeedbackPageWithItsJsonFile) {
  writeOverrides();
  std::vector<community::FeedbackFormPage> opened;
  orvane::testing::ScopedPortFill<community::FeedbackFormPagePort> pages{
      community::feedbackFormPagePort, [&opened](community::FeedbackFormPagePort& p) {
        p.buildPage = [&opened](community::FeedbackFormPage page) -> QWidget* {
          opened.push_back(std::move(page));
          // A bare widget stands in for the form; the test only needs the data it was opened with.
          return new QWidget;
        };
      }};
  // As start-up connects the editor to the feedback composer.
  orvane::testing::ScopedPortFill<TranslationFeedbackPort> submit{translationFeedbackPort, [](TranslationFeedbackPort&) {}};
  // Has to run before the submission, which reaches the feedback page through the port connected
  // here.
  root::connectCommunityToTranslation();
  MyTranslationChangesPage* page = openMyChanges();
  // Deselecting two of the three leaves only menu_help, hence the count of 1 in the text below.
  page->toggle("cards:body_moon");
  page->toggle("viviz:count_plans");
  page->submitSelected();
  settle();
  ASSERT_EQ(opened.size(), 1u);
  const community::FeedbackFormPage& feedback = opened.front();
  EXPECT_EQ(feedback.kind, community::FeedbackType::translationSuggestion);
  EXPECT_EQ(feedback.source, "translation_editor");
  EXPECT_FALSE(feedback.config.allowPublicPost);
  // A heading with language and count, then for each change its id, the English text, the original
  // after a minus sign (U+2212) and the rewrite after a plus.
  EXPECT_EQ(feedback.initialText, "Übersetzungsänderungen, Deutsch: 1\n\nviviz:menu_help\nEN: Help\n\u2212 Hilfe\n+ Hilfe!\n");
  ASSERT_EQ(feedback.attachments.size(), 1u);
  EXPECT_EQ(feedback.attachments[0].name, "translation_de.json");
  EXPECT_EQ(feedback.attachments[0].mediaType, "application/json");
  // Compares only the head of the indented JSON, not the changes themselves.
  EXPECT_TRUE(feedback.attachments[0].bytes->starts_with("{\n  \"locale\": \"de\",\n  \"changes\": [\n"));
  snapshot("my_changes_submitted");
}

TEST_F(MyChangesTest, OnlyAcceptedRewritesLeaveThePlainButtonAndNothingToSelect) {
  std::filesystem::create_directories(common::translationOverridesFile().parent_path());
  std::ofstream(common::translationOverridesFile())
      << R"json({"v": 1, "items": {"viviz": {"de": {"sky_moon": {"text": "Mond", "original": "", "submitted": true}}}}})json";
  orvane::testing::runTask(store().ensureOverridesLoaded());
  MyTranslationChangesPage* page = openMyChanges();
  // With nothing pending the button drops its number, although the page still lists the accepted
  // rewrite.
  EXPECT_EQ(editor->findChild<MyTranslationChangesButton*>("myChanges")->text(), "Meine Änderungen");
  // The row is absent altogether, not merely hidden.
  EXPECT_EQ(page->selectAllRow(), nullptr);
  EXPECT_FALSE(page->actionBar()->submitButton()->isEnabled());
  EXPECT_TRUE(labelTexts(tiles(page).front()).contains("Noch nicht übersetzt")) << "the original was empty";
}

TEST_F(MyChangesTest, NoRewritesSaySoAndRestoringInTheSheetEmptiesTheList) {
  // No override file is written, so the store has nothing to list when the page opens.
  MyTranslationChangesPage* page = openMyChanges();
  auto* empty = page->findChild<common::CenteredMessage*>("noChanges");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->text(), "Noch keine Änderungen. Tippe auf einen Text, um ihn umzuschreiben.");
  snapshot("my_changes_empty");

  // Changes the store behind the open page, which has to pick the new rewrite up without being
  // reopened.
  store().setOverrideText("viviz", "menu_help", "de", "Hilfe", "Hilfe!");
  settle();
  ASSERT_EQ(tiles(page).size(), 1u) << "the list follows the store";
  QTest::mouseClick(tiles(page).front(), Qt::LeftButton, {}, QPoint(60, 10));
  settle();
  auto* sheet = root->findChild<TranslationEditSheet*>();
  ASSERT_NE(sheet, nullptr);
  // Restoring the original drops the rewrite from the store, so the list empties and the message
  // returns.
  sheet->restoreOriginal();
  settle();
  EXPECT_NE(page->findChild<common::CenteredMessage*>("noChanges"), nullptr);
}

TEST_F(MyChangesTest, WithoutTheCatalogueRowsHaveNoEnglishAndDoNotOpen) {
  writeOverrides();
  TranslationEditorConfig broken = testing::fixtureConfig();
  // Only this copy of the configuration is changed; its first source now points at a folder whose
  // catalogue does not load.
  broken.sources.front().assetFolder = "fixtures/l10n_catalog/broken";
  MyTranslationChangesPage* page = openMyChanges(broken);
  const auto rows = tiles(page);
  // The rows come from the stored rewrites, so all four appear even without the catalogue.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_FALSE(labelTexts(rows[0]).contains("Help"));
  // The same click opens the edit sheet in the test above; here there is no catalogue entry to
  // edit.
  QTest::mouseClick(rows[0], Qt::LeftButton, {}, QPoint(60, 10));
  settle();
  EXPECT_EQ(root->findChild<TranslationEditSheet*>(), nullptr);
}

}  // namespace
}  // namespace orvane::translation
