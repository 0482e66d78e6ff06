/*
 * Checks that snack messages of a page keep clear of a panel at its foot. FloatingMessageInset
 * ties the page to the shared bottom inset while it lives; the messenger of the window then places
 * the message card, and the tests measure the gap below it. Changing the inset moves a card that
 * is already showing. The inset is process-wide, so it is set to 0 before and after each test.
 */
#include "map/state/home_map_obstructions.h"
#include "map/surface/floating_message_inset.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include "common/widgets/messages/toast_card.h"
#include "support/solid_widget.h"

namespace orvane::map {
namespace {

class FloatingMessageInsetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    homeMapObstructions().bottomInset().setValue(0);
    window.resize(480, 800);
    page = new QWidget(&window);
    page->setGeometry(window.rect());
    // A sibling of page, not a child, so its messages come from outside the page.
    other = new QWidget(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  void TearDown() override { homeMapObstructions().bottomInset().setValue(0); }

  // How far above the window's bottom the message's text card ends.
  int messageGap() const {
    // Without a card the result is -1, which none of the expected gaps equals. QRect::bottom() is
    // the last row inside the rectangle, hence the + 1, and kRise is taken off because the widget
    // reaches that much below the text card.
    const common::ToastCard* card = messenger.current();
    if (card == nullptr) return -1;
    return window.height() - (card->geometry().bottom() + 1 - common::ToastCard::kRise);
  }

  QWidget window;
  // Declared after window, so it is built on an existing window and destroyed before it.
  common::SnackBarMessenger messenger{&window};
  QWidget* page = nullptr;
  QWidget* other = nullptr;
};

TEST_F(FloatingMessageInsetTest, ThePagesMessagesStayAboveAShortPanelAndFollowIt) {
  FloatingMessageInset inset(page, homeMapObstructions());
  // A stand-in for the date-time panel at the page's foot.
  auto* panel = new orvane::testing::SolidWidget(QColor(0x2B, 0x33, 0x45), page);
  panel->setGeometry(0, window.height() - 300, window.width(), 300);
  panel->show();
  homeMapObstructions().bottomInset().setValue(300);
  common::showSnackMessage(page, QStringLiteral("Saved"));
  ASSERT_NE(messenger.current(), nullptr);
  // The inset of 300 plus a margin of 10.
  EXPECT_EQ(messageGap(), 310);
  EXPECT_EQ(messenger.current()->geometry().left(), 15);
  const QString folder = QCoreApplication::applicationDirPath() + "/ui_snapshots";
  QDir().mkpath(folder);
  EXPECT_TRUE(window.grab().save(folder + "/floating_message_above_panel.png"));

  // The panel grows to half the window: the message sits over it, 10 above the edge.
  homeMapObstructions().bottomInset().setValue(400);
  // 400 is half of the 800 px window, and from there the inset no longer counts; at 120 it does
  // again, giving 120 + 10.
  EXPECT_EQ(messageGap(), 10);
  homeMapObstructions().bottomInset().setValue(120);
  EXPECT_EQ(messageGap(), 130);
}

TEST_F(FloatingMessageInsetTest, MessagesFromOutsideThePageAndAfterItKeepThePlainMargins) {
  homeMapObstructions().bottomInset().setValue(300);
  {
    FloatingMessageInset inset(page, homeMapObstructions());
    common::showSnackMessage(other, QStringLiteral("Elsewhere"));
    EXPECT_EQ(messageGap(), common::SnackBarMessenger::kMargin);
  }
  common::showSnackMessage(page, QStringLiteral("Page gone quiet"));
  EXPECT_EQ(messageGap(), common::SnackBarMessenger::kMargin) << "no margins once the inset has gone";
}

}  // namespace
}  // namespace orvane::map
