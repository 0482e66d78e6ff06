#pragma once

#include <QFrame>
#include <QWidget>
#include <functional>
#include <vector>

#include "camera/search/discovered_camera.h"

class QVBoxLayout;

namespace orvane::camera {

// What a found camera's row does: choose it, or open its setup guide.
struct FoundCameraActions {
  std::function<void(const DiscoveredCamera&)> choose;
  std::function<void(const DiscoveredCamera&)> openGuide;
};

// One found camera: an elevated card with a camera icon, its name, how it is
// reached and a book button for its connection setup guide. Tapping the card
// chooses the camera.
class FoundCameraRow : public QFrame {
 public:
  FoundCameraRow(DiscoveredCamera camera, FoundCameraActions actions, QWidget* parent = nullptr);
  const DiscoveredCamera& camera() const { return camera_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  DiscoveredCamera camera_;
  FoundCameraActions actions_;
};

// What the found-camera list shows.
struct FoundCameraListContent {
  bool searching = false;
  std::vector<DiscoveredCamera> cameras;
  bool platformSupported = true;
};

// The finder's column of found cameras: a row per camera, then, while
// searching, a progress line; once a search has ended with no camera, a
// caution line that none was found (or that this device cannot connect to a
// camera at all).
class FoundCameraList : public QWidget {
 public:
  explicit FoundCameraList(FoundCameraActions actions, QWidget* parent = nullptr);
  // Rebuilds the column for `content`.
  void setContent(FoundCameraListContent content);
  const FoundCameraListContent& content() const { return content_; }

 private:
  FoundCameraActions actions_;
  FoundCameraListContent content_;
  QVBoxLayout* column_;
};

}  // namespace orvane::camera
