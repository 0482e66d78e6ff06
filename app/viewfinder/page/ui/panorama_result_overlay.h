#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/core/listener_handle.h"

namespace orvane::viewfinder {

class PanoramaScenePanel;
class ViewfinderPage;

// The layer that covers the page with the rendered panorama while the
// simulation shows its result (not in full screen): the result view with the
// plan's shot frames and the render's state, clear of the top bar and of
// the bottom inset. A drag moves the panorama's centre, a tapped shot is
// opened in the live view.
class PanoramaResultOverlay : public QWidget {
 public:
  explicit PanoramaResultOverlay(ViewfinderPage& page);

  PanoramaScenePanel* resultView() const { return view_; }
  // Shows, places and refreshes the layer from the page (after every rebuild).
  void follow();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  QPointer<ViewfinderPage> page_;
  PanoramaScenePanel* view_ = nullptr;
  std::vector<platform::ListenerHandle> listening_;
};

// The result view's callbacks, in degrees.
void dragPanoramaCentre(ViewfinderPage& page, double yawChange, double pitchChange);
void roundPanoramaCentre(ViewfinderPage& page);
void pickPanoramaShot(ViewfinderPage& page, int shotNumber);
// Turns the live view to the panorama's centre (its elevation only for a
// coverage under 180 degrees up and down).
void followPanoramaCentre(ViewfinderPage& page);
// Measures, after the frame, how far the page's top bar reaches below the
// layer's top and publishes it when it moved by more than half a pixel.
void measureResultTopInset(ViewfinderPage& page);

// Adds the result layer to the page.
void installPanoramaResultOverlay(ViewfinderPage& page);

}  // namespace orvane::viewfinder
