#pragma once

#include <QObject>
#include <QPointF>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "viewfinder/page/core/viewfinder_scale_recognizer.h"

namespace orvane::viewfinder {

class PanoramaPageHandle;
class ViewfinderPage;

// The page's side of a panorama behind its overlays, the street view or a
// panoramic photo. The panorama leads: each pose it reports becomes the
// page's pose, so that the sky and labels stay registered with it; drags and
// pinches over it become pose commands for it. A tap on the street view goes
// to the panorama first and is a tap on the viewfinder only when the
// panorama did not walk to another place within 250 ms; one on a photo is
// the viewfinder's at once. Lives as long as the pane it follows.
class PanoramaFollower : public QObject {
 public:
  static constexpr int kPoseStoreDelayMs = 400;
  static constexpr int kTapDelayMs = 250;

  PanoramaFollower(ViewfinderPage& page, bool streetView);

  bool streetView() const { return streetView_; }

  // The pane's script link, once its page is ready.
  void setBridge(std::shared_ptr<PanoramaPageHandle> bridge) { bridge_ = std::move(bridge); }
  const std::shared_ptr<PanoramaPageHandle>& bridge() const { return bridge_; }

  // The panorama's pose (degrees and its zoom). A street view wider than
  // the viewfinder's widest view is sent back to it.
  void onPose(double heading, double pitch, double zoom);
  // The panorama walked to another place: a tap waiting for it is dropped.
  void onPlace();

  void onScaleStart();
  void onScaleUpdate(const ScaleUpdateDetails& details);
  void onScaleEnd();
  // `resolve` is what the page does with a tap on the viewfinder.
  void onTap(QPointF at, std::function<void(QPointF)> resolve);

  // Turns the panorama (degrees; no zoom keeps its own). Skipped without an
  // open bridge; the answer is not awaited.
  void setPov(double heading, double pitch, std::optional<double> zoom);

  bool tapPending() const { return tapTimer_.isActive(); }
  bool poseStorePending() const { return poseTimer_.isActive(); }

 private:
  void runScript(const std::string& script);

  ViewfinderPage& page_;
  bool streetView_;
  std::shared_ptr<PanoramaPageHandle> bridge_;
  QTimer poseTimer_;
  QTimer tapTimer_;
  double pinchStartFov_ = 0;
  QPointF tapAt_;
  std::function<void(QPointF)> resolveTap_;
};

}  // namespace orvane::viewfinder
