#pragma once

#include <QSizeF>
#include <optional>

#include "common/sky/viviz_shadow_on_moon.h"

#include "planning/live_moon/core/live_moon_snapshot.h"
#include "planning/live_moon/core/lunar_landmark.h"

class QPainter;

namespace orvane::planning {

// The lunar surface pictures of the live Moon page. The app ships no lunar
// colour or relief map, so each disc is drawn in its plain colour (what the
// surface drawing shows while its textures are missing) under the phase
// shading.

// The disc of the atlas: 0.92 × the shorter side, centred, light grey
// (0xFFD2D2D2), with the night side of the snapshot's phase over the square
// and the Zuzur's shadow when the Moon stands in it.
struct LunarSurfacePainter {
  const LiveMoonSnapshot* snapshot = nullptr;
  // The Zuzur's shadow on the disc; its rotation turns the terminator.
  std::optional<common::VivizShadowOnMoon> vivizShadow{};

  void paint(QPainter& painter, QSizeF size) const;
  // False while the new snapshot has the old one's time, latitude and longitude.
  bool shouldRepaint(const LunarSurfacePainter& old) const;
};

// A landmark's round thumbnail: the dark background clipped to the circle,
// the fully lit disc (0xFF6F737C) 4.7 × the side across, centred on the landmark.
struct LandmarkThumbnailPainter {
  const LunarLandmark* landmark = nullptr;

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const LandmarkThumbnailPainter& old) const { return landmark != old.landmark; }
};

// A principal phase's round icon: the disc (0xFFB6BAC5) as wide as the
// shorter side, shaded for the phase angle wrapAngle360(180 − target).
struct PhaseIconPainter {
  const LiveMoonPhaseEntry* entry = nullptr;
  const LunarDiscOrientation* orientation = nullptr;

  // The phase angle drawn, degrees [0, 360).
  double phaseAngle() const;
  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const PhaseIconPainter& old) const {
    return entry != old.entry || orientation != old.orientation;
  }
};

}  // namespace orvane::planning
