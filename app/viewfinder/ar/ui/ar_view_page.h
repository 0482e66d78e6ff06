#pragma once

#include <QWidget>

#include "platform/core/listener_handle.h"

namespace orvane::viewfinder {

class ArCameraPreview;
class ArDateHeader;
class ArOverlayPainter;
class CaptureShutterFlash;
class CompassWarningBadge;

// The AR view page: the AR layers (the live camera picture with its shutter,
// under the AR sky overlay) filling the page on the background colour, under a transparent
// top bar 52 px high with the back button, the AR date header and the
// compass warning badge. Made, it switches the viewfinder's AR flag off; the
// AR view turns it on once its session runs. While it lives the viewfinder
// is in AR mode, opened at the device's current position (the home menu
// locates the device first); its first showing offers the AR safety notice.
// Its shutter takes the picture through the capture controller, the camera
// picture with the overlay being the page's own capture, under the flash.
class ArViewPage : public QWidget {
 public:
  static constexpr int kTopBarHeight = 52;

  explicit ArViewPage(QWidget* parent = nullptr);
  ~ArViewPage() override;

  QWidget* topBar() const { return topBar_; }
  QWidget* backButton() const { return back_; }
  ArDateHeader* dateHeader() const { return dateHeader_; }
  CompassWarningBadge* compassWarning() const { return compassWarning_; }
  // The AR layers; none until the page first shows (they read the texts of
  // the window they stand in).
  ArCameraPreview* layers() const { return layers_; }
  // The sky overlay over the camera picture; made with the layers.
  ArOverlayPainter* overlay() const { return overlay_; }
  CaptureShutterFlash* flash() const { return flash_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeChildren();

  ArCameraPreview* layers_ = nullptr;
  ArOverlayPainter* overlay_ = nullptr;
  CaptureShutterFlash* flash_ = nullptr;
  QWidget* topBar_;
  QWidget* back_;
  ArDateHeader* dateHeader_ = nullptr;
  CompassWarningBadge* compassWarning_ = nullptr;
  platform::ListenerHandle timelineListening_;
};

}  // namespace orvane::viewfinder
