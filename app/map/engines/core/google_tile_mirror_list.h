#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::map {

// Why a mirror list answer of the backend could not be read.
enum class GoogleTileMirrorListErrorKind { notJson, notAnObject, noResultsList };

class GoogleTileMirrorListError : public std::runtime_error {
 public:
  GoogleTileMirrorListError(GoogleTileMirrorListErrorKind kind, const std::string& message)
      : std::runtime_error(message), kind_(kind) {}
  GoogleTileMirrorListErrorKind kind() const { return kind_; }

 private:
  GoogleTileMirrorListErrorKind kind_;
};

// The mirror entries of a "GoogleTileMirror" query answer ({"results": [...]})
// in the order received: of each object element the first present of
// "urlTemplate", "template", "host", "url" as trimmed text (a number as its
// JSON text); an element without one of them, or whose first present one is
// empty, is skipped. Throws GoogleTileMirrorListError naming `source` for a
// body that is not a JSON object with a "results" list.
std::vector<std::string> parseGoogleTileMirrorList(std::string_view body, std::string_view source);

// The index of the fastest mirror among probe times (none: no answer); the
// earlier entry wins a tie; none when nothing answered.
std::optional<std::size_t> fastestMirrorIndex(const std::vector<std::optional<std::int64_t>>& elapsedMs);

}  // namespace orvane::map
