/*
 * Maps axis reversals to their stored names and back through one table, and picks the preference
 * key for a tracking frame.
 */
#include "equipment/mount/core/mount_axis_reversal.h"

#include <array>
#include <utility>

namespace orvane::equipment {

namespace {

// The rows must stay in enum order: mountAxisReversalName uses the enum value as index, and a
// swapped row would return another member's name.
constexpr std::array<std::pair<MountAxisReversal, std::string_view>, 4> kNames{{
    {MountAxisReversal::none, "none"},
    {MountAxisReversal::azimuth, "azimuth"},
    {MountAxisReversal::altitude, "altitude"},
    {MountAxisReversal::both, "both"},
}};

}  // namespace

std::string_view mountAxisReversalName(MountAxisReversal reversal) {
  return kNames.at(static_cast<std::size_t>(reversal)).second;
}

std::optional<MountAxisReversal> mountAxisReversalFromName(std::string_view name) {
  for (const auto& [member, memberName] : kNames) {
    if (memberName == name) return member;
  }
  return std::nullopt;
}

std::string_view mountAxisReversalKey(MountTrackFrame frame) {
  return frame == MountTrackFrame::equatorial ? "mount_axis_reversal_equatorial" : "mount_axis_reversal";
}

}  // namespace orvane::equipment
