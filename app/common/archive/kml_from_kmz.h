#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::common::inline archive {

// The text of the KML document of a KMZ file: its "doc.kml", else its
// shallowest ".kml" file, decoded as UTF-8 (malformed bytes replaced). Nothing
// for bytes that are not a ZIP archive (logged with `sourceName` and the
// fault) or an archive without a KML file.
std::optional<std::string> kmlTextFromKmz(std::string_view bytes, std::string_view sourceName = "KMZ file");

}  // namespace orvane::common::archive
