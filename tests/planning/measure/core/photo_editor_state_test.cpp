/*
 * Plays pointer gestures against the photo editor and checks what they do to guides and lines. A
 * gesture runs from scaleStart through scaleUpdate to scaleEnd, and a tap is a single tapUp. The
 * editor state keeps the gesture, zoom and offset, while positions live in FakePage and are
 * written there by callbacks, so targets are built anew for each call. Other tests call the hit,
 * offset and magnifier functions directly.
 */
#include "planning/measure/core/photo_editor_state.h"

#include <gtest/gtest.h>

#include "planning/measure/core/photo_canvas.h"

namespace orvane::planning {
namespace {

using testing::buildingAgainstSky;
using testing::kBuildingLeft;
using testing::kGroundRow;
using testing::kSceneHeight;
using testing::kSceneWidth;

// A page holding one guide and some lines, taking in every change at once.
struct FakePage {
  std::vector<PhotoGuideOverlay> guides;
  std::vector<PhotoLineOverlay> lines;
  // Not owned, so the map has to outlive the page's use; null turns snapping off.
  const PhotoEdgeMap* edges = nullptr;
  std::vector<std::string> selected;
  int endMoves = 0;

  PhotoEditorTargets targets() {
    // The callbacks capture this page by address, so it must not move while they are in use. The
    // helper that returns a page does so before asking for targets.
    PhotoEditorTargets t{guides, lines, edges, {}, {}, {}};
    // The id is ignored because the tests put at most one guide on a page; that guide has to exist
    // when this runs.
    t.onGuideMoved = [this](const std::string&, double row) { guides.front().row = row; };
    t.onEndMoved = [this](const std::string& id, MeasureSegmentEnd end, ImageFraction p) {
      ++endMoves;
      for (auto& line : lines) {
        if (line.id == id) (end == MeasureSegmentEnd::start ? line.start : line.end) = p;
      }
    };
    t.onLineSelected = [this](const std::string& id) { selected.push_back(id); };
    return t;
  }
  const PhotoLineOverlay& line(const std::string& id) const {
    for (const auto& l : lines) {
      if (l.id == id) return l;
    }
    throw std::out_of_range(id);
  }
};

// The photo fills a viewport of its own size, so viewport and box pixels agree at zoom 1.
PhotoEditorState editorOverScene() {
  PhotoEditorState state;
  state.viewportSize = {kSceneWidth, kSceneHeight};
  state.boxSize = PixelPoint{kSceneWidth, kSceneHeight};
  return state;
}

// A horizontal line towards the building's left wall (x 150), end at x 180.
FakePage pageWithLineTowardsWall(const PhotoEdgeMap* edges) {
  FakePage page;
  page.edges = edges;
  // In pixels the line runs from (100, 150) in the sky to (180, 150) inside the building. A touch
  // at 180 is 80 px from the start, well outside its 44 px reach.
  page.lines = {{"a", "A", {0.25, 0.5}, {180.0 / kSceneWidth, 0.5}, 0xFF00E5FF, false}};
  return page;
}

void drag(PhotoEditorState& state, FakePage& page, PixelPoint from, PixelPoint to) {
  // `from` must be within reach of an end or a guide, or the same calls pan the photo. Snapping
  // waits for scaleEnd and starts from the last position.
  state.scaleStart(page.targets(), from, 1);
  state.scaleUpdate(page.targets(), to, 1, 1);
  state.scaleEnd(page.targets());
}

TEST(PhotoEditorState, ReleasedEndsSnapWithinTheRadiusAndStayBeyondIt) {
  const auto map = buildingAgainstSky().edgeMap();
  struct Case {
    const char* what;
    double dropX;
    double expectedX;
  };
  // The snap reaches 3 % of the longer side: 12 px on a 400 px photo.
  const Case cases[] = {
      {"7 px right of the wall", 157, kBuildingLeft - 0.5},
      {"6 px left of the wall", 144, kBuildingLeft - 0.5},
      {"20 px right of the wall", 170, 170},
  };
  for (const auto& c : cases) {
    auto page = pageWithLineTowardsWall(&map);
    auto state = editorOverScene();
    drag(state, page, {180, 150}, {c.dropX, 150});
    // The wall's step is centred on 149.5, so drops at 157 and 144 are 7.5 and 5.5 px off and
    // snap, while 170 is 20.5 px off and stays.
    EXPECT_NEAR(page.line("a").end.x * kSceneWidth, c.expectedX, 0.5 + 1e-9) << c.what;
    EXPECT_DOUBLE_EQ(page.line("a").start.x, 0.25) << c.what;
    EXPECT_EQ(state.gesture, PhotoEditorGesture::none) << c.what;
    EXPECT_FALSE(state.loupePoint) << c.what;
    EXPECT_FALSE(state.draggedId) << c.what;
  }
}

TEST(PhotoEditorState, WithoutAnEdgeMapADropStaysPut) {
  auto page = pageWithLineTowardsWall(nullptr);
  auto state = editorOverScene();
  drag(state, page, {180, 150}, {157, 150});
  EXPECT_DOUBLE_EQ(page.line("a").end.x * kSceneWidth, 157);
}

TEST(PhotoEditorState, TheNearestEndWithinReachIsPickedAndJumpsToTheFinger) {
  FakePage page;
  page.lines = {{"a", "A", {0.1, 0.1}, {0.5, 0.5}, 0, false}, {"b", "B", {0.55, 0.5}, {0.9, 0.9}, 0, false}};
  auto state = editorOverScene();
  // (212, 150): 12 px from a's end at (200, 150), 8 px from b's start at (220, 150).
  state.scaleStart(page.targets(), {212, 150}, 1);
  EXPECT_EQ(state.gesture, PhotoEditorGesture::drag);
  EXPECT_EQ(state.draggedId, "b");
  EXPECT_EQ(state.draggedEnd, MeasureSegmentEnd::start);
  // Touching down already moves the end, right to the finger; the 8 px between them are not kept
  // as a grip offset.
  EXPECT_EQ(page.line("b").start, (ImageFraction{212.0 / kSceneWidth, 0.5}));
  EXPECT_TRUE(state.loupePoint);
  EXPECT_TRUE(state.draggedOnce);

  // 45 px from every end: a pan.
  auto other = editorOverScene();
  other.scaleStart(page.targets(), {200, 105}, 1);
  EXPECT_EQ(other.gesture, PhotoEditorGesture::pan);
  EXPECT_FALSE(other.draggedOnce);
}

TEST(PhotoEditorState, HandleHitsCountLineEndsAndGuidesWithinTheRadius) {
  const std::vector<PhotoLineOverlay> lines{{"a", "", {0.5, 0.5}, {0.5, 0.5}, 0, false}};
  const std::vector<PhotoGuideOverlay> guides{{"g", "", 0.8, 0}};
  const PixelPoint box{400, 300};
  EXPECT_EQ(hitPhotoHandle(lines, guides, {200, 150}, box), (PhotoHandleHit{"a", MeasureSegmentEnd::start}))
      << "at equal distance the start wins";
  // The radius is 44 px and inclusive: 244 − 200 hits, half a pixel more misses.
  EXPECT_EQ(hitPhotoHandle(lines, guides, {244, 150}, box), (PhotoHandleHit{"a", MeasureSegmentEnd::start}));
  EXPECT_FALSE(hitPhotoHandle(lines, guides, {244.5, 150}, box));
  // A guide spans the width, so its distance is vertical: row 0.8 × 300 = 240 is 10 px from this
  // touch and 45 px from the next. The hit carries the id "base", not the guide's own "g".
  EXPECT_EQ(hitPhotoHandle(lines, guides, {10, 230}, box), (PhotoHandleHit{"base", std::nullopt}));
  EXPECT_FALSE(hitPhotoHandle(lines, guides, {10, 285}, box));
}

TEST(PhotoEditorState, ABaseGuideSnapsToTheMedianOfThreeColumns) {
  auto canvas = buildingAgainstSky();
  // A stone at column 0.35 whose top edge would catch a single search.
  canvas.fill(130, 231, 150, kGroundRow, 20);
  const auto map = canvas.edgeMap();
  FakePage page;
  page.edges = &map;
  page.guides = {{"g", "Base", 0.5, 0xFFFFC400}};
  auto state = editorOverScene();
  // At row 234 the stone's top at 230.5 is 3.5 px away and the ground line at 239.5 is 5.5 px
  // away, so column 0.35 alone would give the stone. The other two columns find the ground, which
  // makes 239.5 the median.
  drag(state, page, {20, 150}, {20, 234});
  EXPECT_NEAR(page.guides.front().row * kSceneHeight, kGroundRow - 0.5, 0.5 + 1e-9);
}

TEST(PhotoEditorState, TapsSelectTheNearestLineOrMoveTheGuide) {
  const auto map = buildingAgainstSky().edgeMap();
  FakePage page;
  page.edges = &map;
  page.guides = {{"g", "Base", 0.2, 0}};
  page.lines = {{"a", "", {0.1, 0.5}, {0.9, 0.5}, 0, false}, {"b", "", {0.1, 0.6}, {0.9, 0.6}, 0, false}};
  auto state = editorOverScene();
  state.tapUp(page.targets(), {300, 172});  // 22 px from a, 8 px from b
  state.tapUp(page.targets(), {300, 100});  // 50 px from a: nothing
  EXPECT_EQ(page.selected, std::vector<std::string>{"b"});
  // With lines on the page a tap leaves the guide alone, even a tap that hits no line.
  EXPECT_DOUBLE_EQ(page.guides.front().row, 0.2);

  // Without lines the guide goes to the tapped row and snaps from there.
  page.lines.clear();
  // The guide was at row 60, 176 px away, so a tap needs no grip on it. From 236 the snap finds
  // the ground 3.5 px below.
  state.tapUp(page.targets(), {300, 236});
  EXPECT_NEAR(page.guides.front().row * kSceneHeight, kGroundRow - 0.5, 0.5 + 1e-9);
  EXPECT_FALSE(state.loupePoint);

  // Before the photo is laid out a tap does nothing.
  PhotoEditorState unlaid;
  // The page still has a guide and no lines, so an editor that was laid out would have moved the
  // guide.
  unlaid.tapUp(page.targets(), {300, 100});
  EXPECT_NEAR(page.guides.front().row * kSceneHeight, kGroundRow - 0.5, 0.5 + 1e-9);
}

TEST(PhotoEditorState, ASecondFingerCancelsTheDragUnsnappedAndZoomsWithinBounds) {
  const auto map = buildingAgainstSky().edgeMap();
  auto page = pageWithLineTowardsWall(&map);
  auto state = editorOverScene();
  state.scaleStart(page.targets(), {180, 150}, 1);
  state.scaleUpdate(page.targets(), {157, 150}, 1, 1);
  // The third argument counts the fingers, the fourth is the zoom factor. The second finger ends
  // the drag, and the point at x 200 is not written to the line.
  state.scaleUpdate(page.targets(), {200, 150}, 2, 1);
  EXPECT_EQ(state.gesture, PhotoEditorGesture::zoom);
  EXPECT_FALSE(state.draggedId);
  EXPECT_FALSE(state.loupePoint);
  state.scaleUpdate(page.targets(), {200, 150}, 2, 3);
  EXPECT_DOUBLE_EQ(state.scale, 3);
  EXPECT_TRUE(state.offersResetZoom());
  // Zoomed about the centre the photo's centre stays put.
  EXPECT_DOUBLE_EQ(state.offset.x, -400);
  EXPECT_DOUBLE_EQ(state.offset.y, -300);
  state.scaleUpdate(page.targets(), {200, 150}, 2, 30);
  EXPECT_DOUBLE_EQ(state.scale, kMaxEditorScale);
  state.scaleUpdate(page.targets(), {200, 150}, 2, 0.1);
  EXPECT_DOUBLE_EQ(state.scale, kMinEditorScale);
  EXPECT_FALSE(state.offersResetZoom());
  // Back to one finger: a pan, and the release snaps nothing.
  state.scaleUpdate(page.targets(), {150, 150}, 1, 1);
  // The gesture stays a zoom with one finger left, so the drag does not resume and the line's end
  // does not follow to x 150.
  EXPECT_EQ(state.gesture, PhotoEditorGesture::zoom);
  state.scaleEnd(page.targets());
  EXPECT_DOUBLE_EQ(page.line("a").end.x * kSceneWidth, 157);
  EXPECT_EQ(state.gesture, PhotoEditorGesture::none);
}

TEST(PhotoEditorState, OffsetsLeaveNoGapWhenZoomedAndCentreAPhotoThatFits) {
  struct Case {
    const char* what;
    // The photo's left edge is at offset + m × scale, since the margin is scaled too. With m =
    // (400 − 200) / 2 = 100 and scale 3, an edge in −200..0 means an offset in −500..−300. At
    // scale 2 the photo is exactly 400 wide, which leaves −200 as the one offset.
    double offset, viewport, box, scale;
    double bounded;
  };
  const Case cases[] = {
      // Box 200 in a viewport of 400 (m = 100): at scale 1 it stays centred.
      {"fits, pushed aside", 50, 400, 200, 1, 0},
      {"fits exactly when doubled", 30, 400, 200, 2, -200},
      // At scale 3 the photo is 600 wide: its left edge lies in -200..0.
      {"zoomed, dragged right", 0, 400, 200, 3, -300},
      {"zoomed, dragged far left", -1000, 400, 200, 3, -500},
      {"zoomed, inside", -400, 400, 200, 3, -400},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(boundPhotoOffset(c.offset, c.viewport, c.box, c.scale), c.bounded) << c.what;

  auto state = editorOverScene();
  state.scale = 2;
  // At double size the photo is 800 wide and may shift between −400 and 0. The page has no
  // handles, so the touch pans, and 300 px to the right would give 100.
  state.offset = {-200, -150};
  FakePage page;
  state.scaleStart(page.targets(), {100, 100}, 1);
  state.scaleUpdate(page.targets(), {400, 100}, 1, 1);
  EXPECT_EQ(state.gesture, PhotoEditorGesture::pan);
  EXPECT_DOUBLE_EQ(state.offset.x, 0) << "the left edge stops at the viewport's";
  state.resetZoom();
  EXPECT_EQ(state.offset, (PixelPoint{0, 0}));
  EXPECT_DOUBLE_EQ(state.scale, 1);
}

TEST(PhotoEditorState, TheMagnifierMovesAwayFromAnApproachingFinger) {
  const PixelPoint viewport{800, 600};
  struct Case {
    const char* what;
    // An approached magnifier jumps to the diagonally opposite corner of its current one and
    // otherwise stays. The 30 px zone is inclusive: 178 + 30 = 208 triggers the jump, 209 does
    // not.
    MeasureLoupeCorner current;
    PixelPoint pointer;
    MeasureLoupeCorner next;
  };
  // The top-left box covers 10..178; it is approached from 208 inwards.
  const Case cases[] = {
      {"far from it", MeasureLoupeCorner::topLeft, {400, 300}, MeasureLoupeCorner::topLeft},
      {"30 px off", MeasureLoupeCorner::topLeft, {208, 100}, MeasureLoupeCorner::bottomRight},
      {"31 px off", MeasureLoupeCorner::topLeft, {209, 100}, MeasureLoupeCorner::topLeft},
      {"over it, left of centre", MeasureLoupeCorner::topLeft, {20, 20}, MeasureLoupeCorner::bottomRight},
      {"over the bottom-right box", MeasureLoupeCorner::bottomRight, {700, 500}, MeasureLoupeCorner::topLeft},
      {"over the top-right box", MeasureLoupeCorner::topRight, {700, 100}, MeasureLoupeCorner::bottomLeft},
  };
  for (const auto& c : cases) EXPECT_EQ(nextLoupeCorner(c.current, c.pointer, viewport), c.next) << c.what;
  // 800 − 10 − 168 = 622 and 600 − 10 − 168 = 422. A viewport of 100 would give −78, so the margin
  // of 10 is used instead.
  EXPECT_EQ(loupeCornerOrigin(MeasureLoupeCorner::bottomRight, viewport), (PixelPoint{622, 422}));
  EXPECT_EQ(loupeCornerOrigin(MeasureLoupeCorner::bottomRight, {100, 100}), (PixelPoint{10, 10}));

  // The factor is 2.6 divided by the zoom but at least 1.2; at zoom 4 the quotient would be 0.65.
  EXPECT_DOUBLE_EQ(loupeMagnification(1), 2.6);
  EXPECT_DOUBLE_EQ(loupeMagnification(2), 1.3);
  EXPECT_DOUBLE_EQ(loupeMagnification(4), 1.2);
}

}  // namespace
}  // namespace orvane::planning
