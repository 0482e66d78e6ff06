/*
 * Builds the search controls of the alignment sheets under one window that carries English
 * messages, then drives them by choosing entries, clicking and typing. Texts, highlights and
 * colours are read back from the controls, while callbacks record into local vectors or counters
 * that are compared afterwards. Menu entries are addressed by index, so their order is part of
 * what the tests hold fixed. The last test compares no picture with another; it renders groups of
 * controls to PNG files for a person to look at.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/decorated_input.h"
#include "common/widgets/controls/labelled_choice_menu.h"
#include "common/widgets/view_test_support.h"
#include "planning/alignment/ui/alignment_filter_bars.h"
#include "planning/alignment/ui/alignment_search_fields.h"
#include "planning/alignment/ui/align_sheet_message.h"
#include "planning/alignment/ui/spot_color_legend.h"
#include "planning/alignment/ui/subject_height_prompt_body.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"

namespace orvane::planning {
namespace {

using common::AlignTargetSource;
using common::ChoiceMenuButton;

// Keeps menu order, so position i here is the entry that chooseEntry(i) picks.
std::vector<QString> entryTexts(const ChoiceMenuButton* menu) {
  std::vector<QString> texts;
  for (const ChoiceMenuButton::Entry& entry : menu->entries()) texts.push_back(entry.text);
  return texts;
}

std::vector<bool> entryChecks(const ChoiceMenuButton* menu) {
  std::vector<bool> checks;
  for (const ChoiceMenuButton::Entry& entry : menu->entries()) checks.push_back(entry.checked);
  return checks;
}

// Controls are parented to window_ in two ways. Those on a test's stack are destroyed before the
// fixture and so detach from it first; those made with new belong to the window and are deleted
// with it.
class AlignmentFinderControlsTest : public ::testing::Test {
 protected:
  // The messages have to be on the window before a test builds its first control, because the
  // expected strings are the English ones.
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window_, root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    window_.resize(420, 200);
  }
  // Gives the view the theme's surface colour as its background, resizes the window and the view
  // alike, and saves what the view paints. The one expectation is that the PNG could be written,
  // so a changed look does not fail the test, but an unwritable snapshot directory does.
  void snapshot(QWidget* view, const char* name, QSize size) {
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, platform::ui::Theme::of(view).colors().surface);
    view->setPalette(palette);
    view->setAutoFillBackground(true);
    window_.resize(size);
    view->resize(size);
    window_.show();
    EXPECT_TRUE(view->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }
  QWidget window_;
};

TEST_F(AlignmentFinderControlsTest, CameraSpotSortIsPlainOnTheFirstOfferedSortAndReportsTheChosenOne) {
  std::vector<AlignCameraSort> chosen;
  const std::vector<AlignCameraSort> offered = {AlignCameraSort::distance, AlignCameraSort::name};
  // Distance is first in the offered list, so it counts as the default and stays plain; name is
  // second and gets the highlight. The entries are the same two in both passes, whichever sort is
  // current.
  for (const auto& [sort, text, highlighted] :
       {std::tuple{AlignCameraSort::distance, "Sort: Distance", false}, std::tuple{AlignCameraSort::name, "Sort: Name", true}}) {
    CameraSpotFilterBar bar(sort, offered, [&](AlignCameraSort s) { chosen.push_back(s); }, 20, {}, &window_);
    EXPECT_EQ(bar.sortMenu()->text(), text);
    EXPECT_EQ(bar.sortMenu()->isHighlighted(), highlighted);
    EXPECT_EQ(entryTexts(bar.sortMenu()), (std::vector<QString>{"Distance", "Name"}));
    bar.sortMenu()->chooseEntry(1);
  }
  // Both passes choose index 1, which is name. In the second pass name was already the current
  // sort, so this also fixes that choosing the current entry again is still reported.
  EXPECT_EQ(chosen, (std::vector<AlignCameraSort>{AlignCameraSort::name, AlignCameraSort::name}));
  // With all three sorts offered, priority comes first and is shown to the user as "Popularity".
  // The callback is left empty, as no entry is chosen here.
  CameraSpotFilterBar all(AlignCameraSort::priority,
                          {AlignCameraSort::priority, AlignCameraSort::distance, AlignCameraSort::name}, {}, 20, {},
                          &window_);
  EXPECT_EQ(entryTexts(all.sortMenu()), (std::vector<QString>{"Popularity", "Distance", "Name"}));
  EXPECT_EQ(entryChecks(all.sortMenu()), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(all.height(), 44);
}

TEST_F(AlignmentFinderControlsTest, RadiusMenusOfferTheSixRadiiWithTheirOwnDefaults) {
  const std::vector<QString> radii = {"2 km", "5 km", "10 km", "20 km", "50 km", "100 km"};
  std::vector<int> chosen;
  // The two bars have different default radii, 20 km for camera spots and 50 km for targets. Each
  // pass gives both bars the same radius, so exactly one of them is highlighted: at 20 the target
  // menu, at 50 the camera menu.
  for (const auto& [km, cameraHighlighted] : {std::pair{20, false}, std::pair{50, true}}) {
    CameraSpotFilterBar camera(AlignCameraSort::distance, {AlignCameraSort::distance}, {}, km,
                               [&](int r) { chosen.push_back(r); }, &window_);
    AlignTargetFilterBar target(AlignTargetSort::distance, {}, km, [&](int r) { chosen.push_back(r); },
                                {AlignTargetSource::landmark}, {}, &window_);
    EXPECT_EQ(camera.radiusMenu()->text(), QString("Radius: %1 km").arg(km));
    EXPECT_EQ(camera.radiusMenu()->isHighlighted(), cameraHighlighted) << km;
    EXPECT_EQ(target.radiusMenu()->isHighlighted(), !cameraHighlighted) << km;
    EXPECT_EQ(entryTexts(camera.radiusMenu()), radii);
    EXPECT_EQ(entryTexts(target.radiusMenu()), radii);
    // Index 0 is 2 km and index 5 is 100 km. Both callbacks push to the same vector, so two passes
    // leave 2, 100, 2, 100, which shows that the number of kilometres is passed and not the index.
    camera.radiusMenu()->chooseEntry(0);
    target.radiusMenu()->chooseEntry(5);
  }
  EXPECT_EQ(chosen, (std::vector<int>{2, 100, 2, 100}));
}

TEST_F(AlignmentFinderControlsTest, TargetSortListsItsFourSortsWithDistanceTheDefault) {
  const std::vector<AlignTargetSort> sorts = {AlignTargetSort::distance, AlignTargetSort::name,
                                              AlignTargetSort::height, AlignTargetSort::popularity};
  std::vector<AlignTargetSort> chosen;
  // sorts is written in menu order, so i serves as the current sort, as the index of the checked
  // entry and as the entry to choose. Only i = 0, distance, leaves the menu without a highlight.
  for (std::size_t i = 0; i < sorts.size(); ++i) {
    AlignTargetFilterBar bar(sorts[i], [&](AlignTargetSort s) { chosen.push_back(s); }, 50, {}, {}, {}, &window_);
    EXPECT_EQ(entryTexts(bar.sortMenu()), (std::vector<QString>{"Distance", "Name", "Height", "Popularity"}));
    EXPECT_EQ(bar.sortMenu()->isHighlighted(), i != 0);
    EXPECT_TRUE(bar.sortMenu()->entries()[i].checked);
    // Chooses the entry that is already checked. Each choice must still reach the callback, or
    // chosen would not end up equal to sorts.
    bar.sortMenu()->chooseEntry(static_cast<int>(i));
  }
  EXPECT_EQ(chosen, sorts);
}

TEST_F(AlignmentFinderControlsTest, TypesMenuCountsTheSelectedTypesAndTogglesTheChosenOne) {
  const std::set<AlignTargetSource> all = {AlignTargetSource::localMarker, AlignTargetSource::parseMarker,
                                           AlignTargetSource::landmark, AlignTargetSource::peak};
  std::vector<AlignTargetSource> toggled;
  // With all four sources selected the menu reads "All" instead of a count and has no highlight,
  // so the full set is its default state.
  ChoiceMenuButton* full = buildAlignTargetTypesMenu(&window_, all, {}, &window_);
  EXPECT_EQ(full->text(), "Show: All");
  EXPECT_FALSE(full->isHighlighted());
  EXPECT_EQ(entryTexts(full), (std::vector<QString>{"My markers", "Shared markers", "Landmarks", "Peaks"}));
  // Two of the four sources are selected, so the text turns into a count, the highlight comes on,
  // and the checks fall on the last two entries.
  ChoiceMenuButton* two = buildAlignTargetTypesMenu(
      &window_, {AlignTargetSource::landmark, AlignTargetSource::peak},
      [&](AlignTargetSource s) { toggled.push_back(s); }, &window_);
  EXPECT_EQ(two->text(), "Show: 2 types");
  EXPECT_TRUE(two->isHighlighted());
  EXPECT_EQ(entryChecks(two), (std::vector<bool>{false, false, true, true}));
  // Checked and unchecked entries alike report just their source. The callback only records it, so
  // working out the new selection is left to the owner of the set.
  for (int i = 0; i < 4; ++i) two->chooseEntry(i);
  EXPECT_EQ(toggled, (std::vector<AlignTargetSource>{AlignTargetSource::localMarker, AlignTargetSource::parseMarker,
                                                     AlignTargetSource::landmark, AlignTargetSource::peak}));
  // The menu does not keep a type itself: none selected is shown as it is.
  ChoiceMenuButton* none = buildAlignTargetTypesMenu(&window_, {}, {}, &window_);
  EXPECT_EQ(none->text(), "Show: 0 types");
}

TEST_F(AlignmentFinderControlsTest, QualityColourRunsFromOrangeToGreenAndBlockedIsRed) {
  // Above zero the hue runs in a straight line from 30 to 144 degrees: 30 + 114 * 0.25 = 58.5 and
  // 30 + 114 * 0.5 = 87. Values over 1 stay at 144. Zero and below jump to red at hue 0, so 1e-9
  // and 0.0 lie 30 degrees apart. NaN gives the low end, 30, and not red.
  const struct {
    double fraction;
    double hue;
  } cases[] = {{1.0, 144.0}, {0.25, 58.5}, {0.5, 87.0}, {1.2, 144.0}, {1e-9, 30.0},
               {0.0, 0.0},   {-0.3, 0.0},  {std::numeric_limits<double>::quiet_NaN(), 30.0}};
  for (const auto& c : cases) {
    const QColor colour = alignmentQualityColor(c.fraction);
    // hsvHueF() is a fraction of the full circle, hence the factor 360. QColor stores rounded
    // components, so the hue is compared with a small tolerance.
    EXPECT_NEAR(colour.hsvHueF() * 360.0, c.hue, 0.05) << c.fraction;
    EXPECT_DOUBLE_EQ(colour.hsvSaturationF(), 1.0);
    EXPECT_DOUBLE_EQ(colour.valueF(), 1.0);
    EXPECT_EQ(colour.alpha(), 255);
  }
}

TEST_F(AlignmentFinderControlsTest, LegendShowsTheThreeColoursAndPassesTheAutoShowSwitch) {
  std::vector<bool> set;
  SpotColorLegend legend(true, [&](bool v) { set.push_back(v); }, &window_);
  const std::vector<SpotColorLegendRow*>& rows = legend.rows();
  ASSERT_EQ(rows.size(), 3u);
  // The legend must use the colours the quality function itself gives, or it would explain colours
  // that differ from the spots. The middle row stands for a range and takes its colour at fraction
  // 0.25, hue 58.5.
  EXPECT_EQ(rows[0]->colour(), alignmentQualityColor(1.0));
  EXPECT_EQ(rows[0]->text(), "Green — clear view with high visibility");
  EXPECT_EQ(rows[1]->colour(), alignmentQualityColor(0.25));
  EXPECT_EQ(rows[1]->text(), "Yellow or orange — partially visible");
  EXPECT_EQ(rows[2]->colour(), alignmentBlockedColor());
  EXPECT_EQ(rows[2]->text(), "Red — hidden or blocked by terrain");
  EXPECT_EQ(legend.autoShowSwitch()->text(), "Don't Automatically Expand This List");
  EXPECT_TRUE(legend.autoShowSwitch()->isChecked());
  // The switch starts checked, so one click hands on false. The single recorded value also shows
  // that building the legend with true does not call back.
  legend.autoShowSwitch()->click();
  EXPECT_EQ(set, (std::vector<bool>{false}));
}

TEST_F(AlignmentFinderControlsTest, HeightFieldRefusesTheCommaAndFinishingSubmits) {
  auto controller = std::make_shared<platform::ui::TextController>();
  int submitted = 0;
  auto* body = new SubjectHeightPromptBody(controller, " m", [&] { ++submitted; }, &window_);
  window_.show();
  QLineEdit* edit = body->input()->lineEdit();
  edit->setFocus();
  // The comma is dropped as it is typed and not read as a decimal sign, so "1,5" becomes "15". The
  // text is read from the shared controller, which must follow the line edit.
  QTest::keyClicks(edit, "1,5");
  EXPECT_EQ(controller->text(), "15");
  EXPECT_EQ(body->input()->decoration().label, "Subject Height");
  EXPECT_EQ(body->input()->width(), 100);
  // Return must submit exactly once; a count of 2 would mean that one finished edit is handled
  // twice.
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(submitted, 1);
}

TEST_F(AlignmentFinderControlsTest, SearchFieldsPassEveryChangeAndTheClear) {
  std::vector<QString> changes;
  QLineEdit* sky = buildSkyObjectSearchField(&window_, [&](const QString& t) { changes.push_back(t); }, &window_);
  QLineEdit* target = buildAlignTargetSearchField(&window_, {}, &window_);
  EXPECT_EQ(sky->placeholderText(), "Search planets, stars, deep-sky objects");
  EXPECT_EQ(target->placeholderText(), "Search buildings, landmarks, peaks…");
  window_.show();
  QTest::keyClicks(sky, "ve");
  QAbstractButton* clear = nullptr;
  // QLineEdit shows its actions as QToolButtons, so a button of another class is taken to be the
  // clear button. If there were several, the last one found would be used. The ASSERT below stops
  // the test before a null pointer is clicked.
  for (QAbstractButton* button : sky->findChildren<QAbstractButton*>()) {
    if (qobject_cast<QToolButton*>(button) == nullptr) clear = button;  // not the search icon
  }
  ASSERT_NE(clear, nullptr);
  clear->click();
  EXPECT_EQ(sky->text(), "");
  // One call for each typed key, then one with the empty string, so a listener learns of the clear
  // in the same way as of typing.
  EXPECT_EQ(changes, (std::vector<QString>{"v", "ve", ""}));
}

TEST_F(AlignmentFinderControlsTest, FeatureFinderClearButtonShowsOnlyWithText) {
  std::vector<QString> queries;
  FeatureFinderSearchField field("Search a feature", [&](const QString& q) { queries.push_back(q); }, &window_);
  // isVisible() on an action is the action's own flag and does not depend on the widget being on
  // screen, so it can be checked before show().
  EXPECT_FALSE(field.clearAction()->isVisible());
  EXPECT_EQ(field.clearAction()->toolTip(), "Clear");
  field.show();
  QTest::keyClicks(&field, "fo");
  EXPECT_TRUE(field.clearAction()->isVisible());
  // Triggering the action empties the field, which hides the action again and reports "" as the
  // last query.
  field.clearAction()->trigger();
  EXPECT_FALSE(field.clearAction()->isVisible());
  EXPECT_EQ(queries, (std::vector<QString>{"f", "fo", ""}));
}

TEST_F(AlignmentFinderControlsTest, SheetMessageHasAButtonOnlyWithLabelAndAction) {
  int pressed = 0;
  AlignSheetMessage both("Search failed: offline", QString("Retry"), [&] { ++pressed; }, &window_);
  ASSERT_NE(both.button(), nullptr);
  both.button()->click();
  EXPECT_EQ(pressed, 1);
  // A label without an action would give a dead button, and an action without a label a blank one.
  // With either half absent, button() is null, so callers have to check it.
  AlignSheetMessage labelOnly("No spots", QString("Retry"), {}, &window_);
  AlignSheetMessage actionOnly("No spots", std::nullopt, [] {}, &window_);
  EXPECT_EQ(labelOnly.button(), nullptr);
  EXPECT_EQ(actionOnly.button(), nullptr);
  EXPECT_EQ(buildNoTargetsNote(&window_, &window_)->text(),
            "No buildings, landmarks or peaks found in this radius.\nTry a larger radius, move the map to your "
            "shooting area,\nor add a marker for your subject.");
}

// A host standing in for the sheets that will hold these controls.
TEST_F(AlignmentFinderControlsTest, ControlsInATestHostAreLookedAt) {
  auto* host = new QWidget(&window_);
  auto* column = new QVBoxLayout(host);
  column->addWidget(new SheetDragHandle(host));
  column->addWidget(buildSheetSectionHeader("CAMERA SPOTS", host));
  column->addWidget(new CameraSpotFilterBar(AlignCameraSort::name, {AlignCameraSort::distance, AlignCameraSort::name},
                                            {}, 20, {}, host));
  column->addWidget(new AlignTargetFilterBar(AlignTargetSort::distance, {}, 50, {},
                                             {AlignTargetSource::landmark, AlignTargetSource::peak}, {}, host));
  column->addWidget(buildAlignTargetSearchField(&window_, {}, host));
  column->addWidget(new FeatureFinderSearchField("Search a feature or entry point", {}, host));
  column->addWidget(new SubjectHeightPromptBody(std::make_shared<platform::ui::TextController>("12.5"), " m", {}, host));
  column->addWidget(new SpotColorLegend(false, {}, host));
  // The stretch takes up the height left over in the 820 pixel host, so the controls keep their
  // own heights at the top and are not spread out.
  column->addStretch(1);
  snapshot(host, "alignment_finder_controls", {440, 820});

  auto* empty = new QWidget(&window_);
  auto* emptyColumn = new QVBoxLayout(empty);
  emptyColumn->addWidget(new SheetDragHandle(empty));
  emptyColumn->addWidget(buildNoTargetsNote(&window_, empty));
  emptyColumn->addWidget(buildSheetCentredNote("No camera spots nearby", empty));
  snapshot(empty, "alignment_finder_controls_empty", {440, 260});

  // The message is a widget of its own and is pictured without a host or column around it.
  auto* error = new AlignSheetMessage("Search failed: the server did not answer", QString("Retry"), [] {}, &window_);
  snapshot(error, "alignment_finder_controls_error", {440, 200});
}

}  // namespace
}  // namespace orvane::planning
