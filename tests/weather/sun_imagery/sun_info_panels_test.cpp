/*
 * Builds the sun position and sun events panels from a computed sky state and checks their label
 * texts, row count and click behaviour. Both tests share one state for a fixed moment in May 2024,
 * so the expected texts hold whatever the real date is. The panels are children of the fixture's
 * window, which carries the English messages and deletes the panels when it is destroyed.
 */
#include "weather/sun_imagery/ui/sun_info_panels.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "common/l10n/message_lookup.h"
#include "root/locales/message_classes.h"

namespace orvane::weather {
namespace {

using base::DateTime;

// Computed on the first call and then reused, so a panel and the value it is checked against come
// from the same state.
const SolarSkyState& mayState() {
  static const SolarSkyState state = computeSunSkyState(DateTime::utc(2024, 5, 10, 12), 400, 47.37, 8.54);
  return state;
}

class SunInfoPanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The messages are attached to the window before a test body creates a panel under it.
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window_, root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    window_.resize(380, 700);
  }
  // Collects label texts from the whole widget tree, since findChildren searches nested children
  // too.
  QStringList texts(const QWidget& widget) const {
    QStringList all;
    for (const QLabel* label : widget.findChildren<QLabel*>()) all << label->text();
    return all;
  }
  // Writes the panel's picture where ORVANE_SHOTS_DIR says, for a look at it.
  void shoot(QWidget& panel, const char* name) {
    const char* folder = std::getenv("ORVANE_SHOTS_DIR");
    // Without the variable no picture is written, so ordinary runs leave no files behind.
    if (!folder) return;
    std::filesystem::create_directories(folder);
    panel.grab().save(QString::fromStdString(std::string(folder) + "/" + name));
  }
  QWidget window_;
};

TEST_F(SunInfoPanelsTest, PositionPanelReadouts) {
  auto* panel = new SunPositionPanel(mayState(), &window_);
  panel->resize(360, panel->sizeHint().height());
  const QStringList shown = texts(*panel);
  for (const char* expected : {"Distance", "Solar Activity Cycle Day", "20 / 27", "Apparent size", "Altitude",
                               "Azimuth", "Constellation", "Aries", "Sunrise", "Transit", "Sunset"}) {
    // QStringList::contains compares whole entries, so a label with extra text around the expected
    // words does not count.
    EXPECT_TRUE(shown.contains(QString::fromUtf8(expected))) << expected << " in " << shown.join("|").toStdString();
  }
  // The plus sign is part of the expected text, so the chosen moment must have the sun above the
  // horizon. One decimal is shown: 59.96 would read +60.0°.
  EXPECT_TRUE(shown.contains(QStringLiteral("+") + QString::number(mayState().position.altitude, 'f', 1) + "°"));
  EXPECT_EQ(panel->findChildren<QLabel*>(QStringLiteral("sunEventTime")).size(), 3);
  window_.show();
  shoot(*panel, "sun_position_panel.png");
}

TEST_F(SunInfoPanelsTest, EclipseRowOpensTheEphemerisOnlyWithThePlanningContext) {
  int opened = 0;
  auto* withContext = new SunEventsPanel(mayState(), [&] { ++opened; }, &window_);
  // A null callback stands for the page without a planning context; its rows get no chevron.
  auto* without = new SunEventsPanel(mayState(), nullptr, &window_);
  for (SunEventsPanel* panel : {withContext, without}) panel->resize(360, panel->sizeHint().height());
  std::vector<SunEventRow*> rows;
  for (QWidget* child : withContext->findChildren<QWidget*>(QStringLiteral("sunEventRow"))) {
    if (auto* row = dynamic_cast<SunEventRow*>(child)) rows.push_back(row);
  }
  // The checks below index rows directly: 0 is the perihelion and 1 the eclipse.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_FALSE(rows[0]->hasTapAction()) << "perihelion";
  EXPECT_TRUE(rows[1]->hasTapAction());
  EXPECT_EQ(withContext->findChildren<QLabel*>(QStringLiteral("sunEventChevron")).size(), 1);
  EXPECT_TRUE(without->findChildren<QLabel*>(QStringLiteral("sunEventChevron")).isEmpty());
  const QStringList values = [&] {
    QStringList list;
    for (const QLabel* label : withContext->findChildren<QLabel*>(QStringLiteral("sunEventValue"))) list << label->text();
    return list;
  }();
  ASSERT_EQ(values.size(), 2);
  EXPECT_TRUE(values[0].endsWith(QStringLiteral(" AU"))) << values[0].toStdString();
  // Perihelion falls in early January, so the next one after May 2024 is in 2025.
  EXPECT_TRUE(values[0].contains(QStringLiteral("2025"))) << values[0].toStdString();
  // The next solar eclipse after the fixed moment is the annular one of October 2024.
  EXPECT_TRUE(values[1].contains(QStringLiteral("Annular"), Qt::CaseInsensitive)) << values[1].toStdString();
  window_.show();
  QTest::mouseClick(rows[1], Qt::LeftButton);
  EXPECT_EQ(opened, 1);
  // The perihelion row has no action, so the count stays at 1.
  QTest::mouseClick(rows[0], Qt::LeftButton);
  EXPECT_EQ(opened, 1);
  shoot(*withContext, "sun_events_panel.png");
  shoot(*without, "sun_events_panel_without_planning_context.png");
  // Without a planning context the page computes for the origin.
  auto* origin = new SunPositionPanel(computeSunSkyState(DateTime::utc(2024, 5, 10, 12), 0, 0, 0), &window_);
  origin->resize(360, origin->sizeHint().height());
  shoot(*origin, "sun_position_panel_without_planning_context.png");
}

}  // namespace
}  // namespace orvane::weather
