/*
 * Builds the stored name of a marker photo from a time stamp and a vetted extension.
 */
#include "user_data/marker_editor/core/marker_photo_names.h"

#include <algorithm>

#include "user_data/marker_editor/core/tag_list_editing.h"

namespace orvane::user_data {

std::string markerPhotoFileName(std::int64_t microsecondsSinceEpoch, std::string_view sourceExtension) {
  const std::string extension = lowerTagText(sourceExtension);
  // The length counts the dot plus 1 to 10 characters, and is tested first because front() needs a
  // non-empty string. ".tar.gz" fails at its second dot and becomes ".jpg".
  const bool usable = extension.size() >= 2 && extension.size() <= 11 && extension.front() == '.' &&
                      std::all_of(extension.begin() + 1, extension.end(), [](char c) {
                        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
                      });
  return "m_" + std::to_string(microsecondsSinceEpoch) + (usable ? extension : std::string(".jpg"));
}

}  // namespace orvane::user_data
