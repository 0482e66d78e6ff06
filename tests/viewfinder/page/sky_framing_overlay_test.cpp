/*
 * Drives the sky finder, its resize grip, its label and its painter with synthetic mouse and key
 * events, first alone and finally inside a whole viewfinder page. The fixture fills the sky search
 * port with recording callbacks, so tests judge the frame's rectangle and the calls made. Without
 * a search region, drags change the remembered frame directly; with one, they change an edit
 * rectangle whose framing goes to the port on release. A region must be set before build() or
 * followed by a change notification. The remembered frame is shared between finders and is reset
 * for each test.
 */
#include "viewfinder/page/ui/sky_framing_overlay.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QVBoxLayout>
#include <numbers>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/value_notifier.h"
#include "support/scoped_port_fill.h"
#include "support/viewfinder_page_fixture.h"
#include "viewfinder/page/ui/sky_search_frame_handle.h"
#include "viewfinder/page/ui/viewfinder_control_rail.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/painter/ui/scene_preview_page.h"

namespace orvane::viewfinder {
namespace {

// Radians per degree: the pose takes angles in radians, while sky framings are in degrees.
constexpr double kDeg = std::numbers::pi / 180;

// Counts what reaches the widget under the grip.
class PointerCount : public QWidget {
 public:
  // Counted without accepting or ignoring anything, so a press that the grip swallowed would show
  // up as a missing count.
  int presses = 0;
  int moves = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override { ++presses; }
  void mouseMoveEvent(QMouseEvent*) override { ++moves; }
};

TEST(SkySearchFrameHandle, ResizesOnlyFromAPanStartedOnTheGripAndLetsTheEventsThrough) {
  PointerCount under;
  under.resize(300, 300);
  std::vector<std::string> calls;
  // Owned by the widget it lies over, as a Qt child, so the test does not delete it.
  auto* handle = new SkySearchFrameHandle(
      &under,
      {.onResizeStart = [&] { calls.push_back("start"); },
       .onResizeUpdate =
           [&](QPointF global) {
             // The callback gets a global position. Taking away the widget's own global origin
             // keeps the log independent of where the window opens, so a move to x = 250 reads
             // "update 250".
             calls.push_back("update " + std::to_string(int(global.x() - under.mapToGlobal(QPointF(0, 0)).x())));
           },
       .onResizeEnd = [&] { calls.push_back("end"); }});
  // The grip covers 200 to 272 on both axes: a press at (230, 230) is on it, one at (100, 100) is
  // not.
  handle->setRect({200, 200, 72, 72});
  under.show();
  // A press and release on the grip without a move is no pan.
  QTest::mousePress(&under, Qt::LeftButton, {}, QPoint(230, 230));
  QTest::mouseRelease(&under, Qt::LeftButton, {}, QPoint(230, 230));
  EXPECT_TRUE(calls.empty());
  QTest::mousePress(&under, Qt::LeftButton, {}, QPoint(230, 230));
  QTest::mouseMove(&under, QPoint(250, 240));
  QTest::mouseMove(&under, QPoint(260, 250));
  QTest::mouseRelease(&under, Qt::LeftButton, {}, QPoint(260, 250));
  // The start is held back until the first move, which then also reports its own position, so two
  // moves give one start and two updates.
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "update 250", "update 260", "end"}));
  // A pan started off the grip is not the grip's.
  calls.clear();
  QTest::mousePress(&under, Qt::LeftButton, {}, QPoint(100, 100));
  // This move ends on the grip. What decides is where the button went down, so crossing the grip
  // later must not begin a resize.
  QTest::mouseMove(&under, QPoint(230, 230));
  QTest::mouseRelease(&under, Qt::LeftButton, {}, QPoint(230, 230));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(under.presses, 3) << "the widget under the grip saw every press";
  EXPECT_FALSE(handle->dragging());
}

TEST(SkyFramingLabel, ReadsAltitudeAzimuthAndBothExtents) {
  const common::FormatContext format{};
  // The label turns the field order round: altitude 12.5 comes before azimuth 245. The extents are
  // stored as halves, so 4.2 shows as 8.4 and 6 as 12.0, with the last of the two stored numbers
  // printed first.
  EXPECT_EQ(skyFramingLabel(format, {245, 12.5, true, 6, 4.2, true}),
            "+12.5\u00B0 / 245.0\u00B0 \u00B7 8.4\u00B0 \u00D7 12.0\u00B0");
}

// A finder on its own, looking level due south with a 60° view, with the sky
// search's views stood in by plain widgets.
class SkyFramingOverlayTest : public ::testing::Test {
 protected:
  SkyFramingOverlayTest() {
    // The remembered frame outlives any one finder. Without this reset a frame moved by one test
    // would be the starting point of the next, and results would depend on the order of the tests.
    storedSkyFrame() = {};
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    window.resize(800, 600);
  }
  void build() {
    // Set region beforehand to open in search mode; left empty, the finder opens as a picker. The
    // finder is a child of the window, which frees it. The 40 px bottom inset is used again in the
    // tests that push the frame too low.
    ViewCameraPose pose;
    pose.heading = 180 * kDeg;
    pose.fieldOfView = 60 * kDeg;
    finder = new SkyFramingOverlay({.pose = [pose] { return pose; }, .bottomInset = [] { return 40.0; }, .onClose = {}},
                                   &window);
    finder->setGeometry(0, 0, 800, 600);
    window.show();
    finder->show();
    // Brings the frame and panels up to date by hand, so that a test can read them as soon as
    // build() returns.
    finder->rebuild();
  }
  void drag(QPoint from, QPoint to) {
    // The move is split at the midpoint so that the finder has to add up several steps. A drag by
    // 30 px arrives as 15 and 15, and a finder that kept only the last step would end up short.
    QTest::mousePress(finder, Qt::LeftButton, {}, from);
    QTest::mouseMove(finder, (from + to) / 2);
    QTest::mouseMove(finder, to);
    QTest::mouseRelease(finder, Qt::LeftButton, {}, to);
  }

  QWidget window;
  SkyFramingOverlay* finder = nullptr;
  // Empty means that no search runs and the finder picks; a value puts it in search mode at its
  // next rebuild.
  std::optional<common::SkyFraming> region;
  // The callback that the finder hands to its target panel. Calling it stands for choosing a
  // target there.
  std::function<common::SkyFraming()> framingForSearch;
  std::vector<common::SkyFraming> regionsSet;
  int cleared = 0;
  std::vector<common::SkyFraming> sweeps;
  int sweepsCleared = 0;
  // Tells the finder that the search changed. It counts up so that each new value differs from the
  // one before.
  platform::ValueNotifier<int> changes{0};
  // Declared last, so it is destroyed first, and its callbacks can refer to the members above for
  // as long as they are installed.
  testing::ScopedPortFill<SkySearchViewsPort> views{
      skySearchViewsPort, [this](SkySearchViewsPort& port) {
        port.resultsPanel = [](QWidget* parent) { return new QWidget(parent); };
        port.targetPanel = [this](QWidget* parent, std::function<common::SkyFraming()> framing, std::function<void()>) {
          framingForSearch = std::move(framing);
          auto* panel = new QWidget(parent);
          panel->resize(222, 86);
          return SkySearchTargetPanelView{.widget = panel,
                                          .place = [panel](const QRectF& frame, const QSizeF&, double) {
                                            // Hangs the panel by its top left corner from the
                                            // frame's bottom left, ignoring the available size and
                                            // the last argument.
                                            panel->move(frame.bottomLeft().toPoint());
                                          }};
        };
        port.searchRegion = [this] { return region; };
        port.setSearchRegion = [this](const common::SkyFraming& framing) {
          regionsSet.push_back(framing);
          // The region has to be stored before the notification below, because the finder reads it
          // back while handling that change.
          region = framing;
          changes.setValue(changes.value() + 1);
        };
        // Only counts: the region stays as it was, so a test that needs it gone has to empty it.
        port.clearSearch = [this] { ++cleared; };
        port.changes = [this]() -> platform::Listenable* { return &changes; };
        port.showFramingSweep = [this](const common::SkyFraming& framing) { sweeps.push_back(framing); };
        port.clearFramingSweep = [this] { ++sweepsCleared; };
      }};
};

TEST_F(SkyFramingOverlayTest, PickerModeMovesAndResizesTheRememberedFrame) {
  build();
  EXPECT_FALSE(finder->searchMode());
  ASSERT_TRUE(finder->frameRect());
  const PlaneRect first = *finder->frameRect();
  // The rectangle shown is worked out from the remembered frame and the overlay's geometry, with
  // no separate copy that could drift from it.
  EXPECT_EQ(first, currentFrameRect(storedSkyFrame(), finder->overlay()));
  EXPECT_TRUE(finder->targetPanel()->isVisible());
  EXPECT_FALSE(finder->resultsPanel()->isVisible());
  EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/viewfinder_sky_finder_picker.png"));

  // A drag inside the frame moves it by the drag.
  const QPoint centre(int(first.centreX()), int(first.centreY()));
  // From 40 px left of the centre to 10 px left of it and 20 px down: a shift of (30, 20).
  // Starting off centre shows that the frame keeps its offset to the pointer instead of jumping to
  // it.
  drag(centre - QPoint(40, 0), centre + QPoint(-10, 20));
  EXPECT_NEAR(finder->frameRect()->centreX(), first.centreX() + 30, 1);
  EXPECT_NEAR(finder->frameRect()->centreY(), first.centreY() + 20, 1);
  EXPECT_EQ(finder->frameRect()->width, first.width) << "a move keeps the size";
  EXPECT_EQ(finder->dragMode(), FramingDragMode::none);

  // The frame's corner lies inside the frame and the grip: the grip wins, and resizes.
  const PlaneRect moved = *finder->frameRect();
  // Four pixels inside the corner. Rounding down to whole pixels loses less than one more, which
  // the tolerances below allow for.
  const QPoint corner(int(moved.right()) - 4, int(moved.bottom()) - 4);
  drag(corner, corner + QPoint(30, 20));
  EXPECT_NEAR(finder->frameRect()->centreX(), moved.centreX(), 1) << "a resize never moves the frame";
  // The width is twice the pointer's distance from the fixed centre. Taking hold 4 px inside the
  // edge costs 8 px and moving out by 30 adds 60, so the frame grows by 52. A fraction lost in
  // rounding counts double, hence the tolerance of 2.
  EXPECT_NEAR(finder->frameRect()->width, moved.width + 2 * 30 - 8, 2);
  // A pointer left of the centre gives the least width, not a mirrored frame.
  const QPoint grip(int(finder->frameRect()->right()) - 4, int(finder->frameRect()->bottom()) - 4);
  drag(grip, QPoint(int(moved.centreX()) - 100, grip.y()));
  const FrameHalfSizeLimits limits = frameHalfSizeLimits(storedSkyFrame(), finder->overlay());
  // The limits are half sizes, so the least full width is twice minWidth.
  EXPECT_NEAR(finder->frameRect()->width, 2 * limits.minWidth, 1e-6);

  // A drag starting outside the frame does nothing.
  const PlaneRect before = *finder->frameRect();
  drag(QPoint(5, 5), QPoint(60, 60));
  EXPECT_EQ(*finder->frameRect(), before);
}

TEST_F(SkyFramingOverlayTest, TheSweepsFollowThePickedFramingOnceItChanged) {
  build();
  // Lets a report that waits for the event loop arrive before the count is read; the same holds
  // before each later count.
  QApplication::processEvents();
  ASSERT_EQ(sweeps.size(), 1u);
  EXPECT_EQ(sweeps[0], currentSkyFraming(storedSkyFrame(), finder->overlay()));
  finder->rebuild();
  QApplication::processEvents();
  EXPECT_EQ(sweeps.size(), 1u) << "the same framing twice is reported once";
  // Not while dragging: once, when the frame is let go.
  const PlaneRect frame = *finder->frameRect();
  const QPoint centre(int(frame.centreX()), int(frame.centreY()));
  QTest::mousePress(finder, Qt::LeftButton, {}, centre);
  QTest::mouseMove(finder, centre + QPoint(20, 0));
  QTest::mouseMove(finder, centre + QPoint(40, 0));
  QApplication::processEvents();
  EXPECT_EQ(sweeps.size(), 1u);
  QTest::mouseRelease(finder, Qt::LeftButton, {}, centre + QPoint(40, 0));
  QApplication::processEvents();
  ASSERT_EQ(sweeps.size(), 2u);
  // The view faces south at 180 degrees and azimuth grows clockwise, so a frame further right has
  // a larger azimuth.
  EXPECT_GT(sweeps[1].centreAzimuth, sweeps[0].centreAzimuth) << "moved to the right: west of south";
  finder->hide();
  EXPECT_EQ(sweepsCleared, 1) << "a closed finder lets the sweeps go";
}

TEST_F(SkyFramingOverlayTest, ChoosingATargetCachesTheFramingShown) {
  build();
  // Calling an empty std::function throws, so the test stops here if the finder never built its
  // target panel.
  ASSERT_TRUE(framingForSearch);
  const common::SkyFraming framing = framingForSearch();
  // Asking for the framing also stores it beside the remembered frame, and that is what lets
  // search mode recognise the region it gets next.
  EXPECT_EQ(storedSkyFrame().cachedFraming, framing);
  EXPECT_NEAR(framing.centreAzimuth, 180, 1) << "the frame stands before the view's heading";
  // The search starts with that framing: the next build in search mode reuses the frame as it stood.
  const PlaneRect picked = *finder->frameRect();
  // Written directly instead of through setSearchRegion, so the change has to be announced by hand
  // on the next line.
  region = framing;
  changes.setValue(1);
  EXPECT_TRUE(finder->searchMode());
  // Compared exactly: with the cached framing equal to the region, the rectangle is reused.
  // Converting it to angles and back could shift the last digits.
  EXPECT_EQ(*finder->frameRect(), picked);
  EXPECT_FALSE(finder->targetPanel()->isVisible());
  EXPECT_TRUE(finder->resultsPanel()->isVisible());
  EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/viewfinder_sky_finder_search.png"));
}

TEST_F(SkyFramingOverlayTest, SearchModeDragsSetTheRegionOnRelease) {
  // Centred due south, 10 degrees up, with half extents of 8 and 6 degrees. It is set before
  // build() so that the finder opens in search mode.
  region = common::SkyFraming{180, 10, true, 8, 6, true};
  build();
  ASSERT_TRUE(finder->searchMode());
  ASSERT_TRUE(finder->frameRect());
  const PlaneRect shown = *finder->frameRect();
  // Resizing left of the centre measures the same as the mirrored position to the right.
  const QPoint corner(int(shown.right()) - 4, int(shown.bottom()) - 4);
  QTest::mousePress(finder, Qt::LeftButton, {}, corner);
  QTest::mouseMove(finder, QPoint(int(shown.centreX()) - 60, int(shown.centreY()) + 50));
  const QPointF pointer(int(shown.centreX()) - 60, int(shown.centreY()) + 50);
  // About 60 px left of the centre gives a width of about 120, and 50 px below gives a height of
  // about 100. The exact distances are used because the centre may lie between whole pixels.
  EXPECT_NEAR(finder->frameRect()->width, 2 * (shown.centreX() - pointer.x()), 1e-9);
  EXPECT_NEAR(finder->frameRect()->height, 2 * (pointer.y() - shown.centreY()), 1e-9);
  EXPECT_NEAR(finder->frameRect()->centreX(), shown.centreX(), 1e-9);
  EXPECT_TRUE(regionsSet.empty()) << "nothing changes before the release";
  QTest::mouseRelease(finder, Qt::LeftButton, {}, QPoint(int(shown.centreX()) - 60, int(shown.centreY()) + 50));
  ASSERT_EQ(regionsSet.size(), 1u) << "the search runs again once";
  EXPECT_EQ(regionsSet[0], skyFramingForRect(*finder->frameRect(), finder->overlay()));
  // The release caches the framing as well, so the rebuild set off by the port finds its own
  // rectangle again.
  EXPECT_EQ(storedSkyFrame().cachedFraming, regionsSet[0]);

  // A move that would put the centre within 16 px of the bottom inset is dropped; later ones apply.
  const PlaneRect resized = *finder->frameRect();
  const QPoint inside(int(resized.centreX()), int(resized.centreY()));
  QTest::mousePress(finder, Qt::LeftButton, {}, inside);
  // Works out to y = 550. The inset begins at 600 - 40 = 560 and the centre must stay 16 px above
  // it, at 544 or higher, so this position is refused.
  const QPoint tooLow(inside.x(), inside.y() + (600 - 40 - 10 - int(resized.centreY())));
  QTest::mouseMove(finder, tooLow);
  EXPECT_NEAR(finder->frameRect()->centreY(), resized.centreY(), 1e-9) << "dropped";
  // Each update moves by its own step: the next one, back up by 20, applies.
  QTest::mouseMove(finder, tooLow - QPoint(0, 20));
  // The pointer went from 550 to 530, a step of -20, and the step is applied to a frame that had
  // stayed put. It ends 20 px above its start although the pointer is well below it.
  EXPECT_NEAR(finder->frameRect()->centreY(), resized.centreY() - 20, 1e-9);
  QTest::mouseRelease(finder, Qt::LeftButton, {}, tooLow - QPoint(0, 20));
  EXPECT_EQ(regionsSet.size(), 2u);
}

TEST_F(SkyFramingOverlayTest, ASearchModeDragShowsItsFramingAndEscapeReturnsTheFrameToTheRegion) {
  region = common::SkyFraming{180, 10, true, 8, 6, true};
  build();
  ASSERT_TRUE(finder->frameRect());
  const PlaneRect shown = *finder->frameRect();
  const QString regionLabel = finder->framePainter().label();
  // At rest the label is made from the region itself, not measured back from the rectangle on
  // screen.
  EXPECT_EQ(regionLabel.toStdString(), skyFramingLabel({}, *region));
  EXPECT_FALSE(finder->framePainter().picking());

  const QPoint inside(int(shown.centreX()), int(shown.centreY()));
  QTest::mousePress(finder, Qt::LeftButton, {}, inside);
  EXPECT_EQ(finder->editRect(), shown) << "the drag edits the frame as it stood";
  QTest::mouseMove(finder, inside + QPoint(60, 0));
  ASSERT_TRUE(finder->editRect());
  EXPECT_NEAR(finder->editRect()->centreX(), shown.centreX() + 60, 1e-9);
  EXPECT_EQ(finder->framePainter().label().toStdString(),
            skyFramingLabel({}, skyFramingForRect(*finder->editRect(), finder->overlay())))
      << "the label reads the frame under the pointer";
  EXPECT_NE(finder->framePainter().label(), regionLabel);

  QTest::keyClick(finder, Qt::Key_Escape);
  EXPECT_FALSE(finder->editRect());
  // The edit rectangle is thrown away and the frame comes from the unchanged region again, so it
  // matches exactly.
  EXPECT_EQ(*finder->frameRect(), shown) << "back on the search's region";
  EXPECT_EQ(finder->framePainter().label(), regionLabel);
  // The release that follows a cancelled drag changes nothing.
  QTest::mouseRelease(finder, Qt::LeftButton, {}, inside + QPoint(60, 0));
  EXPECT_TRUE(regionsSet.empty());
  EXPECT_EQ(finder->dragMode(), FramingDragMode::none);
}

TEST_F(SkyFramingOverlayTest, APickerDragGivenUpKeepsTheFrameWhereItWasTaken) {
  build();
  const PlaneRect first = *finder->frameRect();
  const QPoint centre(int(first.centreX()), int(first.centreY()));
  QTest::mousePress(finder, Qt::LeftButton, {}, centre);
  QTest::mouseMove(finder, centre + QPoint(30, 0));
  EXPECT_EQ(finder->dragMode(), FramingDragMode::move);
  EXPECT_TRUE(finder->framePainter().picking());
  // Unlike a search, picking has no region to go back to: the moves already made stay in the
  // remembered frame, and Escape only ends the drag.
  QTest::keyClick(finder, Qt::Key_Escape);
  EXPECT_EQ(finder->dragMode(), FramingDragMode::none);
  EXPECT_NEAR(finder->frameRect()->centreX(), first.centreX() + 30, 1);
  // Other keys are not the finder's.
  QKeyEvent other(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
  QApplication::sendEvent(finder, &other);
  // A key event starts out accepted, and Qt offers an ignored one to the parent widgets. Still
  // being unaccepted at the end shows that the finder let it pass.
  EXPECT_FALSE(other.isAccepted());
}

TEST(SkyFramePainter, RepaintsForAnotherRectangleLabelOrModeOnly) {
  // The arguments are the rectangle, the label, whether the finder is picking and whether the grip
  // is drawn. Each case below differs from this base in at most one of them.
  const SkyFramePainter base({10, 20, 100, 80}, QStringLiteral("+12.5\u00B0"), true, true);
  const struct {
    const char* what;
    SkyFramePainter next;
    bool repaint;
  } cases[] = {
      {"the same", SkyFramePainter({10, 20, 100, 80}, QStringLiteral("+12.5\u00B0"), true, true), false},
      {"moved", SkyFramePainter({11, 20, 100, 80}, QStringLiteral("+12.5\u00B0"), true, true), true},
      {"resized", SkyFramePainter({10, 20, 100, 81}, QStringLiteral("+12.5\u00B0"), true, true), true},
      {"relabelled", SkyFramePainter({10, 20, 100, 80}, QStringLiteral("+12.6\u00B0"), true, true), true},
      {"searching", SkyFramePainter({10, 20, 100, 80}, QStringLiteral("+12.5\u00B0"), false, true), true},
      {"without grip", SkyFramePainter({10, 20, 100, 80}, QStringLiteral("+12.5\u00B0"), true, false), false},
  };
  // The new painter is asked about the old one. A change of the grip alone does not call for a
  // repaint, as the last case pins down.
  for (const auto& c : cases) EXPECT_EQ(c.next.shouldRepaint(base), c.repaint) << c.what;
}

// The finder on the page: the rail's sky search button opens it and closes it.
class SkyFinderOnThePageTest : public SkyFramingOverlayTest {
 protected:
  ~SkyFinderOnThePageTest() override {
    // The page goes first, while the port callbacks and the window of the base fixture still
    // exist; deleting it also takes it out of the window's children. The values below are shared
    // by the whole process and would reach later tests.
    delete page;
    map::cameraPinLocation().setValue(std::nullopt);
    map::homeMapCameraState().cameraDirectionDeg.setValue(0);
    geodata::clearHgtMemoryCaches();
  }
  // These tests use the page's own finder; build() is not called, so the inherited finder pointer
  // stays null.
  ViewfinderPage* page = nullptr;
};

TEST_F(SkyFinderOnThePageTest, TheRailsSkySearchButtonOpensTheFinder) {
  new QVBoxLayout(&window);
  window.layout()->setContentsMargins(0, 0, 0, 0);
  window.resize(960, 600);
  // The cache is emptied before the tile is put in, since the other order would drop the tile.
  // Both come before the page, which loads its scene on opening.
  geodata::clearHgtMemoryCaches();
  testing::rememberMountainTile(46, 8, 46.5, 8.45, 9, 7);
  map::cameraPinLocation().setValue(common::GeoPoint{46.5, 8.45});
  map::homeMapCameraState().cameraDirectionDeg.setValue(180);
  page = new ViewfinderPage({.key = "vr"}, &window);
  window.layout()->addWidget(page);
  window.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page->sceneLoading(); }, orvane::testing::kSceneLoadWaitMs));
  for (int i = 0; i < 4; ++i) {
    // Microtasks and Qt events can each queue more of the other, so a few rounds are run instead
    // of one.
    platform::drainMicrotasks();
    QApplication::processEvents();
  }
  // By dynamic_cast: the views declare no meta-object of their own.
  SkyFramingOverlay* onPage = nullptr;
  for (QWidget* child : page->findChildren<QWidget*>()) {
    if (auto* found = dynamic_cast<SkyFramingOverlay*>(child)) onPage = found;
  }
  ASSERT_NE(onPage, nullptr);
  EXPECT_FALSE(onPage->isVisible());
  // The page's key is the prefix of the names of its controls, hence "vr." here.
  QWidget* button = page->findChild<QWidget*>(QStringLiteral("vr.sky_search"));
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_TRUE(page->state().skySearchOpen);
  EXPECT_TRUE(onPage->isVisible());
  EXPECT_EQ(onPage->size(), page->sceneCanvas()->size());
  EXPECT_TRUE(onPage->targetPanel()->isVisible());
  EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/viewfinder_sky_finder_on_page.png"));
  // Looked up afresh, so the test does not rely on the rail keeping the same button object after
  // its state changed.
  QTest::mouseClick(page->findChild<QWidget*>(QStringLiteral("vr.sky_search")), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(onPage->isVisible());
  EXPECT_EQ(cleared, 1) << "closing the finder ends its search";
}

}  // namespace
}  // namespace orvane::viewfinder
