/*
 * Checks a dialog that asks for one line of text and gives back the trimmed text, or none when it
 * is cancelled or only blanks are saved. Each test passes a function that plays the user. That
 * function is queued before the prompt starts, because the prompt's task holds the test until the
 * dialog has closed, and the running loop then calls it.
 */
#include "user_data/lists/ui/text_entry_dialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "support/task_runner.h"

namespace orvane::user_data {
namespace {

// Holds a shown window with a navigator and a home route, so that the dialog has a page to be
// pushed over and to return to.
class TextEntryDialogTest : public ::testing::Test {
 protected:
  TextEntryDialogTest() {
    platform::ui::provideScope(navigator_, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(navigator_, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    window_.resize(600, 400);
    navigator_->resize(600, 400);
    navigator_->push(std::make_unique<platform::ui::PageRoute>(new QWidget, platform::ui::RouteSettings{.name = "home"}));
    window_.show();
  }

  // Opens the dialog on the test navigator and runs `act` on it once shown.
  std::optional<std::string> prompt(const QString& initial, std::function<void(TextEntryDialog&)> act) {
    // Shows the dialog as a plain route instead of its usual presentation; the pushed route's
    // result is what the prompt waits for.
    TextEntryPresenter presenter = [this](const QWidget*, common::SheetBuilder builder) {
      return navigator_->push(
          std::make_unique<platform::ui::PageRoute>(builder(), platform::ui::RouteSettings{.name = "entry"}));
    };
    // Must be queued before runTask below, which does not return until the dialog is answered.
    QTimer::singleShot(0, navigator_, [this, act] {
      // The newest dialog: an earlier one may still be leaving.
      const auto dialogs = navigator_->findChildren<QWidget*>("textEntryDialog");
      ASSERT_FALSE(dialogs.isEmpty());
      auto* dialog = dynamic_cast<TextEntryDialog*>(dialogs.back());
      ASSERT_NE(dialog, nullptr);
      // Focus comes some time after the dialog is pushed, so `act` waits for it before it reads
      // the selection or types.
      ASSERT_TRUE(testing::runLoopUntil([dialog] { return dialog->field()->hasFocus(); }, std::chrono::seconds(5)));
      act(*dialog);
    });
    return testing::runTask(promptForText(navigator_, "Rename", "Name", initial, presenter));
  }

  static void press(TextEntryDialog& dialog, const char* button) {
    dialog.findChild<QPushButton*>(button)->click();
  }

  // Declared before the navigator, whose initializer takes this window as its parent.
  QWidget window_;
  platform::ui::Navigator* navigator_ = new platform::ui::Navigator(&window_);
};

TEST_F(TextEntryDialogTest, TypingReplacesTheSelectedInitialText) {
  const auto answer = prompt("Old name", [](TextEntryDialog& dialog) {
    EXPECT_EQ(dialog.field()->selectedText(), "Old name");
    // The first key replaces the selected text, and saving trims the blanks: "  New " becomes
    // "New".
    QTest::keyClicks(dialog.field(), "  New ");
    press(dialog, "save");
  });
  EXPECT_EQ(answer, "New");
}

TEST_F(TextEntryDialogTest, EnterSavesLikeSave) {
  const auto answer = prompt("Old", [](TextEntryDialog& dialog) {
    QTest::keyClicks(dialog.field(), "Peak");
    QTest::keyClick(dialog.field(), Qt::Key_Return);
  });
  EXPECT_EQ(answer, "Peak");
}

TEST_F(TextEntryDialogTest, SavedBlanksGiveNone) {
  // Blanks trim to an empty text, which counts as no answer, not as an empty name.
  EXPECT_FALSE(prompt("Old", [](TextEntryDialog& dialog) {
    QTest::keyClicks(dialog.field(), "   ");
    press(dialog, "save");
  }));
}

TEST_F(TextEntryDialogTest, CancelGivesNone) {
  EXPECT_FALSE(prompt("Old", [](TextEntryDialog& dialog) { press(dialog, "cancel"); }));
}

TEST_F(TextEntryDialogTest, EmptyInitialTextShowsTheHint) {
  const auto answer = prompt("", [](TextEntryDialog& dialog) {
    EXPECT_TRUE(dialog.field()->text().isEmpty());
    // The label given to the prompt serves as the hint while the field is empty.
    EXPECT_EQ(dialog.field()->placeholderText(), "Name");
    EXPECT_EQ(dialog.findChild<QPushButton*>("save")->text(), "Save");
    press(dialog, "cancel");
  });
  EXPECT_FALSE(answer);
}

}  // namespace
}  // namespace orvane::user_data
