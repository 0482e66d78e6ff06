// The shared row of the user-data lists, the grouped card around it and the section headers above.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <memory>

#include "common/widgets/controls/themed_text.h"
#include "common/widgets/lists/detail_row.h"
#include "common/widgets/lists/group_color_scope.h"
#include "common/widgets/lists/sectioned_list_view.h"
#include "common/widgets/view_test_fixture.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::common {
namespace {

using namespace std::chrono_literals;
using testing::ViewTest;

// Builds rows from a common set of inputs and shows them in the fixture's home page, under its
// theme and its hand-driven clock.
class DetailRowTest : public ViewTest {
 protected:
  // Makes new labels on each call, because a widget can sit in only one row. A test replaces or
  // adds fields before it passes the inputs on.
  static DetailRowInputs inputs() {
    DetailRowInputs in;
    in.leading = new QLabel("L");
    in.title = new QLabel("Title");
    in.subtitle = new QLabel("Subtitle");
    return in;
  }

  // The row shown at 400 px wide in the home page, or in a grouped card.
  DetailRow* show(DetailRowInputs in, bool inCard = false) {
    auto* row = new DetailRow(std::move(in));
    // The widget that gets the parent and the size: the row itself, or the card around it. In a
    // card the row stays a child of the card.
    QWidget* shown = row;
    // First and last at once, so the card is rounded at both ends and has no divider.
    if (inCard) shown = new GroupedRowFrame(row, true, true, home);
    shown->setParent(home);
    // The height comes from the size hint, so a test that checks a row's height checks what the
    // row asks for.
    shown->resize(400, shown->sizeHint().height());
    shown->show();
    settle();
    return row;
  }

  const platform::ui::ThemeColors& colors() const { return platform::ui::Theme::of(home).colors(); }
};

TEST_F(DetailRowTest, BackgroundIsTheCardsInsideACardTheThemesOutsideAndTheSoftAccentWhenSelected) {
  struct Case {
    bool inCard;
    bool selected;
    // A pointer to a member, so that each case names a theme colour and its value is looked up in
    // the theme when it is compared.
    QColor platform::ui::ThemeColors::*colour;
  };
  // Selection wins over the card: both selected cases expect the soft accent.
  const Case cases[] = {
      {false, false, &platform::ui::ThemeColors::background},
      {true, false, &platform::ui::ThemeColors::surface},
      {false, true, &platform::ui::ThemeColors::accentSoft},
      {true, true, &platform::ui::ThemeColors::accentSoft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.inCard ? "in a card" : "alone") << (c.selected ? ", selected" : ""));
    DetailRowInputs in = inputs();
    in.selected = c.selected;
    DetailRow* row = show(std::move(in), c.inCard);
    EXPECT_EQ(row->backgroundColour(), colors().*c.colour);
  }
}

TEST_F(DetailRowTest, ACardColourThatChangesReachesItsRowsAndFades) {
  DetailRow* row = show(inputs(), true);
  QWidget* card = row->parentWidget();
  ASSERT_EQ(groupColorOf(row), colors().surface);
  // Paints the row once with the surface colour, so that the change below has a colour to fade
  // from.
  row->grab();
  const QColor next(0xFF, 0x00, 0x00);
  setGroupColor(card, next);
  // The new colour is reported at once, by the card lookup as well as by the row. Only the painted
  // colour lags behind while it fades.
  EXPECT_EQ(groupColorOf(row), next);
  EXPECT_EQ(row->backgroundColour(), next);
  row->grab();  // starts the fade from the surface colour
  clock.advance(100ms);
  // Half way across the 400 px row, where the short labels leave the plain background.
  const QColor halfWay = row->grab().toImage().pixelColor(200, row->height() / 2);
  EXPECT_NE(halfWay, next) << "still fading";
  // 250 ms after the fade began it must be over, and the pixel must match the new colour exactly.
  clock.advance(150ms);
  EXPECT_EQ(row->grab().toImage().pixelColor(200, row->height() / 2), next);
  EXPECT_EQ(groupColorOf(home), std::nullopt) << "nothing outside a card has a card colour";
}

TEST_F(DetailRowTest, TheEndInsetIsFourBeforeATrailingControlElseTwelve) {
  DetailRow* plain = show(inputs());
  EXPECT_EQ(plain->endInset(), 12);
  // The start inset stays at 12; only the end inset depends on the trailing control.
  EXPECT_EQ(plain->layout()->contentsMargins(), QMargins(12, 0, 12, 0));
  DetailRowInputs in = inputs();
  in.trailing = new QPushButton("More");
  DetailRow* trailing = show(std::move(in));
  EXPECT_EQ(trailing->endInset(), 4);
  EXPECT_EQ(trailing->layout()->contentsMargins(), QMargins(12, 0, 4, 0));
}

TEST_F(DetailRowTest, InSelectionModeTheTrailingControlRestsWhileTheRowStillTakesTapsAndLongPresses) {
  // The same steps run in both modes. Only the result of the click on the button may differ.
  for (const bool selecting : {false, true}) {
    SCOPED_TRACE(selecting ? "selecting" : "not selecting");
    int taps = 0;
    int longPresses = 0;
    int pressed = 0;
    DetailRowInputs in = inputs();
    auto* button = new QPushButton("More");
    QObject::connect(button, &QPushButton::clicked, [&] { ++pressed; });
    in.trailing = button;
    in.selectionMode = selecting;
    in.onTap = [&] { ++taps; };
    in.onLongPress = [&] { ++longPresses; };
    DetailRow* row = show(std::move(in));
    // In selection mode the button must not react. The count of 1 for `taps` further down also
    // shows that this click is not taken as a tap on the row in either mode.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(pressed, selecting ? 0 : 1);
    const QPoint middle(150, row->height() / 2);
    QTest::mouseClick(row, Qt::LeftButton, {}, middle);
    EXPECT_EQ(taps, 1);
    QTest::mousePress(row, Qt::LeftButton, {}, middle);
    // Moves the test clock past the long-press delay while the button is held down, so no real
    // time has to pass.
    clock.advance(600ms);
    QTest::mouseRelease(row, Qt::LeftButton, {}, middle);
    EXPECT_EQ(longPresses, 1);
  }
}

TEST_F(DetailRowTest, AWrappedTitleGetsTheHeightOfAllItsLinesBeforeItsBadge) {
  DetailRowInputs in = inputs();
  auto* title = new QLabel(QString("A long title that wraps over several lines of the row ").repeated(2));
  title->setWordWrap(true);
  in.title = title;
  in.titleBadge = new QLabel("B");
  in.sideInfo = new QLabel("2.2 km");
  auto* row = new DetailRow(std::move(in), home);
  // Sized by hand and not by show(): 300 px is narrow enough to force the title onto several
  // lines, and 120 px leaves room for them.
  row->setGeometry(0, 0, 300, 120);
  row->show();
  settle();
  // heightForWidth is the height that the wrapped text needs at the width the title was given. A
  // smaller label would cut off its last lines.
  EXPECT_GE(title->height(), title->heightForWidth(title->width())) << title->width();
  EXPECT_GT(title->height(), 2 * title->fontMetrics().lineSpacing());
  // right() + 1 is the first pixel after the title, and the gap of 6 follows.
  EXPECT_EQ(row->inputs().titleBadge->x(), title->geometry().right() + 1 + 6) << "6 px after the title";
}

TEST_F(DetailRowTest, AStretchedRowRunsItsRuleTheHeightOfTheTallestChild) {
  DetailRowInputs in = inputs();
  auto* tall = new QLabel("side");
  // Taller than the other parts, so this label sets the height of the row.
  tall->setFixedHeight(90);
  in.sideInfo = tall;
  in.stretch = true;
  DetailRow* row = show(std::move(in));
  ASSERT_NE(row->sideInfoRule(), nullptr);
  // The row adds no padding above or below its tallest child: 90 px for both.
  EXPECT_EQ(row->height(), 90);
  EXPECT_EQ(row->sideInfoRule()->height(), 90);
  EXPECT_EQ(row->sideInfoRule()->width(), 16);

  // Without `stretch` there is no rule beside the side info, so callers must expect nullptr from
  // sideInfoRule().
  DetailRowInputs centred = inputs();
  centred.sideInfo = new QLabel("side");
  EXPECT_EQ(show(std::move(centred))->sideInfoRule(), nullptr) << "an 8 px gap instead";
}

TEST_F(DetailRowTest, TheLeadingBoxGrowsWithTheTextSizeBetween36And50) {
  struct Case {
    double baseSize;
    int minimumHeight;
  };
  // 24 × base / 14 held to 24..38.4, plus 12.
  const Case cases[] = {{10, 36}, {14, 36}, {15, 38}, {22, 50}, {22.4, 51}, {28, 51}};
  // The result is rounded up. Base 15 gives 25.7 + 12 = 37.7, so 38. Base 10 gives 17.1, held to
  // 24, so 36. Base 28 gives 48, held to 38.4, so 50.4 becomes 51.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.baseSize);
    auto theme = std::make_shared<platform::ui::Theme>();
    theme->setBaseFontSize(c.baseSize);
    // The host is on the stack and owns the row as its child, so each case cleans up after itself.
    QWidget host;
    // The theme is provided before the row is made, so that the row finds this text size when it
    // is built under the host.
    platform::ui::provideScope(&host, theme);
    DetailRowInputs in = inputs();
    in.leadingWidth = 36;
    auto* row = new DetailRow(std::move(in), &host);
    QWidget* box = row->findChild<QWidget*>("detailRowLeading");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->minimumHeight(), c.minimumHeight);
    // Only the height follows the text size; the width stays as given.
    EXPECT_EQ(box->width(), 36);
  }
}

TEST_F(DetailRowTest, ALeadingViewInACircleSitsOnATintedDiscAndAHiddenSubtitleLeavesOneLine) {
  DetailRowInputs in = inputs();
  in.leadingInCircle = true;
  in.showSubtitle = false;
  // Kept because `in` is moved away below, while the subtitle is still to be checked.
  QWidget* subtitle = in.subtitle;
  DetailRow* row = show(std::move(in));
  QWidget* circle = row->findChild<QWidget*>("detailRowLeadingCircle");
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->height(), 32);
  EXPECT_FALSE(subtitle->isVisible());
  const QImage image = circle->grab().toImage();
  // (2, 16) is at half the height of the 32 px circle and close to its left edge, away from the
  // letter in the middle. The corner (0, 0) lies outside the disc.
  EXPECT_NE(image.pixelColor(2, 16), image.pixelColor(0, 0)) << "the disc is tinted where the corner is not";
}

TEST_F(DetailRowTest, GroupedCardsRoundTheirEndsAndDivideTheRest) {
  struct Case {
    bool first;
    bool last;
    bool topRound;
    bool bottomRound;
  };
  const Case cases[] = {{true, true, true, true}, {true, false, true, false}, {false, true, false, true},
                        {false, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "first " << c.first << ", last " << c.last);
    GroupedRowFrame card(new QLabel("row"), c.first, c.last, home);
    // The outline follows the card's size, so this comes first. The points tested below each lie 1
    // px in from a corner of 300 × 60.
    card.resize(300, 60);
    const QPainterPath outline = card.outline();
    // A rounded corner leaves such a point outside the outline, while a square one contains it.
    EXPECT_EQ(!outline.contains(QPointF(1, 1)), c.topRound);
    EXPECT_EQ(!outline.contains(QPointF(299, 1)), c.topRound);
    EXPECT_EQ(!outline.contains(QPointF(1, 59)), c.bottomRound);
    EXPECT_EQ(!outline.contains(QPointF(299, 59)), c.bottomRound);
    // A card that is not the first has a top margin of 1 px for its divider; the first has none.
    EXPECT_EQ(card.layout()->contentsMargins().top(), c.first ? 0 : 1) << "room for the divider";
    // The card colour reaches any widget inside the card: here the content is a plain label and
    // not a DetailRow.
    EXPECT_EQ(groupColorOf(card.findChild<QLabel*>()), colors().surface);
  }
}

TEST_F(DetailRowTest, RowsOfASectionedListReadAsOneRoundedBlockWithTheSelectedRowTinted) {
  std::vector<DateSection<int>> sections = {{.label = "Today", .countText = "3", .items = {1, 2, 3}}};
  // One row of each look: the first is plain, the second is selected and the third has its leading
  // view in a circle.
  const std::function<QWidget*(const int&, QWidget*)> rowOf = [](const int& i, QWidget* parent) {
    DetailRowInputs in;
    in.leading = new QLabel(QString::number(i));
    in.title = new QLabel(QString("Row %1").arg(i));
    in.subtitle = new QLabel("Details");
    in.sideInfo = new QLabel("2.4 km");
    in.selected = i == 2;
    in.leadingInCircle = i == 3;
    return new DetailRow(std::move(in), parent);
  };
  SectionedListView list(sections, rowOf, home);
  list.resize(360, 260);
  list.show();
  settle();
  ASSERT_EQ(list.rows().size(), 3u);
  // rows() holds the frames, so the DetailRow is looked up inside the second one.
  const auto* selected = list.rows()[1]->findChild<DetailRow*>();
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->backgroundColour(), colors().accentSoft);
  // A relative name: the picture goes to the working directory of the run.
  EXPECT_TRUE(list.grab().save(QStringLiteral("detail_rows_grouped.png")));
}

TEST_F(DetailRowTest, ASectionHeaderCutsItsLabelAfterTwoLinesAndItsBadgeTapsOnlyWithAnAction) {
  const QString longLabel = QString("A section label that goes on and on ").repeated(6);
  int badgeTaps = 0;
  SectionHeaderRow header(longLabel, QString("12"), QString("Clear"), [&] { ++badgeTaps; }, false, home);
  header.resize(300, header.sizeHint().height());
  header.show();
  settle();
  auto* label = header.findChild<ThemedText*>("sectionHeaderLabel");
  ASSERT_NE(label, nullptr);
  // The lines as they are shown after cutting. The label repeats its text six times, far more than
  // two lines of 300 px can hold.
  const QStringList lines = label->shownLines();
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines.back().endsWith(QChar(0x2026)));
  // The accessible name keeps the whole text, so nothing that was cut is lost to a screen reader.
  EXPECT_EQ(header.accessibleName(), longLabel);
  auto* badge = header.findChild<QLabel*>("sectionHeaderBadge");
  ASSERT_NE(badge, nullptr);
  QTest::mouseClick(badge, Qt::LeftButton);
  EXPECT_EQ(badgeTaps, 1);

  struct Case {
    bool first;
    int height;
  };
  for (const Case& c : {Case{true, 8}, Case{false, 16}}) {
    // Without a label, a count or a badge the header is a mere gap: 8 px at the top of the list,
    // 16 px below another section.
    SectionHeaderRow gap(std::nullopt, std::nullopt, std::nullopt, {}, c.first, home);
    EXPECT_EQ(gap.height(), c.height) << (c.first ? "first" : "below another");
  }
}

}  // namespace
}  // namespace orvane::common
