// The save-shot controls: which plan the tile names, the request a save
// returns, the action row's buttons, and a snapshot for a person to look at.
#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "common/widgets/controls/save_shot_controls.h"
#include "platform/ui/theme.h"
#include "common/widgets/test_messages.h"
#include "common/widgets/view_test_support.h"

namespace orvane::common {
namespace {

using base::Duration;

// The tests create their controls as children of root, which deletes them at the end. Raw pointers
// to controls are therefore not deleted by hand.
class SaveShotControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::make_unique<QWidget>();
    root->resize(420, 360);
    // The texts must be in place before a control is built under root. Some of them nest: "{count}
    // shots" with 4 gives "4 shots", which then fills {shots} in "Current plan · {shots}".
    LocalizationScope::provide(
        root.get(),
        std::make_shared<testing::TestMessages>(
            "cards", std::map<std::string, std::string, std::less<>>{{"text_name", "Name"}, {"action_clear", "Clear"}}),
        std::make_shared<testing::TestMessages>(
            "viviz", std::map<std::string, std::string, std::less<>>{
                         {"text_new_folder", "New plan"},
                         {"save_shot_created_opened", "Created and opened"},
                         {"plan_draft_title", "Draft"},
                         {"save_shot_named_from_first", "Named after the first shot"},
                         {"save_shot_current_plan", "Current plan · {shots}"},
                         {"save_shot_opens_after", "Opens after saving · {shots}"},
                         {"save_shot_selected_plan", "Selected plan"},
                         {"save_shot_shots", "{count} shots"},
                         {"udl_untitled_shot", "Untitled shot"},
                         {"pe_save_plan", "Save to plan"},
                         {"sky_save_selected", "Save {count} selected"},
                         {"save_shot_add_reminder", "Add reminder"},
                         {"save_shot_new_plan_hint", "Plan name"},
                     }));
  }
  // The target is a plan id or one of the two markers. Since the current plan is p1, "p1" means
  // the current plan and "p9" some other one.
  SaveShotSheetState state(QString target) {
    SaveShotSheetState s;
    // The blanks around the name are deliberate: the tile shows the name as it is, while a request
    // that falls back to it trims it.
    s.currentPlan = SaveShotSheetState::PlanRef{"p1", "  Dolomites trip "};
    s.currentPlanShotCount = 4;
    s.selectedTarget = std::move(target);
    return s;
  }

  std::unique_ptr<QWidget> root;
};

// The markers decide first, then a match with the current plan's id, and what remains is another
// plan. That one shows its chosen name, or a general title when none is known.
TEST_F(SaveShotControlsTest, TileNamesTheTarget) {
  struct Case {
    QString target;
    std::optional<QString> chosen;
    QString title;
    QString subtitle;
  };
  for (const Case& c : {Case{newPlanTargetMarker(), {}, "New plan", "Created and opened"},
                        Case{draftPlanTargetMarker(), {}, "Draft", "Named after the first shot"},
                        Case{"p1", {}, "  Dolomites trip ", "Current plan · 4 shots"},
                        Case{"p9", QString("Iceland"), "Iceland", "Opens after saving · 2 shots"},
                        Case{"p9", {}, "Selected plan", "Opens after saving · 2 shots"}}) {
    SaveShotSheetState s = state(c.target);
    s.chosenPlanName = c.chosen;
    // Set in each case but expected only for p9. The p1 case must show the current plan's own 4
    // shots, not these 2.
    s.chosenPlanShotCount = 2;
    auto* tile = new PlanTargetTile(s, {}, root.get());
    EXPECT_EQ(tile->texts().title, c.title) << c.target.toStdString();
    EXPECT_EQ(tile->texts().subtitle, c.subtitle) << c.target.toStdString();
  }
}

// A marker shares its field with real plan ids, so it must differ from the plain word. It only
// ends in it, and a plan whose id is "new-plan" is not taken for the request to create one.
TEST_F(SaveShotControlsTest, PlanIdsNeverEqualTheMarkers) {
  EXPECT_NE(newPlanTargetMarker(), "new-plan");
  EXPECT_NE(draftPlanTargetMarker(), "draft-plan");
  EXPECT_TRUE(newPlanTargetMarker().endsWith("new-plan"));
}

TEST_F(SaveShotControlsTest, SaveBuildsTheRequest) {
  struct Case {
    const char* what;
    QString target;
    QString nameText;
    QString newPlanName;
    bool hasCurrentPlan;
    PlanSaveTarget expectedTarget;
    QString expectedName;
  };
  // The shot's name falls back in steps: the typed text trimmed, then the current plan's name
  // trimmed, then the text for an untitled shot. So " Sunrise " gives "Sunrise", an empty field
  // gives "Dolomites trip", and blanks without a plan give "Untitled shot". The current plan and
  // the draft both save to the active target, without id or name.
  const std::vector<Case> cases = {
      {"current plan is active", "p1", " Sunrise ", {}, true, {PlanSaveTargetKind::active, {}, {}}, "Sunrise"},
      {"draft is active", draftPlanTargetMarker(), "", {}, true, {PlanSaveTargetKind::active, {}, {}},
       "Dolomites trip"},
      {"no name and no plan", draftPlanTargetMarker(), "  ", {}, false, {PlanSaveTargetKind::active, {}, {}},
       "Untitled shot"},
      {"new plan named", newPlanTargetMarker(), "A", " Alps ", true, {PlanSaveTargetKind::newPlan, {}, "Alps"}, "A"},
      {"new plan unnamed", newPlanTargetMarker(), "A", " ", true,
       {PlanSaveTargetKind::newPlan, {}, "Plan 2025-06-01 21:30"}, "A"},
      {"other plan", "p9", "A", {}, true, {PlanSaveTargetKind::existing, "p9", "Iceland"}, "A"},
  };
  for (const Case& c : cases) {
    SaveShotSheetState s = state(c.target);
    if (!c.hasCurrentPlan) s.currentPlan.reset();
    s.nameText = c.nameText;
    s.newPlanNameText = c.newPlanName;
    // Present in each row, but only the other plan may carry it into the request. The active and
    // new-plan rows would fail if it leaked into theirs.
    s.chosenPlanName = "Iceland";
    s.priority = 2;
    // The last argument is the name for a new plan whose own name field is blank, as in the
    // unnamed row, where " " is trimmed to nothing.
    const ShotSaveRequest request = buildShotSaveRequest(root.get(), s, false, "Plan 2025-06-01 21:30");
    EXPECT_EQ(request.target, c.expectedTarget) << c.what;
    EXPECT_EQ(request.name, c.expectedName) << c.what;
    EXPECT_EQ(request.priority, 2) << c.what;
  }
}

// The two sources are set against each other. For one shot the argument is true and the state says
// no; for several the argument is false and the state says yes. In both cases the request must
// follow the one that counts.
TEST_F(SaveShotControlsTest, ReminderComesFromTheButtonForOneShotAndFromTheRowForSeveral) {
  SaveShotSheetState one = state("p1");
  one.reminderEnabled = false;
  const ShotSaveRequest single = buildShotSaveRequest(root.get(), one, true, {});
  EXPECT_TRUE(single.addReminder);
  // The button offers no choice of time, so one shot gets a fixed offset of an hour. Several shots
  // use the minutes from the state.
  EXPECT_EQ(single.reminderOffsets, std::vector<Duration>{Duration::hours(1)});

  SaveShotSheetState several = state("p1");
  several.shotCount = 3;
  several.reminderEnabled = true;
  several.reminderMinutes = 25;
  const ShotSaveRequest batch = buildShotSaveRequest(root.get(), several, false, {});
  EXPECT_TRUE(batch.addReminder);
  EXPECT_EQ(batch.reminderOffsets, std::vector<Duration>{Duration::minutes(25)});
}

TEST_F(SaveShotControlsTest, ActionRowOffersTheReminderButtonOnlyForOneShot) {
  std::vector<bool> saves;
  auto* single = new SaveShotActionRow(0, [&](bool reminder) { saves.push_back(reminder); }, root.get());
  // The first argument is the number of selected shots. A row for 0 has the plain save button and
  // the reminder button, and a row for 3 has only a save button that names the count.
  auto* several = new SaveShotActionRow(3, [&](bool reminder) { saves.push_back(reminder); }, root.get());
  root->show();
  QApplication::processEvents();
  EXPECT_EQ(single->primaryButton()->text(), "Save to plan");
  ASSERT_NE(single->reminderButton(), nullptr);
  EXPECT_EQ(single->reminderButton()->text(), "Add reminder");
  // A null pointer, not a hidden button, so callers have to check before using it.
  EXPECT_EQ(several->reminderButton(), nullptr);
  EXPECT_EQ(several->primaryButton()->text(), "Save 3 selected");
  testing::click(single->primaryButton(), {10, 10});
  testing::click(single->reminderButton(), {10, 10});
  // Both buttons end in the same callback and differ only in the flag: false from the save button,
  // true from the reminder button.
  EXPECT_EQ(saves, (std::vector<bool>{false, true}));
}

TEST_F(SaveShotControlsTest, NameFieldSavesOnReturnAndClears) {
  // A start value that the field would not report, so a report of empty text can be told from no
  // report at all.
  QString seen = "unset";
  int dones = 0;
  auto* field = buildShotNameField("", [&](const QString& text) { seen = text; }, [&] { ++dones; }, root.get());
  root->show();
  QApplication::processEvents();
  EXPECT_EQ(field->placeholderText(), "Name");
  // The clear button is the last action of the line edit, so an action added after it would break
  // these checks.
  EXPECT_FALSE(field->actions().last()->isVisible()) << "no clear button while empty";
  testing::typeText(field, "milky way");
  EXPECT_EQ(field->text(), "Milky way") << "sentence capitalisation";
  // The callback receives the corrected text, not the lower-case letter that was typed.
  EXPECT_EQ(seen, "Milky way");
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(dones, 1);
  EXPECT_TRUE(field->actions().last()->isVisible());
  // Emptying the field from code counts as a change as well: it reports the empty text and hides
  // the clear button again.
  field->clear();
  EXPECT_EQ(seen, "");
  EXPECT_FALSE(field->actions().last()->isVisible());
}

TEST_F(SaveShotControlsTest, Snapshot) {
  // Without a filled background the controls would not be pictured on the page colour they are
  // meant for.
  root->setAutoFillBackground(true);
  QPalette palette = root->palette();
  palette.setColor(QPalette::Window, platform::ui::Theme::application().colors().background);
  root->setPalette(palette);
  auto* column = new QVBoxLayout(root.get());
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(12);
  column->addWidget(buildShotNameField("Milky Way over Seceda", {}, [] {}, root.get()));
  SaveShotSheetState current = state("p1");
  column->addWidget(new PlanTargetTile(current, [] {}, root.get()));
  SaveShotSheetState fresh = state(newPlanTargetMarker());
  column->addWidget(new PlanTargetTile(fresh, [] {}, root.get()));
  column->addWidget(buildNewPlanNameField("", {}, root.get()));
  column->addWidget(new SaveShotActionRow(0, [](bool) {}, root.get()));
  // Takes the height left over, so the controls keep their own heights at the top and are not
  // spread over the 360 pixels.
  column->addStretch(1);
  root->show();
  // Lets the pending layout and show events run before the picture is taken.
  QApplication::processEvents();
  EXPECT_TRUE(root->grab().toImage().save(testing::snapshotDir() + "/save_shot_controls.png"));
}

}  // namespace
}  // namespace orvane::common
