#pragma once

#include <cstddef>
#include <string>

namespace orvane::camera {

// The state of a text-entry field after an edit: its UTF-8 text and the
// cursor, counted in characters (code points) from the start.
struct TextEntryEdit {
  std::string text;
  std::size_t cursor = 0;
  bool operator==(const TextEntryEdit&) const = default;
};

}  // namespace orvane::camera
