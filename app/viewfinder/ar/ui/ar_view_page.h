#pragma once

#include <QWidget>

namespace orvane::viewfinder {

class ArCameraPreview;
class CaptureShutterFlash;

// The AR view page: the AR layers (for now the live camera picture with its
// shutter) filling the page on the background colour, under a transparent
// top bar 52 px high with the back button. Made, it switches the
// viewfinder's AR flag off; the AR view turns it on once its session runs.
// Its shutter takes the picture through the capture controller, the camera
// picture with the overlay being the page's own capture, under the flash.
class ArViewPage : public QWidget {
 public:
  static constexpr int kTopBarHeight = 52;

  explicit ArViewPage(QWidget* parent = nullptr);
  ~ArViewPage() override;

  QWidget* topBar() const { return topBar_; }
  QWidget* backButton() const { return back_; }
  // The AR layers; none until the page first shows (they read the texts of
  // the window they stand in).
  ArCameraPreview* layers() const { return layers_; }
  CaptureShutterFlash* flash() const { return flash_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeChildren();

  ArCameraPreview* layers_ = nullptr;
  CaptureShutterFlash* flash_ = nullptr;
  QWidget* topBar_;
  QWidget* back_;
};

}  // namespace orvane::viewfinder
