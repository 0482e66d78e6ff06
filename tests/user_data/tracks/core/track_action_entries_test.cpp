/*
 * Checks which menu entries trackActionEntries gives for a track, in what order and with which
 * labels and icons, and how track kinds map to action values and back. The track helper builds a
 * small track from its kind and flags, and values reduces the entries to their value strings so a
 * whole menu can be compared at once. The label test picks entries by index, so it depends on the
 * order that the first test fixes.
 */
#include <gtest/gtest.h>

#include "user_data/tracks/core/track_action_entries.h"

namespace orvane::user_data {
namespace {

std::vector<std::string> values(const Track& track) {
  std::vector<std::string> out;
  for (const auto& entry : trackActionEntries(track)) out.push_back(entry.value);
  return out;
}

// A non-empty regionDigest is what makes the track a region here; the kind is still set but no
// longer decides the menu.
Track track(TrackKind kind, bool readOnly = false, bool region = false) {
  Track t;
  t.id = "trk_1";
  t.title = "Morning";
  t.kind = kind;
  t.readOnly = readOnly;
  if (region) t.regionDigest = "abc";
  return t;
}

TEST(TrackActionEntries, EntriesFollowKindAndFlags) {
  Track pinnedFlight = track(TrackKind::flight);
  pinnedFlight.overrideStart = 1000;
  // A relative track has no start of its own, so an override is no departure from a recorded time,
  // and the table expects no reset_time for it. The same override on pinnedFlight does bring that
  // entry.
  Track relativeWithOverride = track(TrackKind::rocket);
  relativeWithOverride.timeMode = TrackTimeMode::relative;
  relativeWithOverride.overrideStart = 1000;
  struct Case {
    const char* name;
    Track track;
    std::vector<std::string> values;
    bool kindChoice;
  };
  // Read-only wins over kind and region and leaves two entries. A region replaces the entries of
  // its kind with region_fill, even when its kind is flight. The kind choice depends on the region
  // alone: a read-only flight still offers it.
  const std::vector<Case> cases = {
      {"flight", track(TrackKind::flight), {"rename", "toggle_visible", "type", "length", "delete"}, true},
      {"rocket", track(TrackKind::rocket), {"rename", "toggle_visible", "type", "length", "delete"}, true},
      {"trail", track(TrackKind::trail), {"rename", "toggle_visible", "find_center", "delete"}, true},
      {"region", track(TrackKind::flight, false, true), {"rename", "toggle_visible", "region_fill", "delete"}, false},
      {"read-only flight", track(TrackKind::flight, true), {"edit_track", "toggle_visible"}, true},
      {"read-only trail", track(TrackKind::trail, true), {"edit_track", "toggle_visible"}, true},
      {"read-only region", track(TrackKind::trail, true, true), {"edit_track", "toggle_visible"}, false},
      {"absolute with override", pinnedFlight, {"rename", "toggle_visible", "type", "length", "reset_time", "delete"}, true},
      {"relative with override", relativeWithOverride, {"rename", "toggle_visible", "type", "length", "delete"}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(values(c.track), c.values) << c.name;
    EXPECT_EQ(offersTrackKindChoice(c.track), c.kindChoice) << c.name;
  }
}

TEST(TrackActionEntries, LabelsIconsAndTheOneDestructiveEntry) {
  Track hidden = track(TrackKind::flight);
  // Copied before the changes, so the two menus differ only through visible, type and length. Both
  // have the same entries in the same places, which lets the indices below be shared.
  Track shown = hidden;
  shown.visible = true;
  shown.type = "B738";
  shown.length = 39.5;
  const auto plain = trackActionEntries(hidden);
  const auto set = trackActionEntries(shown);
  // The entry names what a tap will do, not the present state: a hidden track offers to show
  // itself.
  EXPECT_EQ(plain[1], (TrackActionEntry{"toggle_visible", "action_show", "visibility"}));
  EXPECT_EQ(set[1], (TrackActionEntry{"toggle_visible", "text_hide", "visibility_off"}));
  EXPECT_EQ(plain[2], (TrackActionEntry{"type", "trk_set_aircraft_type", "flight"}));
  // The trailing true appears once the track has a value for the entry. Without one, the label
  // asks to set it and both flags keep their defaults.
  EXPECT_EQ(set[2], (TrackActionEntry{"type", "trk_aircraft_type_value", "flight", false, true}));
  EXPECT_EQ(plain[3], (TrackActionEntry{"length", "trk_set_length", "straighten"}));
  EXPECT_EQ(set[3], (TrackActionEntry{"length", "trk_length_value", "straighten", false, true}));
  // Counts over the whole menu, since checking the last entry alone would not show that the others
  // are harmless.
  int destructive = 0;
  for (const auto& entry : set) destructive += entry.destructive ? 1 : 0;
  EXPECT_EQ(destructive, 1);
  EXPECT_TRUE(set.back().destructive);
  EXPECT_EQ(set.back().value, "delete");
}

TEST(TrackActionEntries, KindValuesRoundTripAndOthersAreNoKind) {
  for (TrackKind kind : {TrackKind::flight, TrackKind::rocket, TrackKind::trail}) {
    EXPECT_EQ(trackKindOfActionValue(trackKindActionValue(kind)), kind);
  }
  // The round trip would pass with any spelling used both ways; this pins the actual text.
  EXPECT_EQ(trackKindActionValue(TrackKind::rocket), "kind_rocket");
  // In turn: the prefix alone, an unknown kind, another action, no underscore, a different case
  // and an empty text.
  for (const char* other : {"kind_", "kind_boat", "rename", "kindrocket", "Kind_rocket", ""}) {
    EXPECT_FALSE(trackKindOfActionValue(other)) << other;
  }
}

}  // namespace
}  // namespace orvane::user_data
