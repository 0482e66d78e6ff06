/*
 * Checks ModelThumbnailView, the widget form of the thumbnail, both through its state and through
 * the pixels it draws. The test answers each render request by hand, which fixes the moment at
 * which the view goes from loading to ready or failed. Meshes and finished thumbnails live in
 * common::modelThumbnails(), which every view shares and the fixture resets around each test. The
 * key ties a view to its cache entry and is built from model id, pixel size and theme colour, so a
 * change of palette leads to a new request.
 */
#include "user_data/landmark_plans/model_thumbnail_view.h"

#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "platform/core/completer.h"
#include "support/async_test_helpers.h"
#include "support/scoped_port_fill.h"
#include "common/models/core/mesh_cache.h"
#include "common/widgets/view_test_support.h"
#include "common/models/model_thumbnails.h"
#include "user_data/landmark_plans/ports.h"

namespace orvane::user_data {
namespace {

using namespace std::chrono_literals;
using orvane::testing::runLoopUntil;

constexpr auto kShortRetry = 20ms;

// A renderer whose renders the test completes, in any order.
class HeldRenderer {
 public:
  HeldRenderer()
      : fill_(modelThumbnailRendererPort, [this](ModelThumbnailRendererPort& port) {
          // Runs up to the co_await inside the view's own call, which is why requests can be
          // checked right after a view is constructed.
          port.renderModelThumbnail = [this](ModelThumbnailRequest request) -> QCoro::Task<std::optional<QImage>> {
            requests.push_back(request);
            platform::Completer<std::optional<QImage>> done;
            pending.push_back(done);
            co_return co_await done;
          };
        }) {}
  // Ends every render still waiting, so that no coroutine is left behind.
  ~HeldRenderer() {
    for (const auto& render : pending) {
      if (!render.isCompleted()) render.complete(std::nullopt);
    }
  }
  // Not copyable, because the lambda given to the port writes to this very object's vectors.
  HeldRenderer(const HeldRenderer&) = delete;
  HeldRenderer& operator=(const HeldRenderer&) = delete;

  // Filled together with pending before the coroutine waits, so the same index in both means the
  // same render.
  std::vector<ModelThumbnailRequest> requests;
  std::vector<platform::Completer<std::optional<QImage>>> pending;

 private:
  orvane::testing::ScopedPortFill<ModelThumbnailRendererPort> fill_;
};

QImage picture() {
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::red);
  return image;
}

class ModelThumbnailViewTest : public ::testing::Test {
 protected:
  // Drops cached meshes and thumbnails alike; a thumbnail kept from an earlier test would let a
  // view for m-1 skip its request.
  void SetUp() override { common::modelThumbnails().reset(); }
  void TearDown() override { common::modelThumbnails().reset(); }
};

TEST_F(ModelThumbnailViewTest, ARenderedPictureIsShownAndTheGeometryLetGo) {
  // Must be cached before the view is made, because the view is expected to hold this geometry
  // while its picture is on the way.
  common::modelThumbnails().meshes().cacheMeshModel("m-1", std::make_shared<const common::MeshModel>());
  HeldRenderer renderer;
  ModelThumbnailView view("m-1", 3, "abc", 32);
  ASSERT_EQ(renderer.requests.size(), 1u);
  EXPECT_EQ(renderer.requests[0].modelId, "m-1");
  EXPECT_EQ(renderer.requests[0].modelVersion, 3);
  EXPECT_EQ(renderer.requests[0].modelMd5, "abc");
  EXPECT_EQ(renderer.requests[0].pixelSize, 32);
  ASSERT_TRUE(view.key());
  // Only the start of the key is compared, since the part after the size depends on the palette's
  // colour.
  EXPECT_EQ(view.key()->rfind("m-1|32|", 0), 0u) << *view.key();
  EXPECT_TRUE(view.geometry()) << "the decoded model is held while no picture is there";

  renderer.pending[0].complete(picture());
  ASSERT_TRUE(view.image());
  EXPECT_EQ(view.image()->size(), QSize(32, 32));
  EXPECT_FALSE(view.geometry());
  EXPECT_FALSE(view.retryPending());
}

TEST_F(ModelThumbnailViewTest, AFailedRenderWithoutACacheEntryIsTriedAgainWhileTheModelStays) {
  HeldRenderer renderer;
  ModelThumbnailView view("m-1", 1, std::nullopt, 32, nullptr, kShortRetry);
  for (std::size_t attempt = 1; attempt <= 3; ++attempt) {
    ASSERT_TRUE(runLoopUntil([&] { return renderer.pending.size() == attempt; }));
    // An empty answer with nothing stored under the key counts as a passing failure: the key is
    // dropped and the retry timer starts.
    renderer.pending.back().complete(std::nullopt);
    EXPECT_FALSE(view.key()) << "no request while the retry waits";
    EXPECT_TRUE(view.retryPending());
  }
  EXPECT_EQ(ModelThumbnailView::kRetryDelay, 45s);
  ASSERT_TRUE(runLoopUntil([&] { return renderer.pending.size() == 4; }));
  renderer.pending.back().complete(picture());
  EXPECT_TRUE(view.image());
  EXPECT_EQ(view.renderRequests(), 4);
}

TEST_F(ModelThumbnailViewTest, AResultForAModelTheViewNoLongerShowsChangesNothing) {
  HeldRenderer renderer;
  ModelThumbnailView view("m-1", 1, std::nullopt, 32, nullptr, kShortRetry);
  view.setModel("m-2", 1, std::nullopt, 32);
  // setModel asks for m-2 at once without waiting for m-1 to finish, so two renders are open:
  // index 0 for m-1 and index 1 for m-2.
  ASSERT_EQ(renderer.pending.size(), 2u);
  const std::optional<std::string> key = view.key();
  renderer.pending[0].complete(picture());
  EXPECT_FALSE(view.image());
  EXPECT_EQ(view.key(), key);

  // A failure of the old render does not start a retry either.
  view.setModel("m-3", 1, std::nullopt, 32);
  renderer.pending[1].complete(std::nullopt);
  EXPECT_FALSE(view.retryPending());
  EXPECT_TRUE(view.key());
}

TEST_F(ModelThumbnailViewTest, ARememberedFailureShowsNoPictureAndIsNotTriedAgain) {
  HeldRenderer renderer;
  // The renderer knows this one cannot be made, and says so in the cache.
  ModelThumbnailView view("m-1", 1, std::nullopt, 32, nullptr, kShortRetry);
  // Storing an empty thumbnail marks the model as one that cannot be drawn. It must be there
  // before the render answers, because the view tells a final failure from a retry by this entry.
  common::modelThumbnails().storeThumbnail(*view.key(), std::nullopt);
  renderer.pending[0].complete(std::nullopt);
  EXPECT_FALSE(view.image());
  EXPECT_TRUE(view.key());
  EXPECT_FALSE(view.retryPending());

  // A later view of the same model asks nobody.
  ModelThumbnailView again("m-1", 1, std::nullopt, 32, nullptr, kShortRetry);
  EXPECT_EQ(again.renderRequests(), 0);
  EXPECT_FALSE(again.image());
  EXPECT_FALSE(again.retryPending());
}

TEST_F(ModelThumbnailViewTest, WithoutAModelIdOrARendererThereIsNoPicture) {
  ModelThumbnailView none(std::nullopt, 0, std::nullopt, 32, nullptr, kShortRetry);
  EXPECT_FALSE(none.key());
  EXPECT_EQ(none.renderRequests(), 0);

  // This build's empty renderer port answers none: the view waits to retry.
  ModelThumbnailView unrendered("m-1", 1, std::nullopt, 32, nullptr, kShortRetry);
  // Needs the event loop, since the second request comes only from the retry timer.
  EXPECT_TRUE(runLoopUntil([&] { return unrendered.renderRequests() >= 2; }));
  EXPECT_FALSE(unrendered.image());
}

TEST_F(ModelThumbnailViewTest, AViewThatGoesBeforeItsRenderEndsIsLeftAlone) {
  HeldRenderer renderer;
  auto view = std::make_unique<ModelThumbnailView>("m-1", 1, std::nullopt, 32);
  // Destroys the view while its render is open; the coroutine waiting in the renderer outlives it
  // and is resumed by the next line.
  view.reset();
  renderer.pending[0].complete(picture());
  SUCCEED() << "no use of the gone view";
}

// The three faces of the view, as a list row shows them: the decoded model
// while the picture is on its way, the picture, and nothing for a model that
// cannot be drawn.
TEST_F(ModelThumbnailViewTest, LoadingReadyAndFailedStatesAsTheyAreDrawn) {
  // A unit cube: eight corners and six four-sided faces, whose OBJ indices count from 1. It gives
  // the loading state a solid shape that covers the middle of the view.
  auto cube = std::make_shared<common::MeshModel>(common::parseObjModelText(
      "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 1\nv 1 0 1\nv 1 1 1\nv 0 1 1\n"
      "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 3 4 8 7\nf 1 5 8 4\nf 2 3 7 6\n"));
  common::modelThumbnails().meshes().cacheMeshModel("m-1", cube);
  HeldRenderer renderer;
  const QString dir = common::testing::snapshotDir();
  const auto centreAlpha = [](const QImage& image) { return image.pixelColor(image.width() / 2, image.height() / 2).alpha(); };

  ModelThumbnailView loading("m-1", 1, std::nullopt, 96, nullptr, kShortRetry);
  const QImage loadingShot = loading.grab().toImage();
  EXPECT_TRUE(loadingShot.save(dir + "/model_thumbnail_loading.png"));
  EXPECT_GT(centreAlpha(loadingShot), 0) << "the cached mesh stands in";

  // Scaled up to the view's 96 pixels, so that the centre pixel read below lies in the red
  // picture.
  renderer.pending[0].complete(picture().scaled(96, 96));
  const QImage readyShot = loading.grab().toImage();
  EXPECT_TRUE(readyShot.save(dir + "/model_thumbnail_ready.png"));
  EXPECT_EQ(readyShot.pixelColor(48, 48), QColor(Qt::red));

  // m-2 has no cached mesh, so no geometry can stand in for the missing picture. This is the
  // second request, hence pending[1] below.
  ModelThumbnailView failed("m-2", 1, std::nullopt, 96, nullptr, kShortRetry);
  failed.setAttribute(Qt::WA_TranslucentBackground);
  common::modelThumbnails().storeThumbnail(*failed.key(), std::nullopt);
  renderer.pending[1].complete(std::nullopt);
  QImage failedShot(96, 96, QImage::Format_ARGB32_Premultiplied);
  // A QImage made from a size starts with undefined pixels; without this fill the alpha check
  // would read chance values.
  failedShot.fill(Qt::transparent);
  // Drawing the children only leaves out the window background, which would otherwise cover the
  // transparent image and hide whether the view itself painted something.
  failed.render(&failedShot, {}, {}, QWidget::DrawChildren);
  EXPECT_TRUE(failedShot.save(dir + "/model_thumbnail_failed.png"));
  EXPECT_EQ(centreAlpha(failedShot), 0) << "nothing drawn";
}

TEST_F(ModelThumbnailViewTest, ANewThemeColourGivesANewKeyAndANewRender) {
  HeldRenderer renderer;
  ModelThumbnailView view("m-1", 1, std::nullopt, 32, nullptr, kShortRetry);
  renderer.pending[0].complete(picture());
  // Read after the picture has arrived: a finished view keeps its key, and this one stands for the
  // palette's first colour.
  const std::optional<std::string> before = view.key();
  QPalette palette = view.palette();
  palette.setColor(QPalette::WindowText, QColor(0x12, 0x34, 0x56));
  // The palette change reaches the view within this call, so the second request is already
  // recorded on the next line.
  view.setPalette(palette);
  ASSERT_EQ(renderer.requests.size(), 2u);
  EXPECT_EQ(renderer.requests[1].colour, QColor(0x12, 0x34, 0x56));
  EXPECT_NE(view.key(), before);
  // The key takes the colour as an ARGB value, here 0xff123456 with full alpha, so pictures for
  // two themes do not share a cache entry.
  EXPECT_EQ(*view.key(), common::modelThumbnailKey("m-1", 32, QColor(0x12, 0x34, 0x56).rgba()));

  // The same colour again keeps the key: no further render.
  view.setPalette(palette);
  EXPECT_EQ(renderer.requests.size(), 2u);
}

}  // namespace
}  // namespace orvane::user_data
