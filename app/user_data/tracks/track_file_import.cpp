/*
 * Turns the content of a picked file into parsed tracks, choosing the reader by the name's
 * extension and, failing that, by the first characters of the text. The text overload of
 * importTrackFile hands a whole string to a reader; the document overload streams GPX and KML and
 * passes other files on to the text overload. Both finish in usableTracks, which drops tracks too
 * short to use and throws when nothing is left. XML errors become TrackImportError in the two
 * functions that open the stream, and a KML result puts the region tracks of the port before the
 * line tracks.
 */
#include "user_data/tracks/track_file_import.h"

#include <algorithm>
#include <iterator>

#include "base/text_trim.h"
#include "user_data/tracks/core/track_csv.h"
#include "user_data/tracks/core/track_gpx_reader.h"
#include "user_data/tracks/core/track_json_reader.h"
#include "user_data/tracks/core/kml_track_reader.h"
#include "user_data/tracks/ports.h"
#include "user_data/tracks/track_xml_stream.h"

namespace orvane::user_data {
namespace {

// Cuts at either separator, whatever the platform: "logs\day/a.gpx" gives "a.gpx". The result is a
// view into `path` and lives no longer than its text.
std::string_view lastComponent(std::string_view path) {
  const auto slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Keeps the dot and looks at the last component only, so "Trip.KML" gives ".kml" and "v1.2/log"
// gives an empty string, which sends the file to content sniffing.
std::string lowerExtension(std::string_view path) {
  const std::string_view name = lastComponent(path);
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return {};
  std::string extension(name.substr(dot));
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

// The KML line tracks of the document's events as they come.
std::vector<ParsedTrack> readKmlDocument(std::string_view path, common::DocumentReader& document) {
  try {
    TrackXmlStream stream(document);
    return readKmlTracks(path, stream);
  } catch (const TrackXmlError& error) {
    throw TrackImportError(std::string("That KML could not be read: ") + error.what());
  }
}

// A region track for each region set, then the line tracks.
std::vector<ParsedTrack> withRegions(const std::vector<KmlRegionTrack>& regions, std::vector<ParsedTrack> lines) {
  std::vector<ParsedTrack> tracks;
  tracks.reserve(regions.size() + lines.size());
  for (const KmlRegionTrack& region : regions) {
    ParsedTrack track;
    // A region track carries a model and no samples, so usableTracks keeps it for its regionModel
    // alone.
    track.title = region.name;
    track.regionModel = region.payload;
    tracks.push_back(std::move(track));
  }
  std::move(lines.begin(), lines.end(), std::back_inserter(tracks));
  return tracks;
}

// The GPX reader on the document's events as they come.
std::vector<ParsedTrack> readGpxDocument(std::string_view path, common::DocumentReader& document) {
  try {
    TrackXmlStream stream(document);
    return readGpxTrackFile(path, stream);
  } catch (const TrackXmlError& error) {
    throw TrackImportError(std::string("That GPX could not be read: ") + error.what());
  }
}

std::vector<ParsedTrack> usableTracks(std::vector<ParsedTrack> tracks) {
  // One sample makes no path: a track with 0 or 1 samples goes, one with 2 stays, and a region
  // stays whatever its count.
  std::erase_if(tracks, [](const ParsedTrack& track) { return !track.regionModel && track.samples.size() < 2; });
  if (tracks.empty()) throw TrackImportError("That file has no usable track points.");
  return tracks;
}

}  // namespace

std::vector<ParsedTrack> readGpxTrackFile(std::string_view path, std::string_view text) {
  common::TextDocumentReader reader(text);
  return readGpxDocument(path, reader);
}

std::vector<ParsedTrack> readKmlTrackFile(std::string_view path, std::string_view text) {
  common::TextDocumentReader reader(text);
  // The lines first: text that is not XML fails with the KML reader's message.
  std::vector<ParsedTrack> lines = readKmlDocument(path, reader);
  std::vector<KmlRegionTrack> regions;
  // Both the port and its function may be empty; the KML then gives its line tracks alone.
  if (tracksKmlRegionsPort.filled() && tracksKmlRegionsPort.get().readKmlRegionTracks) {
    regions = tracksKmlRegionsPort.get().readKmlRegionTracks(importedTrackTitle(path), text);
  }
  return withRegions(regions, std::move(lines));
}

std::vector<ParsedTrack> sniffTrackFile(std::string_view path, std::string_view text) {
  const std::string_view content = base::trimmedText(text);
  if (content.starts_with('[') || content.starts_with('{')) return readJsonTrackFile(path, text);
  if (content.starts_with('<')) {
    // Searched in the whole text, since an XML declaration or a comment may stand before the root
    // element. Any other markup goes to the KML reader, whose error then describes it.
    if (content.find("<gpx") != std::string_view::npos) return readGpxTrackFile(path, text);
    return readKmlTrackFile(path, text);
  }
  std::string lower(content);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // A comma and the word in any case are enough: "Time,Latitude,Longitude" passes as CSV.
  if (content.find(',') != std::string_view::npos && lower.find("latitude") != std::string::npos) {
    return readTrackCsv(path, text);
  }
  throw TrackImportError("Unsupported track file: " + std::string(lastComponent(path)));
}

std::vector<ParsedTrack> importTrackFile(std::string_view path, std::string_view text) {
  const std::string extension = lowerExtension(path);
  std::vector<ParsedTrack> tracks;
  // A known extension decides without a look at the content, so JSON text under a ".kml" name
  // fails in the KML reader and is not sniffed.
  if (extension == ".kml") {
    tracks = readKmlTrackFile(path, text);
  } else if (extension == ".gpx") {
    tracks = readGpxTrackFile(path, text);
  } else if (extension == ".json") {
    tracks = readJsonTrackFile(path, text);
  } else if (extension == ".csv") {
    tracks = readTrackCsv(path, text);
  } else {
    tracks = sniffTrackFile(path, text);
  }
  return usableTracks(std::move(tracks));
}

std::vector<ParsedTrack> importTrackFile(const common::ImportedDocument& document) {
  const std::string& path = document.name();
  const std::string extension = lowerExtension(path);
  // What read() returns lives until the end of this full expression, so the reader is there for
  // the whole parse.
  if (extension == ".gpx") return usableTracks(readGpxDocument(path, *document.read()));
  if (extension != ".kml") return importTrackFile(path, *document.wholeText());
  std::vector<ParsedTrack> lines = readKmlDocument(path, *document.read());
  std::vector<KmlRegionTrack> regions;
  if (tracksKmlRegionsPort.filled()) {
    const TracksKmlRegionsPort& port = tracksKmlRegionsPort.get();
    const std::string title = importedTrackTitle(path);
    // The document form is preferred because wholeText() would put the complete file in memory.
    // Either way the regions come from a second pass, after the line tracks have been read.
    if (port.readKmlRegionTracksOfDocument) {
      regions = port.readKmlRegionTracksOfDocument(title, document);
    } else if (port.readKmlRegionTracks) {
      regions = port.readKmlRegionTracks(title, *document.wholeText());
    }
  }
  return usableTracks(withRegions(regions, std::move(lines)));
}

}  // namespace orvane::user_data
