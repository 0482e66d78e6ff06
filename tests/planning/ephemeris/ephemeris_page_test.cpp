#include "planning/ephemeris/ui/ephemeris_page.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include "common/widgets/view_test_fixture.h"
#include "planning/ephemeris/ephemeris_tab_bodies.h"
#include "planning/ephemeris/ports.h"
#include "platform/core/preferences.h"

namespace orvane::planning {
namespace {

class EphemerisPageTest : public common::testing::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    EphemerisSlots::instance().resetForTesting();
    platform::Preferences::instance().remove(EphemerisPageModel::kTabIndexKey);
    saved = ephemerisTabBodies();
  }
  void TearDown() override {
    ephemerisTabBodies() = saved;
    EphemerisSlots::instance().resetForTesting();
    ViewTest::TearDown();
  }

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
  auto h = given->currentTab().addListener([&] { ++tabChanges; });
  QTest::mouseClick(page->tabBar()->button(4), Qt::LeftButton);
  EXPECT_EQ(page->pagerIndex(), 4);
  EXPECT_EQ(given->currentTab().value(), 4);
  EXPECT_EQ(tabChanges, 1);
  EXPECT_EQ(platform::Preferences::instance().getInt(EphemerisPageModel::kTabIndexKey), 4);
}

TEST_F(EphemerisPageTest, ServerPlansButtonOnlyInTheAlignmentTab) {
  EphemerisPage* page = openPage();
  for (int tab = 0; tab < EphemerisPageModel::kTabCount; ++tab) {
    page->model().selectTab(tab);
    EXPECT_EQ(page->serverPlansButton()->isVisibleTo(page), tab == 2) << tab;
  }
}

TEST_F(EphemerisPageTest, HeightFoldsWithTheLevelProperty) {
  EphemerisPage* page = openPage();
  const int open = page->heightForWidth(420);
  const struct {
    double level;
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

TEST_F(EphemerisPageTest, AToolWithAViewShowsItTrimmedAndItsFrameFolds) {
  EphemerisPageHooks hooksWithView;
  hooksWithView.buildToolView = [](EmbedKind tool, const EmbedArguments&, QWidget* parent) -> QWidget* {
    if (tool != EmbedKind::meteors) return nullptr;
    auto* view = new QLabel(QStringLiteral("meteor view"), parent);
    view->setMinimumHeight(120);
    return view;
  };
  const std::optional<EphemerisPageHooks> previous = ephemerisPageHooksPort.exchange(hooksWithView);
  EphemerisPage* page = openPage();
  page->model().openEmbeddedTool(EmbedKind::meteors);
  ASSERT_NE(page->toolView(), nullptr);
  EXPECT_NE(page->toolView()->parentWidget()->objectName(), QStringLiteral("ephemerisNotAvailable"));
  EXPECT_GT(page->heightForWidth(420), 120);
  page->setProperty(EphemerisPage::kLevelProperty, 2.0);
  EXPECT_EQ(page->heightForWidth(420), 0);
  page->model().closeTool();
  EXPECT_EQ(page->toolFrame(), nullptr);
  ephemerisPageHooksPort.exchange(previous);
}

}  // namespace
}  // namespace orvane::planning
