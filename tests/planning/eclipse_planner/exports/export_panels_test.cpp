/*
 * Tests the widgets of the export sheet: the strip of supported camera apps, whose icons load
 * asynchronously and depend on the palette, and the progress body, which follows a notifier. The
 * fixture's messages give back the message keys, so the expected texts are mostly keys with their
 * arguments. Tests that look at a loaded tile have to go through waitLoaded first. The last test
 * only saves a picture for viewing.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "planning/eclipse_planner/exports/eclipse_export_actions.h"
#include "planning/eclipse_planner/exports/ui/eclipse_export_sheet.h"
#include "planning/eclipse_planner/exports/ui/supported_apps_strip.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

// The picture is not compared with anything, and a failed save goes unnoticed.
void keepLook(QWidget* widget, const char* name) {
  widget->grab().save((::orvane::common::testing::snapshotDir() + QStringLiteral("/%1.png")).arg(QLatin1String(name)));
}

// The tiles by name: the tile is no QObject class of its own to search by.
std::vector<SupportedAppTile*> tilesOf(const QWidget& parent) {
  std::vector<SupportedAppTile*> tiles;
  // The search goes through all levels below the parent, so it works for the strip itself and for
  // a sheet that contains one. The cast is unchecked: a widget of another type must not use this
  // object name.
  for (QWidget* child : parent.findChildren<QWidget*>(QStringLiteral("supportedAppTile")))
    tiles.push_back(static_cast<SupportedAppTile*>(child));
  return tiles;
}

class ExportPanelsTest : public common::testing::ViewTest {
 protected:
  // Loaded means that the attempt has ended, not that an icon was found: a tile showing its
  // fallback counts too. Returns false if a tile is still loading after five seconds, and true at
  // once for an empty list.
  bool waitLoaded(const std::vector<SupportedAppTile*>& tiles) {
    return QTest::qWaitFor(
        [&] {
          // Queued microtasks are run before each check, so that a load finishing through them is
          // seen.
          platform::drainMicrotasks();
          for (const SupportedAppTile* tile : tiles)
            if (!tile->iconLoaded()) return false;
          return true;
        },
        5000);
  }
};

TEST_F(ExportPanelsTest, TheSupportedAppsInTheirOrder) {
  ASSERT_EQ(kSupportedCameraApps.size(), 2u);
  EXPECT_EQ(kSupportedCameraApps[0].iconAsset, "images/app_monitor_plus.png");
  EXPECT_FALSE(kSupportedCameraApps[0].lightIconAsset);
  // This name is used as it stands, while the second app's name is a message key to be translated.
  EXPECT_EQ(kSupportedCameraApps[0].appName, "Monitor+");
  EXPECT_EQ(kSupportedCameraApps[0].makerKey, "eclipse_exposure_app_brand_sony");
  EXPECT_EQ(kSupportedCameraApps[1].iconAsset, "images/app_imaging_console_dark.png");
  EXPECT_EQ(kSupportedCameraApps[1].lightIconAsset, "images/app_imaging_console_light.png");
  EXPECT_EQ(kSupportedCameraApps[1].appName, "eclipse_exposure_app_imaging_console");
  EXPECT_EQ(kSupportedCameraApps[1].makerKey, "eclipse_exposure_app_brand_nikon");
  // A light palette takes the light icon where there is one.
  EXPECT_EQ(supportedAppIcon(kSupportedCameraApps[0], true), "images/app_monitor_plus.png");
  EXPECT_EQ(supportedAppIcon(kSupportedCameraApps[1], true), "images/app_imaging_console_light.png");
  EXPECT_EQ(supportedAppIcon(kSupportedCameraApps[1], false), "images/app_imaging_console_dark.png");
}

TEST_F(ExportPanelsTest, TilesNameTheAppAndMakerAndFallBackWithoutTheIcon) {
  SupportedAppsStrip strip(home, home);
  const auto tiles = tilesOf(strip);
  ASSERT_EQ(tiles.size(), 2u);
  EXPECT_EQ(tiles[0]->appName(), QStringLiteral("Monitor+"));
  EXPECT_EQ(tiles[0]->makerName(), QStringLiteral("eclipse_exposure_app_brand_sony"));
  EXPECT_EQ(tiles[1]->appName(), QStringLiteral("eclipse_exposure_app_imaging_console"));
  EXPECT_EQ(tiles[1]->iconAsset(), "images/app_imaging_console_dark.png");  // the test palette is dark
  const auto* caption = strip.findChild<QLabel*>(QStringLiteral("supportedAppsCaption"));
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text(), QStringLiteral("eclipse_exposure_export_supported_apps:"));
  // The icons are not in the test bundle: the glyph stands in, and nothing fails.
  ASSERT_TRUE(waitLoaded({tiles[0], tiles[1]}));
  EXPECT_TRUE(tiles[0]->showsFallback());
  EXPECT_TRUE(tiles[1]->showsFallback());
}

TEST_F(ExportPanelsTest, ALightPaletteShowsTheLightIcon) {
  auto* light = new QWidget(home);
  auto theme = std::make_shared<platform::ui::Theme>();
  platform::ui::ThemeColors colors = platform::ui::Theme::of(home).colors();
  // Only the brightness differs from the colours of home, so a changed icon can come from nothing
  // else.
  colors.brightness = platform::ui::Brightness::light;
  theme->setColors(colors);
  platform::ui::provideScope(light, theme);
  // The first argument still has the dark palette; the light icon below shows that the tiles take
  // theirs from the second.
  SupportedAppsStrip strip(home, light);
  const auto tiles = tilesOf(strip);
  ASSERT_EQ(tiles.size(), 2u);
  EXPECT_EQ(tiles[0]->iconAsset(), "images/app_monitor_plus.png");
  EXPECT_EQ(tiles[1]->iconAsset(), "images/app_imaging_console_light.png");
  // Lets the loads end while the strip and its tiles still exist; the result doesn't matter here.
  waitLoaded({tiles[0], tiles[1]});
}

TEST_F(ExportPanelsTest, TheProgressBodyCountsImages) {
  auto progress = std::make_shared<platform::ValueNotifier<std::pair<int, int>>>(std::pair{0, 5});
  ImageExportProgress body(progress, home, home);
  const auto* bar = body.findChild<QProgressBar*>();
  ASSERT_NE(bar, nullptr);
  // The text counts the image in progress, one more than those done, but not beyond the total: 0
  // of 5 reads as 1, and 5 of 5 stays 5.
  EXPECT_EQ(body.text().toStdString(), "eclipse_exposure_export_progress done=1 total=5");
  // A QProgressBar without a value reports one below its minimum, so a difference of 0 also shows
  // that the value was set.
  EXPECT_EQ(bar->value() - bar->minimum(), 0);
  // The body must follow the notifier at once; no events are processed before the next check.
  progress->setValue({5, 5});
  EXPECT_EQ(body.text().toStdString(), "eclipse_exposure_export_progress done=5 total=5");
  EXPECT_EQ(bar->value(), bar->maximum());
  // A total of zero means the number of images is not known yet, so the text has no count. Qt
  // shows a busy bar when minimum and maximum are both 0.
  progress->setValue({0, 0});
  EXPECT_EQ(body.text(), QStringLiteral("eclipse_exposure_export_png"));
  EXPECT_EQ(bar->maximum(), 0);  // a moving bar
}

TEST_F(ExportPanelsTest, TheLook) {
  auto* column = new QWidget(home);
  column->setObjectName(QStringLiteral("lookColumn"));
  column->setAttribute(Qt::WA_StyledBackground);
  // The selector names the column, so the background is not passed on to the sheet and the
  // progress body inside it.
  column->setStyleSheet(QStringLiteral("#lookColumn { background: %1; }")
                            .arg(platform::ui::Theme::of(home).colors().surface.name()));
  auto* layout = new QVBoxLayout(column);
  auto* sheet = new EclipseExportSheet(home, column);
  layout->addWidget(sheet);
  auto progress = std::make_shared<platform::ValueNotifier<std::pair<int, int>>>(std::pair{1, 3});
  layout->addWidget(new ImageExportProgress(progress, home, column));
  // The height is asked for after both widgets are in the layout, since the size hint depends on
  // them.
  column->resize(420, column->sizeHint().height());
  column->show();
  waitLoaded(tilesOf(*sheet));
  keepLook(column, "export_sheet_and_progress");
}

}  // namespace
}  // namespace orvane::planning
