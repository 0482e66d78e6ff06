#include "common/state/model_mesh_cache.h"

namespace orvane::common::inline state {
namespace {

// Characters as the text's UTF-16 length: every UTF-8 sequence is one unit,
// a four-byte one (outside the basic plane) two.
std::int64_t utf16Length(std::string_view text) {
  std::int64_t units = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
  }
  return units;
}

}  // namespace

std::int64_t meshTextListBytes(std::int64_t runningTotal, std::string_view text) {
  return runningTotal + 2 * utf16Length(text) + 64;
}

std::int64_t modelMeshEntryBytes(std::string_view key, const std::optional<MeshSizeCounts>& mesh) {
  std::int64_t bytes = 2 * utf16Length(key) + 256;
  if (mesh) {
    bytes += 32 * static_cast<std::int64_t>(mesh->coordinates) + 80 * static_cast<std::int64_t>(mesh->faces) +
             4 * static_cast<std::int64_t>(mesh->numericElements) + mesh->textBytes;
  }
  return bytes;
}

}  // namespace orvane::common::state
