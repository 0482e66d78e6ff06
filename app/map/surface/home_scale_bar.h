#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>

#include "map/surface/core/scale_length.h"
#include "platform/core/listener_handle.h"

namespace orvane::common::inline settings {
class DisplaySettings;
}

namespace orvane::map {

class HomeMapCamera;
class MapPreference;

// The correction of the nominal ground resolution, measured from the map
// engine's own projection, and the generation that discards late answers.
struct MapScaleBarState {
  double scaleCorrection = 1;
  int calibrationGeneration = 0;
};

// The map-corner scale bar: a round ground length whose width matches the
// map scale at the camera target, drawn while the scale-bar preference is on.
// It works from the map's camera for any engine and corrects the
// Web Mercator resolution by a factor measured from the engine's projection.
class HomeScaleBar : public QWidget {
 public:
  static constexpr int kHeight = 28;

  HomeScaleBar(HomeMapCamera& camera, MapPreference& shown, common::DisplaySettings& display,
               QWidget* parent = nullptr);

  // Ground metres per pixel at the camera target, corrected; none without a camera.
  std::optional<double> metresPerPixel() const;
  // The label and width (px) of the bar drawn now; none when nothing is drawn.
  struct Bar {
    QString label;
    double width = 0;
  };
  std::optional<Bar> bar() const;
  // Measures the engine's projection of a 100-px ground step east of the
  // camera target and adopts the new correction when it differs enough.
  void calibrate();
  const MapScaleBarState& state() const { return state_; }
  // Draws light on dark maps (imagery) and dark on light ones.
  void setOverDarkMap(bool dark);
  bool overDarkMap() const { return overDarkMap_; }

  QSize sizeHint() const override { return {150, kHeight}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuild();
  void applyMeasurement(int generation, std::optional<double> distance);

  HomeMapCamera& camera_;
  MapPreference& shown_;
  common::DisplaySettings& display_;
  MapScaleBarState state_;
  bool overDarkMap_ = false;
  platform::ListenerHandle rebuildListener_;
  platform::ListenerHandle calibrateListener_;
  platform::ListenerHandle viewListener_;
};

// The text of a scale length in the locale's decimal pattern ("10,000 km" in English).
QString scaleLengthLabel(const ScaleLength& length, const QString& localeName);

}  // namespace orvane::map
