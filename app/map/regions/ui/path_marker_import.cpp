/*
 * Turns the path of a GPX or KML document into one marker, saves it and moves the home map to its
 * start. The text overload wraps its string as a document and passes it to the document overload,
 * which parses in the background and hands the path to createPathMarker. The caller's widget is
 * held in a QPointer across the waits: when it is gone, the marker is still stored and the map
 * still moves, and just the messages are left out.
 */
#include "map/regions/ui/path_marker_import.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>

#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/regions/ui/point_file_import.h"
#include "map/state/home_map_camera.h"
#include "platform/core/async.h"
#include "user_data/markers/marker_records.h"
#include "user_data/sync/user_data_sync_service.h"
#include "user_data/tracks/track_xml_stream.h"

namespace orvane::map {
namespace {

// Compares the extension without regard to case: "Trip.GPX" gives ".GPX", then ".gpx" and true. A
// name without an extension gives false, and so does a file called just ".gpx", which
// std::filesystem treats as a stem. The lambda takes unsigned char because std::tolower is
// undefined for negative char values.
bool isGpxName(const std::string& fileName) {
  std::string extension = std::filesystem::path(fileName).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".gpx";
}

}  // namespace

// Calling front() on an empty vector is undefined, so callers must check the path first, as
// createPathMarker does. The points go into the record twice: as line text in the model and as a
// JSON array under "trackPoints", both in path order.
user_data::MarkerRecord pathMarkerRecord(const user_data::PathImport& path) {
  const user_data::PathImportPoint& first = path.points.front();
  user_data::MarkerRecord record = user_data::newMarkerRecord({first.latitude, first.longitude},
                                                              {.title = path.name,
                                                               .icon = user_data::kPathMarkerIcon,
                                                               .model = user_data::pathLineText(path.points),
                                                               .modelImported = true,
                                                               .showNameOnMap = true});
  nlohmann::ordered_json points = nlohmann::ordered_json::array();
  for (const auto& point : path.points) points.push_back(user_data::pathPointJson(point));
  record.extra["trackPoints"] = std::move(points);
  return record;
}

QCoro::Task<> createPathMarker(QWidget* context, user_data::PathImport path) {
  QPointer<QWidget> view(context);
  // Besides refusing a path that cannot form a line, this keeps the precondition of
  // pathMarkerRecord.
  if (path.points.size() < 2) {
    if (view) common::showSnackMessage(view, common::viewMessage(view, "efi_no_track_points"));
    co_return;
  }
  user_data::MarkerRecord record = pathMarkerRecord(path);
  // The record is not moved into the call, since its position is still needed for the camera after
  // the save. When the save throws, the coroutine ends at the await, so neither the camera move
  // nor the success message happens.
  auto saving = user_data::saveMarker(user_data::userDataSyncService(), record);
  co_await std::move(saving);
  homeMapCamera().moveCamera({record.position, kFirstPointZoom, true});
  if (view) common::showSnackMessage(view, common::viewMessage(view, "efi_marker_from_track", {{"title", path.name}}));
}

QCoro::Task<> importPathAsMarker(QWidget* context, std::string fileName, std::string text) {
  return importPathAsMarker(context, common::ImportedDocument::text(
                                         std::move(fileName), std::make_shared<const std::string>(std::move(text))));
}

QCoro::Task<> importPathAsMarker(QWidget* context, common::ImportedDocument document) {
  QPointer<QWidget> view(context);
  // The lambda owns the document, so the background work does not depend on this coroutine's frame
  // or on the widget. The stream is built on *reader, which is why the reader is declared first
  // and destroyed last.
  auto reading = platform::runInBackground([document = std::move(document)] {
    const std::string& fileName = document.name();
    const std::unique_ptr<common::DocumentReader> reader = document.read();
    user_data::TrackXmlStream stream(*reader);
    return isGpxName(fileName) ? user_data::readGpxPath(fileName, stream) : user_data::readKmlPath(fileName, stream);
  });
  user_data::PathImport path = co_await std::move(reading);
  auto creating = createPathMarker(view, std::move(path));
  co_await std::move(creating);
}

}  // namespace orvane::map
