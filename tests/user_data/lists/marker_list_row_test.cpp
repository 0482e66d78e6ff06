/*
 * Feeds rows with plain input structs, sends them synthetic mouse events and checks what they
 * report and how they look. Events go to the content of the row's swipe widget, and the row
 * answers through the callbacks in its inputs, which write to the fixture's counters and action
 * list. Those records run on through a test even when it shows a second row, so later expectations
 * build on earlier totals. Time comes from a manual clock: long presses need it advanced, and a
 * drag settles it before positions are read. Heights, icon pictures and badged icons are checked
 * without gestures.
 */
#include "user_data/lists/ui/marker_list_row.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "common/widgets/controls/themed_text.h"
#include "common/widgets/lists/distance_bearing_label.h"

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "user_data/lists/core/marker_icons.h"
#include "user_data/lists/ui/corner_badged_icon.h"
#include "user_data/lists/ui/marker_icon_asset.h"

namespace orvane::user_data {
namespace {

using namespace std::chrono_literals;

class MarkerListRowTest : public ::testing::Test {
 protected:
  // The theme and the English texts are set on the page before a test builds its first row,
  // because expected labels such as "Edit" and the compared colours come from these scopes.
  MarkerListRowTest() {
    platform::ui::provideScope(&page_, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&page_, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
  }

  // Gives a fresh set of inputs for an editable, titled marker outside selection mode; tests
  // change single fields before showing it. The callbacks capture the fixture, so it has to
  // outlive each row built from them.
  MarkerListRow::Inputs marker() {
    MarkerListRow::Inputs inputs;
    inputs.sid = "m1";
    inputs.title = "Tre Cime";
    inputs.subtitle = "Terrain";
    inputs.iconId = 100;
    inputs.kindColour = Qt::red;
    inputs.distanceBadge = QString("1.2 km");
    inputs.bearing = 45;
    inputs.onAction = [this](MarkerRowAction action) { actions_.push_back(action); };
    inputs.onTap = [this] { ++taps_; };
    inputs.onToggleSelected = [this] { ++toggles_; };
    return inputs;
  }

  // Nothing lays the rows out, so the sizes are set by hand: at 400 by 64 the gesture point (300,
  // 30) falls inside the row. A second row in the same test lies at the same place as the first,
  // which stays alive.
  MarkerListRow* show(MarkerListRow::Inputs inputs) {
    auto* row = new MarkerListRow(&page_, std::move(inputs), &page_);
    row->resize(400, 64);
    page_.resize(400, 64);
    page_.show();
    row->show();
    return row;
  }

  // A press at x = 300, moves of dx every 16 ms, and a release, on the row's line.
  void drag(MarkerListRow* row, double dx, int steps) {
    // The content slides under the pointer during a drag. The position is therefore kept in the
    // coordinates of the swipe widget, which stays put, and mapped afresh to the content for each
    // event; content coordinates alone would shift along with the slide.
    QWidget* target = row->swipe()->content();
    QPointF at(300, 30);
    const auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
      const QPointF global = row->swipe()->mapToGlobal(at);
      QMouseEvent event(type, target->mapFromGlobal(global), global,
                        type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
      QApplication::sendEvent(target, &event);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    for (int i = 0; i < steps; ++i) {
      clock_.advance(16ms);
      at += QPointF(dx, 0);
      send(QEvent::MouseMove, Qt::LeftButton);
    }
    // A pause and then a move to the same point leave the pointer at rest before the release. The
    // distance dragged is then what counts, not the speed of the last steps.
    clock_.advance(200ms);
    send(QEvent::MouseMove, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    // Runs the slide that follows the release to its end, so callers can read the final position
    // at once.
    clock_.settle();
  }

  // The point is in the content's own coordinates, so on an open row it travels with the shifted
  // content and still hits it.
  void click(MarkerListRow* row) { QTest::mouseClick(row->swipe()->content(), Qt::LeftButton, {}, QPoint(300, 30)); }

  static std::vector<QString> labels(const std::vector<common::SwipeAction>& actions) {
    std::vector<QString> out;
    for (const auto& action : actions) out.push_back(action.label);
    return out;
  }

  // Declared before the page so that it is destroyed after it, and after the rows the page holds.
  platform::ui::ManualAnimationClock clock_;
  QWidget page_;
  std::vector<MarkerRowAction> actions_;
  int taps_ = 0, toggles_ = 0;
};

TEST_F(MarkerListRowTest, SwipeActionsOfAnOwnMarkerAndNoneOnlineOrWhileSelecting) {
  MarkerListRow* own = show(marker());
  const auto actions = own->swipeActions();
  EXPECT_EQ(labels(actions), (std::vector<QString>{"Edit", "Rename", "Share", "Delete"}));
  ASSERT_EQ(actions.size(), 4u);
  EXPECT_TRUE(actions[3].destructive);
  EXPECT_FALSE(actions[0].destructive || actions[1].destructive || actions[2].destructive);
  // Running the callbacks in strip order ties each label to its action; "Delete", for instance,
  // has to report MarkerRowAction::remove.
  for (const auto& action : actions) action.callback();
  EXPECT_EQ(actions_, (std::vector<MarkerRowAction>{MarkerRowAction::edit, MarkerRowAction::rename,
                                                     MarkerRowAction::share, MarkerRowAction::remove}));

  MarkerListRow::Inputs online = marker();
  online.readOnly = true;
  EXPECT_TRUE(show(online)->swipeActions().empty());
  MarkerListRow::Inputs selecting = marker();
  selecting.selectionMode = true;
  EXPECT_TRUE(show(selecting)->swipeActions().empty());
}

TEST_F(MarkerListRowTest, ADragPastHalfTheActionsOpensThemAndAShortOneSnapsBack) {
  MarkerListRow* row = show(marker());
  const int width = row->swipe()->actionsWidth();
  EXPECT_EQ(width, 4 * row->swipe()->actionWidth());
  // These bounds make the two drags meaningful: with a strip wider than 200 px, half of it is over
  // 100 px, so the first drag falls short; with one narrower than 400 px, half is under 200 px, so
  // the second goes past it.
  ASSERT_GT(width, 200) << "the drags below fall either side of half the strip";
  ASSERT_LT(width, 400);

  drag(row, -10, 10);  // 100 px: under half of the strip
  EXPECT_FALSE(row->swipe()->isOpen());
  EXPECT_EQ(row->swipe()->content()->x(), 0);

  drag(row, -20, 10);  // 200 px
  EXPECT_TRUE(row->swipe()->isOpen());
  // The drag covered 200 px, yet the content rests at the full strip width: after the release the
  // row snaps to an end position rather than staying where the pointer left it.
  EXPECT_EQ(row->swipe()->content()->x(), -width);
  EXPECT_EQ(taps_, 0);

  // A tap on the open row closes it and opens nothing.
  click(row);
  // No clock time passes between the tap and this check, so isOpen has to turn false with the tap
  // itself and not at the end of the slide.
  EXPECT_FALSE(row->swipe()->isOpen());
  EXPECT_EQ(taps_, 0);

  // An action button runs its action and closes the row.
  row->swipe()->setOpen(true);
  // Index 1 is the second button, in the same order as swipeActions: Edit, Rename, Share, Delete.
  auto* rename = dynamic_cast<QToolButton*>(row->swipe()->actionButtons()[1]);
  ASSERT_NE(rename, nullptr);
  EXPECT_EQ(rename->text(), "Rename");
  rename->click();
  EXPECT_EQ(actions_, (std::vector<MarkerRowAction>{MarkerRowAction::rename})) << "at once, while it closes";
  clock_.settle();
  EXPECT_FALSE(row->swipe()->isOpen());
}

TEST_F(MarkerListRowTest, OnlineRowsNeitherSlideNorTakeLongPresses) {
  MarkerListRow::Inputs inputs = marker();
  inputs.readOnly = true;
  MarkerListRow* row = show(inputs);
  drag(row, -20, 10);
  EXPECT_FALSE(row->swipe()->isOpen());
  QTest::mousePress(row->swipe()->content(), Qt::LeftButton, {}, QPoint(300, 30));
  clock_.advance(700ms);
  QTest::mouseRelease(row->swipe()->content(), Qt::LeftButton, {}, QPoint(300, 30));
  EXPECT_EQ(toggles_, 0);
  // The total also covers the drag above: had that counted as a tap, this would be 2.
  EXPECT_EQ(taps_, 1) << "without a long press a held press is a tap";
}

TEST_F(MarkerListRowTest, TapOpensOrTogglesByModeAndALongPressToggles) {
  MarkerListRow* row = show(marker());
  click(row);
  EXPECT_EQ(taps_, 1);
  QTest::mousePress(row->swipe()->content(), Qt::LeftButton, {}, QPoint(300, 30));
  clock_.advance(700ms);
  QTest::mouseRelease(row->swipe()->content(), Qt::LeftButton, {}, QPoint(300, 30));
  EXPECT_EQ(toggles_, 1);
  // Releasing after the long press must not count as a tap too, so the total stays at the 1 from
  // the click before.
  EXPECT_EQ(taps_, 1);

  MarkerListRow::Inputs selecting = marker();
  selecting.selectionMode = true;
  selecting.selected = true;
  MarkerListRow* selectable = show(selecting);
  auto* mark = selectable->findChild<QCheckBox*>("selectionMark");
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->isChecked());
  // In selection mode the check mark takes the place of the icon tile, so the tile must be absent
  // and not merely hidden.
  EXPECT_EQ(selectable->findChild<QWidget*>("markerIconTile"), nullptr);
  click(selectable);
  // Both rows report to the same counters: one toggle from the long press on the first row plus
  // one from this click. The tap count stays at 1 because a click in selection mode toggles
  // instead of opening.
  EXPECT_EQ(toggles_, 2);
  EXPECT_EQ(taps_, 1);
}

TEST_F(MarkerListRowTest, TitleSubtitlePicturesMarkAndBadge) {
  MarkerListRow::Inputs inputs = marker();
  inputs.hasPictures = true;
  MarkerListRow* row = show(inputs);
  const auto& colors = platform::ui::Theme::of(&page_).colors();
  EXPECT_EQ(row->titleLabel()->text(), "Tre Cime");
  // The colour is looked for by its "#rrggbb" name in the style sheet, so the label has to write
  // it in that form.
  EXPECT_TRUE(row->titleLabel()->styleSheet().contains(colors.text.name()));
  EXPECT_EQ(row->findChild<QLabel*>("markerRowSubtitle")->text(), "Terrain");
  auto* distance = dynamic_cast<common::DistanceBearingLabel*>(row->findChild<QWidget*>("markerRowDistance"));
  ASSERT_NE(distance, nullptr);
  EXPECT_EQ(distance->text()->text(), "1.2 km");
  EXPECT_NE(distance->arrow(), nullptr) << "towards the marker";
  auto* pictures = row->findChild<QLabel*>("markerRowPictures");
  ASSERT_NE(pictures, nullptr);
  EXPECT_EQ(pictures->toolTip(), "Has pictures");
  auto* asset = row->findChild<MarkerIconAsset*>("markerIconAsset");
  ASSERT_NE(asset, nullptr);
  EXPECT_TRUE(asset->hasPicture());

  MarkerListRow::Inputs untitled = marker();
  untitled.title = "Untitled marker";
  untitled.isUntitled = true;
  // The bearing is still 45 here; a missing distance text alone is enough to leave out the whole
  // label, arrow included.
  untitled.distanceBadge.reset();
  MarkerListRow* plain = show(untitled);
  EXPECT_TRUE(plain->titleLabel()->styleSheet().contains(colors.dimText.name()));
  EXPECT_EQ(plain->findChild<QLabel*>("markerRowPictures"), nullptr);
  EXPECT_EQ(plain->findChild<QWidget*>("markerRowDistance"), nullptr);
}

TEST_F(MarkerListRowTest, EveryIconOfTheTableHasItsPicture) {
  for (const auto& [id, name] : markerIconTable()) {
    const QPixmap picture = MarkerIconAsset::picture(id);
    EXPECT_FALSE(picture.isNull()) << name;
    EXPECT_EQ(picture.width(), picture.height()) << name;
  }
  // Ids outside the table fall back to the red marker's picture.
  EXPECT_EQ(MarkerIconAsset::picture(13).cacheKey(), MarkerIconAsset::picture(0).cacheKey());
}

// Widths are fixed at 400, so only the text length varies. Twelve and forty repeats must give the
// same height, which shows the cap is reached; the last check then bounds that height by four
// title lines, one subtitle line and 18 px of spacing.
TEST_F(MarkerListRowTest, ALongTitleTakesUpToFourLines) {
  const int one = MarkerListRow::heightFor(&page_, "Lago", false, 400);
  const int two = MarkerListRow::heightFor(&page_, QString("Lago di Braies at sunrise ").repeated(2), false, 400);
  const int many = MarkerListRow::heightFor(&page_, QString("Lago di Braies at sunrise ").repeated(12), false, 400);
  EXPECT_EQ(one, 56);
  EXPECT_GT(two, one);
  EXPECT_GT(many, two);
  const int lineSpacing = QFontMetrics(platform::ui::Theme::of(&page_).font(1.0, 600)).lineSpacing();
  EXPECT_EQ(many, MarkerListRow::heightFor(&page_, QString("Lago di Braies at sunrise ").repeated(40), false, 400));
  EXPECT_LE(many, 16 + 4 * lineSpacing + 2 + QFontMetrics(platform::ui::Theme::of(&page_).font(0.85)).lineSpacing());
}

TEST_F(MarkerListRowTest, TheCornerBadgedIconsAreTheirSize) {
  OnlineMarkersIcon online(&page_);
  PlanShotsIcon shots(&page_);
  EXPECT_EQ(online.size(), QSize(24, 24));
  EXPECT_EQ(shots.size(), QSize(24, 24));
  const QImage picture = OnlineMarkersIcon::picture(&page_, 2.0).toImage();
  // The picture is in device pixels: 24 logical pixels at a ratio of 2.0 give 48, and the pixel
  // positions below count in that doubled grid.
  EXPECT_EQ(picture.size(), QSize(48, 48));
  // Ink at the globe's top left and at the pin's bottom right.
  EXPECT_GT(qAlpha(picture.pixel(20, 20)) + qAlpha(picture.pixel(18, 12)) + qAlpha(picture.pixel(12, 18)), 0);
  EXPECT_NE(picture, PlanShotsIcon::picture(&page_, 2.0).toImage());
}

}  // namespace
}  // namespace orvane::user_data
