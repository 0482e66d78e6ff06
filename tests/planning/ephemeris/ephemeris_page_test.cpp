/*
 * Builds the real page widget in a test window and checks how its tabs, header, tools and height
 * follow the page state. Tab bodies and tool views come from global tables of builders, which
 * tests fill before the page or tool needs them and which are put back afterwards. The panel level
 * reaches the page as a widget property and goes on to the model, and heightForWidth then folds
 * the page to match. Clicks and swipes take the opposite way, from the widgets through the pager
 * to the model and the stored tab. Header refreshes wait for the frame scheduler, which the test
 * pumps itself.
 */
#include "planning/ephemeris/ui/ephemeris_page.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "common/widgets/controls/text_line_metrics.h"
#include "common/widgets/controls/text_scale.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "planning/ephemeris/ephemeris_tab_bodies.h"
#include "planning/ephemeris/ephemeris_tool_views.h"
#include "planning/ephemeris/ports.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/preferences.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

class EphemerisPageTest : public common::testing::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    EphemerisSlots::instance().resetForTesting();
    platform::Preferences::instance().remove(EphemerisPageState::kTabIndexKey);
    // A copy of the whole table lets a test overwrite entries freely. Some builders capture locals
    // of their test, so they must not stay registered after it.
    saved = ephemerisTabBodies();
  }
  void TearDown() override {
    ephemerisTabBodies() = saved;
    EphemerisSlots::instance().resetForTesting();
    ViewTest::TearDown();
  }

  // The host answers level() and leaves its other callbacks empty. The page is a child of the
  // window, so tests need not delete it, and settle() lets it come to rest before they look at it.
  EphemerisPage* openPage(double level = 0) {
    EphemerisPanelHost host;
    host.level = [level] { return level; };
    auto* page = new EphemerisPage(host, window.get());
    page->setGeometry(0, 0, 420, page->heightForWidth(420));
    page->show();
    settle();
    return page;
  }

  EphemerisTabBodies saved;
};

TEST_F(EphemerisPageTest, RegisteredBodiesGetThePageAndEmptyOnesSayNotAvailable) {
  EphemerisPageContext* given = nullptr;
  // The builder is registered before the page opens, so the page finds it when it makes its
  // bodies. The context it receives is the page's own model, compared by address below.
  ephemerisTabBodies().weather = [&](EphemerisPageContext& page, QWidget* parent) -> QWidget* {
    given = &page;
    auto* body = new QLabel(QStringLiteral("weather body"), parent);
    body->setObjectName(QStringLiteral("weatherBody"));
    return body;
  };
  EphemerisPage* page = openPage();
  ASSERT_EQ(given, &page->model());
  EXPECT_EQ(page->tabBody(4)->objectName(), QStringLiteral("weatherBody"));
  for (int tab = 0; tab < 4; ++tab) EXPECT_EQ(page->tabBody(tab)->objectName(), QStringLiteral("ephemerisNotAvailable"));

  int tabChanges = 0;
  // One click passes through the tab bar, the pager and the model. A count of 1 shows that the tab
  // change is published once and is not echoed back by the pager.
  auto h = given->currentTab().addListener([&] { ++tabChanges; });
  QTest::mouseClick(page->tabBar()->button(4), Qt::LeftButton);
  EXPECT_EQ(page->pagerIndex(), 4);
  EXPECT_EQ(given->currentTab().value(), 4);
  EXPECT_EQ(tabChanges, 1);
  EXPECT_EQ(platform::Preferences::instance().getInt(EphemerisPageState::kTabIndexKey), 4);
}

TEST_F(EphemerisPageTest, ServerPlansButtonOnlyInTheAlignmentTab) {
  EphemerisPage* page = openPage();
  for (int tab = 0; tab < EphemerisPageState::kTabCount; ++tab) {
    page->model().selectTab(tab);
    // isVisibleTo asks whether the button would show if the page did, so the answer does not
    // depend on the state of the window.
    EXPECT_EQ(page->serverPlansButton()->isVisibleTo(page), tab == 2) << tab;
  }
}

TEST_F(EphemerisPageTest, HeightFoldsWithTheLevelProperty) {
  EphemerisPage* page = openPage();
  // Taken at level 0, this is the full height that the cases below are measured against.
  const int open = page->heightForWidth(420);
  const struct {
    double level;
    // The page stays fully open up to level 1, shrinks between 1 and 2, and keeps 4 px from level
    // 2 on. With an open height of 204, level 1.5 gives 4 + 200 / 2 = 104. The tolerance of 1
    // allows for rounding to whole pixels.
    bool folded;
  } cases[] = {{0.5, false}, {1.5, false}, {2, true}, {4, true}};
  for (const auto& c : cases) {
    page->setProperty(EphemerisPage::kLevelProperty, c.level);
    EXPECT_DOUBLE_EQ(page->model().panelLevel().value(), c.level);
    const int height = page->heightForWidth(420);
    if (c.folded) {
      EXPECT_EQ(height, 4) << c.level;
    } else if (c.level <= 1) {
      EXPECT_EQ(height, open) << c.level;
    } else {
      EXPECT_NEAR(height, 4 + (open - 4) / 2.0, 1) << c.level;
    }
  }
}

TEST_F(EphemerisPageTest, TheHeaderKeepsRoomForItsLinesAtTheUsersTextSize) {
  EphemerisPage* page = openPage();
  const double base = platform::ui::Theme::of(page).baseFontSize();
  const double open = collapsibleHeaderHeight(page, 0);
  EXPECT_DOUBLE_EQ(collapsibleHeaderHeight(page, 1), open);
  EXPECT_DOUBLE_EQ(collapsibleHeaderHeight(page, 1.5), (open - 4) / 2 + 4);
  EXPECT_DOUBLE_EQ(collapsibleHeaderHeight(page, 2), 4);
  EXPECT_GE(page->heightForWidth(420), std::ceil(open));
  // At the designed size the title line is below 38 px and counts as 38.
  ASSERT_LT(common::textLineHeight(page, base), 38);
  // Besides the title, the header has two small lines at 0.72 of the base size and one larger line
  // at 1.15. The fixed 24 and 4 px are added to these.
  const double lines = 2 * common::textLineHeight(page, 0.72 * base) + common::textLineHeight(page, 1.15 * base);
  EXPECT_DOUBLE_EQ(open, 38 + lines + 24 + 4);

  // The scale is provided on the window and the page finds it through its parent. At three times
  // the size the title line passes 38 px, so the minimum no longer hides its growth.
  auto scale = std::make_shared<common::TextScale>(common::TextScale{3.0});
  platform::ui::provideScope(window.get(), scale);
  EXPECT_GT(common::textLineHeight(page, base), 38) << "a large text scale grows the lines";
  EXPECT_GT(collapsibleHeaderHeight(page, 0), open);
  EXPECT_GE(page->heightForWidth(420), std::ceil(collapsibleHeaderHeight(page, 0)));
  platform::ui::withdrawScope<common::TextScale>(window.get());
}

TEST_F(EphemerisPageTest, AToolWithAViewShowsItTrimmedAndItsFrameFolds) {
  EphemerisToolViewBuilder& meteors = ephemerisToolView(EmbedKind::meteors);
  const EphemerisToolViewBuilder previous =
      std::exchange(meteors, [](const EmbedArguments&, QWidget* parent) -> QWidget* {
        auto* view = new QLabel(QStringLiteral("meteor view"), parent);
        view->setMinimumHeight(120);
        return view;
      });
  EphemerisPage* page = openPage();
  page->model().openEmbeddedTool(EmbedKind::meteors);
  ASSERT_NE(page->toolView(), nullptr);
  EXPECT_NE(page->toolView()->parentWidget()->objectName(), QStringLiteral("ephemerisNotAvailable"));
  // The view alone needs 120 px, so a larger height shows that the page also counts what surrounds
  // it.
  EXPECT_GT(page->heightForWidth(420), 120);
  page->setProperty(EphemerisPage::kLevelProperty, 2.0);
  // An open tool folds to nothing at level 2, while the tabs keep 4 px.
  EXPECT_EQ(page->heightForWidth(420), 0);
  page->model().closeTool();
  EXPECT_EQ(page->toolFrame(), nullptr);
  meteors = previous;
}

TEST_F(EphemerisPageTest, ALevelChangeRefreshesTheHeaderAfterTheFrame) {
  EphemerisPage* page = openPage(1.0);
  // The host already reports 1.0, so this sets the starting level without being a change.
  page->setProperty(EphemerisPage::kLevelProperty, 1.0);
  page->model().openEmbeddedTool(EmbedKind::meteors);
  EphemerisSlots& shared = EphemerisSlots::instance();
  ASSERT_TRUE(shared.headerShown.value());
  // Each refresh shows the header again; the listener hides it to count.
  int refreshes = 0;
  auto counting = shared.headerShown.addListener([&] {
    if (!shared.headerShown.value()) return;
    ++refreshes;
    // Hiding the header calls this listener again from within itself. That inner call returns at
    // the check above, so a refresh is counted once.
    shared.headerShown.setValue(false);
  });
  shared.headerShown.setValue(false);
  platform::FrameScheduler& frames = platform::FrameScheduler::instance();
  frames.pumpFrame();

  page->setProperty(EphemerisPage::kLevelProperty, 1.0);  // same level, other inputs
  frames.pumpFrame();
  EXPECT_EQ(refreshes, 0);

  // Two changes before one frame leave two refreshes waiting, and the single pump below runs both.
  // They are not merged, hence the count of 2.
  page->setProperty(EphemerisPage::kLevelProperty, 1.5);
  page->setProperty(EphemerisPage::kLevelProperty, 1.7);
  EXPECT_EQ(refreshes, 0) << "not before the frame is drawn";
  frames.pumpFrame();
  EXPECT_EQ(refreshes, 2);

  page->setProperty(EphemerisPage::kLevelProperty, 1.2);
  // The level change just before has left a refresh waiting. Deleting the page first shows that
  // the waiting work does not touch a page that is gone.
  delete page;
  frames.pumpFrame();
  EXPECT_EQ(refreshes, 2) << "a removed page refreshes nothing";
}

TEST_F(EphemerisPageTest, ASwipeOverATabTurnsToTheNextTabAndKeepsIt) {
  // Returns a builder for a coloured label. The text is captured as a pointer, which works because
  // the callers pass string literals. The height of 160 leaves room for a swipe that starts 60 px
  // down.
  const auto body = [](const char* text, QColor colour) {
    return [text, colour](EphemerisPageContext&, QWidget* parent) -> QWidget* {
      auto* label = new QLabel(QString::fromLatin1(text), parent);
      label->setAlignment(Qt::AlignCenter);
      label->setMinimumHeight(160);
      label->setAutoFillBackground(true);
      QPalette palette = label->palette();
      palette.setColor(QPalette::Window, colour);
      label->setPalette(palette);
      return label;
    };
  };
  ephemerisTabBodies().astro = body("Astro tab", QColor(40, 60, 110));
  ephemerisTabBodies().timelapse = body("Timelapse tab", QColor(110, 60, 40));
  EphemerisPage* page = openPage();
  auto* pager = page->findChild<TabSwipePager*>();
  ASSERT_NE(pager, nullptr);
  QWidget* astro = page->tabBody(0);
  // The start is kept in global coordinates because the body moves along with the swipe. Each
  // event works out its local position afresh, so the distance does not depend on how far the body
  // has already moved.
  const QPointF start = pager->mapToGlobal(QPointF(340, 60));
  const auto send = [&](QEvent::Type type, double dx, Qt::MouseButtons buttons) {
    const QPointF global = start + QPointF(dx, 0);
    // Qt expects a move to name no button of its own while the held one stays in buttons. The
    // release is the reverse: it names the left button and leaves buttons empty.
    QMouseEvent event(type, astro->mapFromGlobal(global), global,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(astro, &event);
  };
  send(QEvent::MouseButtonPress, 0, Qt::LeftButton);
  // Ten steps of 26 px make 260 px to the left, more than half of the 420 px page. Advancing the
  // clock by 100 ms a step gives the swipe a steady speed of 260 px per second.
  for (int step = 1; step <= 10; ++step) {
    clock.advance(std::chrono::milliseconds(100));
    send(QEvent::MouseMove, -26.0 * step, Qt::LeftButton);
  }
  EXPECT_EQ(page->model().currentTab().value(), 0) << "not before the pages settle";
  // The picture is taken before the release, while both tabs are partly in view.
  page->grab().save(common::testing::snapshotDir() + QStringLiteral("/ephemeris_page_swipe.png"));
  send(QEvent::MouseButtonRelease, -260, Qt::NoButton);
  settle();
  EXPECT_EQ(page->pagerIndex(), 1);
  EXPECT_EQ(page->model().currentTab().value(), 1);
  EXPECT_EQ(page->tabBar()->current(), 1);
  EXPECT_EQ(platform::Preferences::instance().getInt(EphemerisPageState::kTabIndexKey), 1);
}

}  // namespace
}  // namespace orvane::planning
