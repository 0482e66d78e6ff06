#pragma once

#include <qcoro/qcorotask.h>

#include <string>

#include "common/archive/imported_document.h"
#include "user_data/markers/core/marker_record.h"
#include "user_data/tracks/core/path_import.h"

class QWidget;

namespace orvane::map {

// Stores the path as one marker of the user's that draws it on the map (icon
// 221, its line as the model, its points as "trackPoints", its name shown),
// moves the home map to its first point at zoom 12 and says so on `context`
// while it is shown. A path of fewer than two points stores nothing and says
// "efi_no_track_points". Store failures pass through.
QCoro::Task<> createPathMarker(QWidget* context, user_data::PathImport path);

// The path of a ".gpx" document (any case), else of a KML one, as a path
// marker; the document is read as it comes. One that is not well-formed XML
// stores nothing and fails with the parser's message
// (user_data::TrackXmlError).
QCoro::Task<> importPathAsMarker(QWidget* context, common::ImportedDocument document);
// As above for a text in memory.
QCoro::Task<> importPathAsMarker(QWidget* context, std::string fileName, std::string text);

// The marker record of a path marker at the path's first point; the path has
// at least one point.
user_data::MarkerRecord pathMarkerRecord(const user_data::PathImport& path);

}  // namespace orvane::map
