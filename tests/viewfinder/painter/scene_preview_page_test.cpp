/*
 * Drives the scene preview page as a user would, from opening it by route to tapping labels and
 * choosing a lens. One fixture hosts the page in a bare window, the other on a navigator so that
 * sheets can open. The page takes its place, elevation tiles, panel height and overlays from
 * process-wide state, which the tests set before opening it or change while it is shown. Rendering
 * runs on a worker thread, so a test must settle after each change before it reads the painter or
 * grabs pixels.
 */
#include "viewfinder/painter/ui/scene_preview_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>

#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route.h"
#include "platform/ui/route_registry.h"
#include "support/viewfinder_page_fixture.h"
#include "viewfinder/overlays/ui/focal_length_picker.h"
#include "viewfinder/overlays/ui/projection_toggle.h"
#include "viewfinder/overlays/ui/viewfinder_lens_sheet.h"
#include "viewfinder/overlays/ui/viewfinder_readout_strips.h"
#include "viewfinder/overlays/viewfinder_panel_height.h"
#include "viewfinder/page/ui/viewfinder_gesture_surface.h"
#include "viewfinder/painter/ports.h"
#include "viewfinder/painter/ui/routes.h"

namespace orvane::viewfinder {
namespace {

QRgb opaque(QRgb c) { return c | 0xFF000000u; }

// Hosts one page at a time in a plain window. The planning place and the tile caches outlive a
// test, so they are cleared on the way in and again on the way out.
class ScenePreviewPageTest : public ::testing::Test {
 protected:
  ScenePreviewPageTest() {
    window.resize(960, 600);
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    // A layout built with a widget as its parent installs itself there and is owned by it, so no
    // pointer needs keeping.
    new QVBoxLayout(&window);
    window.layout()->setContentsMargins(0, 0, 0, 0);
    common::context::PlanningContext::instance().place().setValue(std::nullopt);
    geodata::clearHgtMemoryCaches();
  }
  ~ScenePreviewPageTest() override {
    // Deleted before the shared state is reset, so the page does not react to the change. Deleting
    // a child also takes it out of the window, which therefore won't delete it again; without a
    // page this is a delete of null.
    delete page;
    common::context::PlanningContext::instance().place().setValue(std::nullopt);
    geodata::clearHgtMemoryCaches();
  }

  // The window owns the page. A test that opens a second one must first delete the old page and
  // null the pointer, or both would sit in the layout.
  ScenePreviewPage* open(ScenePreviewOptions options = {}) {
    page = new ScenePreviewPage(options, &window);
    window.layout()->addWidget(page);
    window.show();
    settle();
    return page;
  }
  // Runs several rounds because a microtask can post events and an event can queue microtasks. The
  // assertion at the end leaves only this helper: after a timeout the failure is recorded and the
  // calling test goes on.
  void settle() {
    for (int i = 0; i < 4; ++i) {
      platform::drainMicrotasks();
      QApplication::processEvents();
    }
    // The scene renders on a worker thread.
    if (page != nullptr) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return !page->canvas()->renderPending(); }, 60000));
    }
  }
  // Lets the page's tile look-up finish.
  void waitForScene() {
    // Any source other than loading ends the wait, including the generated fallbacks, so tests
    // check afterwards which one they got.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->source() != ScenePreviewSource::loading; }, 20000));
    settle();
  }
  // Saves the picture for looking at and returns it for pixel checks; a failed save does not fail
  // the test.
  QImage snapshot(const char* name) {
    const QImage image = window.grab().toImage();
    image.save(common::testing::snapshotDir() + "/" + name + ".png");
    return image;
  }

  QWidget window;
  ScenePreviewPage* page = nullptr;
};

TEST_F(ScenePreviewPageTest, TheRouteOpensThePageWithItsOptions) {
  platform::ui::RouteRegistry registry;
  registerViewfinderPainterRoutes(registry);
  ASSERT_TRUE(registry.contains("viewfinder.scene"));
  const auto route = registry.create("viewfinder.scene", {{"buildings", false}, {"renderMode", "orderedClips"}});
  EXPECT_NE(dynamic_cast<ScenePreviewPage*>(route->page()), nullptr);
  const ScenePreviewOptions options =
      scenePreviewOptionsFrom({{"buildings", false}, {"labels", false}, {"renderMode", "accurateClips"}});
  EXPECT_FALSE(options.showBuildings);
  EXPECT_FALSE(options.showLabels);
  EXPECT_EQ(options.renderMode, ViewfinderBuildingRenderMode::accurateClips);
  // An unknown mode name gives no mode rather than a default one, and a label option that is not a
  // boolean leaves the labels on.
  EXPECT_FALSE(scenePreviewOptionsFrom({{"renderMode", "fastest"}, {"labels", "yes"}}).renderMode);
  EXPECT_TRUE(scenePreviewOptionsFrom({{"labels", "yes"}}).showLabels);
}

TEST_F(ScenePreviewPageTest, WithoutAPlanningPlaceAGeneratedSceneSaysSo) {
  struct Case {
    const char* snapshot;
    ScenePreviewOptions options;
    bool labels;
    bool buildings;
  };
  const Case cases[] = {
      {"scene_preview_terrain", {false, false, std::nullopt}, false, false},
      {"scene_preview_buildings", {true, false, std::nullopt}, false, true},
      {"scene_preview_labels", {true, true, std::nullopt}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.snapshot);
    open(c.options);
    EXPECT_EQ(page->source(), ScenePreviewSource::generatedNoPlace);
    const QImage image = snapshot(c.snapshot);
    const TerrainScenePainter* painter = page->canvas()->painter();
    ASSERT_NE(painter, nullptr);
    // Hit regions exist only for drawn labels, and shadows only come with buildings, so these
    // counts show what was painted without reading pixels.
    EXPECT_EQ(!painter->hitRegions().empty(), c.labels);
    EXPECT_EQ(painter->modelsDrawn() > 0, c.buildings);
    EXPECT_EQ(painter->shadowPathsDrawn() > 0, c.buildings);
    // Ground fills the lower part of the canvas.
    const QPoint low = page->canvas()->mapTo(&window, QPoint(page->canvas()->width() / 2, page->canvas()->height() - 60));
    // More green than blue tells the ground from the sky.
    EXPECT_GT(qGreen(opaque(image.pixel(low))), qBlue(opaque(image.pixel(low))));
    // Nulled as well, since the next round overwrites the pointer and the fixture's destructor
    // deletes whatever it still holds.
    delete page;
    page = nullptr;
  }
}

TEST_F(ScenePreviewPageTest, TheTerrainOfAStoredTileIsShown) {
  // A tile with a mountain north-east of the place.
  auto tile = std::make_shared<geodata::HgtTile>();
  // The coordinates name the tile's south-west corner. 240 intervals need 241 samples a side, and
  // row 0 is the northern edge: latitude 47 - row / 240.
  tile->latitude = 46;
  tile->longitude = 8;
  tile->intervals = 240;
  tile->samples.resize(241 * 241);
  for (int row = 0; row <= 240; ++row) {
    for (int col = 0; col <= 240; ++col) {
      const double lat = 47 - row / 240.0, lon = 8 + col / 240.0;
      // Distance from the summit in kilometres: a degree of latitude is about 111 km, and one of
      // longitude about 76 km at this latitude.
      const double d = std::hypot((lat - 46.58) * 111, (lon - 8.55) * 76);
      // A bell-shaped mountain, about 3100 m at the summit over a 900 m plain. At 2 km from the
      // summit it is 900 + 2200 · exp(-0.5), about 2234 m.
      tile->samples[row * 241 + col] = static_cast<std::int16_t>(900 + 2200 * std::exp(-d * d / 8));
    }
  }
  // Put into the memory cache under its file name before the page opens, so the look-up finds it
  // there.
  geodata::rememberHgtTile(geodata::formatHgtTileName(46, 8), tile);
  // The summit lies 0.08° north and 0.10° east of this place, about 8.9 km by 7.6 km, which is a
  // bearing near 41° and so reads as NE.
  common::context::PlanningContext::instance().place().setValue(common::GeoPoint{46.5, 8.45});
  open();
  waitForScene();
  EXPECT_EQ(page->source(), ScenePreviewSource::elevation);
  snapshot("scene_preview_elevation");
  const TerrainScenePainter* painter = page->canvas()->painter();
  ASSERT_NE(painter, nullptr);
  EXPECT_FALSE(painter->hitRegions().empty());
  // The camera looks north-east at the mountain, and its readouts say so in
  // the canvas's top right corner.
  const GroundReadoutStrip* readouts = page->canvas()->readouts();
  ASSERT_NE(readouts, nullptr);
  // Stops here unless there are three chips, since the checks below index them: the second shows
  // the heading, the third the lens.
  ASSERT_EQ(readouts->chips().size(), 3u);
  EXPECT_TRUE(readouts->chips()[1]->content().value.endsWith(" NE")) << readouts->chips()[1]->content().value.toStdString();
  EXPECT_TRUE(readouts->chips()[2]->content().value.endsWith("mm"));
  // QRect::right() is the last column inside the rectangle, one less than left plus width, so 13
  // here means a margin of 12 px, the same as at the top.
  EXPECT_EQ(readouts->geometry().right(), page->canvas()->width() - 13);
  EXPECT_EQ(readouts->y(), 12);
}

TEST_F(ScenePreviewPageTest, ALaterRenderOnAKeptPictureShowsNothingOfTheEarlierOnes) {
  // Renders draw on the layers and the picture of renders before them: a
  // view shown again after others must come out as it did the first time.
  orvane::testing::rememberMountainTile(46, 8, 46.5, 8.45, 9, 8);
  common::context::PlanningContext::instance().place().setValue(common::GeoPoint{46.5, 8.45});
  open();
  waitForScene();
  ASSERT_EQ(page->source(), ScenePreviewSource::elevation);
  // The readouts fade in anew after each turn; only the scene is compared.
  page->canvas()->setReadoutsShown(false);
  ViewCameraPose view = page->canvas()->shownPose();
  // Turns a fresh copy of the starting view each time, so the headings don't add up, and waits for
  // the render before grabbing the canvas.
  const auto show = [&](double heading, double pitch) {
    ViewCameraPose turned = view;
    turned.heading = heading;
    turned.pitch = pitch;
    page->canvas()->setView(turned);
    settle();
    return page->canvas()->grab().toImage();
  };
  // Taken through the same helper as the later views, so both pictures compared have gone through
  // the same steps.
  const QImage first = show(view.heading, view.pitch);
  // Looking away (down at the near ground, up at the sky) fills other pixels.
  show(view.heading + 1.2, -0.5);
  show(view.heading - 2.0, 0.4);
  show(view.heading + 0.3, -0.2);
  const QImage again = show(view.heading, view.pitch);
  // Reading a pixel outside an image is invalid, so the sizes must agree before the loop compares
  // them.
  ASSERT_EQ(again.size(), first.size());
  int differing = 0;
  for (int y = 0; y < first.height(); ++y) {
    // Each comparison adds 0 or 1, so a failure reports how many pixels were left over.
    for (int x = 0; x < first.width(); ++x) differing += first.pixel(x, y) != again.pixel(x, y);
  }
  EXPECT_EQ(differing, 0);
}

TEST_F(ScenePreviewPageTest, APlaceWithoutStoredDataGetsTheGeneratedScene) {
  // No tile was remembered for this place, so the page must fall back, and its source must differ
  // from the one for having no place at all.
  common::context::PlanningContext::instance().place().setValue(common::GeoPoint{-33.9, 18.4});
  open();
  waitForScene();
  EXPECT_EQ(page->source(), ScenePreviewSource::generatedNoData);
  snapshot("scene_preview_no_data");
  EXPECT_NE(page->canvas()->painter(), nullptr);
}

TEST_F(ScenePreviewPageTest, TappingALabelSelectsIt) {
  open();
  ScenePreviewCanvas* canvas = page->canvas();
  EXPECT_NE(dynamic_cast<ViewfinderGestureSurface*>(canvas->parentWidget()), nullptr)
      << "taps reach the scene through the viewfinder's gesture surface";
  ASSERT_FALSE(canvas->painter()->hitRegions().empty());
  // Copied, not referenced: selecting the label leads to a new painting, which may replace the
  // regions.
  const LabelHitRegion first = canvas->painter()->hitRegions().front();
  // Labels are drawn at a slant, so the offset to the middle of the box has to be turned with them
  // before it is a point on the canvas.
  const common::PlanePoint inside = rotateLabelOffset(first.origin, {first.width / 2, first.height / 2});
  common::testing::click(canvas, QPointF(inside.x, inside.y));
  settle();
  EXPECT_EQ(canvas->selectedLabelId(), first.id);
  canvas->repaint();
  snapshot("scene_preview_selected");
  bool selectedDrawn = false;
  for (const LabelHitRegion& r : canvas->painter()->hitRegions()) {
    // The same label must come back in its selected form, with an extent of 8 and a glyph centre,
    // not merely be stored as the selection.
    selectedDrawn = selectedDrawn || (r.id == first.id && r.selectedExtent == 8 && r.glyphCentre);
  }
  EXPECT_TRUE(selectedDrawn);
  // A tap away from every label changes nothing.
  EXPECT_FALSE(canvas->tapAt(QPointF(2, 2)));
  // A tap that misses keeps the earlier selection instead of clearing it.
  EXPECT_EQ(canvas->selectedLabelId(), first.id);
}

TEST_F(ScenePreviewPageTest, TheDatePanelLiesOverTheCanvasAndTheStatusLineKeepsClearOfIt) {
  // The port is shared by the whole process, so its content is kept for putting back at the end;
  // it is read only when filled.
  const SceneOverlaysPort before = sceneOverlaysPort.filled() ? sceneOverlaysPort.get() : SceneOverlaysPort{};
  const bool wasFilled = sceneOverlaysPort.filled();
  // Without the panel's area the scene shows alone.
  sceneOverlaysPort.clear();
  open();
  EXPECT_EQ(page->datePanel(), nullptr);
  delete page;
  page = nullptr;

  QWidget* built = nullptr;
  // The panel is parented to the canvas, which owns it; the captured pointer lets the test compare
  // it with what the page reports.
  sceneOverlaysPort.fill(SceneOverlaysPort{.dateTimePanel = [&built](QWidget* canvas) {
    built = new QWidget(canvas);
    return built;
  }});
  open();
  ASSERT_NE(page->datePanel(), nullptr);
  EXPECT_EQ(page->datePanel(), built);
  EXPECT_EQ(built->parentWidget(), page->canvas());

  // The dark status box sits at the canvas's bottom left; with a 200 px
  // panel it moves up by the panel's height.
  ScenePreviewCanvas* canvas = page->canvas();
  // Grabbing the canvas includes its child widgets, so a visible panel could cover the pixels
  // counted below.
  built->hide();
  // Counts dark pixels in the column x = 24, over the rows from `from` up to `to` pixels above the
  // foot. A pixel is dark when all three channels are below 60.
  const auto darkRowsFromBottom = [&](int from, int to) {
    const QImage image = canvas->grab().toImage();
    int dark = 0;
    for (int y = canvas->height() - to; y < canvas->height() - from; ++y) {
      const QRgb c = opaque(image.pixel(24, y));
      if (qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60) ++dark;
    }
    return dark;
  };
  EXPECT_GT(darkRowsFromBottom(14, 30), 0) << "the status box at the foot";
  // With the panel 200 px high, the box once found 14 to 30 px above the foot must be found at 214
  // to 230.
  viewfinderPanelHeight().setValue(200);
  settle();
  EXPECT_EQ(darkRowsFromBottom(14, 30), 0) << "nothing left at the foot";
  EXPECT_GT(darkRowsFromBottom(214, 230), 0) << "the box above the panel";
  // This height is shared too, so it goes back to 0 for later tests.
  viewfinderPanelHeight().setValue(0);
  if (wasFilled) {
    sceneOverlaysPort.fill(before);
  } else {
    sceneOverlaysPort.clear();
  }
}

// The page on a navigator, where its lens readout opens the lens sheet.
class ScenePreviewLensTest : public common::testing::ViewTest {
 protected:
  // The texts are provided on the window before the page is built. The route pushed on the
  // navigator carries the page, so unlike the other fixture this one never deletes it.
  void SetUp() override {
    common::context::PlanningContext::instance().place().setValue(std::nullopt);
    openWindow({900, 700});
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    page = new ScenePreviewPage({.showBuildings = false, .showLabels = false});
    navigator->push(std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{.name = "scene"}));
    settleRenders();
  }
  // Settles first so that a pending change can start its render, waits for the worker, then
  // settles again so that the result reaches the widgets.
  void settleRenders() {
    for (int i = 0; i < 4; ++i) {
      settle();
      QApplication::processEvents();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->canvas()->renderPending(); }, 60000));
    settle();
  }
  QString lensText() const { return page->canvas()->readouts()->chips()[2]->content().value; }
  // Returns null when the click opened no sheet, so callers assert on it before use.
  ViewfinderLensSheet* openSheet() {
    ReadoutChip* lens = page->canvas()->readouts()->chips()[2];
    click(lens);
    settle();
    return shownSheet();
  }
  // The lens sheet on screen, or null (the view types carry no meta-object).
  ViewfinderLensSheet* shownSheet() const {
    for (QWidget* child : window->findChildren<QWidget*>(QStringLiteral("viewfinderLensSheet"))) {
      if (auto* sheet = dynamic_cast<ViewfinderLensSheet*>(child)) return sheet;
    }
    return nullptr;
  }

  ScenePreviewPage* page = nullptr;
};

TEST_F(ScenePreviewLensTest, TheLensReadoutOpensTheLensSheetWhichSetsTheLens) {
  ASSERT_NE(page->canvas()->readouts(), nullptr);
  const QString first = lensText();
  EXPECT_TRUE(first.endsWith("mm")) << first.toStdString();
  ViewfinderLensSheet* sheet = openSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_FALSE(sheet->fisheye());
  EXPECT_EQ(sheet->picker()->rows()[37]->accessibleName(), "85 mm");
  QWidget* row85 = sheet->picker()->rows()[37];
  // The list scrolls, and a click only reaches the row once it lies in the visible part.
  sheet->picker()->list()->ensureWidgetVisible(row85);
  settle();
  click(row85);
  settleRenders();
  EXPECT_EQ(page->canvas()->chosenFocalLengthMm(), 85);
  EXPECT_EQ(lensText(), "85mm");
  EXPECT_EQ(shownSheet(), nullptr) << "a tapped length closes the sheet";
  // 85 mm on the 36 mm frame: a horizontal field of 23.9°.
  const ViewCameraPose pose = page->canvas()->shownPose();
  const QSize canvas = page->canvas()->size();
  // The pose holds the vertical field, so its half-angle tangent is scaled by width over height to
  // get the horizontal one. The expected side is 2 · atan(36 / (2 · 85)).
  EXPECT_NEAR(2 * std::atan(std::tan(pose.fieldOfView / 2) * canvas.width() / canvas.height()), 2 * std::atan(36.0 / 170),
              1e-9);

  // The tapped length closed the first sheet, so it has to be opened anew and the old pointer must
  // not be used.
  sheet = openSheet();
  ASSERT_NE(sheet, nullptr);
  // The segment for `true` is the fisheye side, and the click goes to its centre.
  click(sheet->toggle(), sheet->toggle()->segmentRect(true).center().toPoint());
  settleRenders();
  EXPECT_TRUE(page->canvas()->fisheyeChosen());
  EXPECT_EQ(page->canvas()->shownPose().projection, ViewProjectionKind::fisheye);
  EXPECT_EQ(lensText(), "Fisheye");
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/scene_preview_lens_sheet.png"));
  navigator->pop();
  settleRenders();
}

}  // namespace
}  // namespace orvane::viewfinder
