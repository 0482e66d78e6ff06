/*
 * Imports a file's points as markers and its paths as tracks once the user agrees.
 * importSplitPointsAndPaths reads the document in the background, answers false for malformed XML
 * or content not worth a split, asks through the confirm sheet and passes the content to
 * importKmlPointsAndPaths, which saves item by item. Repeated markers are caught by a set of keys
 * and repeated tracks by ImportedTrackIndex. The returned counts decide where the home map moves
 * and what the message says.
 */
#include "map/regions/ui/point_file_import.h"

#include <QPointer>
#include <QWidget>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "base/json_parse.h"
#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/regions/core/kml_region_geometry.h"
#include "map/regions/imported_track_index.h"
#include "map/regions/region_file_reading.h"
#include "map/regions/ui/kml_split_confirm_sheet.h"
#include "map/regions/xml_document_reader.h"
#include "map/state/home_map_camera.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "user_data/markers/core/marker_duplicate_key.h"
#include "user_data/markers/core/marker_record_fields.h"
#include "user_data/markers/marker_change_notifiers.h"
#include "user_data/store/item_position.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::map {
namespace {

using Json = nlohmann::json;
using user_data::OrvaneUserDataKind;

// Enough for every marker a user keeps.
constexpr std::int64_t kMarkerScanLimit = 100000;

std::int64_t nowMs() { return base::DateTime::now().millisecondsSinceEpoch(); }

// Collects the duplicate keys of the stored markers that still count. Deleted items are left out,
// so a marker the user removed can be imported again, and items without a readable position have
// nothing to compare.
std::set<std::string> storedMarkerKeys(user_data::UserDataStore& store) {
  std::set<std::string> keys;
  for (const auto& item : user_data::queryUserDataItems(store, OrvaneUserDataKind::marker, kMarkerScanLimit)) {
    if (item.deleted) continue;
    const Json document = base::parseJsonOrDiscarded<Json>(item.data);
    // A discarded nlohmann value is not an object, so this one test rejects text that did not
    // parse as well as other JSON types.
    if (!document.is_object()) continue;
    const auto position = user_data::readItemPosition(item, document);
    if (!position) continue;
    keys.insert(user_data::storedMarkerDuplicateKey(document, position->latitude, position->longitude));
  }
  return keys;
}

// Both times come from the same `now`, so a new marker has equal createdAt and modifiedAt.
// Description and altitude are written only when the file gave them, which leaves the keys out
// instead of storing empty values.
Json pointMarkerDocument(const ImportedPoint& point, std::int64_t now) {
  Json marker = {{"title", point.title},
                 {"lat", point.point.latitude},
                 {"lng", point.point.longitude},
                 {"createdAt", now},
                 {"modifiedAt", now}};
  if (!point.description.empty()) marker["description"] = point.description;
  // A file's altitude is above sea level: the marker's base stands there.
  if (point.altitude) {
    marker["bottomHeight"] = *point.altitude;
    marker["fromSeaLevel"] = true;
  }
  return user_data::normalizeMarkerDisplayFlags(marker);
}

}  // namespace

void frameTrack(const FileTrack& track) {
  std::optional<common::GeoBox> box;
  for (const auto& point : track.points) {
    // Each point joins as a box of zero size. Points (10, 20) and (14, 30) give latitudes 10 to 14
    // and longitudes 20 to 30, so the camera is centred on (12, 25).
    box = unionBounds(box, {point.latitude, point.longitude, point.latitude, point.longitude});
  }
  if (!box) return;
  homeMapCamera().moveCamera(
      {common::GeoPoint{(box->south + box->north) / 2, (box->west + box->east) / 2}, fitZoomOfBox(*box), true});
}

QCoro::Task<KmlSplitResult> importKmlPointsAndPaths(PointImport content, std::string fileName) {
  user_data::UserDataSyncService& service = user_data::userDataSyncService();
  user_data::UserDataStore* store = co_await service.getUserDataStore();
  std::set<std::string> known = storedMarkerKeys(*store);
  KmlSplitResult result;
  for (const ImportedPoint& point : content.points) {
    // insert() reports false when the key is already in the set, so one test covers stored markers
    // and repeats within the file. Three equal points with none stored before make one marker: the
    // first adds the key, the other two are skipped.
    if (!known.insert(user_data::markerDuplicateKey(point.title, point.point.latitude, point.point.longitude)).second) {
      continue;
    }
    auto saving = service.saveUserDataItem(pointMarkerDocument(point, nowMs()).dump(), OrvaneUserDataKind::marker);
    const user_data::UserDataItem item = co_await std::move(saving);
    // The notification comes after the save because the sid is taken from the saved item.
    user_data::notifyMarkerChanged(item.sid);
    ++result.markers;
  }
  // A file with points alone ends here and does not load the track index.
  if (content.tracks.empty()) co_return result;
  auto loading = ImportedTrackIndex::load(service);
  ImportedTrackIndex tracks = co_await std::move(loading);
  for (FileTrack& track : content.tracks) {
    if (track.source.empty()) track.source = fileName;
    auto writing = tracks.writeTrack(track, nowMs());
    const ImportedTrackIndex::Written written = co_await std::move(writing);
    // A path stored before is not counted, yet it can still supply firstTrackId. With a known path
    // followed by a new one, tracks is 1 and firstTrackId belongs to the known one.
    if (written.added) ++result.tracks;
    if (!result.firstTrackId) result.firstTrackId = written.id;
  }
  co_return result;
}

QCoro::Task<bool> importSplitPointsAndPaths(QWidget* context, common::ImportedDocument document) {
  QPointer<QWidget> view(context);
  // Copied before the document moves into the lambda below; it is needed later as the source of
  // paths that carry none.
  const std::string fileName = document.name();
  auto read = [document = std::move(document)] { return readPointImport(document); };
  QCoro::Task<PointImport> reading = platform::runInBackground(std::move(read));
  PointImport content;
  try {
    content = co_await std::move(reading);
  } catch (const XmlDocumentError& error) {
    platform::logLine(std::string("[regions] ") + error.what());
    co_return false;
  }
  if (!hasImportableContent(content)) co_return false;
  // The widget was destroyed during the reading, so nobody can be asked and nothing is stored. The
  // content was importable all the same, hence true.
  if (!view) co_return true;

  auto asking = confirmKmlSplitImport(view, summarizePointImport(content));
  if (!co_await std::move(asking)) co_return true;

  // The first point and path are copied now because `content` is moved into the import, while the
  // camera needs them afterwards.
  const std::optional<ImportedPoint> firstPoint =
      content.points.empty() ? std::nullopt : std::optional<ImportedPoint>(content.points.front());
  const std::optional<FileTrack> firstTrack =
      content.tracks.empty() ? std::nullopt : std::optional<FileTrack>(content.tracks.front());
  auto importing = importKmlPointsAndPaths(std::move(content), fileName);
  const KmlSplitResult result = co_await std::move(importing);
  // A file with three points and one known path gives tracks 0 and shows the first point; were
  // that path new, the track would be framed instead. A file of known paths without points falls
  // to the second branch and shows its first track again.
  if (result.tracks == 0 && firstPoint) {
    homeMapCamera().moveCamera({firstPoint->point, kFirstPointZoom, true});
  } else if (firstTrack) {
    frameTrack(*firstTrack);
  }
  if (view) {
    common::showSnackMessage(view, common::viewMessage(view, "efi_kml_split_imported",
                                                       {{"markers", result.markers}, {"tracks", result.tracks}}));
  }
  co_return true;
}

}  // namespace orvane::map
