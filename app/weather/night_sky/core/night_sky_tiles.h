#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::weather {

// The time key of the aurora data for a time (ms since the epoch) at `nowUs`
// (microseconds since the epoch): "arc_" and the time's half-hour slot when it
// lies 45 minutes or more from now (either side), else "live_" and the
// quarter-hour slot of now.
std::string auroraDataKey(std::int64_t timeMs, std::int64_t nowUs);

// The id of the aurora overlay for a planning time (ms since the epoch; none
// while it follows now): "aurora_" and the time key of the planning time, or
// of now.
std::string auroraOverlayId(std::optional<std::int64_t> planningMs, std::int64_t nowMs);

// The light-pollution tile service's path of a layer's tile; the coordinates
// are text so that a URL template can carry "{x}", "{y}" and "{z}".
std::string lightPollutionTilePath(std::string_view layer, std::string_view x, std::string_view y,
                                   std::string_view z);

// "layer/z/x/y": the key of a tile in the bytes cache and the running requests.
std::string lightPollutionTileKey(std::string_view layer, int x, int y, int z);

// Where a downloaded tile of zoom 8 or less is kept under `root`:
// offline/lightpollution/<layer>/<z>/<x>_<y>.png.
std::filesystem::path lightPollutionTileFile(const std::filesystem::path& root, std::string_view layer, int x, int y,
                                             int z);

// The largest tile file or download read: a 256-px PNG stays under 300 KB,
// so anything larger is no tile.
inline constexpr std::size_t kMaxLightPollutionTileBytes = 2u << 20;  // 2 MiB

// The zoom the services publish natively; deeper tiles are cut from it.
inline constexpr int kLightPollutionNativeZoom = 8;

// For a tile deeper than the native zoom: the native ancestor tile and the
// square of it (pixels of a 256-px tile) that scales up to the tile.
struct AncestorCrop {
  int ancestorX = 0;
  int ancestorY = 0;
  int left = 0;
  int top = 0;
  int side = 256;
};
// Beyond 8 levels below the native zoom the square is empty (side 0).
AncestorCrop ancestorCrop(int x, int y, int z);

// The tile bytes both yearly atlases share: at most 121 entries; a new key
// over 120 entries pushes out the oldest inserted one. A key already present
// keeps its place and takes the new bytes.
class TileBytesCache {
 public:
  static constexpr std::size_t kEvictAbove = 120;

  void remember(const std::string& key, std::string bytes);
  const std::string* find(const std::string& key) const;
  std::size_t size() const { return entries_.size(); }

 private:
  std::list<std::string> order_;  // oldest first
  std::map<std::string, std::string, std::less<>> entries_;
};

}  // namespace orvane::weather
