// The custom element-set editor: what it accepts, the faults it names and
// what it hands back to the page that opened it.
#include "aerospace/satellites/ui/custom_tle_editor.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

#include "aerospace/satellites/core/custom_tle_validation.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

// A set with the catalogue number `number` (the ISS's elements).
std::string block(const std::string& name, int number) {
  const std::string id = std::to_string(number);
  return name + "\n1 " + id + "U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\n2 " + id +
         "  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";
}

std::string texts(const std::vector<std::string>& blocks) {
  std::string text;
  // Each block gets a closing newline, so this text ends in one while a lone block() does not; the
  // validator is given both forms.
  for (const auto& b : blocks) text += b + "\n";
  return text;
}

TEST(TleEditorVerdict, TheEditorsTextIsReadAsCompleteThreeLineBlocks) {
  const std::string missingLine2 = "SAT A\n1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\n";
  // An empty `errorKey` means the text is accepted. A refused text yields no sets, even where its
  // blocks are complete, as with two blocks while editing.
  struct Case {
    const char* what;
    std::string text;
    bool editing;
    std::string errorKey;
    std::size_t sets;
  };
  const Case cases[] = {
      {"three blocks while adding", texts({block("A", 11111), block("B", 22222), block("C", 33333)}), false, "", 3},
      {"one block while editing", block("A", 11111), true, "", 1},
      {"two blocks while editing", texts({block("A", 11111), block("B", 22222)}), true,
       "satellite_custom_tle_edit_one", 0},
      {"a block without its line 2", missingLine2, false, "satellite_custom_tle_invalid", 0},
      {"an empty text", "", false, "satellite_custom_tle_invalid", 0},
      {"an empty text while editing", "  \n ", true, "satellite_custom_tle_invalid", 0},
      {"a line too short for its columns", "SAT\n1 25544U\n2 25544", false, "satellite_custom_tle_invalid", 0},
  };
  for (const Case& c : cases) {
    const TleEditorVerdict verdict = validateTleEditorText(c.text, c.editing);
    EXPECT_EQ(verdict.errorKey, c.errorKey) << c.what;
    EXPECT_EQ(verdict.sets.size(), c.sets) << c.what;
  }
  // The table compares only counts, so the names are checked here to show that the sets keep the
  // order of the text.
  const auto three = validateTleEditorText(texts({block("A", 11111), block("B", 22222), block("C", 33333)}), false);
  ASSERT_EQ(three.sets.size(), 3u);
  EXPECT_EQ(three.sets[0].tle.name, "A");
  EXPECT_EQ(three.sets[2].tle.name, "C");
}

class CustomTleEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::provideScope(&navigator, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&navigator, orvane::l10n::cards::makeLocaleMessages("en"),
                                       orvane::l10n::viviz::makeLocaleMessages("en"));
    navigator.resize(420, 640);
    // An empty page lies beneath the editor, so closing the editor leaves the navigator with a
    // page to return to.
    navigator.push(std::make_unique<platform::ui::PageRoute>(new QWidget));
    navigator.show();
    clock.settle();
  }
  // Opens the editor on the navigator; its result lands in `outcome`.
  CustomTleEditor* open(std::optional<CustomTle> edited) {
    auto* editor = new CustomTleEditor(std::move(edited));
    // The push finishes only when the editor closes, long after this method has returned, so its
    // result goes into a shared outcome that the test reads later. The route takes the editor; the
    // returned pointer is for use while the page is open.
    orvane::testing::detail::captureOutcome(navigator.push(std::make_unique<platform::ui::PageRoute>(editor)), outcome);
    clock.settle();
    return editor;
  }
  QString errorText(CustomTleEditor* editor) { return editor->findChild<QLabel*>("customTleError")->text(); }
  void save(CustomTleEditor* editor, const char* name) {
    clock.settle();
    QCoreApplication::processEvents();
    // The layout is brought up to date first, so that the picture shows the final positions of the
    // widgets.
    editor->layout()->activate();
    EXPECT_TRUE(editor->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }

  platform::ui::ManualAnimationClock clock;
  platform::ui::Navigator navigator;
  std::shared_ptr<orvane::testing::detail::TaskOutcome<nlohmann::json>> outcome =
      std::make_shared<orvane::testing::detail::TaskOutcome<nlohmann::json>>();
};

TEST_F(CustomTleEditorTest, AddingThreeBlocksClosesWithThreeSetsInTextOrder) {
  CustomTleEditor* editor = open(std::nullopt);
  EXPECT_EQ(editor->scaffold()->params().title, QStringLiteral("Add Custom Satellites"));
  save(editor, "custom_tle_editor_empty");
  editor->field()->setPlainText(QString::fromStdString(texts({block("A", 11111), block("B", 22222), block("C", 33333)})));
  save(editor, "custom_tle_editor_normal");
  editor->confirmTleEditor();
  clock.settle();
  ASSERT_TRUE(outcome->done);
  // The editor hands its sets back as JSON, so the test decodes them the way an opening page can.
  const auto sets = customTleListFromJson(*outcome->value);
  ASSERT_TRUE(sets.has_value());
  ASSERT_EQ(sets->size(), 3u);
  EXPECT_EQ((*sets)[0].tle.name, "A");
  EXPECT_EQ((*sets)[1].tle.name, "B");
  EXPECT_EQ((*sets)[2].tle.name, "C");
}

TEST_F(CustomTleEditorTest, EditingStartsFromTheStoredSetAndRefusesTwoBlocks) {
  const CustomTle stored{.tle = {.name = "A", .line1 = block("A", 11111).substr(2, 69), .line2 = block("A", 11111).substr(72)}};
  CustomTleEditor* editor = open(stored);
  EXPECT_EQ(editor->scaffold()->params().title, QStringLiteral("Edit Custom Satellite"));
  EXPECT_EQ(editor->field()->toPlainText().toStdString(), "A\n" + stored.tle.line1 + "\n" + stored.tle.line2);
  const QString both = QString::fromStdString(texts({block("A", 11111), block("B", 22222)}));
  editor->field()->setPlainText(both);
  editor->confirmTleEditor();
  clock.settle();
  // A refused confirm leaves the page open: no result has arrived, and the typed text is still
  // there to be corrected.
  EXPECT_FALSE(outcome->done);
  EXPECT_EQ(errorText(editor),
            QStringLiteral("Editing supports one satellite at a time. Keep exactly one three-line block."));
  EXPECT_EQ(editor->field()->toPlainText(), both);
  save(editor, "custom_tle_editor_error");
}

TEST_F(CustomTleEditorTest, AnIncompleteBlockIsNamedAndTypingTakesTheFaultAway) {
  CustomTleEditor* editor = open(std::nullopt);
  editor->field()->setPlainText(QStringLiteral("SAT A\n1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927"));
  editor->confirmTleEditor();
  ASSERT_TRUE(editor->error().has_value());
  EXPECT_EQ(*editor->error(), QStringLiteral("Enter complete three-line blocks: each name must be followed by TLE line 1 "
                                             "and line 2."));
  editor->field()->setFocus();
  // A single keystroke clears the fault without a new confirm, although the block is still
  // incomplete. The text is checked again only on confirming.
  QTest::keyClick(editor->field(), Qt::Key_X);
  EXPECT_FALSE(editor->error().has_value());
  EXPECT_FALSE(editor->findChild<QLabel*>("customTleError")->isVisible());
}

TEST_F(CustomTleEditorTest, PastingReplacesTheWholeTextAndAClipboardWithoutTextChangesNothing) {
  CustomTleEditor* editor = open(std::nullopt);
  editor->field()->setPlainText(QStringLiteral("typed before"));
  // Confirming this text raises a fault on purpose, so that the paste can be seen to clear it.
  editor->confirmTleEditor();
  ASSERT_TRUE(editor->error().has_value());
  QGuiApplication::clipboard()->setText(QString::fromStdString(block("PASTED", 44444)));
  editor->pasteIntoTleEditor();
  EXPECT_EQ(editor->field()->toPlainText().toStdString(), block("PASTED", 44444));
  EXPECT_EQ(editor->field()->textCursor().position(), editor->field()->toPlainText().size());
  EXPECT_FALSE(editor->error().has_value());
  // A cleared clipboard offers no text at all, which differs from the empty text set further down:
  // the first leaves the field alone, the second empties it.
  QGuiApplication::clipboard()->clear();
  editor->pasteIntoTleEditor();
  EXPECT_EQ(editor->field()->toPlainText().toStdString(), block("PASTED", 44444));
  auto* empty = new QMimeData;
  empty->setText(QString());
  // The clipboard takes ownership of the data object, so the test must not delete it.
  QGuiApplication::clipboard()->setMimeData(empty);
  editor->pasteIntoTleEditor();
  EXPECT_TRUE(editor->field()->toPlainText().isEmpty()) << "an empty text is pasted too";
}

TEST_F(CustomTleEditorTest, LeavingWithTheBackButtonGivesNoResult) {
  open(std::nullopt);
  navigator.pop();
  clock.settle();
  ASSERT_TRUE(outcome->done);
  // Leaving still completes the push, but with a value that does not decode to a list. The opener
  // must therefore check for a missing list before using the sets.
  EXPECT_FALSE(customTleListFromJson(*outcome->value).has_value());
}

}  // namespace
}  // namespace orvane::aerospace
