#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "viewfinder/panorama/panorama_pane.h"

namespace orvane::viewfinder {

// A local equirectangular panorama picture chosen by the user, in the page
// "assets/streetview/photosphere.html", kept in step with the viewfinder
// that shows it behind its overlays.
class PhotoSpherePane : public PanoramaPane {
 public:
  static constexpr const char* kPageAsset = ":/assets/streetview/photosphere.html";
  static constexpr const char* kErrorText = "Panorama error";
  static constexpr const char* kUnreadableText = "Could not read the panorama image.";

  struct Setup {
    std::string pictureFile;
    double heading = 0;
    double pitch = 0;
    double fieldOfView = 60;  // degrees; the viewfinder passes 20 to 120
    double extra = 0;         // passed to the page unchanged
    std::function<void(std::shared_ptr<PanoramaPageHandle>)> onReady{};
    std::function<void(double heading, double pitch, double zoom)> onPov{};
    std::function<void(const std::string& message)> onError{};
  };

  explicit PhotoSpherePane(Setup setup, QWidget* parent = nullptr);

  const Setup& setup() const { return setup_; }
  const std::optional<PhotoSpherePov>& lastPov() const { return lastPov_; }

 protected:
  void pageLoaded() override;
  void pageMessage(const PanoramaPageMessage& message) override;
  void reportError(const std::string& message) override;

 private:
  // psInit with the picture as a data URL, or the error when it cannot be read.
  QCoro::Task<> sendPicture();

  Setup setup_;
  std::optional<PhotoSpherePov> lastPov_;
};

}  // namespace orvane::viewfinder
