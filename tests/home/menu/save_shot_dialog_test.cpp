/*
 * Checks the sheet that asks for a shot's name, plan and reminder before it is saved, from its
 * text helpers up to the whole dialog and its plan picker. In the dialog tests ask() opens the
 * sheet in a detached coroutine, which stores the reply in the fixture once the sheet closes. A
 * test therefore works the dialog, calls settle(), and only then reads the answer. The chosen plan
 * comes back as one of three target kinds: the active plan, a new one or another existing one.
 */
#include "home/save_shot/save_shot_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/widgets/device/device_panels.h"
#include "common/widgets/view_test_support.h"
#include "home/menu/menu_window_test.h"
#include "home/save_shot/plan_picker.h"
#include "home/save_shot/save_shot_suggestions.h"
#include "home/shot_calendar/ui/shot_reminder_row.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "support/async_test_helpers.h"

namespace orvane::home {
namespace {

using common::PlanSaveTargetKind;

// An empty result means the name already contains the suggestion, so a second tap adds nothing.
// The test runs one way only: "Lake Louise" contains "Lake", not the reverse, so tapping it after
// "Lake" gives "Lake Lake Louise". The name is trimmed before the text is joined on.
TEST(SaveShotSuggestions, ATapAddsTheTextOnceWithASpace) {
  const struct {
    const char* name;
    const char* suggestion;
    std::optional<QString> result;
  } cases[] = {
      {"Lake", "Lake Louise", QString("Lake Lake Louise")},
      {"Lake", "Lake", std::nullopt},
      {"", "Lake Louise", QString("Lake Louise")},
      {"  Dawn  ", "Lake", QString("Dawn Lake")},
      {"Dawn at Lake Louise", "Louise", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(nameWithSuggestion(c.name, c.suggestion), c.result) << c.name << " + " << c.suggestion;
}

TEST(SaveShotSuggestions, PlaceNamesComeFromTheScenePinFirstAndStopAtSix) {
  const common::GeoPoint scene{46.0, 7.0};
  const common::GeoPoint camera{46.1, 7.1};
  const common::GeoPoint target{1, 2};
  const common::GeoPoint place{3, 4};
  EXPECT_EQ(suggestionPoints(scene, camera, target, place).scene, scene);
  EXPECT_EQ(suggestionPoints(scene, camera, target, place).camera, camera);
  // With a camera pin but no scene pin the scene stays empty. Only when both pins are missing does
  // it fall back, first to the target and then to the place.
  EXPECT_EQ(suggestionPoints(std::nullopt, camera, target, place).scene, std::nullopt);
  EXPECT_EQ(suggestionPoints(std::nullopt, std::nullopt, target, place).scene, target);
  EXPECT_EQ(suggestionPoints(std::nullopt, std::nullopt, std::nullopt, place).scene, place);

  // All four scene names come first, which leaves room for two of the four camera names: "E" lands
  // at index 4, and "G" and "H" are dropped.
  const auto found = locationSuggestions({"A", "B", "C", "D"}, {"E", "F", "G", "H"});
  ASSERT_EQ(found.size(), 6u);
  EXPECT_EQ(found[0].text, "A");
  EXPECT_EQ(found[0].icon, "place_outlined");
  EXPECT_EQ(found[4].text, "E");
  EXPECT_EQ(found[4].icon, "photo_camera_outlined");
  // Suggestions count as equal by their text alone; the red "Dawn" is dropped although its colour
  // differs.
  const auto unique = uniqueSuggestions({{.text = "Dawn"}, {.text = "Lake"}, {.text = "Dawn", .colour = QColor(Qt::red)}});
  ASSERT_EQ(unique.size(), 2u);
  EXPECT_FALSE(unique[0].colour.has_value()) << "the first one wins";
}

TEST(PlanSummaryAnswer, TheSentinelsSurviveThePickersAnswer) {
  // The picker's answer travels as JSON. The marker for a new plan has no title and no shots, and
  // it must not be taken for a missing answer on the way back. What does read as no answer is a
  // null or an object without a sid.
  const PlanPickerEntry fresh{common::newPlanTargetMarker(), {}, 0};
  EXPECT_EQ(planSummaryFromJson(planSummaryJson(fresh)), fresh);
  EXPECT_EQ(planSummaryFromJson(nullptr), std::nullopt);
  EXPECT_EQ(planSummaryFromJson({{"title", "no sid"}}), std::nullopt);
}

// The dialog shown in an English window, as the sheet the save action opens.
class SaveShotDialogTest : public testing::MenuWindowTest {
 protected:
  void SetUp() override { open("en", {440, 860}); }
  // Opens the sheet and returns its dialog, or null if another page is on top. The previous reply
  // is cleared first, so a test that asks twice cannot read the old one.
  SaveShotDialog* ask(SaveShotDialogInputs inputs) {
    answered = false;
    answer.reset();
    // The lambda captures nothing and gets everything as parameters. A coroutine keeps its
    // parameters in its own frame, while captures would belong to the temporary lambda and be gone
    // after the first suspension.
    platform::runDetached([](SaveShotDialogTest* test, const QWidget* from, SaveShotDialogInputs in) -> QCoro::Task<> {
      test->answer = co_await askSaveShot(from, std::move(in));
      test->answered = true;
    }(this, base, std::move(inputs)));
    settle();
    return dynamic_cast<SaveShotDialog*>(navigator->currentRoute()->page());
  }
  // Tells a sheet closed without a reply from one still open, as answer is empty in both cases.
  bool answered = false;
  std::optional<common::ShotSaveRequest> answer;
};

TEST_F(SaveShotDialogTest, WithoutAnOpenPlanTheShotGoesIntoTheDraft) {
  SaveShotDialog* dialog = ask({});
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->state().selectedTarget, common::draftPlanTargetMarker());
  EXPECT_EQ(dialog->targetTile()->texts().title, "Draft plan");
  EXPECT_TRUE(dialog->newPlanField()->isHidden());
  EXPECT_GE(dialog->chips().size(), 2u) << "the planning date and time";
  snapshot("save_shot_dialog");

  // The name field is still empty, so the suggestion becomes the whole name with no space in
  // front.
  dialog->applySuggestion(dialog->suggestions().front().text);
  const QString name = dialog->nameField()->text();
  EXPECT_EQ(name, dialog->suggestions().front().text);
  QTest::mouseClick(dialog->actionRow()->primaryButton(), Qt::LeftButton);
  settle();
  ASSERT_TRUE(answered);
  ASSERT_TRUE(answer.has_value());
  // The draft is reported as the active plan; the kind has no value of its own for it here.
  EXPECT_EQ(answer->target.kind, PlanSaveTargetKind::active);
  EXPECT_EQ(answer->name, name);
  EXPECT_FALSE(answer->addReminder);
}

TEST_F(SaveShotDialogTest, AnEmptyNameTakesTheOpenPlansTitleAndTheReminderButtonAsksAnHourBefore) {
  // The name field is left alone in this test, so the saved name has to come from the open plan's
  // title.
  SaveShotDialog* dialog = ask({.currentPlan = PlanPickerEntry{"plan-1", "Trip", 4}, .currentPlanShotCount = 4});
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->state().selectedTarget, "plan-1");
  EXPECT_EQ(dialog->targetTile()->texts().title, "Trip");
  dialog->setPriority(2);
  ASSERT_NE(dialog->actionRow()->reminderButton(), nullptr);
  // One tap on this button both saves and sets the reminder, with a single offset of one hour.
  QTest::mouseClick(dialog->actionRow()->reminderButton(), Qt::LeftButton);
  settle();
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->name, "Trip");
  EXPECT_EQ(answer->target.kind, PlanSaveTargetKind::active);
  EXPECT_EQ(answer->priority, 2);
  EXPECT_TRUE(answer->addReminder);
  EXPECT_EQ(answer->reminderOffsets, (std::vector<base::Duration>{base::Duration::hours(1)}));
}

TEST_F(SaveShotDialogTest, ANewPlanIsNamedByDefaultWhenItsFieldIsCleared) {
  SaveShotDialog* dialog = ask({});
  ASSERT_NE(dialog, nullptr);
  // Choosing the marker for a new plan is what reveals the plan's name field.
  dialog->choosePlanTarget({common::newPlanTargetMarker(), {}, 0});
  settle();
  ASSERT_FALSE(dialog->newPlanField()->isHidden());
  // Kept before the field is cleared, because the name in the answer is compared with it
  // afterwards.
  const QString prefilled = dialog->newPlanField()->text();
  EXPECT_TRUE(prefilled.startsWith("Plan ")) << prefilled.toStdString();
  dialog->newPlanField()->clear();
  dialog->save(false);
  settle();
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->target.kind, PlanSaveTargetKind::newPlan);
  EXPECT_EQ(answer->target.name, prefilled);
}

TEST_F(SaveShotDialogTest, ThePickerListsTheOpenPlanOnceAndAnswersTheTappedPlan) {
  // Shared by the test and the loader, so the plan list stays in its loading state until the test
  // completes it.
  auto stored = std::make_shared<platform::Completer<std::vector<PlanPickerEntry>>>();
  SaveShotDialog* dialog = ask({.currentPlan = PlanPickerEntry{"plan-1", "Trip", 4},
                                .currentPlanShotCount = 4,
                                .planLoader = [stored]() -> QCoro::Task<std::vector<PlanPickerEntry>> {
                                  co_return co_await *stored;
                                }});
  ASSERT_NE(dialog, nullptr);
  QTest::mouseClick(dialog->targetTile(), Qt::LeftButton);
  // The picker's spinner turns until its plans are there: move the clock
  // past the sheet's rise only.
  platform::drainMicrotasks();
  QCoreApplication::processEvents();
  clock.advance(std::chrono::milliseconds(600));
  auto* picker = dynamic_cast<PlanPicker*>(navigator->currentRoute()->page());
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(picker->loading());
  EXPECT_EQ(picker->rows().size(), 2u) << "a new plan and the open one while the list loads";
  // The stored list contains the open plan as well, which already has a row; the picker has to
  // merge the two.
  stored->complete({{"plan-1", "Trip", 4}, {"plan-2", "Dolomites", 7}});
  platform::drainMicrotasks();
  QCoreApplication::processEvents();
  EXPECT_FALSE(picker->loading());
  // Qt holds deferred deletes back from a plain processEvents() call at this level, so they are
  // delivered by hand before the rows are read.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  settle();
  int tripRows = 0;
  for (const auto& [row, plan] : picker->rows()) tripRows += plan.sid == "plan-1" ? 1 : 0;
  EXPECT_EQ(tripRows, 1) << "the open plan is not listed twice";
  snapshot("save_shot_plan_picker");
  QAbstractButton* dolomites = nullptr;
  for (const auto& [row, plan] : picker->rows()) {
    // The cast is unchecked and relies on the picker's rows being buttons.
    if (plan.sid == "plan-2") dolomites = static_cast<QAbstractButton*>(row);
  }
  ASSERT_NE(dolomites, nullptr);
  QTest::mouseClick(dolomites, Qt::LeftButton);
  settle();
  EXPECT_EQ(dialog->state().selectedTarget, "plan-2");
  EXPECT_EQ(dialog->targetTile()->texts().title, "Dolomites");
  dialog->save(false);
  settle();
  ASSERT_TRUE(answer.has_value());
  // A plan other than the open one is answered as an existing plan with its id; picking the open
  // plan gives the active kind.
  EXPECT_EQ(answer->target.kind, PlanSaveTargetKind::existing);
  EXPECT_EQ(answer->target.planId, "plan-2");
}

TEST_F(SaveShotDialogTest, ClosingTheSheetAnswersNothing) {
  SaveShotDialog* dialog = ask({});
  ASSERT_NE(dialog, nullptr);
  // Popping the route without a result resumes the waiting coroutine with an empty answer.
  navigator->pop();
  settle();
  EXPECT_TRUE(answered);
  EXPECT_FALSE(answer.has_value());
}

TEST_F(SaveShotDialogTest, SeveralShotsAskForTheirReminderInTheReminderRow) {
  // A count above one turns the sheet into its batch form: the label of the primary button carries
  // the number, and a reminder row takes the place of the reminder button.
  SaveShotDialog* dialog = ask({.selectedCount = 3,
                                .currentPlan = PlanPickerEntry{"plan-1", "Trip", 4},
                                .currentPlanShotCount = 4,
                                .initialName = QString("Eiger")});
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->nameField()->text(), "Eiger") << "the proposed title";
  EXPECT_EQ(dialog->actionRow()->primaryButton()->text(), "Save 3 Plans");
  EXPECT_EQ(dialog->actionRow()->reminderButton(), nullptr);
  ShotReminderRow* row = dialog->reminderRow();
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->isVisible());
  EXPECT_FALSE(row->leadChoice()->isVisible()) << "no lead time while the switch is off";
  // Each entry holds its lead time in minutes, running from 7 days down to the shot's own time.
  // The preset is 60, the same hour that the button for a single shot uses.
  ASSERT_EQ(row->leadChoice()->count(), 14);
  EXPECT_EQ(row->leadChoice()->currentData().toInt(), 60);
  EXPECT_EQ(row->leadChoice()->itemText(0), "7 days before");
  EXPECT_EQ(row->leadChoice()->itemText(13), "At shot time");
  snapshot("batch_save_sheet");

  // Off: saved without a reminder.
  dialog->save(false);
  settle();
  ASSERT_TRUE(answer.has_value());
  EXPECT_FALSE(answer->addReminder);
  EXPECT_EQ(answer->target.kind, PlanSaveTargetKind::active);
  EXPECT_EQ(answer->name, "Eiger");

  dialog = ask({.selectedCount = 3, .initialName = QString("Eiger")});
  ASSERT_NE(dialog, nullptr);
  // The first sheet has been answered, so the row has to be taken again from the new dialog.
  row = dialog->reminderRow();
  QTest::mouseClick(row->toggle(), Qt::LeftButton);
  settle();
  ASSERT_TRUE(row->leadChoice()->isVisible());
  // The entry is found by its minutes, not its position; findData() gives -1 when there is none.
  const int thirty = row->leadChoice()->findData(30);
  ASSERT_GE(thirty, 0);
  row->leadChoice()->setCurrentIndex(thirty);
  // setCurrentIndex() does not emit activated(), which Qt sends for a choice made by the user, so
  // the test emits it to have the lead time taken over.
  emit row->leadChoice()->activated(thirty);
  dialog->choosePlanTarget({common::newPlanTargetMarker(), {}, 0});
  settle();
  ASSERT_FALSE(dialog->newPlanField()->isHidden());
  dialog->newPlanField()->setText("Alps 2030");
  // The sheet scrolls: the lead time is under the fold.
  auto* scroll = dialog->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  // The name field has just been revealed, so the layout is brought up to date before the scroll
  // position is worked out.
  settle();
  scroll->ensureWidgetVisible(row->leadChoice());
  settle();
  snapshot("batch_save_sheet_new_plan");
  QTest::mouseClick(dialog->actionRow()->primaryButton(), Qt::LeftButton);
  settle();
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->addReminder);
  EXPECT_EQ(answer->reminderOffsets, (std::vector<base::Duration>{base::Duration::minutes(30)}));
  EXPECT_EQ(answer->target.kind, PlanSaveTargetKind::newPlan);
  EXPECT_EQ(answer->target.name, "Alps 2030");
}

TEST_F(SaveShotDialogTest, OneShotHasNoReminderRow) {
  // One shot is the default count; its reminder is offered by the button in the action row.
  SaveShotDialog* dialog = ask({});
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->reminderRow(), nullptr);
}


}  // namespace
}  // namespace orvane::home
