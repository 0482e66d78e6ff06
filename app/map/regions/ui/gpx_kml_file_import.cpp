/*
 * Brings a GPX or KML file onto the map by trying one reading after another. The split import of
 * points and paths goes first, then the areas of a KML file, then a file of paths only; a true
 * answer from importGpxOrKmlFile ends the chain, a false one lets importMapDataFile go on. Parsing
 * runs in the background, while the sheets, messages and saves are awaited in between. The widget
 * may be destroyed during such a wait, so it is held in a QPointer and tested before it is used
 * again.
 */
#include "map/regions/ui/gpx_kml_file_import.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/regions/core/file_track.h"
#include "map/regions/core/kml_region_geometry.h"
#include "map/regions/core/kml_region_text.h"
#include "map/regions/imported_track_index.h"
#include "map/regions/kml_region_records.h"
#include "map/regions/region_file_reading.h"
#include "map/regions/ui/path_marker_import.h"
#include "map/regions/ui/point_file_import.h"
#include "map/regions/ui/region_destination_sheet.h"
#include "map/regions/xml_document_reader.h"
#include "map/state/home_map_camera.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "user_data/markers/marker_change_notifiers.h"
#include "user_data/sync/user_data_sync_service.h"
#include "user_data/tracks/track_file_intake.h"

namespace orvane::map {
namespace {

using Json = nlohmann::json;
using user_data::OrvaneUserDataKind;

std::int64_t nowMs() { return base::DateTime::now().millisecondsSinceEpoch(); }

// Keeps the dot, so "Area.KML" gives ".kml" and a name without an extension gives an empty string.
std::string lowerExtension(const std::string& fileName) {
  std::string extension = std::filesystem::path(fileName).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
  return extension;
}

// Saves each track, or shows the one stored before; answers how many were new.
QCoro::Task<std::int64_t> importAsTracks(std::vector<FileTrack> tracks) {
  // The index is loaded once and then used for every track, so the writes run one after another
  // against the same index. Only a write that reports `added` counts: three tracks of which one
  // was stored before answer 2.
  auto loading = ImportedTrackIndex::load(user_data::userDataSyncService());
  ImportedTrackIndex index = co_await std::move(loading);
  std::int64_t added = 0;
  for (const FileTrack& track : tracks) {
    auto writing = index.writeTrack(track, nowMs());
    if ((co_await std::move(writing)).added) ++added;
  }
  co_return added;
}

// The points stay empty on purpose: the encoded region text is what makes the result a region
// track and what it is compared by.
std::vector<FileTrack> regionTracks(const std::vector<KmlRegionSet>& sets, const std::string& source) {
  std::vector<FileTrack> tracks;
  for (const KmlRegionSet& set : sets) {
    tracks.push_back({.title = set.title, .points = {}, .regionData = encodeKmlRegionSet(set), .source = source});
  }
  return tracks;
}

QCoro::Task<> importAsMarkers(std::vector<KmlRegionSet> sets) {
  user_data::UserDataSyncService& service = user_data::userDataSyncService();
  for (const KmlRegionSet& set : sets) {
    auto saving = service.saveUserDataItem(regionMarkerDocument(set, nowMs()).dump(), OrvaneUserDataKind::marker);
    // Each save is awaited before the next begins, and the notice needs the sid that the save
    // returns. If a save throws, the markers before it are already stored.
    const user_data::UserDataItem item = co_await std::move(saving);
    user_data::notifyMarkerChanged(item.sid);
  }
}

// One set of every polygon, to frame them all together.
KmlRegionSet allPolygons(const std::vector<KmlRegionSet>& sets) {
  KmlRegionSet all;
  for (const auto& set : sets) all.polygons.insert(all.polygons.end(), set.polygons.begin(), set.polygons.end());
  return all;
}

void showRegions(const KmlRegionSet& set) {
  homeMapCamera().moveCamera({kmlRegionCenter(set), kmlRegionFitZoom(set), true});
}

std::shared_ptr<const std::string> sharedText(std::string text) {
  return std::make_shared<const std::string>(std::move(text));
}

}  // namespace

QCoro::Task<bool> importGpxOrKmlFile(QWidget* context, common::ImportedDocument document) {
  // A QPointer turns null when its widget is deleted, which a plain pointer held across co_await
  // would not do.
  QPointer<QWidget> view(context);
  const std::string fileName = document.name();
  const std::string extension = lowerExtension(fileName);
  if (extension != ".gpx" && extension != ".kml") co_return false;
  // The document is passed on as a copy, because the area reading below needs it again when the
  // split import declines the file.
  auto splitting = importSplitPointsAndPaths(context, document);
  if (co_await std::move(splitting)) co_return true;
  // Areas are looked for in KML files only. For a GPX file the false answer sends
  // importMapDataFile on to the paths.
  if (extension == ".gpx" || !view) co_return false;

  const std::string title = fileTitleOf(std::filesystem::path(fileName).filename().string());
  // An error names the file itself.
  auto read = [title, document = std::move(document)] {
    // Runs on a background thread and therefore captures only values it owns, never the widget.
    // The title serves areas without a name, whereas the full document name is what an error
    // shows.
    return readKmlRegions(title, document, false, document.name());
  };
  QCoro::Task<std::vector<KmlRegionSet>> reading = platform::runInBackground(std::move(read));
  std::vector<KmlRegionSet> sets;
  // Only malformed XML is handled here. A failing read of the document itself raises
  // ImportedDocumentError, which passes through to the caller.
  try {
    sets = co_await std::move(reading);
  } catch (const XmlDocumentError& error) {
    // The entry that follows reports the file to the user.
    platform::logLine(std::string("[regions] ") + error.what());
    co_return false;
  }
  if (sets.empty() || !view) co_return false;

  auto asking = showRegionDestinationSheet(view);
  const auto destination = co_await std::move(asking);
  // A dismissed sheet still counts as handled; answering false would make importMapDataFile read
  // the file again and perhaps ask a second question.
  if (!destination || !view) co_return true;

  if (*destination == KmlRegionImportDestination::tracks) {
    auto importing = importAsTracks(regionTracks(sets, std::filesystem::path(fileName).filename().string()));
    const std::int64_t added = co_await std::move(importing);
    // Tracks bring only the first area into view, while the marker branch frames the polygons of
    // all sets. The saves and the camera move happen even if the widget has gone; just the message
    // needs it.
    showRegions(sets.front());
    if (view) common::showSnackMessage(view, common::viewMessage(view, "efi_tracks_imported", {{"count", added}}));
  } else {
    auto importing = importAsMarkers(sets);
    co_await std::move(importing);
    showRegions(allPolygons(sets));
    if (view) {
      common::showSnackMessage(
          view, common::viewMessage(view, "efi_regions_imported", {{"count", static_cast<std::int64_t>(sets.size())}}));
    }
  }
  co_return true;
}

QCoro::Task<bool> importGpxOrKmlFile(QWidget* context, std::string fileName, std::string text) {
  // Not a coroutine itself: it returns the other overload's task, which takes the document by
  // value, so nothing here has to outlive the call.
  return importGpxOrKmlFile(context, common::ImportedDocument::text(std::move(fileName), sharedText(std::move(text))));
}

QCoro::Task<> importMapDataFile(QWidget* context, std::string fileName, std::string text) {
  return importMapDataFile(context, common::ImportedDocument::text(std::move(fileName), sharedText(std::move(text))));
}

QCoro::Task<> importMapDataFile(QWidget* context, common::ImportedDocument document) {
  QPointer<QWidget> view(context);
  const std::string fileName = document.name();
  auto importing = importGpxOrKmlFile(context, document);
  // The wait comes first in the condition, so the widget is tested after the import has finished
  // and not before.
  if (co_await std::move(importing) || !view) co_return;

  const std::string shownName = std::filesystem::path(fileName).filename().string();
  // Reads the file anew, now for its points and tracks. A malformed KML file was only logged by
  // the area reading, so it fails here once more and this time the user is told.
  auto read = [document] { return readPointImport(document); };
  QCoro::Task<PointImport> reading = platform::runInBackground(std::move(read));
  PointImport content;
  try {
    content = co_await std::move(reading);
  } catch (const XmlDocumentError& error) {
    // The parser's words and the path go to the log; the user reads why in their language.
    platform::logLine("[file import] cannot read " + fileName + ": " + error.what());
    if (view) {
      const std::string reason = common::viewMessage(view, "efi_reason_damaged").toStdString();
      common::showSnackMessage(view,
                               common::viewMessage(view, "efi_file_unreadable", {{"file", shownName}, {"reason", reason}}));
    }
    co_return;
  }
  if (!view) co_return;
  // Tracks alone decide, since points were offered to the split import earlier; a file without
  // tracks ends with the message that it has no map data.
  if (content.tracks.empty()) {
    common::showSnackMessage(view, common::viewMessage(view, "efi_no_map_data", {{"file", shownName}}));
    co_return;
  }

  auto asking = showRegionDestinationSheet(view, ImportChoiceSubject::paths);
  const auto destination = co_await std::move(asking);
  if (!destination || !view) co_return;
  if (*destination == KmlRegionImportDestination::tracks) {
    // The track import reads the file as every track file is read, into the
    // user's tracks, and says what it added.
    const FileTrack first = content.tracks.front();
    auto storing = user_data::importTrackFile(view, document);
    co_await std::move(storing);
    // The view moves to the first track only after the storing has finished, however many tracks
    // the file holds.
    frameTrack(first);
    co_return;
  }
  // The path becomes one marker that draws it.
  auto drawing = importPathAsMarker(view, std::move(document));
  co_await std::move(drawing);
}

}  // namespace orvane::map
