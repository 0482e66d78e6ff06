#pragma once

#include <qcoro/qcorotask.h>

#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "viewfinder/panorama/panorama_pane.h"

namespace orvane::viewfinder {

// What the street-level pane counts against the user's key: the credential
// store is loaded, then one use of "google_streetview" is added.
struct StreetViewUsage {
  std::function<QCoro::Task<>()> loadProviderCredentials{};
  std::function<void(std::string_view providerId, std::int64_t count)> recordProviderUsage{};
};
// The provider-credential store's.
StreetViewUsage providerStoreUsage();

// The user's "google_streetview" key, none when it is not set.
std::optional<std::string> streetViewCredential();

// The street-level imagery of the Google Street View service at a place, in
// the page "assets/streetview/streetview_viewport.html", kept in step with
// the viewfinder that shows it behind its overlays.
class StreetViewPane : public PanoramaPane {
 public:
  static constexpr const char* kPageAsset = ":/assets/streetview/streetview_viewport.html";
  static constexpr const char* kErrorText = "Street View error";

  struct Setup {
    double latitude = 0;
    double longitude = 0;
    std::string key;  // the user's "google_streetview" credential
    double heading = 0;
    double pitch = 0;
    double zoom = 0;    // -3 to 8
    int rotation = 0;   // quarter turns 0 to 3, odd meaning portrait
    std::function<void(std::shared_ptr<PanoramaPageHandle>)> onReady{};
    std::function<void(double heading, double pitch, double zoom)> onPov{};
    std::function<void(double latitude, double longitude)> onPosition{};
    std::function<void()> onNoPano{};
    std::function<void(const std::string& message)> onError{};
    std::function<void()> onCreated{};
    StreetViewUsage usage = providerStoreUsage();
  };

  explicit StreetViewPane(Setup setup, QWidget* parent = nullptr);

  const Setup& setup() const { return setup_; }
  const std::optional<PanoramaPov>& lastPov() const { return lastPov_; }
  const std::optional<PanoramaPosition>& lastPosition() const { return lastPosition_; }
  bool viewportPending() const { return viewportPending_; }

  // A new place: sent to the page unless it is where the page already is.
  void setPosition(double latitude, double longitude);
  // A new view, sent with the next viewport update.
  void setView(double heading, double pitch, double zoom);
  void setRotation(int rotation);

 protected:
  void pageLoaded() override;
  void pageMessage(const PanoramaPageMessage& message) override;
  void reportError(const std::string& message) override;
  void pageCreated() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void scheduleViewportUpdate();
  void updateViewport();

  Setup setup_;
  std::optional<PanoramaPov> lastPov_;
  std::optional<PanoramaPosition> lastPosition_;
  std::optional<QSize> laidOutSize_;
  bool viewportPending_ = false;
};

// The pane for the user's key, or none when no key is set: without one the
// viewfinder offers no street-level picture.
std::unique_ptr<StreetViewPane> createStreetViewPane(StreetViewPane::Setup setup, QWidget* parent = nullptr);

}  // namespace orvane::viewfinder
