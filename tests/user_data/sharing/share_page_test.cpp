/*
 * Tests the parts of the share page and the card picker directly, without a navigator.
 * `SharePageGrid` lays cards out by a given plan, while `SharePageColumns` makes the plan from its
 * own width and renews it on resize. Its capture frame holds the boundary widget that
 * `captureSharePage` turns into a PNG. The picker is driven by clicks on its rows and hands its
 * result to a callback.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "user_data/sharing/ui/choose_cards_dialog.h"
#include "user_data/sharing/ui/share_page_layout.h"

namespace orvane::user_data {
namespace {

// The window carries the theme and messages for the widgets parented to it. As a member it
// outlives the widgets each test puts on the stack.
class SharePageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::provideScope(&window, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    window.resize(800, 900);
    window.show();
  }
  // The cards have no parent yet, and names count from 1. Each is 20 taller than the one before,
  // so columns end at different heights.
  static std::vector<QWidget*> cards(int count, int height = 120) {
    std::vector<QWidget*> result;
    for (int i = 0; i < count; ++i) {
      auto* card = new QLabel(QString("Card %1").arg(i + 1));
      card->setObjectName(QString("card%1").arg(i + 1));
      card->setFixedHeight(height + 20 * i);
      card->setStyleSheet(QStringLiteral("background:#2a3350;color:white;border-radius:12px;padding:8px;"));
      result.push_back(card);
    }
    return result;
  }

  QWidget window;
};

TEST_F(SharePageTest, TheGridCutsTheCardsIntoThePlansColumnsInOrder) {
  // Seven cards in three columns make runs of 3, 2 and 2, so the second column starts with card 4.
  SharePageGrid grid(cards(7), {3, 200}, &window);
  ASSERT_EQ(grid.columns().size(), 3u);
  EXPECT_EQ(grid.columns()[0].size(), 3u);
  EXPECT_EQ(grid.columns()[1].front()->objectName(), "card4");
  EXPECT_EQ(grid.columns()[2].size(), 2u);
  EXPECT_EQ(grid.width(), 3 * 200 + 2 * 14);

  // Two cards fill only two of the four planned columns, and the grid's width shrinks with them: 2
  // × 250 + 14 = 514.
  SharePageGrid two(cards(2), {4, 250}, &window);
  ASSERT_EQ(two.columns().size(), 2u);
  EXPECT_EQ(two.width(), 2 * 250 + 14);
  EXPECT_EQ(two.columns()[1].front()->width(), 250);
}

TEST_F(SharePageTest, ThePageFollowsItsWidthAndTheFrameWithoutCardsHoldsOnlyTheBanner) {
  auto banner = [](double width) {
    auto* label = new QLabel(QString("Banner %1").arg(width));
    label->setFixedHeight(100);
    return label;
  };
  SharePageColumns columns(banner, cards(5), &window);
  columns.resize(760, 800);
  columns.show();
  // The new size takes effect through the event loop, so the plan is read only after a round of
  // it.
  QCoreApplication::processEvents();
  EXPECT_EQ(columns.plan(), (ColumnPlan{2, 359}));
  columns.resize(360, 800);
  QCoreApplication::processEvents();
  EXPECT_EQ(columns.plan(), (ColumnPlan{1, 332}));
  // Going back to two columns shows that the same cards survive being laid out again.
  columns.resize(760, 800);
  QCoreApplication::processEvents();
  columns.grab().save("share_page_columns.png");

  SharePageColumns empty(banner, {}, &window);
  empty.resize(760, 400);
  empty.show();
  QCoreApplication::processEvents();
  ASSERT_NE(empty.captureFrame(), nullptr);
  EXPECT_TRUE(empty.captureFrame()->findChildren<QWidget*>("sharePageGrid").isEmpty());
  // The one label is the banner.
  EXPECT_EQ(empty.captureFrame()->findChildren<QLabel*>().size(), 1);
}

TEST_F(SharePageTest, TheCaptureIsAPngAtThreeTimesTheSizeWithoutTheBorder) {
  SharePageColumns columns([](double) { return new QLabel("Banner"); }, cards(2), &window);
  columns.resize(760, 700);
  columns.show();
  QCoreApplication::processEvents();
  QWidget* boundary = columns.captureFrame()->captureBoundary();
  const std::vector<unsigned char> png = captureSharePage(boundary);
  QImage image;
  ASSERT_TRUE(image.loadFromData(png.data(), static_cast<int>(png.size()), "PNG"));
  // Both sides are tripled, measured on the boundary and not on the frame around it.
  EXPECT_EQ(image.size(), boundary->size() * 3);
  EXPECT_LT(boundary->width(), columns.captureFrame()->width());  // the border stays outside
  // A null boundary throws instead of giving an empty picture.
  EXPECT_THROW(captureSharePage(nullptr), std::runtime_error);
}

TEST_F(SharePageTest, TheButtonCardTapsAnywhere) {
  int taps = 0;
  ShareButtonCard card("Tap to share", [&taps] { ++taps; }, &window);
  card.resize(400, 60);
  card.show();
  // Ten pixels from the right edge of a 400 wide card, well away from the start of the title. One
  // click must count once.
  QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(390, 30));
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(card.titleLabel()->text(), "Tap to share");
}

TEST_F(SharePageTest, ChoosingCardsOneByOneChecksAllAndGivesAllCards) {
  std::vector<CardChoiceResult> results;
  ChooseCardsDialog dialog({{"sun", "Sun"}, {"moon", "Moon"}, {"weather", "Weather"}},
                           [&](CardChoiceResult r) { results.push_back(r); }, &window, &window);
  dialog.resize(420, 400);
  dialog.show();
  EXPECT_FALSE(dialog.shareButton()->isEnabled());
  EXPECT_EQ(dialog.shareButton()->text(), "Share");
  // Row 0 is the row for all cards, so rows 3 and 1 are the weather and the sun.
  dialog.row(3)->click();
  dialog.row(1)->click();
  EXPECT_TRUE(dialog.shareButton()->isEnabled());
  EXPECT_EQ(dialog.shareButton()->text(), "Share (2)");
  EXPECT_EQ(dialog.result(), (CardChoiceResult{{"sun", "weather"}}));  // page order, not tap order
  EXPECT_FALSE(dialog.row(0)->isChecked());
  dialog.row(2)->click();
  EXPECT_TRUE(dialog.row(0)->isChecked());
  // With the last card checked, row 0 checks itself and the result is `nullopt`, which stands for
  // all cards, in place of a list of three ids.
  EXPECT_EQ(dialog.result(), std::nullopt);
  dialog.grab().save("choose_cards_dialog.png");
  dialog.row(2)->click();  // one unchecked after all
  EXPECT_EQ(dialog.result(), (CardChoiceResult{{"sun", "weather"}}));
  // From a partial choice, row 0 checks every card; from a full one it clears them.
  dialog.row(0)->click();
  EXPECT_TRUE(dialog.allChecked());
  dialog.row(0)->click();
  EXPECT_TRUE(dialog.chosen().empty());
  EXPECT_FALSE(dialog.shareButton()->isEnabled());
  dialog.row(1)->click();
  dialog.shareButton()->click();
  // A single entry: the many row clicks before it reported nothing, only the share button did.
  EXPECT_EQ(results, (std::vector<CardChoiceResult>{CardChoiceResult{{"sun"}}}));
}

}  // namespace
}  // namespace orvane::user_data
