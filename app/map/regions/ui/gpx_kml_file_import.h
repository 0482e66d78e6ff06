#pragma once

#include <qcoro/qcorotask.h>

#include <string>

#include "common/archive/imported_document.h"

class QWidget;

namespace orvane::map {

// Opens a ".kml" or ".gpx" file on the home map. Both go to the split import
// of points and paths first (see point_file_import.h). A ".kml" file it does
// not take has its areas read off the UI loop (titled by the file name when a
// Placemark has none); with areas a sheet asks where they go: as region
// tracks (an identical stored track is reused and shown again; the message
// counts the new ones) or as markers at each area's centre, with the area
// icon (the map then shows all areas; the message counts them). Answers true
// once the sheet was shown, also when it was dismissed; false for a file
// without areas, an unreadable one (logged) and any other extension.
QCoro::Task<bool> importGpxOrKmlFile(QWidget* context, std::string fileName, std::string text);
// As above for a document (named by its name), read as it comes on every
// pass rather than held; one that cannot be read throws
// common::ImportedDocumentError.
QCoro::Task<bool> importGpxOrKmlFile(QWidget* context, common::ImportedDocument document);

// The entry for a GPX or KML file the user opened or dropped: what
// importGpxOrKmlFile does not take, a file of paths only, goes to a sheet
// that asks whether the paths become tracks or one marker that draws the
// file's path (see path_marker_import.h). A
// file with nothing to import, or one that cannot be read, says so.
QCoro::Task<> importMapDataFile(QWidget* context, std::string fileName, std::string text);
// As above for a document read as it comes; one that cannot be read throws
// common::ImportedDocumentError.
QCoro::Task<> importMapDataFile(QWidget* context, common::ImportedDocument document);

}  // namespace orvane::map
