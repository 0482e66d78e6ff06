/*
 * Builds the track sheet's row of action buttons and runs the coroutine flows behind them. A flow
 * that asks something stops without a change when the answer is missing or leaves things as they
 * were; otherwise it goes through the track index. The sheet may close during any wait, so flows
 * that report back hold it in a QPointer and call `onChanged` only if it still exists. The buttons
 * carry a copy of the track taken when the row was built, and start their flows detached.
 */
#include "map/selection/ui/tracks/track_actions.h"

#include <QPointer>
#include <QWidget>

#include "base/text_trim.h"
#include "common/widgets/sheets/overlay_sheet.h"
#include "map/selection/home_selection.h"
#include "map/selection/ui/selection_messages.h"
#include "map/selection/ui/sheet_dialogs.h"
#include "map/selection/ui/tracks/ports.h"
#include "map/selection/ui/tracks/track_actions_menu.h"
#include "map/selection/ui/tracks/track_kind_sheet.h"
#include "map/selection/ui/tracks/track_stat_readouts.h"
#include "map/selection/ui/tracks/track_trim_sheet.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/theme.h"
#include "user_data/tracks/core/track_timing.h"
#include "user_data/tracks/track_index.h"

namespace orvane::map {
namespace {

using user_data::Track;
using user_data::TrackKind;

}  // namespace

std::string trackKindIcon(TrackKind kind) {
  switch (kind) {
    case TrackKind::flight: return "flight";
    case TrackKind::rocket: return "rocket_launch";
    case TrackKind::trail: return "hiking";
  }
  // Reached only by a value outside the three kinds, which a cast from an integer could produce.
  return "flight";
}

void openSelectedTrack(const std::string& trackId) {
  // The selection goes before the port is checked, so it is cleared even when the track can't be
  // opened.
  clearHomeSelection();
  if (!trackOverlayPort.filled() || !trackOverlayPort.get().selectTrack) {
    platform::logLine("[tracks] the track overlay is not available; track " + trackId + " not opened");
    return;
  }
  trackOverlayPort.get().selectTrack(trackId);
}

// `track` is taken by value because the coroutine goes on after the caller has returned; a
// reference could dangle after the first wait.
QCoro::Task<> renameTrackFlow(QWidget* context, Track track, std::function<void()> onChanged) {
  QPointer<QWidget> sheet(context);
  SheetTextEntry entry{selectionText(context, "action_rename"), selectionText(context, "trk_default_title"),
                       QString::fromStdString(track.title), selectionText(context, "action_cancel"),
                       selectionText(context, "action_save")};
  auto asking = askSheetText(context, std::move(entry));
  const auto answer = co_await std::move(asking);
  if (!answer) co_return;
  const std::string title(base::trimmedText(*answer));
  // The comparison is with the title copied when the dialog opened. For a track named "Alps", the
  // answers "  Alps " and "   " both end here and store nothing.
  if (title.empty() || title == track.title) co_return;
  auto renaming = user_data::trackIndex().renameTrack(track.id, title);
  co_await std::move(renaming);
  // The rename is stored even if the sheet closed in the meantime; only the callback depends on
  // the sheet.
  if (sheet && onChanged) onChanged();
}

QCoro::Task<> chooseTrackKind(QWidget* context, Track track, std::function<void()> onChanged) {
  QPointer<QWidget> sheet(context);
  auto showing = common::showOverlaySheet(context, new TrackKindSheet(track.kind));
  const nlohmann::json result = co_await std::move(showing);
  // The sheet answers in JSON, and anything but an integer counts as no choice.
  if (!result.is_number_integer()) co_return;
  const int index = result.get<int>();
  // The number is cast straight to TrackKind, so 0 to 2 must stay the numeric values of the kinds.
  // A further kind needs this bound raised as well as an icon above.
  if (index < 0 || index > 2) co_return;
  const auto kind = static_cast<TrackKind>(index);
  if (kind == track.kind) co_return;
  auto storing = user_data::trackIndex().setTrackKind(track.id, kind);
  co_await std::move(storing);
  if (sheet && onChanged) onChanged();
}

QCoro::Task<> toggleTrackVisibility(Track track, bool visible) {
  auto storing = user_data::trackIndex().setTrackVisible(track.id, visible);
  co_await std::move(storing);
  // No track id is compared here: hiding one track clears the track selection whichever track it
  // holds.
  if (!visible) clearTrackSelection();
}

QCoro::Task<bool> confirmTrackDelete(QWidget* context, std::string title) {
  SheetConfirmDialog dialog{selectionText(context, "trk_delete_title"),
                            selectionText(context, "trk_delete_body", {{"title", title}}),
                            selectionText(context, "action_cancel"), selectionText(context, "action_delete"),
                            platform::ui::Theme::of(context).colors().statusBad};
  auto asking = askSheetConfirmation(context, std::move(dialog));
  co_return co_await std::move(asking);
}

QCoro::Task<> confirmDeleteTrack(QWidget* context, Track track) {
  auto asking = confirmTrackDelete(context, track.title);
  if (!co_await std::move(asking)) co_return;
  // Nothing after the confirmation uses `context`, so the deletion goes through even if the sheet
  // closes while it runs.
  auto deleting = user_data::trackIndex().deleteTrack(track.id);
  co_await std::move(deleting);
  clearTrackSelection();
}

QCoro::Task<> openTrackTrim(QWidget* context, Track track, std::function<void()> onChanged) {
  QPointer<QWidget> sheet(context);
  auto loading = user_data::trackIndex().loadTrackSamples(track.id);
  auto points = co_await std::move(loading);
  // trackActions() offers trimming by `sampleCount`, but the points actually loaded decide here. A
  // failed load, or a sheet closed during it, also ends the flow.
  if (!sheet || !points || points->size() <= 2) co_return;
  auto showing = common::showOverlaySheet(sheet, new TrackTrimSheet(std::move(track), std::move(*points), sheet));
  const nlohmann::json result = co_await std::move(showing);
  // Only a JSON `true` from the trim sheet counts as a trim; any other result leaves `onChanged`
  // uncalled.
  if (result.is_boolean() && result.get<bool>() && sheet && onChanged) onChanged();
}

std::vector<SheetAction> trackActions(QWidget* context, const Track& track,
                                      const std::optional<user_data::TrackStats>& stats,
                                      std::function<void()> onChanged) {
  std::vector<SheetAction> actions;
  // A tap can come after the context widget is gone, so the handlers that need it test this
  // pointer first.
  QPointer<QWidget> sheet(context);
  // Region tracks and tracks without a time placement get no open button, as only the others are
  // handed to the track overlay from here.
  const bool placed = !user_data::isRegionTrack(track) && !user_data::trackLacksTimePlacement(track);
  if (placed) {
    SheetAction open{"open_in_full", selectionText(context, "action_open")};
    open.id = "open";
    open.onTap = [id = track.id] { openSelectedTrack(id); };
    actions.push_back(std::move(open));
  }
  // A read-only track loses rename, trim and delete, but keeps the kind and visibility buttons.
  if (!track.readOnly) {
    SheetAction rename{"edit_outlined", selectionText(context, "action_rename")};
    rename.id = "rename";
    rename.onTap = [sheet, track, onChanged] {
      if (sheet) platform::runDetached(renameTrackFlow(sheet, track, onChanged));
    };
    actions.push_back(std::move(rename));
    if (track.sampleCount > 2) {
      SheetAction trim{"content_cut", selectionText(context, "trk_action_trim")};
      trim.id = "trim";
      trim.onTap = [sheet, track, onChanged] {
        if (sheet) platform::runDetached(openTrackTrim(sheet, track, onChanged));
      };
      actions.push_back(std::move(trim));
    }
  }
  SheetAction kind{trackKindIcon(track.kind), selectionText(context, "trk_change_kind")};
  kind.id = "kind";
  kind.onTap = [sheet, track, onChanged] {
    if (sheet) platform::runDetached(chooseTrackKind(sheet, track, onChanged));
  };
  actions.push_back(std::move(kind));
  SheetAction visibility{track.visible ? "visibility_off_outlined" : "visibility_outlined",
                         selectionText(context, track.visible ? "text_hide" : "action_show")};
  visibility.id = "visibility";
  // The target state is fixed when the row is built. A visible track gets `false`, and a second
  // tap on the same old row stores `false` again instead of showing the track, so the row must be
  // rebuilt after a change.
  visibility.onTap = [track] { platform::runDetached(toggleTrackVisibility(track, !track.visible)); };
  actions.push_back(std::move(visibility));
  if (!track.readOnly) {
    SheetAction remove{"delete_outline", selectionText(context, "action_delete")};
    remove.id = "delete";
    remove.destructive = true;
    // Deleting takes no `onChanged`; confirmDeleteTrack() ends by clearing the track selection
    // instead.
    remove.onTap = [sheet, track] {
      if (sheet) platform::runDetached(confirmDeleteTrack(sheet, track));
    };
    actions.push_back(std::move(remove));
  }
  SheetAction more{"more_vert", selectionText(context, "action_more")};
  more.id = "more";
  more.onTap = [sheet, track, onChanged] {
    if (sheet) platform::runDetached(showTrackActions(sheet, track, onChanged));
  };
  actions.push_back(std::move(more));
  for (SheetAction& readout : trackStatReadouts(context, track, stats)) actions.push_back(std::move(readout));
  return actions;
}

}  // namespace orvane::map
