#include <gtest/gtest.h>

#include <QScrollArea>
#include <QVBoxLayout>

#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/display_settings.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "planning/meteors/ui/meteor_details_card.h"
#include "planning/meteors/ui/meteor_timing_rows.h"
#include "planning/meteors/ui/stat_tile_grid.h"
#include "platform/ui/page_route.h"
#include "root/locales/message_classes.h"
#include "support/scoped_time_zone.h"

namespace orvane::planning {
namespace {

using base::DateTime;

std::shared_ptr<const common::AppLocalizations> cards(std::string_view locale) {
  return root::lookupCardMessages(common::parseLocaleName(locale));
}

MeteorShowerRecord perseids() {
  return {.code = "PER",
          .peakSolarLongitude = 140,
          .peakZhr = 100,
          .activitySlope = 0.2,
          .velocity = 59,
          .populationIndex = 2.2,
          .parentEnglish = "109P/Swift–Tuttle",
          .parentChinese = "斯威夫特–塔特尔彗星"};
}

MeteorShowerRecord quadrantids() {
  return {.code = "QUA",
          .peakSolarLongitude = 283.15,
          .peakZhr = 110,
          .activitySlope = 2.2,
          .velocity = 41,
          .populationIndex = 2.1,
          .parentEnglish = "(196256) 2003 EH1",
          .parentChinese = "小行星 2003 EH1",
          .knownForOutbursts = true};
}

QStringList texts(QWidget* root, const char* name) {
  QStringList found;
  for (auto* child : root->findChildren<QWidget*>(name)) found << static_cast<common::ThemedText*>(child)->text();
  return found;
}

class MeteorViewsTest : public common::testing::ViewTest {
 protected:
  void TearDown() override {
    common::DisplaySettings::instance().resetForTesting();
    common::PlanningContext::instance().clearPlanningTime();
    ViewTest::TearDown();
  }

  // Pushes a page holding `content` over the home page.
  QWidget* showPage(QWidget* content) {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(content);
    column->addStretch(1);
    navigator->push(std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{.name = "meteor"}));
    settle();
    return page;
  }

  void snapshot(QWidget* view, const QString& name) {
    const QString path = common::testing::snapshotDir() + "/" + name + ".png";
    EXPECT_TRUE(view->grab().save(path)) << path.toStdString();
  }

  orvane::testing::ScopedTimeZone zone{"Europe/Berlin"};
};

TEST_F(MeteorViewsTest, TimingTilesInOrderForTheYearShown) {
  const auto en = cards("en");
  const MeteorShowerRecord shower = perseids();
  const DateTime shown = showerPeakDate(shower, 2026);
  auto* grid = meteorTimingRows(*en, shower, shown);
  QStringList labels;
  QStringList values;
  for (const auto& entry : grid->entries()) {
    labels << entry.label;
    values << entry.value;
  }
  EXPECT_EQ(labels, (QStringList{"Start", "Peak", "End", "ZHR", "Velocity", "Moon"}));
  // 11.67 days either side of the peak on 12 August 2026, at new moon.
  EXPECT_EQ(values, (QStringList{"Aug 1", "Aug 12", "Aug 24", "100", "59km/s", "Dark sky"}));
  EXPECT_TRUE(grid->entries()[0].onTap && grid->entries()[1].onTap && grid->entries()[2].onTap);
  EXPECT_FALSE(grid->entries()[3].onTap);
  EXPECT_EQ(grid->entries()[1].valueColor, platform::ui::Theme::application().colors().accent);
  delete grid;

  common::DisplaySettings::instance().setUnitSystem(common::UnitSystem::us);
  common::DisplaySettings::instance().setDateFormat(common::AppDateFormat::ddMmYyyyDot);
  grid = meteorTimingRows(*cards("zh"), shower, showerPeakDate(shower, 2025));
  EXPECT_EQ(grid->entries()[1].value, "12.08");
  EXPECT_EQ(grid->entries()[4].value, "132k mph");
  EXPECT_EQ(grid->entries()[5].value, "月光淹没") << "full moon on 9 August 2025";
  delete grid;
}

TEST_F(MeteorViewsTest, DateTilesSetThePlanningTimeOnceHomeExistsAndReturnToTheFirstScreen) {
  const auto en = cards("en");
  const MeteorShowerRecord shower = perseids();
  const DateTime shown = showerPeakDate(shower, 2026);
  auto& context = common::PlanningContext::instance();
  const bool homeExisted = common::isHomeScreenStateCreated();

  auto* grid = meteorTimingRows(*en, shower, shown);
  showPage(grid);
  ASSERT_EQ(navigator->routes().size(), 2u);
  if (!homeExisted) {
    click(grid->tiles()[0]);
    settle();
    EXPECT_FALSE(context.clock().isPinned()) << "no home screen: the planning time stays";
    EXPECT_EQ(navigator->routes().size(), 1u) << "returns to the first screen in any case";
    common::markHomeScreenStateCreated();
    grid = meteorTimingRows(*en, shower, shown);
    showPage(grid);
  }
  click(grid->tiles()[2]);
  settle();
  EXPECT_EQ(navigator->routes().size(), 1u);
  EXPECT_EQ(context.currentPlanningTime(), showerEnd(shower, 2026));
}

TEST_F(MeteorViewsTest, GridTakesThreeColumnsWhenWideEnough) {
  EXPECT_EQ(StatTileGrid::columnsForWidth(329), 2);
  EXPECT_EQ(StatTileGrid::columnsForWidth(330), 3);
  StatTileGrid empty({});
  EXPECT_EQ(empty.heightForWidth(400), 0);
  auto* grid = meteorTimingRows(*cards("en"), perseids(), showerPeakDate(perseids(), 2026));
  EXPECT_GT(grid->heightForWidth(200), grid->heightForWidth(400)) << "three rows of two against two rows of three";
  delete grid;
}

TEST_F(MeteorViewsTest, DetailsCardRowsAndOutburstNote) {
  auto* card = meteorDetailsCard(*cards("en"), perseids());
  EXPECT_EQ(texts(card, "label"), (QStringList{"Parent", "Velocity", "Population index r"}));
  EXPECT_EQ(texts(card, "value"),
            (QStringList{"109P/Swift–Tuttle", "59km/s · medium speed", "2.2 · bright-rich"}));
  EXPECT_EQ(card->findChild<QWidget*>("outburstNote"), nullptr);
  delete card;

  card = meteorDetailsCard(*cards("zh"), quadrantids());
  EXPECT_EQ(texts(card, "value"), (QStringList{"小行星 2003 EH1", "41公里/秒 · 中等速度", "2.1 · 亮流星多"}));
  ASSERT_NE(card->findChild<QWidget*>("outburstNote"), nullptr);
  delete card;
}

TEST_F(MeteorViewsTest, LooksOfTheTimingTilesAndDetailsCard) {
  for (const char* locale : {"en", "zh", "ar"}) {
    const auto messages = cards(locale);
    auto* column = new QWidget;
    column->setFixedWidth(420);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(meteorTimingRows(*messages, quadrantids(), showerPeakDate(quadrantids(), 2026)));
    layout->addWidget(meteorDetailsCard(*messages, quadrantids()));
    layout->addWidget(meteorDetailsCard(*messages, perseids()));
    QWidget* page = showPage(column);
    snapshot(page, QString("meteor_views_%1").arg(locale));
    navigator->pop();
    settle();
  }
}

}  // namespace
}  // namespace orvane::planning
