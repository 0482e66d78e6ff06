/*
 * Checks when a label-and-value row stacks, what optional parts it shows, and how the small card
 * widgets look together. A fixture builds a window holding the theme's surface colour and English
 * messages, and the tests parent their raw widget pointers to it, directly or through a column, so
 * destroying the window frees them. The stacking rule is tested both as a plain function and
 * through a sized row. The last test renders a column of widgets to an image file and then clicks
 * the calendar buttons to count their callbacks.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QVBoxLayout>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/calendar_step_buttons.h"
#include "common/widgets/cards/section_header_label.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/theme.h"
#include "weather/cards/ui/calendar_dot.h"
#include "weather/cards/ui/card_info_row.h"
#include "weather/cards/ui/card_rows.h"
#include "weather/cards/ui/labeled_value_tile.h"

namespace orvane::weather {
namespace {

// Only the length matters to the stacking rule, so a case's numbers become strings of that many
// letters.
QString chars(int n) { return QString(n, QChar('x')); }

class CardRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<QWidget>();
    // Auto-fill paints with the palette's Window role, so the surface colour set below has no
    // effect without this flag.
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, platform::ui::Theme::application().colors().surface);
    window->setPalette(palette);
    // Messages are attached before a test creates its first child widget.
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
  }
  void TearDown() override {
    // Destroying the window comes first; the flush then runs deferred deletions, including those
    // posted meanwhile, so that none reaches into the next test.
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Gives the row the height it asks for at this width. The window owns it, so callers must not
  // delete the pointer, which is valid until TearDown.
  CardInfoRow* rowAt(int width, QString label, QString value) {
    auto* row = new CardInfoRow(std::move(label), std::move(value), std::nullopt, std::nullopt, std::nullopt,
                                window.get());
    row->resize(width, row->heightForWidth(width));
    return row;
  }

  void snapshot(QWidget* view, const char* name) {
    view->show();
    // Lets pending events such as layout requests run before the widget is grabbed.
    QApplication::processEvents();
    const QString path = common::testing::snapshotDir() + "/" + name + ".png";
    EXPECT_TRUE(view->grab().save(path)) << path.toStdString();
  }

  // Root and owner of the widgets under test.
  std::unique_ptr<QWidget> window;
};

TEST_F(CardRowsTest, AnInfoRowStacksByWidthAndTextLengths) {
  struct Case {
    int width;
    int label;
    int value;
    bool stacked;
  };
  // Cases sit on both sides of each limit: lengths 5 and 13 stack at width 359 but not at 360. The
  // total length alone doesn't decide: at width 1000, 19 + 23 = 42 stacks while 2 + 42 = 44 does
  // not.
  const Case cases[] = {
      {359, 5, 13, true},  {360, 5, 13, false},  {359, 5, 12, false}, {1000, 19, 23, true},
      {1000, 18, 23, false}, {1000, 19, 22, false}, {1000, 2, 43, true}, {1000, 2, 42, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " " << c.label << " " << c.value);
    EXPECT_EQ(cardInfoRowStacks(c.width, c.label, c.value), c.stacked);
    // The widget must agree with the plain function, so a change to one alone fails here.
    EXPECT_EQ(rowAt(c.width, chars(c.label), chars(c.value))->stacked(), c.stacked);
  }
}

TEST_F(CardRowsTest, AnInfoRowShowsItsExplanationButtonOnlyWithTitleAndText) {
  // After label and value come the value's colour, the explanation's title and its text, each
  // optional.
  auto* both = new CardInfoRow("Solar Activity Cycle Day", "14", std::nullopt, QString("Title"), QString("Text"),
                               window.get());
  EXPECT_NE(both->infoButton(), nullptr);
  auto* titleOnly = new CardInfoRow("ap", "12", std::nullopt, QString("Title"), std::nullopt, window.get());
  EXPECT_EQ(titleOnly->infoButton(), nullptr);
  auto* textOnly = new CardInfoRow("ap", "12", std::nullopt, std::nullopt, QString("Text"), window.get());
  EXPECT_EQ(textOnly->infoButton(), nullptr);
  // ThemedText has no meta-object of its own: found by name, told by dynamic_cast.
  auto* value = dynamic_cast<common::ThemedText*>(titleOnly->findChild<QWidget*>("cardInfoValue"));
  ASSERT_NE(value, nullptr);
  // With no colour given, the value takes the theme's text colour; the Kp row below shows a given
  // colour replacing it.
  EXPECT_EQ(value->color(), platform::ui::Theme::application().colors().text);
  auto* coloured = new CardInfoRow("Kp", "5", QColor(0xF6EB14), std::nullopt, std::nullopt, window.get());
  EXPECT_EQ(dynamic_cast<common::ThemedText*>(coloured->findChild<QWidget*>("cardInfoValue"))->color(),
            QColor(0xF6EB14));
}

TEST_F(CardRowsTest, TheSmallViewsLookRight) {
  auto* column = new QWidget(window.get());
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new common::SectionHeaderLabel("TONIGHT", true, column));
  layout->addWidget(new CardInfoRow("Sunspot Number", "112", std::nullopt, std::nullopt, std::nullopt, column));
  layout->addWidget(new CardInfoRow("Solar Activity Cycle Day", "14", std::nullopt, QString("Solar Activity Cycle Day"),
                                    QString("Explanation"), column));
  // The 61-character value is well past the 43 at which a row with a two-letter label stacks even
  // at width 1000.
  layout->addWidget(new CardInfoRow("Data", "A value long enough to wrap onto its own line under the label",
                                    std::nullopt, std::nullopt, std::nullopt, column));
  layout->addWidget(buildCardSectionTitle("Kp", column));
  layout->addWidget(buildCardNote("A note under the rows.", column));
  layout->addWidget(buildCardNoData("No data", column));
  auto* tiles = new QHBoxLayout;
  tiles->addWidget(new LabeledValueTile("Cloud", "35%", QColor(0x7FB2FF), column));
  tiles->addWidget(new LabeledValueTile("Wind", "12 km/h", QColor(0x7CDCA6), column));
  tiles->addWidget(new CalendarDot(QColor(0x4CD964), 8, column));
  tiles->addWidget(new CalendarDot(QColor(0xFF9F0A), 4, column));
  // The row layout was created without a parent; adding it here hands it to the column's layout.
  layout->addLayout(tiles);
  layout->addWidget(new EmDashPlaceholder(column));
  // The callbacks hold references to these locals while the buttons live until TearDown, so clicks
  // belong inside this test body.
  int previous = 0;
  int today = 0;
  int next = 0;
  auto* steps = new common::CalendarStepButtons([&] { ++previous; }, [&] { ++today; }, [&] { ++next; }, column);
  layout->addWidget(steps, 0, Qt::AlignRight);
  // The window has no layout to size the column, so it is sized by hand.
  column->resize(380, column->sizeHint().height());
  snapshot(column, "card_rows");
  steps->previousButton()->click();
  steps->todayButton()->click();
  // The second click gives this button a count of its own, so a mix-up with a neighbour's callback
  // shows.
  steps->todayButton()->click();
  steps->nextButton()->click();
  EXPECT_EQ(previous, 1);
  EXPECT_EQ(today, 2);
  EXPECT_EQ(next, 1);
  EXPECT_FALSE(steps->previousButton()->toolTip().isEmpty());
  EXPECT_TRUE(steps->todayButton()->toolTip().isEmpty());
  EXPECT_FALSE(steps->nextButton()->toolTip().isEmpty());
}

}  // namespace
}  // namespace orvane::weather
