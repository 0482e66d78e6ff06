#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <vector>

#include "platform/core/listener_handle.h"

namespace orvane::map {

// The user's visible tracks on the home map: the line of each path track,
// as overlay shapes of the owner "tracks" (ids "tracks_<id>_<piece>"), in the
// track green, 3 pixels wide. The track list is read again whenever tracks
// change in the user-data store (an import, a visibility switch, a sync).
// One instance for the process; UI loop only.
class TrackOverlay {
 public:
  static constexpr const char* kOwner = "tracks";
  static constexpr std::uint32_t kLineColour = 0xFF22C55Eu;
  static constexpr double kLineWidth = 3;

  static TrackOverlay& instance();

  // Follows the store's track changes (once) and draws.
  void attach();
  bool attached() const { return attached_; }

  // Reloads the tracks and publishes their lines; a newer rebuild wins.
  QCoro::Task<> rebuild();

  // Takes the lines off the map and stops following (tests).
  void detach();

 private:
  TrackOverlay() = default;

  bool attached_ = false;
  std::int64_t generation_ = 0;
  std::vector<platform::ListenerHandle> listeners_;
};

}  // namespace orvane::map
