#pragma once

#include <qcoro/qcorotask.h>

#include <string>

class QWidget;

namespace orvane::map {

// Opens a ".kml" or ".gpx" file on the home map. A ".gpx" file goes to the
// point import; a ".kml" file to the point import first and, when that does
// not take it, its areas are read off the UI loop (titled by the file name
// when a Placemark has none). No area: false, not handled (the ordinary track
// import follows; an unreadable file is logged and left to it as well).
// Otherwise a sheet asks where the areas go: as region tracks (an identical
// stored region is reused and shown again; the message counts the new ones)
// or as markers at each area's centre (the map then shows all areas; the
// message counts them). Answers true once the sheet was shown, also when it
// was dismissed. Any other extension: false.
QCoro::Task<bool> importKmlRegions(QWidget* context, std::string fileName, std::string text);

}  // namespace orvane::map
