// The measure tools' angle, shadow and photo ruler cards on the user's path: the tool-card
// route opens each by its id with the page start-up installed.

#include <gtest/gtest.h>

#include <QDir>

#include "home/front_page/feature_tool_cards.h"
#include "common/widgets/view_test_support.h"
#include "home/front_page/ui/routes.h"
#include "platform/core/async.h"
#include "support/app_start_fixture.h"

namespace orvane::root {
namespace {

class MeasureHeightCardsPathTest : public orvane::testing::AppStartTest {};

TEST_F(MeasureHeightCardsPathTest, TheToolCardRouteOpensEachPage) {
  // The page name is that of the measure page inside the card, and shots is the folder its picture
  // goes to; two cards share each folder.
  const struct {
    const char* id;
    const char* page;
    const char* shots;
  } cases[] = {{"shadow_height", "shadowHeightPage", "i65-values"},
               {"angle_height", "angleHeightPage", "i65-values"},
               {"photo_height", "photoRulerPage", "i65-rulers"},
               {"reference_height", "referenceRulerPage", "i65-rulers"}};
  for (const auto& c : cases) {
    ASSERT_NE(home::findGroupToolCard(c.id), nullptr) << c.id;
    settle();
    // The push is started and left running, as the page has to stay open while it is looked at;
    // settle gives it time to appear.
    platform::runDetached(root->navigator().pushNamed(home::kToolCardRoute, {{"id", c.id}}));
    settle();
    QWidget* page = currentPage();
    ASSERT_NE(page, nullptr) << c.id;
    // The route wraps the measure page in an outer page named after the card id, so both names are
    // checked, outer first.
    EXPECT_EQ(page->objectName(), QStringLiteral("toolCardPage.") + c.id);
    auto* measure = page->findChild<QWidget*>(QString::fromLatin1(c.page));
    ASSERT_NE(measure, nullptr) << c.id;
    EXPECT_TRUE(measure->isVisible());
    const QString dir = ::orvane::common::testing::snapshotDir() + QStringLiteral("/") + c.shots;
    // The picture is an extra: a folder that can't be made skips it without failing the test.
    if (QDir().mkpath(dir)) page->grab().save(dir + "/card_path_" + c.id + ".png");
    // Back to the start page, so that currentPage finds the next card and not this one.
    root->navigator().pop();
    settle();
  }
}

}  // namespace
}  // namespace orvane::root
