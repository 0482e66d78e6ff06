// The shoot controller's part in the photo feedback of a schedule: arming
// the current camera to hand back the frame it is about to take and fetching
// that picture, guarded against the camera or its connection changing.
#include <utility>

#include "camera/remote/camera_shoot_controller.h"

namespace orvane::camera {
namespace {

// Arms a camera for one picture and later collects it, sharing the camera and connection
// generation remembered at arming. armCaptureFetch stores the pair, fetchFeedbackCapture or
// disarmCaptureFetch clears it, and a picture is handed out only while both still match the
// manager. Each coroutine keeps its own shared_ptr, so the driver outlives the awaits even if the
// manager moves on to another one.
QCoro::Task<> releaseFetch(const std::shared_ptr<CameraDriver>& camera) {
  if (CameraCaptureFetch* fetch = camera->captureFetch()) co_await fetch->releaseCaptureFetch();
}

}  // namespace

bool CameraShootController::canFetchCaptures() const {
  if (!isConnected()) return false;
  const CameraCaptureFetch* fetch = std::as_const(*manager_.driver()).captureFetch();
  return fetch && fetch->canFetchCaptures();
}

// The comparison keeps a coroutine that finishes late from clearing the state a newer arming
// stored for another camera.
void CameraShootController::forgetFeedbackCamera(const std::shared_ptr<CameraDriver>& camera) {
  if (feedbackCamera != camera) return;
  feedbackCamera.reset();
  feedbackGeneration.reset();
}

QCoro::Task<bool> CameraShootController::armCaptureFetch() {
  // The member is emptied before the await, so nothing that runs during the release finds the
  // earlier camera still armed.
  if (const std::shared_ptr<CameraDriver> earlier = std::exchange(feedbackCamera, nullptr)) {
    feedbackGeneration.reset();
    co_await releaseFetch(earlier);
  }
  if (!isConnected()) co_return false;
  const std::shared_ptr<CameraDriver> camera = manager_.driver();
  const std::int64_t generation = manager_.connectionGeneration();
  // Stored before the await, so a disarm that arrives while the camera still prepares finds a
  // camera to release.
  feedbackCamera = camera;
  feedbackGeneration = generation;
  CameraCaptureFetch* fetch = camera->captureFetch();
  bool agreed = false;
  if (fetch) {
    try {
      agreed = co_await fetch->prepareCaptureFetch();
    } catch (...) {
      // A failed arming leaves nothing armed; the caller gets the error.
      forgetFeedbackCamera(camera);
      throw;
    }
  }
  // Both are compared again after the await: the same driver under a new generation counts as a
  // changed connection.
  if (agreed && manager_.driver() == camera && manager_.connectionGeneration() == generation) co_return true;
  co_await releaseFetch(camera);
  forgetFeedbackCamera(camera);
  co_return false;
}

QCoro::Task<> CameraShootController::disarmCaptureFetch() {
  const std::shared_ptr<CameraDriver> camera = std::exchange(feedbackCamera, nullptr);
  feedbackGeneration.reset();
  if (camera) co_await releaseFetch(camera);
}

QCoro::Task<std::optional<std::vector<std::uint8_t>>> CameraShootController::fetchFeedbackCapture() {
  const std::shared_ptr<CameraDriver> camera = feedbackCamera;
  const std::optional<std::int64_t> generation = feedbackGeneration;
  if (!camera || !generation) co_return std::nullopt;
  const auto unchanged = [&] { return manager_.driver() == camera && manager_.connectionGeneration() == *generation; };
  CameraCaptureFetch* fetch = camera->captureFetch();
  if (!unchanged() || !fetch) {
    co_await releaseFetch(camera);
    forgetFeedbackCamera(camera);
    co_return std::nullopt;
  }
  std::optional<std::vector<std::uint8_t>> picture;
  try {
    picture = co_await fetch->fetchLatestCapture();
  } catch (...) {
    forgetFeedbackCamera(camera);
    throw;
  }
  // Forgotten before the result is judged, so a later call returns nullopt until the next arming.
  forgetFeedbackCamera(camera);
  if (!unchanged()) co_return std::nullopt;
  co_return picture;
}

}  // namespace orvane::camera
