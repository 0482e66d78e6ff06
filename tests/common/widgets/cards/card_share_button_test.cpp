/*
 * Checks that the share button passes its card names and value to the home port on a press, and
 * stays quiet when it has no cards or the port is empty. The fixture supplies a window with theme
 * and texts, and fillPort() fits a recorder that appends to the calls list. Filling is a separate
 * step, so a test can also press with no port in place.
 */
#include "common/widgets/cards/card_share_button.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QTest>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/ports.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::common {
namespace {

// One recorded press. The names and the value are copies that stay good after the button is gone;
// the context is a bare pointer kept for comparing.
struct ShareCall {
  const QWidget* context;
  std::vector<std::string> cards;
  std::string value;
};

class CardShareButtonTest : public ::testing::Test {
 protected:
  // Theme and texts are attached to the window first, so a button made as its child can find them
  // from the moment it is built.
  void SetUp() override {
    platform::ui::provideScope(&window, std::make_shared<platform::ui::Theme>());
    LocalizationScope::provide(&window, orvane::l10n::cards::makeLocaleMessages("en"),
                               orvane::l10n::viviz::makeLocaleMessages("en"));
  }
  // The recorder in the port captures this fixture, so it must be gone before the fixture is.
  void TearDown() override { cardsHomePort.clear(); }
  void fillPort() {
    cardsHomePort.fill({.shareCards = [this](const QWidget* context, const std::vector<std::string>& cards,
                                             const std::string& value) { calls.push_back({context, cards, value}); }});
  }
  // Once the window is visible, a child added to it stays hidden until it is shown itself. That
  // happens from the second case of the table test on, hence the separate show().
  CardShareButton* place(std::vector<std::string> cards, std::string value) {
    auto* button = new CardShareButton(std::move(cards), std::move(value), &window);
    window.show();
    button->show();
    return button;
  }

  QWidget window;
  std::vector<ShareCall> calls;
};

TEST_F(CardShareButtonTest, APressHandsItsCardsAndValueOnOnlyWhenThereIsSomethingToShare) {
  struct Case {
    const char* name;
    std::vector<std::string> cards;
    bool portFilled;
    std::size_t expectedCalls;
  };
  // The two zero rows each lack one thing: the first has a port but no cards, the second has cards
  // but no port.
  const Case cases[] = {
      {"one card", {"sun"}, true, 1},
      {"several cards", {"sun", "moon", "tides"}, true, 1},
      {"no cards", {}, true, 0},
      {"no sharing offered", {"sun"}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Calls and port are reset for each row, so the last row does not inherit the port filled by
    // the ones before it.
    calls.clear();
    cardsHomePort.clear();
    if (c.portFilled) fillPort();
    CardShareButton* button = place(c.cards, "2024-06-21");
    QTest::mouseClick(button, Qt::LeftButton);
    // An ASSERT, because the lines below read the first call and depend on the count being right.
    ASSERT_EQ(calls.size(), c.expectedCalls);
    if (!calls.empty()) {
      EXPECT_EQ(calls.front().context, button);
      EXPECT_EQ(calls.front().cards, c.cards);
      EXPECT_EQ(calls.front().value, "2024-06-21");
    }
    delete button;
  }
}

TEST_F(CardShareButtonTest, ShowsTheShareTooltipAndTheNewCardsAfterAChange) {
  fillPort();
  CardShareButton* button = place({"sun"}, "a");
  EXPECT_EQ(button->toolTip(), "Share this page");
  // Replaces names and value together. The press then hands on the new list in the order given,
  // moon before sun, and nothing of the old one.
  button->setCards({"moon", "sun"}, "b");
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls.front().cards, (std::vector<std::string>{"moon", "sun"}));
  EXPECT_EQ(calls.front().value, "b");
}

TEST_F(CardShareButtonTest, SnapshotInACardHeader) {
  auto* row = new QHBoxLayout(&window);
  row->setContentsMargins(12, 8, 8, 8);
  row->addWidget(new QLabel(QStringLiteral("Sun and Moon")));
  row->addStretch();
  // Built without a parent: the layout belongs to the window, so adding the button makes it the
  // window's child and places it at the right, after the stretch.
  row->addWidget(new CardShareButton({"sun"}, "today"));
  window.resize(260, 48);
  window.show();
  EXPECT_TRUE(window.grab().save(testing::snapshotDir() + "/card_share_button.png"));
}

}  // namespace
}  // namespace orvane::common
