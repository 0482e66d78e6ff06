#pragma once

#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/core/listener_handle.h"

namespace orvane::user_data {
class UserDataSyncService;
}

namespace orvane::home {

class HomeMenuStatTile;

// The numbers of the library row: plans (the items inside a plan folder),
// markers and tracks.
struct LibraryCounts {
  std::int64_t plans = 0;
  std::int64_t markers = 0;
  std::int64_t tracks = 0;
  bool operator==(const LibraryCounts&) const = default;
};

// The counts of the last completed load in this process, so that a reopened
// menu shows them at once; none before the first.
std::optional<LibraryCounts>& libraryCountsCache();

// What the three tiles open.
struct LibraryRowActions {
  std::function<void()> openPlans{};
  std::function<void()> openMarkers{};
  std::function<void()> openTracks{};
};

// The library section: the plans, markers and tracks tiles side by side, a
// third of the width each, all of one height. The counts start as the last
// known ones and load 300 ms after the row is built and after the last of a
// burst of changes of plans, markers or tracks.
class HomeMenuLibraryRow : public QWidget {
 public:
  static constexpr std::chrono::milliseconds kLoadDelay{300};

  HomeMenuLibraryRow(user_data::UserDataSyncService& sync, LibraryRowActions actions, QWidget* parent = nullptr);

  const std::optional<LibraryCounts>& counts() const { return counts_; }
  const std::array<HomeMenuStatTile*, 3>& tiles() const { return tiles_; }
  bool loadPending() const { return timer_.isActive(); }
  // How many loads have run (for tests of the debounce).
  int loadsRun() const { return loads_; }

 private:
  void load();
  void showCounts(const std::optional<LibraryCounts>& counts);

  user_data::UserDataSyncService& sync_;
  std::optional<LibraryCounts> counts_;
  std::array<HomeMenuStatTile*, 3> tiles_{};
  QTimer timer_;
  int loads_ = 0;
  platform::ListenerHandle changeListener_;
};

}  // namespace orvane::home
