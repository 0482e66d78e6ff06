#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "map/selection/ui/sheet_action.h"
#include "user_data/tracks/core/track.h"
#include "user_data/tracks/core/track_stats.h"

class QWidget;

namespace orvane::map {

// The flows behind the track sheet's actions. Each takes the sheet as its
// context and runs `onChanged` after a change the statistics depend on.

// Clears the home selection, then makes the track the map's active track.
void openSelectedTrack(const std::string& trackId);
// Asks a new title; a trimmed, non-empty, different one renames the track.
QCoro::Task<> renameTrackFlow(QWidget* context, user_data::Track track, std::function<void()> onChanged);
// Offers the three kinds with the current one marked; another kind is stored.
QCoro::Task<> chooseTrackKind(QWidget* context, user_data::Track track, std::function<void()> onChanged);
// Shows or hides the track; hiding it clears the track selection.
QCoro::Task<> toggleTrackVisibility(user_data::Track track, bool visible);
// The "Delete track?" dialog on the track's title; true only for Delete.
QCoro::Task<bool> confirmTrackDelete(QWidget* context, std::string title);
// Asks to confirm, then deletes the track and clears the track selection.
QCoro::Task<> confirmDeleteTrack(QWidget* context, user_data::Track track);
// Loads the points and, with more than 2 and the sheet still shown, opens the
// trim sheet in the overlay; a trim runs `onChanged`.
QCoro::Task<> openTrackTrim(QWidget* context, user_data::Track track, std::function<void()> onChanged);

// The icon of a kind: flight, rocket launch or hiking.
std::string trackKindIcon(user_data::TrackKind kind);

// The track sheet's action row: open, rename, trim, change kind, show or
// hide, delete (as the track allows them), the track's actions sheet, then
// the statistics.
std::vector<SheetAction> trackActions(QWidget* context, const user_data::Track& track,
                                      const std::optional<user_data::TrackStats>& stats,
                                      std::function<void()> onChanged);

}  // namespace orvane::map
