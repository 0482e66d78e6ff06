/*
 * Adapts the live-view feed of an attached camera to the interface of the live preview. Opening
 * awaits a feed from the driver and wraps it in a FeedPreview, which passes frames on as
 * QByteArray and errors as text. Closing the wrapper releases the feed but keeps the object until
 * the wrapper itself goes.
 */
#include "viewfinder/ar/connected_camera_preview.h"

#include <QByteArray>
#include <exception>
#include <vector>

#include "camera/connections/camera_live_view_feed.h"
#include "platform/core/uncaught_error.h"

namespace orvane::viewfinder {
namespace {

// The open live view: its frames until the stream ends; closing gives the
// hold back.
class FeedPreview final : public OpenCameraPreview {
 public:
  explicit FeedPreview(std::unique_ptr<camera::CameraLiveViewFeed> feed) : feed_(std::move(feed)) {}
  // Also runs after close(), so release() is called twice on a preview that was closed first.
  ~FeedPreview() override { feed_->release(); }

  platform::ListenerHandle listen(std::function<void(const QByteArray& jpeg)> onFrame, std::function<void()> onEnd,
                                  std::function<void(const std::string& error)> onError) override {
    return feed_->frames().listen(
        [onFrame = std::move(onFrame)](const std::vector<std::uint8_t>& bytes) {
          // This constructor copies the bytes, so a listener may keep the frame after the call
          // returns.
          onFrame(QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
        },
        [onError = std::move(onError)](std::exception_ptr error) { onError(platform::describeError(error)); },
        std::move(onEnd));
  }
  void close() override { feed_->release(); }

 private:
  std::unique_ptr<camera::CameraLiveViewFeed> feed_;
};

}  // namespace

QCoro::Task<std::unique_ptr<OpenCameraPreview>> ConnectedCameraPreview::openPreview() {
  std::unique_ptr<camera::CameraLiveViewFeed> feed = co_await camera::CameraLiveViewFeed::open(driver_);
  co_return std::unique_ptr<OpenCameraPreview>(std::make_unique<FeedPreview>(std::move(feed)));
}

std::shared_ptr<LivePreviewCamera> previewCameraOf(std::shared_ptr<camera::CameraDriver> driver) {
  // ConnectedCameraPreview uses its driver without a null check, so a missing one has to be caught
  // here.
  if (!driver) return nullptr;
  return std::make_shared<ConnectedCameraPreview>(std::move(driver));
}

}  // namespace orvane::viewfinder
