/*
 * Tests the account page's small controls one by one, without a page or a backend. Each control is
 * built from testConfig() or its palette, receives mouse, key or setter input, and is then read
 * through its accessors. Callbacks write into local variables declared before the control, so
 * these outlive it. Where a new width has to reach a row through its layout, the test lets Qt
 * process events before it looks.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <optional>
#include <vector>

#include "user_data/account_page/account_page_config.h"
#include "user_data/account_page/ui/account_controls.h"
#include "user_data/account_page/ui/account_text_field.h"
#include "user_data/account_page/ui/auth_mode_switch.h"
#include "user_data/account_page/ui/summary_row.h"

namespace orvane::user_data {
namespace {

// Fills in the strings and colours these tests need and leaves the rest at its defaults, so there
// is no extra section. It returns a fresh value, which a test may change without touching another.
AccountPageConfig testConfig() {
  AccountPageConfig config;
  config.strings.loginMode = QStringLiteral("Sign in");
  config.strings.registerMode = QStringLiteral("Register");
  config.strings.required = QStringLiteral("Required");
  config.palette = AccountPalette{.pageBackground = Qt::black, .raisedSurface = Qt::darkGray,
                                  .cardFill = Qt::darkBlue, .primaryText = Qt::white, .secondaryText = Qt::gray,
                                  .outline = Qt::lightGray, .accent = Qt::cyan, .positive = Qt::green,
                                  .error = Qt::red};
  return config;
}

TEST(AccountTextFieldTest, ARevealedPasswordStaysRevealedWhenClearedAndTellsTheEmptyText) {
  std::vector<QString> changes;
  AccountTextField field(testConfig(), {.label = QStringLiteral("Password"),
                                        .obscure = true,
                                        .onChanged = [&](const QString& text) { changes.push_back(text); }});
  field.show();
  EXPECT_EQ(field.input()->echoMode(), QLineEdit::Password) << "starts hidden";
  // isHidden() asks for the button's own state, whatever its parents do.
  EXPECT_TRUE(field.clearButton()->isHidden()) << "no clear button without text";
  QTest::keyClicks(field.input(), QStringLiteral("secret"));
  EXPECT_FALSE(field.clearButton()->isHidden());
  QTest::mouseClick(field.visibilityButton(), Qt::LeftButton);
  EXPECT_TRUE(field.revealed());
  EXPECT_EQ(field.input()->echoMode(), QLineEdit::Normal);

  // Clearing must change the text alone. If it also reset the reveal state, the next password
  // would be hidden again without the user asking for it.
  QTest::mouseClick(field.clearButton(), Qt::LeftButton);
  EXPECT_TRUE(field.text().isEmpty());
  EXPECT_TRUE(field.revealed());
  EXPECT_EQ(field.input()->echoMode(), QLineEdit::Normal);
  ASSERT_FALSE(changes.empty());
  // Clearing by button is reported like typing, with an empty text, so a listener does not keep
  // the old password.
  EXPECT_EQ(changes.back(), QString());
  EXPECT_TRUE(field.clearButton()->isHidden());
}

TEST(AccountTextFieldTest, ItValidatesTheTrimmedText) {
  AccountTextField plain(testConfig(), {.label = QStringLiteral("Username")});
  // A field that is not obscured has no visibility button at all, so callers must be ready for
  // null.
  EXPECT_EQ(plain.visibilityButton(), nullptr);
  plain.setText(QStringLiteral("   "));
  EXPECT_FALSE(plain.validate());
  EXPECT_EQ(plain.error(), QStringLiteral("Required")) << "spaces only count as empty";
  plain.setText(QStringLiteral(" ann "));
  EXPECT_TRUE(plain.validate());

  QString seen;
  AccountTextField checked(testConfig(), {.label = QStringLiteral("Email"), .validator = [&](const QString& value) {
                                            // A validator answers with nothing for a valid text
                                            // and with the message for a wrong one. It receives
                                            // the trimmed value: "  a@b  " arrives as "a@b".
                                            seen = value;
                                            return value.contains('@') ? std::nullopt
                                                                       : std::optional<QString>(QStringLiteral("No @"));
                                          }});
  checked.setText(QStringLiteral("  a@b  "));
  EXPECT_TRUE(checked.validate());
  EXPECT_EQ(seen, QStringLiteral("a@b"));
  checked.setText(QString());
  EXPECT_FALSE(checked.validate());
  EXPECT_EQ(checked.error(), QStringLiteral("No @")) << "the validator decides, not the empty rule";
}

TEST(AccountTextFieldTest, EnterSubmitsOrMovesOn) {
  int submitted = 0;
  AccountTextField done(testConfig(), {.label = QStringLiteral("A"), .onSubmitted = [&] { ++submitted; }});
  QTest::keyClick(done.input(), Qt::Key_Return);
  EXPECT_EQ(submitted, 1);
  AccountTextField next(testConfig(),
                        {.label = QStringLiteral("B"), .actionNext = true, .onSubmitted = [&] { ++submitted; }});
  // With actionNext set, Enter does not submit, so the shared counter stays at 1 from the first
  // field.
  QTest::keyClick(next.input(), Qt::Key_Return);
  EXPECT_EQ(submitted, 1);
}

TEST(PrimaryActionButtonTest, ABusyButtonIgnoresPresses) {
  const AccountPageConfig config = testConfig();
  int pressed = 0;
  PrimaryActionButton button(config.palette, QStringLiteral("Save"), [&] { ++pressed; });
  button.resize(200, 48);
  button.show();
  // The layout may not squeeze the button below a height of 48.
  EXPECT_GE(button.sizeHint().height(), 48);
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(pressed, 1);
  // Two clicks while busy leave the count at 1. They are dropped and not kept for later, since the
  // next click after the busy state gives 2 and not 4.
  button.setBusy(true);
  QTest::mouseClick(&button, Qt::LeftButton);
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(pressed, 1);
  button.setBusy(false);
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(pressed, 2);
}

TEST(AccountMenuRowTest, ABusyRowIgnoresTaps) {
  const AccountPageConfig config = testConfig();
  int tapped = 0;
  AccountMenuRow row(config.palette, "logout", QStringLiteral("Sign out"), false, [&] { ++tapped; });
  row.resize(300, 46);
  row.show();
  QTest::mouseClick(&row, Qt::LeftButton);
  // The row was tapped once before it became busy, so the count of 1 shows both that taps work and
  // that the second one was ignored.
  row.setBusy(true);
  QTest::mouseClick(&row, Qt::LeftButton);
  EXPECT_EQ(tapped, 1);
}

TEST(AuthModeSwitchTest, ASegmentTapAsksForItsModeAndTheSwitchShowsWhatItIsGiven) {
  std::vector<bool> asked;
  AuthModeSwitch modes(testConfig(), false, [&](bool registerMode) { asked.push_back(registerMode); });
  modes.resize(300, 44);
  modes.show();
  EXPECT_TRUE(modes.signInSegment()->isChecked());
  QTest::mouseClick(modes.registerSegment(), Qt::LeftButton);
  // The tap only reports the wanted mode. The checked segment moves when setRegisterMode() is
  // called, so a refused change needs no undoing.
  EXPECT_EQ(asked, std::vector<bool>{true});
  EXPECT_TRUE(modes.signInSegment()->isChecked()) << "the page decides";
  modes.setRegisterMode(true);
  EXPECT_TRUE(modes.registerSegment()->isChecked());
  EXPECT_FALSE(modes.signInSegment()->isChecked());
  QTest::mouseClick(modes.signInSegment(), Qt::LeftButton);
  // Two entries for two taps: setting the mode from outside does not call back, which would
  // otherwise send the page round in a circle.
  EXPECT_EQ(asked, (std::vector<bool>{true, false}));
}

TEST(SummaryRowTest, ANarrowColumnStacksTheValueAndAWideOneJoinsItAgain) {
  QWidget column;
  auto* layout = new QVBoxLayout(&column);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* row = new SummaryRow(testConfig().palette, "place", QStringLiteral("Synced markers"), QStringLiteral("1234"));
  layout->addWidget(row);
  column.resize(400, 60);
  column.show();
  // The layout passes the new width on during event processing, so the row's state is read after
  // it. The same holds for the two later resizes.
  QCoreApplication::processEvents();
  EXPECT_FALSE(row->stacked());
  // At 60 px the label and value no longer fit side by side. Going back to 400 shows that the row
  // measures again and does not stay stacked.
  column.resize(60, 60);
  QCoreApplication::processEvents();
  EXPECT_TRUE(row->stacked());
  column.resize(400, 60);
  QCoreApplication::processEvents();
  EXPECT_FALSE(row->stacked());
  row->setValue(QStringLiteral("123456789012345678901234567890123456789012345678901234567890"));
  // No events are processed in between, so setValue() itself has to measure the new text against
  // the present width.
  EXPECT_TRUE(row->stacked()) << "a longer value is measured again";
}

TEST(AccountControlsTest, TheExtraSectionStandsOnlyWhenTheConfigurationHasOne) {
  AccountPageConfig config = testConfig();
  // Without a builder there is nothing to divide, and the caller gets null instead of an empty
  // divider.
  EXPECT_EQ(extraSectionDivider(config, true), nullptr);
  std::vector<bool> built;
  config.extraSection = [&](bool enabled) {
    built.push_back(enabled);
    return new QLabel(QStringLiteral("Providers"));
  };
  // The divider comes without a parent, so the test owns it. The flag is handed on to the builder,
  // which runs once, and the built section ends up inside the divider.
  std::unique_ptr<QWidget> divider(extraSectionDivider(config, false));
  ASSERT_NE(divider, nullptr);
  EXPECT_EQ(built, std::vector<bool>{false});
  EXPECT_NE(divider->findChild<QLabel*>(), nullptr);
}

}  // namespace
}  // namespace orvane::user_data
