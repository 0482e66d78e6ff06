#pragma once

#include <string_view>
#include <vector>

#include "common/archive/imported_document.h"
#include "user_data/tracks/core/track_import.h"

namespace orvane::user_data {

// The usable tracks of a file (a region or at least two samples), read by
// the reader of its extension (".kml", ".gpx", ".json", ".csv", any case),
// else of its content. Throws TrackImportError with the user's message, at
// the least "That file has no usable track points.".
std::vector<ParsedTrack> importTrackFile(std::string_view path, std::string_view text);
// As above for the document, by its name: a GPX or KML document is read as
// it comes, so that memory holds its tracks and not its text; other files
// are read whole. A failing read passes its ImportedDocumentError
// through.
std::vector<ParsedTrack> importTrackFile(const common::ImportedDocument& document);

// The tracks of the reader that the text's content calls for: JSON, GPX,
// KML or CSV. Throws TrackImportError ("Unsupported track file: <name>").
std::vector<ParsedTrack> sniffTrackFile(std::string_view path, std::string_view text);

// The GPX reader on a text. Throws TrackImportError ("That GPX could not be
// read: <why>").
std::vector<ParsedTrack> readGpxTrackFile(std::string_view path, std::string_view text);

// The KML reader (readKmlTracks) on a text, with the region tracks of the
// map's region reader (see ports.h). Throws TrackImportError ("That KML could
// not be read: <why>") for text that is not well-formed XML.
std::vector<ParsedTrack> readKmlTrackFile(std::string_view path, std::string_view text);

}  // namespace orvane::user_data
