/*
 * Tests the texts and colours of one alignment result, then the row widget that joins them. Hits
 * are made by a helper with a fixed distance and altitude, so a case varies just the time, the
 * visible fraction and whether the terrain is cleared. The text functions take a widget because
 * the English messages are provided on the window, which must happen before they are called. The
 * last test lays out three rows, clicks one and saves an image.
 */
#include "planning/alignment/ui/alignment_result_row.h"

#include <gtest/gtest.h>

#include <QPalette>
#include <QTest>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "planning/alignment/ui/spot_color_legend.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"

namespace orvane::planning {
namespace {

// The search day, in the device zone.
const base::DateTime kSearchDay = base::DateTime::local(2026, 3, 5);

map::AlignmentHit hitAt(base::DateTime time, double fraction, bool clears) {
  map::AlignmentHit hit;
  hit.timeMs = time.millisecondsSinceEpoch();
  hit.visibleFraction = fraction;
  hit.clearsTerrain = clears;
  // Shown with one decimal: 2345 m becomes 2.3 km in the row's title, and the altitude 3.26
  // becomes 3.3° in its body text.
  hit.distance = 2345;
  hit.apparentAltitude = 3.26;
  return hit;
}

class AlignmentResultRowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window_, root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    window_.resize(420, 200);
  }
  QWidget window_;
};

TEST_F(AlignmentResultRowTest, QualityTextClampsTheFractionAndBlockedWinsOverIt) {
  // The percentage is limited to 0 to 100 and rounded: 1.2 gives 100, 0.456 gives 46 and -0.2
  // gives 0. A hit that does not clear the terrain reads as blocked whatever its fraction, even at
  // 0.9.
  const struct {
    double fraction;
    bool clears;
    const char* text;
  } cases[] = {{1.2, true, "100% clear"}, {0.456, true, "46% clear"}, {-0.2, true, "0% clear"},
               {0.9, false, "blocked behind"}, {0.0, false, "blocked behind"}};
  for (const auto& c : cases) {
    const map::AlignmentHit hit = hitAt(base::DateTime::local(2026, 3, 5, 21, 30, 15), c.fraction, c.clears);
    EXPECT_EQ(resultQualityText(&window_, hit), c.text) << c.fraction;
    EXPECT_EQ(resultQualityColor(hit), c.clears ? alignmentQualityColor(c.fraction) : alignmentBlockedColor());
  }
}

TEST_F(AlignmentResultRowTest, TimeLabelAddsTheDateOnlyOffTheSearchDay) {
  // Both hits have the same clock time, 21:30:15, on neighbouring days, so their labels can differ
  // only by the date.
  const map::AlignmentHit same = hitAt(base::DateTime::local(2026, 3, 5, 21, 30, 15), 1, true);
  const map::AlignmentHit next = hitAt(base::DateTime::local(2026, 3, 6, 21, 30, 15), 1, true);
  const QString sameLabel = resultTimeLabel(&window_, same, kSearchDay);
  // Only minutes and seconds are compared, which leaves the way the hour is written open.
  EXPECT_TRUE(sameLabel.contains("30:15")) << sameLabel.toStdString();
  EXPECT_EQ(resultTimeLabel(&window_, same, std::nullopt), sameLabel);
  const QString nextLabel = resultTimeLabel(&window_, next, kSearchDay);
  // Without a search day there is nothing to differ from, so the hit of the next day shows its
  // time alone.
  EXPECT_EQ(resultTimeLabel(&window_, next, std::nullopt), sameLabel);
  EXPECT_TRUE(nextLabel.endsWith(" " + sameLabel)) << nextLabel.toStdString();
  // The added date and its space must take at least four characters, so a bare day number would
  // not pass.
  EXPECT_GT(nextLabel.size(), sameLabel.size() + 3);
}

TEST_F(AlignmentResultRowTest, BodyTextNamesTheBodyOrThePublishedLabel) {
  const map::AlignmentHit hit = hitAt(base::DateTime::local(2026, 3, 5, 21, 30, 15), 1, true);
  // A published label replaces the general name of the target, as Vega does for the sky. The Sun's
  // altitude follows only when it is given, and -12.04 is shown as -12.0.
  const struct {
    map::AlignmentTarget target;
    std::optional<QString> label;
    std::optional<double> sun;
    const char* text;
  } cases[] = {{map::AlignmentTarget::sun, std::nullopt, std::nullopt, "Sun 3.3°"},
               {map::AlignmentTarget::moon, std::nullopt, -12.04, "Moon 3.3° · Sun -12.0°"},
               {map::AlignmentTarget::sky, std::nullopt, std::nullopt, "Stars & planets 3.3°"},
               {map::AlignmentTarget::sky, QString("Vega"), std::nullopt, "Vega 3.3°"},
               {map::AlignmentTarget::track, QString("Evening flight"), std::nullopt, "Evening flight 3.3°"}};
  for (const auto& c : cases) {
    AlignmentResultContext context{c.target, std::nullopt, c.label, c.sun};
    EXPECT_EQ(resultBodyText(&window_, hit, context), c.text);
  }
}

TEST_F(AlignmentResultRowTest, RowTapsAndPinsAndIsLookedAt) {
  int taps = 0;
  int pins = 0;
  // The window owns the host, and the host owns the rows and the layout, so nothing here is
  // deleted by hand.
  auto* host = new QWidget(&window_);
  auto* column = new QVBoxLayout(host);
  AlignmentResultContext context{map::AlignmentTarget::moon, kSearchDay, std::nullopt, -8.0};
  auto* selected = new AlignmentResultRow(hitAt(base::DateTime::local(2026, 3, 5, 21, 30, 15), 1.0, true), context, true,
                                          [&] { ++taps; }, [&] { ++pins; }, host);
  // The hit falls after midnight, on the day after the search day, and the row is built with empty
  // callbacks because it is never clicked.
  auto* partial = new AlignmentResultRow(hitAt(base::DateTime::local(2026, 3, 6, 0, 10, 5), 0.25, true), context, false, {},
                                         {}, host);
  auto* blocked = new AlignmentResultRow(hitAt(base::DateTime::local(2026, 3, 5, 22, 0, 0), 0.8, false), context, false, {},
                                         {}, host);
  for (QWidget* row : {static_cast<QWidget*>(selected), static_cast<QWidget*>(partial), static_cast<QWidget*>(blocked)}) {
    column->addWidget(row);
  }
  // The stretch takes the spare height, so the rows are not pulled apart to fill the host.
  column->addStretch(1);
  EXPECT_TRUE(selected->subtitle().startsWith("100% clear · Moon 3.3° · Sun -8.0°"));
  EXPECT_TRUE(selected->title().endsWith(" · 2.3 km")) << selected->title().toStdString();
  // The fraction is 0.8, yet the dot has the blocked colour: terrain wins here as it does in the
  // text.
  EXPECT_EQ(blocked->dotColour(), alignmentBlockedColor());
  EXPECT_EQ(selected->pinButton()->toolTip(), "Pin Camera here");
  QPalette palette = host->palette();
  palette.setColor(QPalette::Window, platform::ui::Theme::of(host).colors().surface);
  host->setPalette(palette);
  host->setAutoFillBackground(true);
  host->resize(420, 220);
  // Showing the window runs the layout, so the row has its final size when the click at (60, 20)
  // arrives.
  window_.show();
  QTest::mouseClick(selected, Qt::LeftButton, {}, QPoint(60, 20));
  selected->pinButton()->click();
  // The pin button was clicked after the row, and one tap in total shows that its click does not
  // count as a tap on the row too.
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(pins, 1);
  EXPECT_TRUE(host->grab().save(common::testing::snapshotDir() + "/alignment_result_rows.png"));
}

}  // namespace
}  // namespace orvane::planning
