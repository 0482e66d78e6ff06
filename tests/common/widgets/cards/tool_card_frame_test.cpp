/*
 * Checks the badge that a card frame shows for the release stage provided above it in the widget
 * tree. A CardPage provides messages and, optionally, a stage on its page, then puts a frame
 * inside, and the tests read the frame's badge, margins and geometry. Between them they cover text
 * and colour by stage, text taken from the messages, a label too long for the frame, and rounded
 * cards added to a page later. The last test also saves pictures in ui_snapshots beside the test
 * program.
 */
#include "common/widgets/cards/tool_card_frame.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/test_messages.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::common {
namespace {

using Texts = std::map<std::string, std::string, std::less<>>;

// The ready stage has no entry, because no badge is expected for it.
const Texts kEnglish{{"card_release_beta", "BETA"},
                     {"card_release_alpha", "ALPHA"},
                     {"card_release_internal", "INTERNAL"},
                     {"card_release_admin", "ADMIN"}};

// A tool card's page: its messages and, when given, its release stage.
struct CardPage {
  explicit CardPage(std::optional<ReleaseStage> status, const Texts& texts = kEnglish) {
    page.resize(360, 200);
    LocalizationScope::provide(&page, std::make_shared<testing::TestMessages>("cards", texts),
                               std::make_shared<testing::TestMessages>("viviz", Texts{}));
    // No status means that no ToolCardScope is provided at all, which is a different case from a
    // scope that holds ready; the tests expect no badge for either.
    if (status) platform::ui::provideScope(&page, std::make_shared<ToolCardScope>(ToolCardScope{*status}));
    auto* layout = new QVBoxLayout(&page);
    layout->setContentsMargins(0, 0, 0, 0);
    content = new QLabel("Forecast");
    // The frame is made without a parent, so it can't reach the scopes on the page until addWidget
    // makes it a descendant of the page.
    frame = new ToolCardFrame(content);
    layout->addWidget(frame);
    page.show();
  }
  QWidget page;
  QLabel* content;
  // Owned by the page once it is in the layout, so the pointer is good for as long as the CardPage
  // lives.
  ToolCardFrame* frame;
};

TEST(ToolCardFrameTest, BadgesByReleaseStage) {
  struct Case {
    std::optional<ReleaseStage> status;
    const char* text;  // null: no badge
    QColor colour;
  };
  // Alpha takes its colour from the theme's default caution colour, so this expectation moves with
  // the theme, while the other three stages have fixed colours.
  const QColor caution = platform::ui::ThemeColors{}.statusCaution;
  const Case cases[] = {
      {std::nullopt, nullptr, {}},
      {ReleaseStage::ready, nullptr, {}},
      {ReleaseStage::beta, "BETA", QColor(0x3D, 0x7D, 0xFF)},
      {ReleaseStage::alpha, "ALPHA", caution},
      {ReleaseStage::internal, "INTERNAL", QColor(0xE0, 0x5D, 0x44)},
      {ReleaseStage::admin, "ADMIN", QColor(0x8E, 0x5C, 0xF7)},
  };
  for (const Case& c : cases) {
    CardPage card(c.status);
    const QMargins margins = card.frame->layout()->contentsMargins();
    EXPECT_EQ(margins.left(), 12);
    EXPECT_EQ(margins.right(), 12);
    EXPECT_EQ(margins.bottom(), 12);
    if (!c.text) {
      EXPECT_EQ(card.frame->badge(), nullptr);
      EXPECT_EQ(margins.top(), 12) << "no badge: 12 on every side";
      // The checks below read through the badge pointer, which is null here.
      continue;
    }
    ASSERT_NE(card.frame->badge(), nullptr) << c.text;
    EXPECT_EQ(card.frame->badge()->text(), c.text);
    EXPECT_EQ(card.frame->badge()->colour(), c.colour) << c.text;
    // The badge starts at 8 and is 18 high, so it ends at 26; a top margin of 30 leaves 4 px
    // between it and the content.
    EXPECT_EQ(margins.top(), 30) << "the content starts below the badge";
    EXPECT_EQ(card.frame->badge()->geometry().topLeft(), QPoint(8, 8));
    EXPECT_EQ(card.frame->badge()->height(), 18);
    EXPECT_GE(card.content->geometry().top(), 30);
  }
}

TEST(ToolCardFrameTest, BadgeSpeaksTheLanguageOfTheMessages) {
  CardPage card(ReleaseStage::beta, Texts{{"card_release_beta", "BÊTA"}});
  ASSERT_NE(card.frame->badge(), nullptr);
  EXPECT_EQ(card.frame->badge()->text(), "BÊTA");
}

TEST(ToolCardFrameTest, BadgeIsCutToTheFrame) {
  CardPage card(ReleaseStage::internal, Texts{{"card_release_internal", std::string(60, 'W')}});
  card.page.resize(120, 120);
  QCoreApplication::processEvents();
  ASSERT_NE(card.frame->badge(), nullptr);
  // QRect::right() is left + width - 1. In a frame 120 wide the limit is 112, so a badge starting
  // at 8 may be at most 105 px wide.
  EXPECT_LE(card.frame->badge()->geometry().right(), card.frame->width() - 8);
}

TEST(ToolCardFrameTest, RoundedCardsFrameTheirChildAndLookRight) {
  CardPage ready(std::nullopt);
  CardPage beta(ReleaseStage::beta);
  for (CardPage* card : {&ready, &beta}) {
    auto* layout = card->page.layout();
    auto* body = new QLabel("Sky clarity tonight: 82 %");
    layout->addWidget(buildRoundedCard(body));
    card->page.resize(360, 260);
    QCoreApplication::processEvents();
  }
  // findChildren searches at every depth, so this takes in the page's own frame as well as frames
  // nested in the rounded card.
  for (const ToolCardFrame* frame : beta.page.findChildren<ToolCardFrame*>()) {
    EXPECT_NE(frame->badge(), nullptr) << "every frame in a beta card shows the badge";
  }
  for (const ToolCardFrame* frame : ready.page.findChildren<ToolCardFrame*>()) EXPECT_EQ(frame->badge(), nullptr);
  const QString folder = QCoreApplication::applicationDirPath() + "/ui_snapshots";
  // Saving a pixmap doesn't create folders, so the folder has to exist first; mkpath also succeeds
  // when it is already there.
  QDir().mkpath(folder);
  EXPECT_TRUE(beta.page.grab().save(folder + "/tool_card_frame_beta.png"));
  EXPECT_TRUE(ready.page.grab().save(folder + "/tool_card_frame_ready.png"));
}

}  // namespace
}  // namespace orvane::common
