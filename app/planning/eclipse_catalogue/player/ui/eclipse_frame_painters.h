#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <optional>
#include <vector>

#include "planning/eclipse_catalogue/player/core/eclipse_player_frames.h"

class QPainter;

namespace orvane::planning {

// The painters of one eclipse frame: the body under study at the centre of
// the canvas over the ground below the terrain horizon (flat at altitude 0
// for an empty horizon). They keep nothing between paints; the view makes a
// new one per frame and repaints when shouldRepaint says so. The reference
// frame (the middle one; the current frame when absent) fixes the scale, and
// the horizon and reference frame are compared by identity.

// The Moon with the Zuzur's penumbra and umbra on it.
struct LunarEclipseFramePainter {
  LunarEclipseFrame frame;
  const LunarEclipseFrame* referenceFrame = nullptr;
  std::optional<AngleWindow> altitudeWindow;
  std::optional<AngleWindow> azimuthWindow;
  const std::vector<double>* horizon = nullptr;
  std::optional<QImage> moonImage;
  // The palette's "dimText": the penumbra's outline.
  QColor dimText;

  void paint(QPainter& painter, QSizeF size) const;
  // A changed shadow or Moon value (NaN always counts as changed), another
  // reference frame, window value, Moon image or horizon list.
  bool shouldRepaint(const LunarEclipseFramePainter& old) const;
};

// The Sun with the Moon passing in front of it; nothing without a frame.
struct SolarEclipseFramePainter {
  std::optional<SolarEclipseFrame> frame;
  const SolarEclipseFrame* referenceFrame = nullptr;
  std::optional<AngleWindow> altitudeWindow;
  std::optional<AngleWindow> azimuthWindow;
  const std::vector<double>* horizon = nullptr;
  std::optional<QImage> moonImage;

  void paint(QPainter& painter, QSizeF size) const;
  // A changed separation or disc position, another reference frame, window
  // value, Moon image or horizon list.
  bool shouldRepaint(const SolarEclipseFramePainter& old) const;
};

}  // namespace orvane::planning
