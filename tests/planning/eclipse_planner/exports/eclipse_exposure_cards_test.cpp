/*
 * Renders exposure cards to PNG and looks at the result: its size, a few pixels, the number of
 * pictures painted and the progress told. One test draws a single card from rows of different
 * kinds, the other lets renderExposureCards split rows into pages. The texts come from fixed
 * callbacks, so the cards depend on no language or time zone.
 */
#include "planning/eclipse_planner/exports/eclipse_exposure_cards.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include "support/task_runner.h"

namespace orvane::planning {
namespace {

ExposureCardTexts texts() {
  ExposureCardTexts t;
  t.title = "Auto Shoot  ·  2026-08-12  ·  Total Solar Eclipse";
  t.gearLine = "f/8   ·   ISO 100   ·   50mm";
  t.evHead = "EV";
  t.shutterHead = "Shutter";
  t.apertureHead = "Aperture";
  t.isoHead = "ISO";
  t.footer = "Reference exposure per phase";
  // The instant is ignored, so every row shows the same time whatever zone is selected.
  t.timeText = [](std::int64_t) { return QStringLiteral("18:27:05"); };
  t.altitudeText = [](double altitude) { return QStringLiteral("alt %1°").arg(altitude, 0, 'f', 1); };
  t.bracketPlanText = [](const EclipseBracketSpec& b) { return QStringLiteral("%1×").arg(b.frames); };
  return t;
}

// The rows are one second apart, have the sun at 20 degrees and carry no bracket, so they have the
// smallest height, 84. The count must not be negative, as it is cast to an unsigned size.
std::vector<ExposureCardRow> plainRows(int count) {
  std::vector<ExposureCardRow> rows(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    rows[static_cast<std::size_t>(i)].instantMs = 1'786'559'225'000 + i * 1000;
    rows[static_cast<std::size_t>(i)].altitude = 20;
  }
  return rows;
}

TEST(EclipseExposureCardsTest, ACardIsAPngTwiceTheLogicalSize) {
  std::vector<ExposureCardRow> rows = plainRows(2);
  rows[1].bracket = EclipseBracketSpec{5, 1, 4, true};
  rows[1].bracketReference = ExposureTriple{400, 8, 1.0 / 60, 0};
  rows[1].longestShutter = 1.0 / 30;  // the two longest frames are drawn as too long
  rows[0].label = "Solar partial starts · C1";
  rows[0].changes.shutterChanged = true;
  rows.push_back(plainRows(1).front());
  rows.back().belowHorizon = true;
  rows.back().altitude = -3;
  int painted = 0;
  const QByteArray png = renderExposureCard(
      rows, texts(), platform::ui::ThemeColors{},
      [&painted](QPainter& painter, const QRectF& box, std::int64_t) {
        ++painted;
        painter.fillRect(box, Qt::yellow);
      },
      0, 1);
  ASSERT_FALSE(png.isEmpty());
  // The hex escape stops at P, which is no hex digit, so the first byte is 0x89.
  EXPECT_TRUE(png.startsWith("\x89PNG"));
  const QImage image = QImage::fromData(png, "PNG");
  // The logical card is 940 by 2000, doubled in both directions.
  EXPECT_EQ(image.size(), QSize(1880, 4000));
  // The painter is called once for a row, and the row below the horizon gets its picture too.
  EXPECT_EQ(painted, 3);
  // The first row's picture box (38.4, 176) at scale 2, and the background.
  EXPECT_EQ(image.pixelColor(100, 380), QColor(Qt::yellow));
  // At scale 2 this pixel is the logical point (5, 5), above and left of the first picture box.
  EXPECT_EQ(image.pixelColor(10, 10), platform::ui::ThemeColors{}.background);
  // Kept for looking at, beside the screens' snapshots.
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/root_view_snapshots");
  // QImage::save creates no folders, so the folder has to exist first; mkpath also succeeds when
  // it already does.
  QDir().mkpath(dir);
  EXPECT_TRUE(image.save(dir + QStringLiteral("/eclipse_exposure_card.png")));
}

TEST(EclipseExposureCardsTest, PagesAreRenderedInOrderWithProgress) {
  std::vector<std::pair<int, int>> progress;
  // 21 plain rows are one more than a page holds, which gives two cards. The picture painter is
  // left empty, which must be accepted.
  const std::vector<QByteArray> cards = testing::runTask(renderExposureCards(
      plainRows(21), texts(), platform::ui::ThemeColors{}, {},
      [&progress](int done, int total) { progress.emplace_back(done, total); }));
  ASSERT_EQ(cards.size(), 2U);
  // Progress is told once before the first card and again after each one, so two cards give three
  // calls.
  EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{0, 2}, {1, 2}, {2, 2}}));
  const std::vector<QByteArray> none =
      testing::runTask(renderExposureCards({}, texts(), platform::ui::ThemeColors{}, {}, {}));
  EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace orvane::planning
