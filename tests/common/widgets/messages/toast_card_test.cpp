// The toast card on its own: its margins, where the action stands by the room
// inside them, and a message too tall for the card scrolling inside it.
#include "common/widgets/messages/toast_card.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include "common/widgets/test_messages.h"
#include "common/widgets/view_test_support.h"

namespace orvane::common {
namespace {

// Word wrap makes the label's height depend on its width, which the card's own height for a width
// builds on.
QLabel* messageLabel(const QString& text) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  return label;
}

// Hosts one card at a time in a bare widget, without an overlay, route or timer. Message lookups
// echo their key, so no real translations are needed.
class ToastCardTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::provideTestMessages(&host, testing::MissingKey::kEchoKey); }

  // Builds a card of exactly the given size and shows it. The host owns it, but tests delete it
  // themselves so that the next card starts in an empty host.
  ToastCard* card(std::optional<SnackAction> action, int width, int height, const QString& text = "Plan saved") {
    auto* toast = new ToastCard(messageLabel(text), std::move(action), [] {}, false, &host);
    toast->setGeometry(0, 0, width, height);
    host.resize(width, height);
    host.show();
    toast->show();
    // Delivers the pending layout requests, so that positions and sizes are final when the caller
    // reads them.
    QCoreApplication::sendPostedEvents();
    return toast;
  }

  QWidget host;
};

TEST_F(ToastCardTest, TheActionSitsBesideTheMessageFrom180PxOfRoomAndUnderItBelow) {
  // The room is the width less the shadow's 3 px a side and the margins 16 and 8.
  const int margins = 2 * ToastCard::kShadowSide + ToastCard::kMarginLeft + ToastCard::kMarginRightWithAction;
  for (const int room : {179, 180}) {
    SCOPED_TRACE(room);
    ToastCard* toast = card(SnackAction{.label = "Undo", .onPressed = [] {}}, room + margins, 200);
    EXPECT_EQ(toast->contentRoom(), room);
    EXPECT_EQ(toast->isSideBySide(), room >= 180);
    const QRect message(toast->contentScroll()->mapTo(toast, QPoint(0, 0)), toast->contentScroll()->size());
    const QRect action(toast->actionButton()->mapTo(toast, QPoint(0, 0)), toast->actionButton()->size());
    if (room >= 180) {
      EXPECT_GT(action.left(), message.right());
    } else {
      EXPECT_GT(action.top(), message.bottom());
      EXPECT_EQ(action.width(), message.width()) << "the column stretches both to the card's width";
    }
    delete toast;
  }
}

TEST_F(ToastCardTest, WithoutAnActionTheRightMarginIs16AndNoButtonShows) {
  ToastCard* plain = card(std::nullopt, 300, 120);
  EXPECT_EQ(plain->actionButton(), nullptr);
  // 300 - 6 - 32 leaves 262 px; the card with an action has the narrower right margin and gets
  // 270.
  EXPECT_EQ(plain->contentRoom(), 300 - 2 * ToastCard::kShadowSide - 16 - 16);
  delete plain;
  ToastCard* withAction = card(SnackAction{.label = "Undo", .onPressed = [] {}}, 300, 120);
  EXPECT_EQ(withAction->contentRoom(), 300 - 2 * ToastCard::kShadowSide - 16 - 8);
  delete withAction;
}

TEST_F(ToastCardTest, AMessageTallerThanTheCardScrollsInsideIt) {
  QStringList lines;
  // Forty hard line breaks make the text far taller than 120 px whatever the font.
  for (int i = 0; i < 40; ++i) lines << QString("Line %1 of a long message").arg(i);
  ToastCard* toast = card(std::nullopt, 300, 120, lines.join('\n'));
  QScrollBar* bar = toast->contentScroll()->verticalScrollBar();
  // A scroll bar's maximum stays 0 while everything fits, so a positive value proves there is
  // something to scroll.
  EXPECT_GT(bar->maximum(), 0) << "the content is taller than its room";
  EXPECT_LE(toast->contentScroll()->height(), 120);
  EXPECT_GT(toast->heightForWidth(300), 120) << "the card asks for the whole message";
  EXPECT_TRUE(toast->grab().save(testing::snapshotDir() + "/toast_card_scrolling.png"));
  delete toast;
}

}  // namespace
}  // namespace orvane::common
