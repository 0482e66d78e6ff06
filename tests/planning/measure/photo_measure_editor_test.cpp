/*
 * Opens the photo editor on a drawn building and plays mouse, wheel, touch and close requests
 * against it. FakeMeasurePage holds the lines and the guide; its content() packs them with
 * callbacks, the callbacks change the page, and changed() bumps the revision the editor was given.
 * The fixture opens the editor as a route and turns photo fractions into canvas points from the
 * editor's current zoom and offset. Tests then read the page for results and the editor for what
 * is shown. The gesture helpers need editor_ to be set, and at() also needs a laid-out photo.
 */
#include "planning/measure/ui/photo_measure_editor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTouchEvent>
#include <QWheelEvent>

#include "common/widgets/view_test_support.h"
#include "common/l10n/message_lookup.h"
#include "planning/measure/core/photo_canvas.h"
#include "planning/measure/ui/measure_magnifier.h"
#include "planning/measure/ui/measure_photo_chrome.h"
#include "platform/core/completer.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"

namespace orvane::planning {
namespace {

using testing::kBuildingLeft;
using testing::kGroundRow;
using testing::kSceneHeight;
using testing::kSceneWidth;

// The image just borrows the canvas memory, with four bytes per pixel and rows without padding.
// The PNG is written before the function returns, so the borrowed data is still there.
QByteArray pngOf(const testing::PhotoCanvas& canvas) {
  QImage image(canvas.rgba.data(), canvas.width, canvas.height, canvas.width * 4, QImage::Format_RGBA8888);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// A page measuring the building photo: it keeps the lines and the guide,
// takes in every change and bumps its revision.
struct FakeMeasurePage {
  testing::PhotoCanvas photo = testing::buildingAgainstSky();
  // Built from photo, so photo has to stay declared above it.
  std::shared_ptr<const PhotoEdgeMap> edges = std::make_shared<PhotoEdgeMap>(photo.edgeMap());
  MeasureLineSet lines;
  std::optional<double> guideRow;
  platform::ValueNotifier<int> revision{0};
  std::optional<QSize> imageSize;
  int saves = 0;
  int outlines = 0;
  std::optional<platform::Completer<void>> saveDone;

  // Builds the content from the present state, so it must be asked again after a change. Guides
  // and onGuideMoved are set together or not at all.
  PhotoEditorContent content() {
    PhotoEditorContent c;
    c.photoBytes = pngOf(photo);
    if (guideRow) c.guides = {{"base", "Base", *guideRow, 0}};
    c.lineOverlays = lineOverlays(lines, [](const MeasureLine& l) { return "Line " + std::to_string(l.number); });
    if (guideRow) {
      c.onGuideMoved = [this](const std::string&, double row) {
        guideRow = row;
        changed();
      };
    }
    c.onEndMoved = [this](const std::string& id, MeasureSegmentEnd end, ImageFraction p) {
      lines.moveEnd(id, end, p);
      changed();
    };
    c.onLineSelected = [this](const std::string& id) {
      lines.select(id);
      changed();
    };
    c.onImageSize = [this](int w, int h) { imageSize = QSize(w, h); };
    c.edgeMap = edges;
    c.perspectiveNote = QStringLiteral("Lines on a tilted wall read short");
    c.lineTools.addLabel = "Add a line";
    c.lineTools.add = [this] {
      addMeasureLine(lines);
      changed();
    };
    c.hint = "Drag a line end onto the edge you measure";
    c.actions = {{"auto_fix_high", "Find the outline", [this] { ++outlines; }}, {"info", "About", {}}};
    c.bottomTiles = [] { return new QLabel("Height 12.4 m"); };
    // The count goes up before the wait, so a test can see that a save began while it is still
    // held. Without saveDone the save ends at once.
    c.onSave = [this](QWidget*) -> QCoro::Task<> {
      ++saves;
      if (saveDone) co_await *saveDone;
    };
    return c;
  }
  void changed() { revision.setValue(revision.value() + 1); }
};

class PhotoMeasureEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window_, root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    // As wide as the photo, so at zoom 1 one photo pixel is one canvas pixel and the distances in
    // the tests can be read as either.
    window_.resize(kSceneWidth, 520);
    navigator_ = new platform::ui::Navigator(&window_);
    navigator_->resize(window_.size());
    navigator_->push(std::make_unique<platform::ui::PageRoute>(new QWidget, platform::ui::RouteSettings{.name = "home"}));
    window_.show();
    clock_.settle();
  }
  // The editor goes while page_ and clock_ still exist, since its callbacks point into the page.
  // Deferred deletions need the explicit call because no event loop runs here.
  void TearDown() override {
    delete navigator_;
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // opened_ holds on to the coroutine while the editor is open. The manual clock finishes the
  // transition, but the photo arrives through the real event loop, so the second wait runs until
  // boxSize is set.
  PhotoEditorPage* open() {
    opened_.emplace(openPhotoEditor(navigator_, "Photo ruler", page_.revision, [this](QWidget*) { return page_.content(); }));
    clock_.advance(std::chrono::milliseconds(600));
    editor_ = dynamic_cast<PhotoEditorPage*>(navigator_->routes().back()->page());
    EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return editor_->state().boxSize.has_value(); }));
    return editor_;
  }
  // A photo fraction in canvas coordinates.
  QPointF at(ImageFraction f) const {
    // The photo is centred in the viewport at zoom 1, then scaled and shifted. With no margin and
    // no offset, x 180 / kSceneWidth gives 180 at zoom 1 and 360 at zoom 2. The result goes stale
    // when the zoom or offset changes.
    const auto& s = editor_->state();
    const double mx = (s.viewportSize.x - s.boxSize->x) / 2;
    const double my = (s.viewportSize.y - s.boxSize->y) / 2;
    return {s.offset.x + s.scale * (mx + f.x * s.boxSize->x), s.offset.y + s.scale * (my + f.y * s.boxSize->y)};
  }
  // A move reports no changed button but the left one as held; a release reports the left one as
  // changed and none as held.
  void mouse(QEvent::Type type, QPointF p) {
    QMouseEvent event(type, p, editor_->canvas()->mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(editor_->canvas(), &event);
  }
  // The halfway step makes the drag arrive as more than one move. Without release the drag stays
  // open, and the caller has to send the release.
  void dragMouse(QPointF from, QPointF to, bool release = true) {
    mouse(QEvent::MouseButtonPress, from);
    mouse(QEvent::MouseMove, (from + to) / 2);
    mouse(QEvent::MouseMove, to);
    if (release) mouse(QEvent::MouseButtonRelease, to);
  }
  // A touch frame with the fingers at `points` (ids 1, 2, ...), `released` lifting them all.
  void touch(QEvent::Type type, std::vector<QPointF> points, QEventPoint::State state) {
    // Static because the events refer to the device by pointer. All fingers of a frame share one
    // state, so a finger that joins during an update comes as Updated, not Pressed.
    static QPointingDevice device("test touch screen", 4711, QInputDevice::DeviceType::TouchScreen,
                                  QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 10, 0);
    QList<QEventPoint> list;
    for (std::size_t i = 0; i < points.size(); ++i) {
      list.append(QEventPoint(static_cast<int>(i + 1), state, points[i], editor_->canvas()->mapToGlobal(points[i])));
    }
    QTouchEvent event(type, &device, Qt::NoModifier, list);
    QCoreApplication::sendEvent(editor_->canvas(), &event);
  }
  void shoot(const char* name) {
    // Pending layout and paint work runs first, so the picture shows the present state.
    QCoreApplication::processEvents();
    const QString dir = ::orvane::common::testing::snapshotDir();
    if (QDir().mkpath(dir)) editor_->grab().save(dir + "/" + name + ".png");
  }
  // Line 1 across the sky towards the building's left wall, ending at x 180.
  void addLineTowardsWall() {
    addMeasureLine(page_.lines, MeasureLineRole::free, ImageFraction{0.25, 0.2}, ImageFraction{180.0 / kSceneWidth, 0.2});
  }

  platform::ui::ManualAnimationClock clock_;
  QWidget window_;
  platform::ui::Navigator* navigator_ = nullptr;
  FakeMeasurePage page_;
  std::optional<QCoro::Task<>> opened_;
  PhotoEditorPage* editor_ = nullptr;
};

TEST_F(PhotoMeasureEditorTest, ShowsThePhotoWithItsOverlaysAndReportsItsSize) {
  addLineTowardsWall();
  page_.guideRow = 0.7;
  open();
  EXPECT_EQ(page_.imageSize, QSize(kSceneWidth, kSceneHeight));
  EXPECT_FALSE(editor_->photoView()->placeholder()->isVisible());
  ASSERT_TRUE(editor_->badge());
  EXPECT_EQ(editor_->badge()->text(), "Lines on a tilted wall read short");
  ASSERT_TRUE(editor_->hint());
  EXPECT_FALSE(editor_->resetZoomButton());
  EXPECT_FALSE(editor_->magnifier());
  ASSERT_EQ(editor_->actionButtons().size(), 2u);
  EXPECT_EQ(editor_->actionButtons()[0]->toolTip(), "Find the outline");
  EXPECT_FALSE(editor_->actionButtons()[1]->isEnabled());
  static_cast<QAbstractButton*>(editor_->actionButtons()[0])->click();
  EXPECT_EQ(page_.outlines, 1);
  EXPECT_TRUE(editor_->linePanel()->findChild<QLabel*>() != nullptr) << "the bottom tiles sit above the line tools";
  // The photo fills the width; the box keeps its aspect.
  EXPECT_DOUBLE_EQ(editor_->state().boxSize->x, kSceneWidth);
  EXPECT_DOUBLE_EQ(editor_->state().boxSize->y, kSceneHeight);
  shoot("editor_normal");
}

TEST_F(PhotoMeasureEditorTest, AnEmptyEditorWaitsForItsPhotoBehindAPlaceholder) {
  page_.photo = testing::PhotoCanvas(kSceneWidth, kSceneHeight, 128);
  auto content = page_.content();
  content.photoBytes = "not a photo";
  platform::ValueNotifier<int> revision{0};
  auto* editor = new PhotoEditorPage("Photo ruler", revision, [&](QWidget*) { return content; }, navigator_);
  navigator_->push(std::make_unique<platform::ui::PageRoute>(editor, platform::ui::RouteSettings{.name = "editor"}));
  clock_.advance(std::chrono::milliseconds(600));
  // There is no event to wait for when nothing should happen, so the loop runs for a fixed time.
  orvane::testing::runLoopFor(std::chrono::milliseconds(50));
  EXPECT_TRUE(editor->photoView()->placeholder()->isVisible());
  EXPECT_FALSE(editor->state().boxSize);
  EXPECT_FALSE(page_.imageSize);
  editor_ = editor;
  editor->tapUp({100, 100});  // nothing to hit before the photo is laid out
  shoot("editor_empty");
}

TEST_F(PhotoMeasureEditorTest, AReleaseWithinTheSnapRadiusLandsOnTheEdgeAndBeyondItStays) {
  struct Case {
    const char* what;
    double dropX;  // photo pixels
    double expectedX;
  };
  // Both drags start from x 180. A drop at 157 is close enough to move to the wall, one at 170
  // stays where it was let go.
  const Case cases[] = {{"7 px off the wall", 157, kBuildingLeft - 0.5}, {"20 px off the wall", 170, 170}};
  for (const auto& c : cases) {
    page_.lines = {};
    addLineTowardsWall();
    open();
    const std::string id = page_.lines.lines.front().id;
    // Left without its release so that the magnifier can be checked in the middle of the drag.
    dragMouse(at({180.0 / kSceneWidth, 0.2}), at({c.dropX / kSceneWidth, 0.2}), false);
    ASSERT_TRUE(editor_->magnifier()) << c.what;
    EXPECT_DOUBLE_EQ(editor_->magnifier()->magnification(), 2.6);
    EXPECT_FALSE(editor_->hint()) << "the hint goes once something was dragged";
    if (c.dropX == 157) shoot("editor_dragging_with_magnifier");
    mouse(QEvent::MouseButtonRelease, at({c.dropX / kSceneWidth, 0.2}));
    // Half a pixel of tolerance around kBuildingLeft - 0.5 accepts either side of the edge.
    EXPECT_NEAR(page_.lines.lines.front().end.x * kSceneWidth, c.expectedX, 0.5 + 1e-6) << c.what;
    EXPECT_DOUBLE_EQ(page_.lines.lines.front().start.x, 0.25) << c.what;
    EXPECT_FALSE(editor_->magnifier()) << c.what;
    if (c.dropX == 157) shoot("editor_snapped_line");
    // The route is closed and its transition finished, so the next open() finds its own editor on
    // top.
    navigator_->routes().back()->close();
    clock_.advance(std::chrono::milliseconds(600));
  }
}

TEST_F(PhotoMeasureEditorTest, TapsSelectLinesAndWithoutLinesMoveTheGuide) {
  addLineTowardsWall();
  addMeasureLine(page_.lines, MeasureLineRole::free, ImageFraction{0.1, 0.9}, ImageFraction{0.6, 0.9});
  page_.guideRow = 0.5;
  open();
  const std::string first = page_.lines.lines.front().id;
  mouse(QEvent::MouseButtonPress, at({0.35, 0.23}));
  mouse(QEvent::MouseButtonRelease, at({0.35, 0.23}));
  EXPECT_EQ(page_.lines.selectedId, first);
  mouse(QEvent::MouseButtonPress, at({0.9, 0.55}));
  mouse(QEvent::MouseButtonRelease, at({0.9, 0.55}));
  EXPECT_EQ(page_.lines.selectedId, first) << "nothing within 44 px";

  // Assigning the lines notifies nobody, so changed() has to follow before the editor takes the
  // tap as one for the guide.
  page_.lines = {};
  page_.changed();
  const QPointF nearGround = at({0.5, 236.0 / kSceneHeight});
  mouse(QEvent::MouseButtonPress, nearGround);
  mouse(QEvent::MouseButtonRelease, nearGround);
  EXPECT_NEAR(*page_.guideRow * kSceneHeight, kGroundRow - 0.5, 0.5 + 1e-6);
}

TEST_F(PhotoMeasureEditorTest, WheelZoomIsBoundedAndResetFromTheAppBar) {
  addLineTowardsWall();
  open();
  const QPointF centre = at({0.5, 0.5});
  auto wheel = [&](int delta) {
    QWheelEvent event(centre, editor_->canvas()->mapToGlobal(centre), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(editor_->canvas(), &event);
  };
  wheel(240);
  EXPECT_GT(editor_->state().scale, 1.01);
  ASSERT_TRUE(editor_->resetZoomButton());
  // Twenty turns of ten notches each would go far past the limit, so the scale must stop exactly
  // on it.
  for (int i = 0; i < 20; ++i) wheel(1200);
  EXPECT_DOUBLE_EQ(editor_->state().scale, kMaxEditorScale);

  // A drag at zoom 8 shows the magnifier at its lower bound.
  dragMouse(at({180.0 / kSceneWidth, 0.2}), at({175.0 / kSceneWidth, 0.2}), false);
  ASSERT_TRUE(editor_->magnifier());
  EXPECT_DOUBLE_EQ(editor_->magnifier()->magnification(), 1.2);
  mouse(QEvent::MouseButtonRelease, at({175.0 / kSceneWidth, 0.2}));

  static_cast<QAbstractButton*>(editor_->resetZoomButton())->click();
  EXPECT_DOUBLE_EQ(editor_->state().scale, 1);
  EXPECT_FALSE(editor_->resetZoomButton());
}

TEST_F(PhotoMeasureEditorTest, ASecondFingerCancelsTheDragUnsnappedAndPinchesZoom) {
  addLineTowardsWall();
  open();
  const QPointF end = at({180.0 / kSceneWidth, 0.2});
  // 157 is within snapping distance of the wall, so the unsnapped end checked last is due to the
  // second finger.
  const QPointF drop = at({157.0 / kSceneWidth, 0.2});
  touch(QEvent::TouchBegin, {end}, QEventPoint::Pressed);
  touch(QEvent::TouchUpdate, {drop}, QEventPoint::Updated);
  EXPECT_EQ(editor_->state().gesture, PhotoEditorGesture::drag);
  ASSERT_TRUE(editor_->magnifier());
  // A second finger 40 px below: the drag ends where it was, the magnifier goes.
  touch(QEvent::TouchUpdate, {drop, drop + QPointF(0, 40)}, QEventPoint::Updated);
  EXPECT_EQ(editor_->state().gesture, PhotoEditorGesture::zoom);
  EXPECT_FALSE(editor_->magnifier());
  // Spreading the fingers to twice their distance doubles the zoom.
  touch(QEvent::TouchUpdate, {drop - QPointF(0, 20), drop + QPointF(0, 60)}, QEventPoint::Updated);
  // The fingers go from 40 px to 80 px apart, 20 up and 20 down, so the scale is 80 / 40 = 2 and
  // their midpoint stays put.
  EXPECT_NEAR(editor_->state().scale, 2, 1e-9);
  touch(QEvent::TouchEnd, {drop - QPointF(0, 20), drop + QPointF(0, 60)}, QEventPoint::Released);
  EXPECT_EQ(editor_->state().gesture, PhotoEditorGesture::none);
  EXPECT_NEAR(page_.lines.lines.front().end.x * kSceneWidth, 157, 1e-6) << "not snapped";
}

TEST_F(PhotoMeasureEditorTest, ClosingTwiceQuicklySavesOnce) {
  // Holds the first save open, so the second close request arrives while the first is still
  // waiting.
  page_.saveDone.emplace();
  open();
  auto first = navigator_->maybePop();
  auto second = navigator_->maybePop();
  platform::drainMicrotasks();
  EXPECT_EQ(page_.saves, 1);
  EXPECT_TRUE(editor_->isClosing());
  EXPECT_EQ(navigator_->routes().size(), 2u) << "the route waits for the save";
  page_.saveDone->complete();
  platform::drainMicrotasks();
  // Once the save is done the route still needs its closing animation before it leaves the list.
  clock_.advance(std::chrono::milliseconds(600));
  EXPECT_EQ(navigator_->routes().size(), 1u);
  EXPECT_EQ(page_.saves, 1);
}

}  // namespace
}  // namespace orvane::planning
