/*
 * Exercises the cloud cross-section both as a sheet opened over a page and as a bare chart painted
 * into an image. The fixture builds a window with localized texts and a navigator, and drives
 * animations by a manual clock, so a sheet is only fully open or gone after settle() has run. Two
 * made-up sections, one for each mode, feed the sheet, the views and the painter. The tests also
 * save pictures for people to look at; what passes or fails is decided by the widget and pixel
 * checks.
 */
#include "weather/forecast/ui/cross_section_sheet.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/themed_text.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "weather/forecast/ui/cloud_cross_section_painter.h"

namespace orvane::weather {
namespace {

using platform::ui::Theme;

CloudProfile profile(std::vector<double> heights, std::vector<double> cover) {
  return CloudProfile{std::move(heights), std::move(cover)};
}

// An afterglow line: a thin low deck near the site, a high deck further out.
CloudCrossSection burnSection(bool pathClear) {
  // Distances and columns run in parallel, one column for each distance. The column at 120 km is
  // empty, so the chart also has to cope with a gap in the data. A blocked path differs from a
  // clear one in the flag and in one cover value: 95 instead of 0 at 1500 m in the column at 60
  // km.
  CloudCrossSection s;
  s.distances = {0, 60000, 120000, 190000};
  s.columns = {profile({120, 1500, 3000, 5600, 9200}, {0, 10, 30, 80, 45}),
               profile({120, 1500, 3000, 5600, 9200}, {5, pathClear ? 0.0 : 95.0, 20, 60, 20}), std::nullopt,
               profile({120, 1500, 3000, 5600, 9200}, {90, 70, 0, 0, 0})};
  s.siteElevation = 420;
  s.mode = SectionMode::burn;
  s.pathClear = pathClear;
  s.peakHeight = 5600;
  return s;
}

// A sight line to a low Moon behind a deck at 1.5 km, 55 km out.
CloudCrossSection horizonSection() {
  CloudCrossSection s;
  s.distances = {0, 20000, 55000, 100000};
  s.columns = {profile({120, 800, 1500, 3000}, {0, 0, 10, 0}), profile({120, 800, 1500, 3000}, {0, 30, 85, 10}),
               profile({120, 800, 1500, 3000}, {0, 60, 90, 0}), profile({120, 800, 1500, 3000}, {0, 20, 40, 0})};
  s.siteElevation = 800;
  s.mode = SectionMode::horizon;
  s.rayStartAngle = 0.4;
  s.clearAngle = 1.7;
  // The terrain has one entry for each distance too, and the empty one at 55 km stands for a
  // height that is not known.
  s.terrain = std::vector<std::optional<double>>{800, 540, std::nullopt, 210};
  return s;
}

class CrossSectionSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    cards = root::lookupCardMessages(locale);
    window = std::make_unique<QWidget>();
    window->resize(420, 760);
    // The scope is provided on the window before the navigator and pages are created inside it, so
    // they can look their texts up from the start.
    common::LocalizationScope::provide(window.get(), cards, root::lookupAppLocalizations(locale));
    navigator = new platform::ui::Navigator(window.get());
    navigator->resize(window->size());
    home = new QWidget;
    navigator->push(std::make_unique<platform::ui::PageRoute>(home, platform::ui::RouteSettings{.name = "home"}));
    window->show();
    settle();
  }
  void TearDown() override {
    // Deleting the window takes the navigator and its pages along. The queues are emptied
    // afterwards so that work left by this test does not run during the next one.
    window.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void settle() {
    // One round is not enough: a finished animation can queue a microtask, which can in turn
    // delete widgets or start something new. Deferred deletes are sent explicitly because
    // processEvents() does not handle them when no event loop is running.
    for (int i = 0; i < 4; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
  }
  QString text(const char* key) const { return QString::fromStdString(cards->message(key)); }
  void snapshot(QWidget& widget, const QString& name) {
    const QString dir = QCoreApplication::applicationDirPath() + "/ui_snapshots";
    // QImage and QPixmap do not create missing folders when saving. The check covers only that the
    // file was written; the picture is not compared with a reference.
    QDir().mkpath(dir);
    EXPECT_TRUE(widget.grab().save(dir + "/" + name + ".png"));
  }
  CrossSectionSheetContent* openedSheet() {
    // Gives null when no sheet is open, as a dynamic_cast of null is null. A closed sheet is still
    // found until it has really been deleted, which is why callers settle first.
    return dynamic_cast<CrossSectionSheetContent*>(window->findChild<QWidget*>("crossSectionSheet"));
  }

  platform::ui::ManualAnimationClock clock;
  std::shared_ptr<const common::AppLocalizations> cards;
  std::unique_ptr<QWidget> window;
  platform::ui::Navigator* navigator = nullptr;
  QWidget* home = nullptr;
};

TEST_F(CrossSectionSheetTest, OpensWithTitleChartHintAndSourceAndCloses) {
  const QString title = text("weather_section_title");
  EXPECT_EQ(title, "Cloud cross-section");
  // Started without waiting, because the test itself has to inspect the sheet and then close it.
  platform::runDetached(showCrossSectionSheet(home, burnSection(true), text("weather_section_burn_hint"), title));
  settle();
  CrossSectionSheetContent* sheet = openedSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->findChild<common::ThemedText*>("crossSectionTitle")->text(), "Cloud cross-section");
  EXPECT_EQ(sheet->findChild<common::ThemedText*>("crossSectionSource")->text(), "Open Meteo");
  EXPECT_TRUE(sheet->findChild<QLabel*>("crossSectionHint")->text().contains("Side view along the Sun's direction."));
  auto* chart = sheet->findChild<CloudCrossSectionView*>("cloudCrossSection");
  ASSERT_NE(chart, nullptr);
  // Heights are whole pixels, so the ratio cannot be exact: at a width of 340 the ideal height is
  // 212.5, and 212 gives 1.604.
  EXPECT_NEAR(static_cast<double>(chart->width()) / chart->height(), 1.6, 0.02);
  // The whole content fits: no scrolling on a tall window.
  EXPECT_EQ(sheet->verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(chart->section(), burnSection(true));
  snapshot(*window, "cross_section_sheet_burn");

  navigator->pop();
  settle();
  EXPECT_EQ(openedSheet(), nullptr);
}

TEST_F(CrossSectionSheetTest, TallHintScrollsInsideTheSheetOnASmallWindow) {
  window->resize(360, 420);
  // The navigator was sized by hand in SetUp and is in no layout, so it has to be resized along
  // with the window.
  navigator->resize(window->size());
  settle();
  platform::runDetached(showCrossSectionSheet(home, horizonSection(), text("weather_section_horizon_hint"),
                                              text("weather_section_title")));
  settle();
  CrossSectionSheetContent* sheet = openedSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_LE(sheet->height(), 420);
  EXPECT_GT(sheet->scrollArea()->verticalScrollBar()->maximum(), 0) << "the content scrolls";
  snapshot(*window, "cross_section_sheet_horizon_small");
}

// The painter's two modes side by side, to look at: a clear and a blocked
// sunbeam, and a horizon line with its critical elevation over terrain.
TEST_F(CrossSectionSheetTest, ChartsOfBothModes) {
  // The texts are looked up from the home page because it lies inside the localized window.
  const CrossSectionSheetTexts texts = crossSectionSheetTexts(home);
  EXPECT_EQ(texts.towardSun, "→ toward Sun");
  EXPECT_EQ(texts.towardHorizon, "→ toward horizon");
  QWidget board;
  // Three charts of 340 with 10 before, between and after them: they start at 10, 360 and 710, and
  // the last ends at 1050 of 1060.
  board.resize(340 * 3 + 40, 220);
  // The board is a window of its own, outside the fixture's window, and so needs its own scope.
  common::LocalizationScope::provide(&board, cards, root::lookupAppLocalizations(common::parseLocaleName("en")));
  QPalette palette = board.palette();
  palette.setColor(QPalette::Window, Theme::of(&board).colors().background);
  board.setPalette(palette);
  board.setAutoFillBackground(true);
  const std::vector<CloudCrossSection> sections{burnSection(true), burnSection(false), horizonSection()};
  for (std::size_t i = 0; i < sections.size(); ++i) {
    auto* view = new CloudCrossSectionView(sections[i], texts.towardSun, texts.towardHorizon, &board);
    view->setGeometry(10 + static_cast<int>(i) * 350, 10, 340, view->heightForWidth(340));
  }
  board.show();
  snapshot(board, "cross_section_charts");

  // The mode's background fills the canvas; the site dot is in the accent.
  const struct {
    platform::ui::ThemeColors colors;
  } check{Theme::of(&board).colors()};
  // A new QImage has undefined contents, so the pixels checked below are right only if the painter
  // has filled them itself.
  QImage image(320, 200, QImage::Format_ARGB32);
  QPainter painter(&image);
  CloudCrossSectionPainter(std::make_shared<const CloudCrossSection>(horizonSection()), check.colors, texts.towardSun,
                           texts.towardHorizon)
      .paintCloudCrossSection(painter, QSizeF(320, 200));
  painter.end();
  EXPECT_EQ(QColor(image.pixel(318, 40)), QColor(11, 19, 38));
  // Built from an equal section and the same size as the painted image, so its heights fall on the
  // same rows.
  const CrossSectionScale scale(horizonSection(), 320, 200);
  // Just above the height line at the site, which the grid draws over it.
  EXPECT_EQ(QColor(image.pixel(30, static_cast<int>(scale.y(0)) - 2)), check.colors.accent);
  QImage burn(320, 200, QImage::Format_ARGB32);
  QPainter burnPainter(&burn);
  // This section has a mode but no distances or columns: the painter must still fill the
  // background.
  CloudCrossSectionPainter(std::make_shared<const CloudCrossSection>(CloudCrossSection{.mode = SectionMode::burn}),
                           check.colors, texts.towardSun, texts.towardHorizon)
      .paintCloudCrossSection(burnPainter, QSizeF(320, 200));
  burnPainter.end();
  EXPECT_EQ(QColor(burn.pixel(318, 40)), QColor(36, 26, 34));

  // The section is compared by identity: an equal copy repaints, the same
  // object with other colours or texts does not.
  const auto shared = std::make_shared<const CloudCrossSection>(horizonSection());
  const CloudCrossSectionPainter a(shared, check.colors, "a", "b");
  platform::ui::ThemeColors otherColors = check.colors;
  otherColors.accent = QColor(1, 2, 3);
  EXPECT_FALSE(a.shouldRepaint(CloudCrossSectionPainter(shared, otherColors, "c", "d")));
  EXPECT_TRUE(a.shouldRepaint(
      CloudCrossSectionPainter(std::make_shared<const CloudCrossSection>(horizonSection()), check.colors, "a", "b")));
  EXPECT_TRUE(a.shouldRepaint(
      CloudCrossSectionPainter(std::make_shared<const CloudCrossSection>(burnSection(true)), check.colors, "a", "b")));
}

}  // namespace
}  // namespace orvane::weather
