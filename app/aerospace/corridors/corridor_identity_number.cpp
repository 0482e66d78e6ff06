#include "aerospace/corridors/corridor_identity_number.h"

#include <map>
#include <utility>

namespace orvane::aerospace {

std::uint64_t corridorIdentityNumber(const std::shared_ptr<const void>& object) {
  if (!object) return 0;
  static std::map<const void*, std::pair<std::weak_ptr<const void>, std::uint64_t>> known;
  static std::uint64_t last = 0;
  auto& [watched, number] = known[object.get()];
  if (watched.expired()) {
    watched = object;
    number = ++last;
  }
  // Forget freed objects now and then, so the map stays small.
  if (known.size() > 256) std::erase_if(known, [](const auto& entry) { return entry.second.first.expired(); });
  return number;
}

}  // namespace orvane::aerospace
