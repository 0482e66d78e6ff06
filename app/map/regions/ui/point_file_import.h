#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <string>

#include "common/archive/imported_document.h"
#include "map/regions/core/point_import.h"

class QWidget;

namespace orvane::map {

// The zoom at which the map shows an imported point.
inline constexpr double kFirstPointZoom = 12;

// Moves the home map to show the whole track (the fit zoom of its points'
// box); nothing for a track without points.
void frameTrack(const FileTrack& track);

// What one import of points and paths stored.
struct KmlSplitResult {
  std::int64_t markers = 0;  // new markers
  std::int64_t tracks = 0;   // new tracks
  std::optional<std::string> firstTrackId{};  // the first path's track, new or stored before
};

// Saves the points as markers and the paths as tracks. A point whose marker
// (same title and position) is stored already, or came earlier in the same
// file, is skipped; a path stored before is shown again instead of doubled.
// Stored marker items that do not decode are ignored.
QCoro::Task<KmlSplitResult> importKmlPointsAndPaths(PointImport content, std::string fileName);

// Reads the points and paths of a GPX or KML document off the UI loop. When they
// are worth a split import (see hasImportableContent) asks first; on "Import"
// stores them, then frames the first point at zoom 12 when no track came in
// (else the first track) and tells how many markers and tracks were added.
// Answers whether the content was importable (also when the user said no).
// A document that is not well-formed XML is logged and answers false, so the
// next import can report it; one that cannot be read throws
// common::ImportedDocumentError.
QCoro::Task<bool> importSplitPointsAndPaths(QWidget* context, common::ImportedDocument document);

}  // namespace orvane::map
