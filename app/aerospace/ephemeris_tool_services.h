#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <functional>
#include <vector>

#include "aerospace/satellites/core/satellite_entry.h"
#include "platform/core/listener_handle.h"

namespace orvane::aerospace {

// The station tools of the ephemeris page: the passes page, while open the
// sky dome standing on the map centre, and its closing, which takes the pass
// off the map; the transits page, and its closing, which lets go of the shown
// selection and keeps the pinned search centre for its next opening.
// A passes panel destroyed while open (its ephemeris page went without
// closing the tool) closes as well; one closed or replaced first leaves the
// map alone when it goes.
QWidget* openStationPassesPanel(QWidget* parent);
void closeStationPassesPanel();
// Marks the passes view open for `panel` and ties its closing to the
// panel's destruction, as above; returns the panel.
QWidget* followStationPassesPanel(QWidget* panel);
QWidget* openStationTransitsPanel(QWidget* parent);
void closeStationTransitsPanel();

// The catalogue numbers of the selected satellites, once the selection is loaded.
QCoro::Task<std::vector<int>> selectedSatelliteNumbers();

// The current element sets of the satellites of those numbers among the
// selected ones, fetched from their catalogue groups; with no numbers, the
// two crewed stations, each as old as the older of its two sources.
QCoro::Task<std::vector<SatelliteEntry>> passSatelliteEntries(std::vector<int> numbers);

// The live aircraft feed as the transit preview holds it: held while the
// preview shows, released (logged, also when it was not held) and listened to.
void holdTransitPreviewAircraft();
void releaseTransitPreviewAircraft();
platform::ListenerHandle listenTransitPreviewAircraft(std::function<void()> listener);

}  // namespace orvane::aerospace
