/*
 * Builds the entries of a track's action sheet from the track's flags, kind and set values, and
 * turns kinds into sheet values and back. Both directions share one prefix and one name table, so
 * a value made by trackKindActionValue reads back as the same kind. Nothing is kept between calls.
 */
#include "user_data/tracks/core/track_action_entries.h"

#include "user_data/tracks/core/track_timing.h"

namespace orvane::user_data {
namespace {

constexpr std::string_view kKindPrefix = "kind_";

std::string_view kindName(TrackKind kind) {
  switch (kind) {
    case TrackKind::flight: return "flight";
    case TrackKind::rocket: return "rocket";
    case TrackKind::trail: return "trail";
  }
  // Reached only by a value outside the three members, which then reads as flight.
  return "flight";
}

}  // namespace

std::vector<TrackActionEntry> trackActionEntries(const Track& track) {
  const bool editable = !track.readOnly;
  const bool region = isRegionTrack(track);
  std::vector<TrackActionEntry> entries;
  if (editable) {
    entries.push_back({"rename", "action_rename", "drive_file_rename_outline"});
  } else {
    // A read-only track gets this entry in place of rename, and after it just the visibility
    // toggle, since the remaining entries require an editable track.
    entries.push_back({"edit_track", "trk_menu_edit", "edit_outlined"});
  }
  entries.push_back({"toggle_visible", track.visible ? "text_hide" : "action_show",
                     track.visible ? "visibility_off" : "visibility"});
  if (editable && !region && track.kind == TrackKind::trail) {
    entries.push_back({"find_center", "trk_find_center", "center_focus_strong_outlined"});
  }
  if (editable && region) entries.push_back({"region_fill", "trk_region_fill", "format_color_fill"});
  if (editable && !region && track.kind != TrackKind::trail) {
    // The last two values are destructive and withValue, so the label shows the type only once one
    // is set.
    entries.push_back({"type", track.type ? "trk_aircraft_type_value" : "trk_set_aircraft_type", "flight", false,
                       track.type.has_value()});
    entries.push_back({"length", track.length ? "trk_length_value" : "trk_set_length", "straighten", false,
                       track.length.has_value()});
  }
  if (editable && track.timeMode == TrackTimeMode::absolute && track.overrideStart) {
    entries.push_back({"reset_time", "trk_reset_time", "restore"});
  }
  if (editable) entries.push_back({"delete", "action_delete", "delete_outline", true});
  return entries;
}

bool offersTrackKindChoice(const Track& track) { return !isRegionTrack(track); }

std::string trackKindActionValue(TrackKind kind) { return std::string(kKindPrefix) + std::string(kindName(kind)); }

std::optional<TrackKind> trackKindOfActionValue(std::string_view value) {
  if (!value.starts_with(kKindPrefix)) return std::nullopt;
  const std::string_view name = value.substr(kKindPrefix.size());
  // Names match whole and case-sensitively: "kind_rocket" gives rocket, while "kind_" and
  // "kind_Rocket" give none.
  for (TrackKind kind : {TrackKind::flight, TrackKind::rocket, TrackKind::trail}) {
    if (kindName(kind) == name) return kind;
  }
  return std::nullopt;
}

}  // namespace orvane::user_data
