#pragma once

#include <QWidget>
#include <functional>

namespace orvane::map {

// The rows of the layers sheet for the layers the map's features draw, each
// built as a child of `section` with texts from `parent`; `closeSheet` closes
// the sheet. The layers' registrations show them (MapLayerSheetRow::build).
// The sight line, camera fan and depth-of-field circles.
QWidget* cameraLinesRows(QWidget* parent, QWidget* section, const std::function<void()>& closeSheet);
// The plans layer with its folder scope and date range.
QWidget* plansLayerRow(QWidget* parent);
// The device location, online markers, published originals and places of interest.
QWidget* locationAndMarkerRows(QWidget* parent, QWidget* section, const std::function<void()>& closeSheet);
// The 3D models and their shadows.
QWidget* modelRows(QWidget* parent, QWidget* section, const std::function<void()>& closeSheet);
// The Sun, Moon, day and night, paths, names, elevation circles, sweeps,
// Milky Way, rainbow and moonbow.
QWidget* skyBodyRows(QWidget* parent, QWidget* section, const std::function<void()>& closeSheet);
// The live satellites, rockets and aircraft, with the staff's aircraft corridors.
QWidget* liveAerospaceRows(QWidget* parent, QWidget* section, const std::function<void()>& closeSheet);

}  // namespace orvane::map
