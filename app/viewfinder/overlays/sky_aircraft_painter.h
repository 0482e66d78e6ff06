#pragma once

#include <QSizeF>
#include <string>
#include <utility>
#include <vector>

#include "viewfinder/overlays/core/lens_projection_state.h"

class QPainter;
class QWidget;

namespace orvane::viewfinder {

// A live aircraft as the sky overlay draws it: directions in degrees.
struct SkyAircraftItem {
  std::string label;  // call sign
  double azimuth = 0;
  double altitude = 0;
  double aheadAzimuth = 0;  // a point a little ahead on its track
  double aheadAltitude = 0;
  double distance = 0;  // orders the items, nearest first
  double altitudeFeet = 0;
  std::string glyph;
  std::vector<std::pair<double, double>> trail;  // (azimuth, altitude), oldest first
};

// What one paint of the aircraft needs: whether the aircraft layer is active,
// whether the overlay is in transit mode (trails drawn), the aircraft chosen
// for the mode, the overlay's lens projection, the unit system and the
// view whose text scale sizes the labels.
struct SkyAircraftScene {
  bool layerActive = false;
  bool transitMode = false;
  std::vector<SkyAircraftItem> items;
  LensProjectionState projection;
  bool usUnits = false;
  const QWidget* context = nullptr;
};

// The aircraft on the sky overlay, nearest first: in transit mode their trails
// in their altitude colours, then each one as a plane turned along its track,
// labelled with its call sign and altitude under it unless that label would
// overlap one already placed. Nothing while the aircraft layer is inactive.
void paintSkyAircraft(QPainter& painter, QSizeF size, const SkyAircraftScene& scene);

}  // namespace orvane::viewfinder
