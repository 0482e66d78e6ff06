/*
 * Drives ModelThumbnail against a renderer port whose answers the test holds back, so each stage
 * of a render can be checked. A view asks the port as soon as it has a model. The test then
 * completes that render with a picture or with nothing, and reads back the view's image, key,
 * geometry and retry state. The caches from modelThumbnailCaches() are shared by all views, so the
 * fixture empties them around each test. An image entry that exists but holds nothing ends the
 * attempts, while a missing entry leads to a retry.
 */
#include "user_data/landmark_plans/model_thumbnail.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/completer.h"
#include "support/async_test_helpers.h"
#include "support/scoped_port_fill.h"
#include "user_data/landmark_plans/model_thumbnail_caches.h"
#include "user_data/landmark_plans/ports.h"

namespace orvane::user_data {
namespace {

using namespace std::chrono_literals;
using orvane::testing::runLoopUntil;

// Passed to the view in place of its 45 s default, so that several retries fit into one test run.
constexpr auto kShortRetry = 20ms;

// A renderer whose renders the test completes, in any order.
class HeldRenderer {
 public:
  HeldRenderer()
      : fill_(modelThumbnailRendererPort, [this](ModelThumbnailRendererPort& port) {
          port.renderModelThumbnail = [this](ModelThumbnailRequest request) -> QCoro::Task<std::optional<QImage>> {
            requests.push_back(request);
            // The copy in pending and the awaited one share their state, so completing the copy
            // resumes this coroutine.
            platform::Completer<std::optional<QImage>> done;
            pending.push_back(done);
            co_return co_await done;
          };
        }) {}
  // Ends every render still waiting, so that no coroutine is left behind.
  ~HeldRenderer() {
    // The tests declare the renderer before their views, so the views are already gone when this
    // loop runs and no retry can add to pending during it.
    for (const auto& render : pending) {
      if (!render.isCompleted()) render.complete(std::nullopt);
    }
  }
  // The port's lambda holds this, so a copied renderer would leave the port writing to the first
  // object.
  HeldRenderer(const HeldRenderer&) = delete;
  HeldRenderer& operator=(const HeldRenderer&) = delete;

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

class ModelThumbnailTest : public ::testing::Test {
 protected:
  // Cleared before as well as after, so an entry left by another suite in the same process cannot
  // answer for the renderer.
  void SetUp() override { modelThumbnailCaches() = {}; }
  void TearDown() override { modelThumbnailCaches() = {}; }
};

TEST_F(ModelThumbnailTest, ARenderedPictureIsShownAndTheGeometryLetGo) {
  modelThumbnailCaches().geometry["m-1"] = std::make_shared<const common::MeshModel>();
  HeldRenderer renderer;
  ModelThumbnail view("m-1", 3, "abc", 32);
  ASSERT_EQ(renderer.requests.size(), 1u);
  EXPECT_EQ(renderer.requests[0].modelId, "m-1");
  EXPECT_EQ(renderer.requests[0].modelVersion, 3);
  EXPECT_EQ(renderer.requests[0].modelMd5, "abc");
  EXPECT_EQ(renderer.requests[0].pixelSize, 32);
  ASSERT_TRUE(view.key());
  // With a start position of 0, rfind can match only at the beginning, so this is a prefix check
  // on id and size.
  EXPECT_EQ(view.key()->rfind("m-1|32|", 0), 0u) << *view.key();
  EXPECT_TRUE(view.geometry()) << "the decoded model is held while no picture is there";

  // Completing resumes the waiting view at once; the checks below run without turning the event
  // loop.
  renderer.pending[0].complete(picture());
  ASSERT_TRUE(view.image());
  EXPECT_EQ(view.image()->size(), QSize(32, 32));
  EXPECT_FALSE(view.geometry());
  EXPECT_FALSE(view.retryPending());
}

TEST_F(ModelThumbnailTest, AFailedRenderWithoutACacheEntryIsTriedAgainWhileTheModelStays) {
  HeldRenderer renderer;
  ModelThumbnail view("m-1", 1, std::nullopt, 32, nullptr, kShortRetry);
  for (std::size_t attempt = 1; attempt <= 3; ++attempt) {
    // The first request comes from the constructor. Each later one needs the loop to run until the
    // 20 ms retry fires, so three failures and one success make 4 requests.
    ASSERT_TRUE(runLoopUntil([&] { return renderer.pending.size() == attempt; }));
    renderer.pending.back().complete(std::nullopt);
    EXPECT_FALSE(view.key()) << "no request while the retry waits";
    EXPECT_TRUE(view.retryPending());
  }
  EXPECT_EQ(ModelThumbnail::kRetryDelay, 45s);
  ASSERT_TRUE(runLoopUntil([&] { return renderer.pending.size() == 4; }));
  renderer.pending.back().complete(picture());
  EXPECT_TRUE(view.image());
  EXPECT_EQ(view.renderRequests(), 4);
}

TEST_F(ModelThumbnailTest, AResultForAModelTheViewNoLongerShowsChangesNothing) {
  HeldRenderer renderer;
  ModelThumbnail view("m-1", 1, std::nullopt, 32, nullptr, kShortRetry);
  view.setModel("m-2", 1, std::nullopt, 32);
  ASSERT_EQ(renderer.pending.size(), 2u);
  // The key now belongs to m-2. Completing pending[0], the render for m-1, must leave it as it is.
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

TEST_F(ModelThumbnailTest, ARememberedFailureShowsNoPictureAndIsNotTriedAgain) {
  HeldRenderer renderer;
  // The renderer knows this one cannot be made, and says so in the cache.
  ModelThumbnail view("m-1", 1, std::nullopt, 32, nullptr, kShortRetry);
  // This has to be stored before the render ends: with no entry under the key, the same empty
  // answer would start a retry. The key can be read here because the request is still in flight.
  modelThumbnailCaches().images[*view.key()] = std::nullopt;
  renderer.pending[0].complete(std::nullopt);
  EXPECT_FALSE(view.image());
  EXPECT_TRUE(view.key());
  EXPECT_FALSE(view.retryPending());

  // A later view of the same model asks nobody.
  ModelThumbnail again("m-1", 1, std::nullopt, 32, nullptr, kShortRetry);
  EXPECT_EQ(again.renderRequests(), 0);
  EXPECT_FALSE(again.image());
  EXPECT_FALSE(again.retryPending());
}

TEST_F(ModelThumbnailTest, WithoutAModelIdOrARendererThereIsNoPicture) {
  ModelThumbnail none(std::nullopt, 0, std::nullopt, 32, nullptr, kShortRetry);
  EXPECT_FALSE(none.key());
  EXPECT_EQ(none.renderRequests(), 0);

  // This build's empty renderer port answers none: the view waits to retry.
  ModelThumbnail unrendered("m-1", 1, std::nullopt, 32, nullptr, kShortRetry);
  // Two requests show that a retry followed the first empty answer; more may have come by the time
  // the condition is checked.
  EXPECT_TRUE(runLoopUntil([&] { return unrendered.renderRequests() >= 2; }));
  EXPECT_FALSE(unrendered.image());
}

TEST_F(ModelThumbnailTest, AViewThatGoesBeforeItsRenderEndsIsLeftAlone) {
  HeldRenderer renderer;
  auto view = std::make_unique<ModelThumbnail>("m-1", 1, std::nullopt, 32);
  // The render coroutine is still waiting in the renderer, so the completion below resumes it with
  // its view already destroyed. The test passes by getting through that call.
  view.reset();
  renderer.pending[0].complete(picture());
  SUCCEED() << "no use of the gone view";
}

}  // namespace
}  // namespace orvane::user_data
