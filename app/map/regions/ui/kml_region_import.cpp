/*
 * Imports the areas of a KML text, held in memory, as region tracks or as markers. A point import
 * plugged into the port gets the file first; if it declines, or none is plugged in, the areas are
 * parsed in the background and a sheet asks where they go. Tracks are compared with the stored
 * ones by their region text, so an area imported twice is shown again instead of doubled. Markers
 * are saved without such a comparison.
 */
#include "map/regions/ui/kml_region_import.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/overlays/home_map_controller.h"
#include "map/regions/core/kml_region_geometry.h"
#include "map/regions/core/kml_region_text.h"
#include "map/regions/core/parsed_track.h"
#include "map/regions/kml_region_records.h"
#include "map/regions/ports.h"
#include "map/regions/region_file_reading.h"
#include "map/regions/ui/region_destination_sheet.h"
#include "map/regions/xml_document_reader.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "user_data/markers/marker_change_notifiers.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::map {
namespace {

using Json = nlohmann::json;
using user_data::OrvaneUserDataKind;

// Enough for every track a user keeps; region tracks are compared by their text.
constexpr std::int64_t kTrackScanLimit = 100000;

std::string lowerExtension(const std::string& fileName) {
  std::string extension = std::filesystem::path(fileName).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
  return extension;
}

std::int64_t nowMs() { return base::DateTime::now().millisecondsSinceEpoch(); }

// The stored region tracks by their region text, each with its document.
std::map<std::string, std::pair<std::string, Json>> storedRegionTracks(user_data::UserDataStore& store) {
  std::map<std::string, std::pair<std::string, Json>> byRegion;
  // Deleted items are left out, so an area whose track was deleted is imported as new.
  for (const auto& item : user_data::queryUserDataItems(store, OrvaneUserDataKind::track, kTrackScanLimit)) {
    if (item.deleted) continue;
    // With exceptions off, text that is not JSON yields a discarded value, which the object test
    // then skips; one broken item cannot stop the import.
    Json document = Json::parse(item.data, nullptr, false);
    if (!document.is_object()) continue;
    const auto region = document.find("regionModel");
    if (region == document.end() || !region->is_string()) continue;
    // The key is copied out before the document is moved into the map, because `region` points
    // into that document. If two stored tracks share a region text, emplace keeps the first.
    std::string key = region->get<std::string>();
    byRegion.emplace(std::move(key), std::make_pair(item.sid, std::move(document)));
  }
  return byRegion;
}

// Saves each set as a region track; answers how many were new.
QCoro::Task<std::int64_t> importAsTracks(std::vector<KmlRegionSet> sets, std::string fileName) {
  user_data::UserDataSyncService& service = user_data::userDataSyncService();
  user_data::UserDataStore* store = co_await service.getUserDataStore();
  // Read once before the loop and kept up to date by it, which saves a scan of the store for each
  // set.
  auto stored = storedRegionTracks(*store);
  std::int64_t added = 0;
  for (const KmlRegionSet& set : sets) {
    const std::string region = encodeKmlRegionSet(set);
    if (auto existing = stored.find(region); existing != stored.end()) {
      // The same area again: its track is shown, not doubled.
      Json& document = existing->second.second;
      // A missing "vis" counts as hidden, so the track is made visible and saved under its stored
      // sid. A track already visible is not written again.
      if (document.value("vis", false) != true) {
        document["vis"] = true;
        auto saving = service.saveUserDataItem(document.dump(), OrvaneUserDataKind::track, existing->second.first);
        co_await std::move(saving);
      }
      continue;
    }
    Json document = regionTrackDocument(set, fileName, nowMs());
    auto saving = service.saveUserDataItem(document.dump(), OrvaneUserDataKind::track);
    const user_data::UserDataItem item = co_await std::move(saving);
    // Entering the new track lets a later set of the same file find it: with nothing stored, three
    // sets of which two are identical save two tracks and answer 2.
    stored.emplace(region, std::make_pair(item.sid, std::move(document)));
    ++added;
  }
  co_return added;
}

QCoro::Task<> importAsMarkers(std::vector<KmlRegionSet> sets) {
  user_data::UserDataSyncService& service = user_data::userDataSyncService();
  for (const KmlRegionSet& set : sets) {
    auto saving = service.saveUserDataItem(regionMarkerDocument(set, nowMs()).dump(), OrvaneUserDataKind::marker);
    // The notice needs the sid returned by the save, so each marker is stored before its change is
    // announced and before the next one starts.
    const user_data::UserDataItem item = co_await std::move(saving);
    user_data::notifyMarkerChanged(item.sid);
  }
}

// One set of every polygon, to frame them all together.
KmlRegionSet allPolygons(const std::vector<KmlRegionSet>& sets) {
  // Only the polygons are gathered; the title stays unset, as the result serves the camera and is
  // not saved.
  KmlRegionSet all;
  for (const auto& set : sets) all.polygons.insert(all.polygons.end(), set.polygons.begin(), set.polygons.end());
  return all;
}

void showRegions(const KmlRegionSet& set) {
  HomeMapController::instance().moveCamera({kmlRegionCenter(set), kmlRegionFitZoom(set), true});
}

}  // namespace

QCoro::Task<bool> importKmlRegions(QWidget* context, std::string fileName, std::string text) {
  QPointer<QWidget> view(context);
  const std::string extension = lowerExtension(fileName);
  if (extension != ".gpx" && extension != ".kml") co_return false;
  const auto& pointImport = regionsPointImportPort.get().importPointsFromFile;
  // The port is optional, so its function may be empty, and calling an empty std::function would
  // throw.
  if (pointImport) {
    // File name and text are handed over as copies, since both are needed below when the point
    // import declines.
    auto importing = pointImport(context, fileName, text);
    if (co_await std::move(importing)) co_return true;
  }
  // A GPX file has no areas to read here, so false leaves it to the import that follows. The
  // widget may also have been closed during the wait.
  if (extension == ".gpx" || !view) co_return false;

  const std::string title = fileTitleOf(std::filesystem::path(fileName).filename().string());
  // Parsed here so that an error names the file itself.
  auto read = [title, fileName, text = std::move(text)] {
    const XmlElement document = readXmlDocument(fileName, text);
    return readKmlRegions(title, document);
  };
  QCoro::Task<std::vector<KmlRegionSet>> reading = platform::runInBackground(std::move(read));
  std::vector<KmlRegionSet> sets;
  try {
    sets = co_await std::move(reading);
  } catch (const XmlDocumentError& error) {
    // The ordinary track import that follows reports the file to the user.
    platform::logLine(std::string("[regions] ") + error.what());
    co_return false;
  }
  // Without areas no sheet is shown, and the file is reported as not handled.
  if (sets.empty() || !view) co_return false;

  auto asking = showRegionDestinationSheet(view);
  const auto destination = co_await std::move(asking);
  // Dismissing the sheet is an answer too: the file counts as handled, and nothing is saved.
  if (!destination || !view) co_return true;

  if (*destination == KmlRegionImportDestination::tracks) {
    auto importing = importAsTracks(sets, std::filesystem::path(fileName).filename().string());
    const std::int64_t added = co_await std::move(importing);
    // Shows the first area even when its track was stored before and `added` is 0.
    showRegions(sets.front());
    if (view) common::showSnackMessage(view, common::viewMessage(view, "efi_tracks_imported", {{"count", added}}));
  } else {
    auto importing = importAsMarkers(sets);
    co_await std::move(importing);
    // Frames all new markers at once, and does so even if the widget has gone; only the message
    // depends on it.
    showRegions(allPolygons(sets));
    if (view) {
      common::showSnackMessage(
          view, common::viewMessage(view, "efi_regions_imported", {{"count", std::to_string(sets.size())}}));
    }
  }
  co_return true;
}

}  // namespace orvane::map
