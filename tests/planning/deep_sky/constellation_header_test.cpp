/*
 * Checks the header shown for one constellation: its title per language, the cell with altitude
 * and azimuth, and the line figure, which needs a loaded sky catalogue. The fixture puts each
 * header on a page of its own under real localised messages, and the tests fill a port with a
 * function that records or ignores camera aims. Planning context, port, catalogue and figure cache
 * are shared by the whole process, so the fixture clears them after each test.
 */
#include "planning/deep_sky/ui/constellation_header.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

#include "astronomy/engine/horizontal_frame.h"
#include "base/date_time.h"
#include "base/zoned_date_time.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/format/small_values.h"
#include "common/format/value_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "map/overlays/sky_and_alignment/sky_catalogue.h"
#include "planning/deep_sky/constellation_figure_segments.h"
#include "planning/deep_sky/ports.h"
#include "planning/deep_sky/ui/constellation_figure_icon.h"
#include "platform/ui/page_route.h"
#include "root/locales/message_classes.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using base::DateTime;

// Right ascension is in hours and declination in degrees: 12.9 h is 12.9 × 15 = 193.5°, the
// conversion the position test makes by hand.
ConstellationTarget ursaMajor() {
  return {.abbreviation = "UMa", .name = "Ursa Major", .raHours = 12.9, .declination = 55.96, .magnitude = 1.77};
}

class ConstellationHeaderTest : public common::testing::ViewTest {
 protected:
  // The camera port may hold a lambda that refers to a local of the finished test, so it is
  // emptied before another test can call it. The mark set by markHomeScreenStateCreated is not
  // undone here, so a test that needs it unset has to check for it.
  void TearDown() override {
    common::PlanningContext::instance().clearPlanningTime();
    deepSkyCameraPort.exchange(std::nullopt);
    map::resetSkyCatalogueForTesting();
    clearConstellationFiguresForTesting();
    ViewTest::TearDown();
  }

  QWidget* showPage(const char* locale) {
    auto* page = new QWidget;
    const auto parts = common::parseLocaleName(locale);
    common::LocalizationScope::provide(page, root::lookupCardMessages(parts), root::lookupAppLocalizations(parts));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    navigator->push(std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{.name = "header"}));
    return page;
  }

  // The cast relies on showPage having given the page a QVBoxLayout. The stretch takes the spare
  // height so that the header stays at the top, and each call pushes a further page on the
  // navigator.
  ConstellationHeader* showHeader(const ConstellationTarget& target, bool showTitle, const char* locale = "en") {
    QWidget* page = showPage(locale);
    auto* header = new ConstellationHeader(target, showTitle, page);
    auto* column = static_cast<QVBoxLayout*>(page->layout());
    column->addWidget(header);
    column->addStretch(1);
    settle();
    return header;
  }

  QString titleOf(const ConstellationHeader* header) {
    for (const QWidget* child : header->findChildren<QWidget*>("constellationTitle")) {
      if (const auto* text = dynamic_cast<const common::ThemedText*>(child)) return text->text();
    }
    return {};
  }

  // Fails only when the PNG cannot be written; the pixels are not compared with a reference.
  void snapshot(QWidget* view, const QString& name) {
    QCoreApplication::processEvents();
    const QString path = common::testing::snapshotDir() + "/" + name + ".png";
    EXPECT_TRUE(view->grab().save(path)) << path.toStdString();
  }
};

TEST_F(ConstellationHeaderTest, WithoutAPlanningContextThePositionIsADashAndNotTappable) {
  if (common::isHomeScreenStateCreated()) GTEST_SKIP() << "another test set up the planning context first";
  // With a camera ready to be aimed, the dash and the dead cell can be put down to the missing
  // planning context.
  deepSkyCameraPort.fill({.aimCameraAt = [](double, double) {}});
  ConstellationHeader* header = showHeader(ursaMajor(), true);
  EXPECT_EQ(header->positionCell()->label(), "Alt / Az");
  EXPECT_EQ(header->positionCell()->value(), "—");
  EXPECT_FALSE(header->positionCell()->isTappable());
}

TEST_F(ConstellationHeaderTest, TitleInTheAppLanguageAndATappablePositionThatAimsTheCamera) {
  common::markHomeScreenStateCreated();
  auto& context = common::PlanningContext::instance();
  context.setPlanningLocation({50, 10});
  const DateTime time = DateTime::fromMillisecondsSinceEpoch(DateTime::utc(2026, 4, 10, 21).millisecondsSinceEpoch(), true);
  context.applyPlanningTime(time);
  std::vector<std::pair<double, double>> aims;
  deepSkyCameraPort.fill({.aimCameraAt = [&](double azimuth, double altitude) { aims.emplace_back(azimuth, altitude); }});

  ConstellationHeader* header = showHeader(ursaMajor(), true);
  EXPECT_EQ(titleOf(header), "Ursa Major");
  // The expected direction is computed for the same instant and place (50° N, 10° E) as the
  // planning context, with the hours turned into degrees.
  const auto [azimuth, altitude] = astro::horizontalFromEquatorial(
      base::ZonedDateTime::fromMillisecondsSinceEpoch(time.millisecondsSinceEpoch()), 55.96, 50, 10, 12.9 * 15);
  EXPECT_EQ(header->positionCell()->value().toStdString(),
            common::formatSignedWholeDegrees(altitude) + ", " + std::to_string(std::lround(azimuth)) + "° (" +
                common::compassPointAbbrev(azimuth) + ")");
  ASSERT_TRUE(header->positionCell()->isTappable());
  snapshot(header, "constellation_header_en");
  click(header->positionCell());
  ASSERT_EQ(aims.size(), 1u);
  // The cell shows rounded values, altitude first; the camera receives the unrounded pair, azimuth
  // first.
  EXPECT_DOUBLE_EQ(aims[0].first, azimuth);
  EXPECT_DOUBLE_EQ(aims[0].second, altitude);

  header = showHeader(ursaMajor(), true, "de");
  EXPECT_EQ(titleOf(header), "Ursa Major (Großer Bär)");
  snapshot(header, "constellation_header_de");
  // With showTitle false the title widget is left out altogether, not just emptied.
  header = showHeader(ursaMajor(), false);
  EXPECT_EQ(header->findChildren<QWidget*>("constellationTitle").size(), 0u);
}

TEST_F(ConstellationHeaderTest, FigureIsEmptyUntilTheSkyCatalogueIsLoaded) {
  // Both are cleared: a catalogue or a cached figure left by an earlier test would make the first
  // answer non-empty.
  map::resetSkyCatalogueForTesting();
  clearConstellationFiguresForTesting();
  EXPECT_TRUE(constellationFigureSegments("Ori").empty());
  orvane::testing::runTask(map::ensureSkyCatalogueLoaded());
  const std::vector<FigureSegment>& orion = constellationFigureSegments("Ori");
  EXPECT_FALSE(orion.empty()) << "the answer before the load was not kept";
  // Addresses are compared, not contents: a second computation could give an equal vector
  // elsewhere.
  EXPECT_EQ(&constellationFigureSegments("Ori"), &orion) << "kept after the first computation";
  for (const FigureSegment& segment : orion) {
    for (const FigurePoint& p : {segment.a, segment.b}) {
      EXPECT_GE(p.x, -1e-9);
      EXPECT_LE(p.x, 1 + 1e-9);
      EXPECT_GE(p.y, -1e-9);
      EXPECT_LE(p.y, 1 + 1e-9);
    }
  }
  QWidget* page = showPage("en");
  auto* row = new QHBoxLayout;
  for (const char* abbreviation : {"Ori", "UMa", "Cas", "Cyg", "Sco", "Cru"}) {
    row->addWidget(new ConstellationFigureIcon(abbreviation, page));
  }
  row->addStretch(1);
  static_cast<QVBoxLayout*>(page->layout())->addLayout(row);
  static_cast<QVBoxLayout*>(page->layout())->addStretch(1);
  settle();
  snapshot(page, "constellation_figure_icons");
}

}  // namespace
}  // namespace orvane::planning
