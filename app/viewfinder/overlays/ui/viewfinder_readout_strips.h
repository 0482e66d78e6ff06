#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "viewfinder/overlays/ui/readout_chip.h"
#include "viewfinder/page/core/viewfinder_setting_rules.h"

namespace orvane::viewfinder {

// Readout chips in a column 6 px apart (vertical) or a row 16 px apart, at
// the start and centred across. With the panel flag the strip stands on a
// rounded panel (radius 16) of the surface colour with a border, and its
// chips' texts are plain; without it they are outlined over the scene. The
// chips' values are 1.3 and their captions 0.6 times the base text size.
class ReadoutStrip : public QWidget {
 public:
  static constexpr int kRowGap = 16;
  static constexpr int kColumnGap = 6;
  static constexpr double kPanelRadius = 16;

  const std::vector<ReadoutChip*>& chips() const { return chips_; }
  bool onPanel() const { return panel_; }
  bool isVertical() const { return vertical_; }
  // Shrinks the strip to at most `width` px (never grows it) by scaling its
  // texts and gaps down; a later call starts again from the full size.
  void fitWidth(int width);
  // The scale the strip is shown at, 1 at its full size.
  double scale() const { return scale_; }

 protected:
  ReadoutStrip(bool vertical, bool panel, QWidget* parent);
  // Adds the chips, each in `content`'s colour with the strip's sizes and panel flag.
  void addChips(std::vector<ReadoutChipContent> contents);
  void paintEvent(QPaintEvent* event) override;

 private:
  // Makes the chips again at the current scale.
  void buildChips();

  bool vertical_;
  bool panel_;
  double scale_ = 1;
  std::vector<ReadoutChipContent> contents_;
  std::vector<ReadoutChip*> chips_;
};

// What the ground camera's strip reads: heading and pitch and the horizontal
// field of view in radians, the projection, the sensor width in mm and a
// focal-length override in mm.
struct GroundReadoutParams {
  double heading = 0;
  double pitch = 0;
  double horizontalFieldOfView = 0;
  ViewfinderProjection projection = ViewfinderProjection::rectilinear;
  double sensorWidthMm = 36;
  std::optional<double> focalOverrideMm{};
  bool vertical = false;
  bool panel = false;
  std::function<void()> onLensTap{};
};

// The ground camera's readouts: altitude, azimuth with its compass point, and
// the lens in the accent colour (tapping it calls onLensTap). Reads its texts
// from the messages above `parent`.
class GroundReadoutStrip : public ReadoutStrip {
 public:
  GroundReadoutStrip(GroundReadoutParams params, QWidget* parent);
  const GroundReadoutParams& params() const { return params_; }

 private:
  GroundReadoutParams params_;
};

// What the aerial camera's strip reads: the height above the ground and the
// ground's elevation (m), the heading and the tilt (degrees).
struct AerialReadoutParams {
  double heightMetres = 0;
  std::optional<double> groundElevationMetres{};
  double headingDegrees = 0;
  double tiltDegrees = 0;
  bool vertical = false;
  bool panel = false;
  std::function<void()> onTap{};  // shared by every chip
};

// The aerial (drone) camera's readouts in the text colour: the height (with
// the height above sea level as its caption when the ground is known), the
// heading with its compass point and the tilt.
class AerialReadoutStrip : public ReadoutStrip {
 public:
  AerialReadoutStrip(AerialReadoutParams params, QWidget* parent);
  const AerialReadoutParams& params() const { return params_; }

 private:
  AerialReadoutParams params_;
};

}  // namespace orvane::viewfinder
