#include "user_data/threed_tiles/core/tile_cache_naming.h"

namespace orvane::user_data {
namespace {

bool isAlphanumeric(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

}  // namespace

std::string tileCacheExtension(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // The longest run of letters and digits at the end, then the dot before it.
  std::size_t run = 0;
  while (run < last.size() && isAlphanumeric(last[last.size() - 1 - run])) ++run;
  if (run == 0 || run == last.size() || last[last.size() - 1 - run] != '.') return "";
  // More than 8 characters behind the dot: the pattern's anchored run cannot start at that dot.
  if (run > 8) return "";
  return std::string(last.substr(last.size() - 1 - run));
}

bool isSessionBoundJson(std::string_view name, std::string_view body) {
  if (name.size() < 5) return false;
  std::string ending(name.substr(name.size() - 5));
  for (char& c : ending) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return ending == ".json" && body.find("session=") != std::string_view::npos;
}

}  // namespace orvane::user_data
