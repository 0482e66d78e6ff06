/*
 * Drives the surface height row and the subject height prompt as a user would, in both unit
 * systems. Typed text goes in, and metres come out: the row reports them through a callback, the
 * prompt through an awaited answer. The fixture holds the window, the navigator and a manual
 * animation clock; dialogs only finish opening or closing while the event loop runs and that clock
 * is settled, which is why the waits do both. The unit system is a process-wide setting, so it is
 * set before a test and put back after it.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <optional>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "common/settings/display_settings.h"
#include "common/widgets/controls/number_field.h"
#include "common/widgets/view_test_support.h"
#include "planning/alignment/ui/subject_height_prompt.h"
#include "planning/alignment/ui/subject_height_prompt_body.h"
#include "planning/alignment/ui/surface_height_row.h"
#include "platform/core/async.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"

namespace orvane::planning {
namespace {

// The row and the prompt in an English window whose only content is a
// navigator, so that their dialogs open as its routes.
class SubjectHeightInputsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::DisplaySettings::instance().setUnitSystem(common::UnitSystem::metric);
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window_, root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    navigator_ = new platform::ui::Navigator(&window_);
    window_.resize(420, 360);
    navigator_->resize(window_.size());
  }
  // The settings object outlives the fixture. Without this reset, a test that ends in feet would
  // hand feet to the next one.
  void TearDown() override { setUnits(common::UnitSystem::metric); }

  static void setUnits(common::UnitSystem units) {
    common::DisplaySettings::instance().setUnitSystem(units);
    // A change of units reaches its listeners through the event loop, so callers may read the
    // rebuilt widgets as soon as this returns.
    QCoreApplication::processEvents();  // the settings notify coalesced
  }
  // Two taps open the number field for typing; the text replaces the old one.
  static void type(common::NumberField* field, const QString& text) {
    QLineEdit* input = field->input();
    common::testing::click(input, input->rect().center());
    common::testing::click(input, input->rect().center());
    // Selecting everything first makes the typed text replace the old value; otherwise typing 10
    // over 39.37 would mix the two.
    input->selectAll();
    common::testing::typeText(input, text);
  }
  SurfaceHeightRow* showRow(double metres, std::vector<double>* changes) {
    auto* host = new QWidget(navigator_);
    host->resize(window_.size());
    // The callback writes through the pointer, so the vector must outlive the row; the tests pass
    // the fixture's changes_ for that reason. The 1.5 is the camera height that the help sheet
    // quotes later.
    auto* row = new SurfaceHeightRow(metres, 1.5, [changes](double m) { changes->push_back(m); }, host);
    row->resize(380, 70);
    row->move(20, 20);
    window_.show();
    return row;
  }
  // Opens the prompt; its answer lands in `answer_` once it closes.
  SubjectHeightPrompt* openPrompt() {
    // Cleared for each prompt, because a test may open several and waitAnswer() would otherwise
    // return at once on the earlier answer.
    answered_ = false;
    // The fixture comes in as a parameter, not a capture. Parameters are copied into the
    // coroutine's frame, while captures live in the lambda object, which is gone after this
    // statement although the coroutine is still waiting.
    platform::runDetached([](SubjectHeightInputsTest* test) -> QCoro::Task<> {
      test->answer_ = co_await promptSubjectHeight(test->navigator_);
      // Set after the answer is stored, so whoever sees the flag can read answer_. The flag is
      // needed because an empty answer_ is also a valid result, that of cancelling.
      test->answered_ = true;
    }(this));
    window_.show();
    SubjectHeightPrompt* prompt = nullptr;
    EXPECT_TRUE(testing::runLoopUntil([&] {
      clock_.settle();
      // Deferred deletes are flushed by hand so that findChild cannot return a closed prompt still
      // waiting for deletion.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // an earlier prompt
      prompt = window_.findChild<SubjectHeightPrompt*>("subjectHeightPrompt");
      return prompt != nullptr && prompt->isVisible();
    }));
    return prompt;
  }
  bool waitAnswer() {
    return testing::runLoopUntil([&] {
      clock_.settle();
      return answered_;
    });
  }
  void snapshot(const char* name) {
    // Running animations are brought to their end and pending events handled first, so the picture
    // shows a resting state.
    clock_.settle();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window_.grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }

  // Members are destroyed in reverse order, so the clock, declared first, outlives the window and
  // the widgets in it.
  platform::ui::ManualAnimationClock clock_;
  // Before the window: its focus leaves the row's field while it goes.
  std::vector<double> changes_;
  QWidget window_;
  platform::ui::Navigator* navigator_ = nullptr;
  std::optional<SubjectHeightAnswer> answer_;
  bool answered_ = false;
};

TEST_F(SubjectHeightInputsTest, SurfaceRowShowsMetresAndReportsTypedMetres) {
  std::vector<double>& changes = changes_;
  SurfaceHeightRow* row = showRow(0, &changes);
  common::NumberField* field = row->field();
  EXPECT_EQ(field->objectName(), "alignment-height-false");
  EXPECT_EQ(field->params().label, "Surface height above ground");
  EXPECT_EQ(field->params().unit, "m");
  EXPECT_EQ(field->params().max, 1000);
  EXPECT_EQ(field->input()->text(), "");  // 0 shows as an empty field
  EXPECT_EQ(row->helpButton()->toolTip(), "Help");
  snapshot("alignment_surface_height_row_empty");
  type(field, "2.5");
  ASSERT_FALSE(changes.empty());
  EXPECT_DOUBLE_EQ(changes.back(), 2.5);
  EXPECT_DOUBLE_EQ(row->surfaceHeight(), 2.5);
  // Past 1000 m nothing is reported: the last report is 1000 itself.
  type(field, "1000.5");
  // Reports follow the keystrokes: 1, 10, 100 and 1000 are within range, while 1000.5 is above the
  // maximum and is dropped, which leaves 1000 as the last entry.
  EXPECT_EQ(changes.back(), 1000);
  type(field, "2.5");
  snapshot("alignment_surface_height_row");
}

TEST_F(SubjectHeightInputsTest, SurfaceRowInFeetAndRebuiltWhenTheUnitsChange) {
  std::vector<double>& changes = changes_;
  SurfaceHeightRow* row = showRow(12, &changes);
  EXPECT_EQ(row->field()->input()->text(), "12.00");
  setUnits(common::UnitSystem::us);
  // The field is fetched again because a change of units replaces it, as its new object name
  // shows. A pointer taken before setUnits() must not be used after it.
  common::NumberField* feet = row->field();
  EXPECT_EQ(feet->objectName(), "alignment-height-true");
  EXPECT_EQ(feet->params().unit, "ft");
  // This is the same 1000 m limit in feet: 1000 × 3.280839895.
  EXPECT_DOUBLE_EQ(feet->params().max, 3280.839895);
  EXPECT_EQ(feet->input()->text(), "39.37");  // the same 12 m
  type(feet, "10");
  ASSERT_FALSE(changes.empty());
  // The field shows feet but the callback still gets metres: 10 ft × 0.3048 = 3.048 m.
  EXPECT_NEAR(changes.back(), 3.048, 1e-9);
  type(feet, "3281");  // just over 1000 m: the last report is 328 ft
  // Typing 3281 passes through 3, 32 and 328. The full number exceeds 3280.839895 and is not
  // reported, so 328 ft, about 99.97 m, stays last.
  EXPECT_NEAR(changes.back(), 328 / 3.280839895, 1e-9);
  type(feet, "10");
  snapshot("alignment_surface_height_row_feet");
  setUnits(common::UnitSystem::metric);
  EXPECT_EQ(row->field()->objectName(), "alignment-height-false");
  // The 10 ft typed last are kept as 3.048 m, and the rebuilt metric field shows them with two
  // decimals.
  EXPECT_EQ(row->field()->input()->text(), "3.05");
}

TEST_F(SubjectHeightInputsTest, SurfaceRowHelpQuotesTheCameraHeightAndCloses) {
  std::vector<double>& changes = changes_;
  SurfaceHeightRow* row = showRow(0, &changes);
  row->helpButton()->click();
  QWidget* sheet = nullptr;
  ASSERT_TRUE(testing::runLoopUntil([&] {
    clock_.settle();
    // The sheet is looked up by name from the window, since it opens as a route of the navigator
    // and not as a child of the row.
    sheet = window_.findChild<QWidget*>("surfaceHeightHelpSheet");
    return sheet != nullptr && sheet->isVisible();
  }));
  const QString text = sheet->findChild<QLabel*>("surfaceHeightHelpText")->text();
  EXPECT_TRUE(text.startsWith("Candidate camera spots are searched using this surface height above the local ground.\n\n"));
  EXPECT_TRUE(text.endsWith("and add your camera height (1.50 m).")) << text.toStdString();
  snapshot("alignment_surface_height_help");
  sheet->findChild<QPushButton*>("surfaceHeightHelpClose")->click();
  EXPECT_TRUE(testing::runLoopUntil([&] {
    clock_.settle();
    // A closed sheet still turns up in findChild until its deferred delete is delivered, so the
    // wait flushes those events on each pass.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return window_.findChild<QWidget*>("surfaceHeightHelpSheet") == nullptr;
  }));
}

TEST_F(SubjectHeightInputsTest, PromptSetIsEnabledOnlyForAHeightAboveZero) {
  SubjectHeightPrompt* prompt = openPrompt();
  ASSERT_NE(prompt, nullptr);
  snapshot("alignment_subject_height_prompt_empty");
  // Covers the edges of a valid height: nan and inf are rejected although many number parsers
  // accept them, zero is not enough, spaces around a number are allowed, and 0.01 is already
  // valid.
  for (const auto& [text, valid] : {std::pair{"", false}, std::pair{"0", false}, std::pair{"-2", false},
                                    std::pair{"abc", false}, std::pair{"nan", false}, std::pair{"inf", false},
                                    std::pair{" 12.5 ", true}, std::pair{"0.01", true}}) {
    prompt->controller().setText(QString::fromUtf8(text));
    EXPECT_EQ(prompt->setButton()->isEnabled(), valid) << text;
  }
  prompt->controller().setText("-2");
  snapshot("alignment_subject_height_prompt_invalid");
  // Submitting an invalid value does nothing.
  emit prompt->body()->findChild<QLineEdit*>()->editingFinished();
  EXPECT_FALSE(answered_);
  prompt->controller().setText("42");
  snapshot("alignment_subject_height_prompt");
  emit prompt->body()->findChild<QLineEdit*>()->editingFinished();
  ASSERT_TRUE(waitAnswer());
  ASSERT_TRUE(answer_);
  EXPECT_DOUBLE_EQ(answer_->metres, 42);
}

TEST_F(SubjectHeightInputsTest, PromptAnswersInMetresTerrainAsZeroAndCancelAsNone) {
  setUnits(common::UnitSystem::us);
  SubjectHeightPrompt* prompt = openPrompt();
  ASSERT_NE(prompt, nullptr);
  prompt->controller().setText("12.5");
  prompt->setButton()->click();
  ASSERT_TRUE(waitAnswer());
  ASSERT_TRUE(answer_);
  // The answer is in metres whatever the units on screen: 12.5 ft × 0.3048 = 3.81 m.
  EXPECT_NEAR(answer_->metres, 3.81, 1e-9);

  prompt = openPrompt();
  ASSERT_NE(prompt, nullptr);
  // A valid 300 is left in the field so that the test shows the terrain button ignoring it and
  // answering 0.
  prompt->controller().setText("300");
  prompt->terrainButton()->click();
  ASSERT_TRUE(waitAnswer());
  ASSERT_TRUE(answer_);
  EXPECT_EQ(answer_->metres, 0);

  prompt = openPrompt();
  ASSERT_NE(prompt, nullptr);
  prompt->controller().setText("300");
  prompt->cancelButton()->click();
  ASSERT_TRUE(waitAnswer());
  // Cancelling gives no answer at all, even with a valid 300 typed. That keeps it apart from the
  // terrain answer, which is present and holds 0.
  EXPECT_FALSE(answer_);
}

}  // namespace
}  // namespace orvane::planning
