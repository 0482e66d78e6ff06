/*
 * Imports one picked file into a TrackIndex and tells the user the outcome. The widget-facing
 * importTrackFile calls importPickedTrackFile on the application's index, which parses in the
 * background, loads the index if necessary, then adds each new track and makes it visible. A
 * TrackImportError comes back as a value in the intake, while other exceptions pass through to the
 * widget-facing function, which logs and shows them. trackImportReport turns a successful intake
 * into a message key with its arguments.
 */
#include "user_data/tracks/track_file_intake.h"

#include <QPointer>
#include <QWidget>
#include <exception>
#include <memory>

#include "base/date_time.h"
#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "user_data/tracks/track_file_import.h"
#include "user_data/tracks/track_index.h"

namespace orvane::user_data {
namespace {

// A track that the user must still place in time: a path whose times are
// not absolute.
bool needsStartTime(const ParsedTrack& track) {
  // Each mode but absolute counts, TrackTimeMode::none included; a region never does.
  return !track.regionModel && track.timeMode != TrackTimeMode::absolute;
}

}  // namespace

QCoro::Task<TrackFileIntake> importPickedTrackFile(TrackIndex& index, std::string fileName, std::string text,
                                                   std::int64_t nowMs) {
  // The text moves into a shared string owned by the document, so the returned task does not refer
  // to this function's parameters. `index` is a reference and must outlive the task.
  return importPickedTrackFile(
      index, common::ImportedDocument::text(std::move(fileName), std::make_shared<const std::string>(std::move(text))),
      nowMs);
}

QCoro::Task<TrackFileIntake> importPickedTrackFile(TrackIndex& index, common::ImportedDocument document,
                                                   std::int64_t nowMs) {
  TrackFileIntake intake;
  std::vector<ParsedTrack> tracks;
  // Copied now because the document is moved into the background work, while the log and the
  // duplicate check still need its name.
  const std::string fileName = document.name();
  try {
    // Large logs parse off the UI loop.
    auto reading = platform::runInBackground([document = std::move(document)] { return importTrackFile(document); });
    tracks = co_await std::move(reading);
  } catch (const TrackImportError& error) {
    platform::logLine("[tracks] " + fileName + ": " + error.what());
    intake.error = error.what();
    co_return intake;
  }
  // Loading must come before the adding: the first load replaces the held list with the stored
  // one, and the duplicate check needs that list.
  if (!index.loaded()) {
    auto loading = index.load();
    co_await std::move(loading);
  }
  for (auto& track : tracks) {
    if (index.hasSameTrack(track, fileName)) continue;
    // The title and the time mode are read before the track is moved into addTrack.
    std::string title = track.title;
    const bool unplaced = needsStartTime(track);
    auto adding = index.addTrack(std::move(track), nowMs, fileName);
    const std::string id = co_await std::move(adding);
    // An imported track is shown on the map at once.
    auto showing = index.setTrackVisible(id, true);
    co_await std::move(showing);
    intake.addedTitles.push_back(std::move(title));
    if (unplaced) ++intake.needingStartTime;
  }
  co_return intake;
}

TrackImportReport trackImportReport(const TrackFileIntake& intake) {
  const auto count = static_cast<std::int64_t>(intake.addedTitles.size());
  if (count == 1) {
    return {intake.needingStartTime > 0 ? "efi_track_imported_set_time" : "efi_track_imported",
            {{"title", intake.addedTitles.front()}}};
  }
  // The count is that of all added tracks: 3 added with 1 lacking a time reports 3.
  if (count > 1 && intake.needingStartTime > 0) return {"efi_tracks_imported_set_time", {{"count", count}}};
  return {"efi_tracks_imported", {{"count", count}}};
}

QCoro::Task<> importTrackFile(QWidget* context, std::string fileName, std::string text) {
  return importTrackFile(context, common::ImportedDocument::text(std::move(fileName),
                                                                 std::make_shared<const std::string>(std::move(text))));
}

QCoro::Task<> importTrackFile(QWidget* context, common::ImportedDocument document) {
  // Becomes null when the widget is destroyed during an await, so it is tested before each
  // message.
  QPointer<QWidget> view(context);
  TrackFileIntake intake;
  const std::string fileName = document.name();
  try {
    auto importing =
        importPickedTrackFile(trackIndex(), std::move(document), base::DateTime::now().millisecondsSinceEpoch());
    intake = co_await std::move(importing);
  } catch (const std::exception& error) {
    platform::logLine("[tracks] import of " + fileName + " failed: " + error.what());
    if (view) {
      common::showSnackMessage(view, common::viewMessage(view, "efi_track_import_failed", {{"error", std::string(error.what())}}));
    }
    co_return;
  }
  // The import has run to its end by now; without the widget only the report is dropped.
  if (!view) co_return;
  if (intake.error) {
    // The reader's message, with the file it is about.
    common::showSnackMessage(view, QString::fromStdString(fileName + ": " + *intake.error));
    co_return;
  }
  const TrackImportReport report = trackImportReport(intake);
  common::showSnackMessage(view, common::viewMessage(view, report.key, report.arguments));
}

}  // namespace orvane::user_data
