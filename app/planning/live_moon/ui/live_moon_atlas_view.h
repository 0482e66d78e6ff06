#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <set>

#include "planning/live_moon/core/live_moon_snapshot.h"
#include "planning/live_moon/core/lunar_landmark.h"
#include "planning/live_moon/ui/lunar_disc_painters.h"

class QLabel;

namespace orvane::planning {

class LunarLandmarkFilter;
class LunarLandmarkLayer;

// What the atlas shows and whom it tells.
struct LiveMoonAtlasInputs {
  const LiveMoonSnapshot* snapshot = nullptr;
  std::optional<common::VivizShadowOnMoon> vivizShadow;
  QString statusText;
  bool showStop = false;  // while time-lapse frames exist
  std::function<void()> onStop;
  const LunarLandmark* selectedLandmark = nullptr;
  bool landmarksOn = true;  // some landmark kind is enabled
  std::set<LunarLandmarkKind> enabledKinds;
  std::function<void(const LunarLandmark*)> onLandmarkTap;
  std::function<void()> onDiscTap;
  std::function<void(LunarLandmarkKind, bool)> onKindToggled;
};

// The square of the disc ("liveMoonAtlasDisk"): the surface drawing
// ("liveMoonSurfacePaint") with the landmark layer over it; a tap anywhere
// outside a label chip calls onDiscTap.
class LunarDiscSquare : public QWidget {
 public:
  explicit LunarDiscSquare(QWidget* parent);
  // The new painter; repaints only when it says so.
  void setSurface(LunarSurfacePainter surface);
  std::function<void()> onTap;
  // As high as it is wide.
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return width; }
  QSize sizeHint() const override { return {320, 320}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  LunarSurfacePainter surface_;
  std::optional<LiveMoonSnapshot> shown_;
};

// The dark atlas panel: the disc square (available width − 12), a close
// button over its top leading corner while frames exist, the black status bar
// ("liveMoonStatusBar" with "liveMoonStatusText") and the landmark filter.
class LiveMoonAtlasView : public QWidget {
 public:
  explicit LiveMoonAtlasView(QWidget* parent = nullptr);
  void setInputs(LiveMoonAtlasInputs inputs);

  LunarDiscSquare* disc() const { return disc_; }
  // The landmark layer, none while no kind is enabled.
  LunarLandmarkLayer* landmarkLayer() const { return layer_; }
  QWidget* stopButton() const { return stop_; }
  QLabel* statusText() const { return status_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showStatusText();

  LiveMoonAtlasInputs inputs_;
  LunarDiscSquare* disc_;
  LunarLandmarkLayer* layer_ = nullptr;
  QWidget* stop_;
  QLabel* status_;
  LunarLandmarkFilter* filter_ = nullptr;
  std::set<LunarLandmarkKind> filterKinds_;
};

}  // namespace orvane::planning
