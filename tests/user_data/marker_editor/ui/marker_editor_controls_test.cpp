// The editor's small controls as the page shows them: the rating rows and
// their grade sheet, the section frame, the confirm button of the numeric
// fields and the notes sub-page.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "platform/ui/route.h"
#include "support/app_start_fixture.h"
#include "user_data/marker_editor/marker_rating_choice.h"
#include "user_data/marker_editor/ui/confirm_field_button.h"
#include "user_data/marker_editor/ui/decimal_field.h"
#include "user_data/marker_editor/ui/marker_dimensions_section.h"
#include "user_data/marker_editor/ui/marker_editor_page_view.h"
#include "user_data/marker_editor/ui/marker_notes_section.h"
#include "user_data/marker_editor/ui/marker_ratings_section.h"
#include "user_data/marker_editor/ui/routes.h"

namespace orvane::user_data {
namespace {

// Works on a page pushed onto the application's own navigator, so the sections, sheets and
// sub-pages under test are the ones the running editor builds. Time is moved by hand through the
// clock of the base fixture, so each test has to advance it before it checks anything that opens
// or closes gradually.
class MarkerEditorControlsTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {480, 900}; }
  // Returns null when the page on top is not the editor, so callers assert on the result before
  // using it. The record is shared: the test keeps its own pointer and reads the outcome of edits
  // from the same object.
  MarkerEditorPageView* open(std::shared_ptr<MarkerRecord> record) {
    MarkerEditorPage page{.record = std::move(record), .isNew = false};
    opened = openMarkerEditorPage(&root->navigator(), std::move(page));
    settle();
    return dynamic_cast<MarkerEditorPageView*>(currentPage());
  }
  // The null check leaves only this helper, and the calling test goes on after reporting it.
  void click(QWidget* target) {
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    settle();
    // A sheet or page started by the click may still be moving, so time is pushed on and the
    // result settled again. Callers can then look for the sheet, or for its absence, at once.
    clock.advance(std::chrono::milliseconds(400));
    settle();
  }
  // Found by object name in the whole window, and null while no sheet is in the tree. The tests
  // use that null as their sign that the sheet has closed.
  QWidget* sheet() const { return root->findChild<QWidget*>("ratingSheet"); }

  // A member rather than a local, so that the task is still held after open() has returned and the
  // page is on screen.
  QCoro::Task<nlohmann::json> opened;
};

// Grades go in pairs: 0 and 1, 2 and 3, 4 and 5 share a colour. On the scenic scale a 4 is good,
// on the road scale the same 4 is bad. Both tables need one entry per grade, so they must grow
// along with kRatingGrades.
TEST(RatingTierColourTest, GoodAndBadGradesByTheScalesDirection) {
  const platform::ui::ThemeColors colours;
  const RatingKind& scenic = kRatingKinds[0];
  const RatingKind& road = kRatingKinds[2];
  const QColor better[] = {colours.dimText,       colours.dimText,       colours.statusCaution,
                           colours.statusCaution, colours.statusGood,    colours.statusGood};
  // This is not the other table turned round: the low end of a higher-is-better scale is merely
  // dim, while the high end of this one is marked bad.
  const QColor worse[] = {colours.statusGood,    colours.statusGood, colours.statusCaution,
                          colours.statusCaution, colours.statusBad,  colours.statusBad};
  for (int level = 0; level < kRatingGrades; ++level) {
    EXPECT_EQ(ratingTierColour(colours, scenic, level), better[level]) << level;
    EXPECT_EQ(ratingTierColour(colours, road, level), worse[level]) << level;
  }
  // No rating is kept apart from grade 0: an unrated road is dim, although a road of 0 has the
  // good colour.
  EXPECT_EQ(ratingTierColour(colours, scenic, std::nullopt), colours.dimText);
  EXPECT_EQ(ratingTierColour(colours, road, std::nullopt), colours.dimText);
}

TEST_F(MarkerEditorControlsTest, TheGradeSheetPicksClearsOrLeavesTheRating) {
  auto record = std::make_shared<MarkerRecord>(newMarkerRecord({47.5, 8.25}, {.sid = std::string("r"), .icon = 200}));
  // Scenic and road get the same grade before the page opens, so the difference between their
  // badges can come only from the direction of the scale. Trail stays unrated.
  applyRatingChoice(*record, kRatingKinds[0], 5);
  applyRatingChoice(*record, kRatingKinds[2], 5);
  MarkerEditorPageView* page = open(record);
  ASSERT_NE(page, nullptr);
  auto* ratings = dynamic_cast<MarkerRatingsSection*>(page->section("ratings"));
  ASSERT_NE(ratings, nullptr);
  // The toggle works both ways, so an unconditional call would close a section that starts open.
  if (!ratings->isExpanded()) ratings->toggle();
  clock.advance(std::chrono::milliseconds(300));
  settle();
  const auto& colours = platform::ui::Theme::of(ratings).colors();
  // Rows are fetched by scale but the record is read by index; in this test 0, 2 and 3 stand for
  // scenic, road and trail.
  RatingPickerRow* scenic = ratings->row(RatingScale::scenic);
  RatingPickerRow* road = ratings->row(RatingScale::road);
  RatingPickerRow* trail = ratings->row(RatingScale::trail);
  EXPECT_EQ(scenic->badgeColour(), colours.statusGood) << "scenic 5 is good";
  EXPECT_EQ(road->badgeColour(), colours.statusBad) << "a road of 5 is hard";
  EXPECT_EQ(trail->badgeText(), "Not set");
  EXPECT_EQ(trail->description(), "Not set");
  EXPECT_EQ(trail->badgeColour(), colours.dimText);
  page->scrollArea()->ensureWidgetVisible(ratings);
  settle();
  snapshot("marker_editor_ratings");

  // The sheet: Clear, then the grades 0 to 5; the current one checked.
  click(road);
  ASSERT_NE(sheet(), nullptr);
  std::vector<RatingLevelTile*> tiles;
  for (int level = 0; level < kRatingGrades; ++level) {
    tiles.push_back(dynamic_cast<RatingLevelTile*>(sheet()->findChild<QWidget*>(QStringLiteral("ratingLevel_%1").arg(level))));
    ASSERT_NE(tiles.back(), nullptr) << level;
    EXPECT_EQ(tiles.back()->selected(), level == 5);
    EXPECT_EQ(tiles.back()->findChild<QLabel*>("levelNumber")->text(), QString::number(level));
  }
  EXPECT_NE(sheet()->findChild<QWidget*>("ratingClear"), nullptr);
  snapshot("marker_editor_rating_sheet");
  // Grade 2 lies in the middle pair, so the badge has to change from bad to caution, which also
  // shows that the existing row is refreshed.
  click(tiles[2]);
  EXPECT_EQ(sheet(), nullptr);
  EXPECT_EQ(shownRatingGrade(*record, kRatingKinds[2]), 2);
  EXPECT_EQ(road->badgeColour(), colours.statusCaution);

  // Dismissed without an answer: nothing changes.
  click(road);
  ASSERT_NE(sheet(), nullptr);
  // Closing the route with a null result stands for dismissal. It does not pass through click(),
  // so the settling and the clock step are repeated here.
  platform::ui::Route::of(sheet())->close(nullptr);
  settle();
  clock.advance(std::chrono::milliseconds(400));
  settle();
  EXPECT_EQ(shownRatingGrade(*record, kRatingKinds[2]), 2);

  // Clear on an unrated scale keeps it unrated and marks the ratings explicit.
  record->ratingsExplicit = false;
  click(trail);
  ASSERT_NE(sheet(), nullptr);
  click(sheet()->findChild<QWidget*>("ratingClear"));
  EXPECT_EQ(shownRatingGrade(*record, kRatingKinds[3]), std::nullopt);
  // The flag was lowered just before the tap, so it cannot be left over from the grade picked
  // earlier.
  EXPECT_TRUE(record->ratingsExplicit);
}

TEST_F(MarkerEditorControlsTest, LeavingANumericFieldCommitsWhatWasTyped) {
  // A deferred field (as the model size fields are) shows the confirm button
  // while a typed value waits.
  // Inside the application's window, whose messages give the button its tooltip.
  auto* host = new QWidget(root);
  // Holds the last number the field reported. It is emptied between steps so that an old report
  // cannot satisfy a later check.
  std::optional<double> committed;
  auto* field = new DecimalField({.label = "Height", .onChanged = [&](std::optional<double> m) { committed = m; },
                                  .deferred = true},
                                 host);
  // Gives the focus somewhere to go; the field commits on losing it. It is moved down so that it
  // does not cover the field.
  auto* other = new QLineEdit(host);
  other->move(0, 80);
  host->resize(240, 120);
  host->show();
  host->raise();
  // Focus moves only inside the active window.
  view->activateWindow();
  QApplication::setActiveWindow(view.get());
  QCoreApplication::processEvents();
  auto* confirm = dynamic_cast<ConfirmFieldButton*>(field->checkButton());
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->size(), QSize(26, 26));
  // A press on a button that took the focus would itself make the field lose it, and the value
  // would be committed before the click was handled.
  EXPECT_EQ(confirm->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(confirm->toolTip(), "Done");
  field->input()->setFocus();
  QTest::keyClicks(field->input(), "12.5");
  EXPECT_FALSE(committed) << "deferred until the field is left";
  EXPECT_TRUE(confirm->isVisible());
  other->setFocus();
  QCoreApplication::processEvents();
  ASSERT_TRUE(committed) << "leaving the field commits without the button";
  EXPECT_DOUBLE_EQ(*committed, 12.5);
  committed.reset();
  // Nothing was typed since the last commit, so any value here would be a second report of the
  // same 12.5.
  other->setFocus();
  QCoreApplication::processEvents();
  EXPECT_FALSE(committed) << "nothing pending, nothing committed";
  // The button commits and takes the focus from the field.
  field->input()->setFocus();
  // The digit lands behind the number already there, so the text changes but still reads as 12.5.
  // The button therefore commits because something was typed, not because the number differs.
  QTest::keyClicks(field->input(), "0");
  // A click made in code does not move the focus by itself, so the loss checked below comes from
  // what the button does.
  confirm->click();
  ASSERT_TRUE(committed);
  EXPECT_DOUBLE_EQ(*committed, 12.5);
  EXPECT_FALSE(field->input()->hasFocus());
  // The field's callback writes to a local of this test. Deleting the host here, rather than
  // leaving it to the window, ends the field before that local is gone.
  delete host;
}

TEST_F(MarkerEditorControlsTest, TheNotesSubPageHandsItsTextBackWithTheCaretAtTheEnd) {
  auto record = std::make_shared<MarkerRecord>(newMarkerRecord({47.5, 8.25}, {.sid = std::string("n")}));
  MarkerEditorPageView* page = open(record);
  ASSERT_NE(page, nullptr);
  page->state().notesField().setText("Low tide");
  settle();
  auto* notes = dynamic_cast<MarkerNotesSection*>(page->section("notes"));
  ASSERT_NE(notes, nullptr);
  if (!notes->isExpanded()) notes->toggle();
  clock.advance(std::chrono::milliseconds(300));
  page->scrollArea()->ensureWidgetVisible(notes);
  settle();
  snapshot("marker_editor_notes_card");
  click(notes->expandButton());
  // The sub-page is a route of its own on top of the editor, whose page stays alive beneath it and
  // is read again after Done.
  auto* editor = dynamic_cast<MarkerNotesEditor*>(currentPage());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(root->navigator().currentRoute()->name(), "MarkerNotesEditor");
  editor->field()->setPlainText("Low tide at six. Park by the old mill.");
  snapshot("marker_editor_notes_page");
  click(editor->findChild<QPushButton*>("doneNotes"));
  EXPECT_EQ(page->state().notesField().text(), "Low tide at six. Park by the old mill.");
  // Replacing the text of a plain text edit leaves the caret at the start, so it has to be moved
  // on purpose. This text has 38 characters, so the caret belongs at 38.
  const QTextCursor caret = notes->field()->textCursor();
  EXPECT_FALSE(caret.hasSelection());
  EXPECT_EQ(caret.position(), notes->field()->toPlainText().size());
}

}  // namespace
}  // namespace orvane::user_data
