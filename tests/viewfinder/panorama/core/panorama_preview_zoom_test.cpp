/*
 * Checks the rules behind the panorama preview: what its status chip says, how large it is drawn
 * and how far it can be zoomed and dragged. The fitted size feeds the zoom step, which uses it to
 * limit the offsets. Each zoom step takes the earlier state and returns a new one, so the tests
 * chain a drag onto a finished pinch.
 */
#include "viewfinder/panorama/core/panorama_preview_zoom.h"

#include <gtest/gtest.h>

#include <limits>

namespace orvane::viewfinder {
namespace {

// The key and the flag are independent: rendering is outdated but has no text, while failed has a
// text but is not outdated.
TEST(PanoramaPreviewZoom, StatusChipKeysAndTheOutdatedFlag) {
  struct Case {
    PanoramaSceneStatus status;
    std::optional<std::string_view> key;
    bool outdated;
  };
  const Case cases[] = {
      {PanoramaSceneStatus::none, "vr_pano_scene_none", false},
      {PanoramaSceneStatus::rendering, std::nullopt, true},
      {PanoramaSceneStatus::ready, std::nullopt, false},
      {PanoramaSceneStatus::stale, "vr_pano_scene_out_of_date", true},
      {PanoramaSceneStatus::failed, "vr_pano_scene_failed", false},
      {PanoramaSceneStatus::unsupported, "vr_pano_scene_unsupported", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(panoramaSceneStatusKey(c.status), c.key) << static_cast<int>(c.status);
    EXPECT_EQ(isPanoramaSceneOutdated(c.status), c.outdated) << static_cast<int>(c.status);
  }
}

TEST(PanoramaPreviewZoom, FittedSizeKeepsTheAspectAndFallsBackToOneByOne) {
  // At aspect 2 a height of 300 allows a width of 600, so height limits the first case; in the
  // next, width 400 limits it to 200.
  EXPECT_EQ(fitPanoramaPreview(800, 300, 2), (PreviewSize{600, 300}));
  EXPECT_EQ(fitPanoramaPreview(400, 300, 2), (PreviewSize{400, 200}));
  EXPECT_EQ(fitPanoramaPreview(0.5, 300, 2), (PreviewSize{1, 1}));
  EXPECT_EQ(fitPanoramaPreview(400, std::numeric_limits<double>::infinity(), 2), (PreviewSize{1, 1}))
      << "unbounded height";
  // NaN compares false with every number, so a plain "smaller than 1" test would let it through.
  EXPECT_EQ(fitPanoramaPreview(std::numeric_limits<double>::quiet_NaN(), 300, 2), (PreviewSize{1, 1}));
}

TEST(PanoramaPreviewZoom, PinchesStayBetweenOneAndTwelveAndCoverThePreview) {
  const PreviewSize fitted{400, 200};
  // Pinching in below 1 leaves zoom 1 with no offset.
  EXPECT_EQ(zoomPanoramaPreview({}, 1, 0.5, 200, 100, 30, 10, fitted), (PreviewZoom{1, 0, 0}));
  // Beyond 12 stops at 12.
  EXPECT_DOUBLE_EQ(zoomPanoramaPreview({}, 1, 20, 200, 100, 0, 0, fitted).scale, 12);
  // Zoom 2 about the centre: offset (-200, -100), inside [-W', 0].
  const PreviewZoom two = zoomPanoramaPreview({}, 1, 2, 200, 100, 0, 0, fitted);
  EXPECT_EQ(two, (PreviewZoom{2, -200, -100}));
  // Dragging at zoom 2 keeps the horizontal offset between -W' and 0.
  EXPECT_DOUBLE_EQ(zoomPanoramaPreview(two, 2, 1, 200, 100, 500, 0, fitted).tx, 0);
  // The drag asks for -200 - 500 = -700, but at zoom 2 the picture is only 400 wider than the
  // preview, so it stops at -400.
  EXPECT_DOUBLE_EQ(zoomPanoramaPreview(two, 2, 1, 200, 100, -500, 0, fitted).tx, -400);
  EXPECT_DOUBLE_EQ(zoomPanoramaPreview(two, 2, 1, 200, 100, -50, 30, fitted).tx, -250);
  // The vertical offset moves on its own: -100 + 30 = -70, within -200..0.
  EXPECT_DOUBLE_EQ(zoomPanoramaPreview(two, 2, 1, 200, 100, -50, 30, fitted).ty, -70);
  // About a corner focal point the corner stays put.
  const PreviewZoom corner = zoomPanoramaPreview({}, 1, 3, 0, 0, 0, 0, fitted);
  EXPECT_EQ(corner, (PreviewZoom{3, 0, 0}));
}

}  // namespace
}  // namespace orvane::viewfinder
