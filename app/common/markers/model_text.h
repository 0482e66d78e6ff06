#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::common::inline markers {

// Texts of 3D models as the backend stores them: OBJ texts, model scripts and
// KML geometry.

// The MD5 of the text's UTF-8 bytes as 32 lower-case hexadecimal digits.
std::string modelTextMd5(std::string_view text);

// Whether the text is KML geometry: its first non-empty line that does not
// begin with "#" begins with "kml_".
bool isKmlGeometryText(std::string_view text);

// Whether the text mentions a texture ("map_kd" in any letter case).
bool mentionsTexture(std::string_view text);

// The backend file URL of the model's texture: the last word of the first
// line (trimmed, longer than 6 characters, with at least two words, beginning
// with "map_kd" in any letter case) whose last word is a backend file URL.
std::optional<std::string> findTextureUrlInModel(std::string_view text);

// The text with `url` as the last word of every texture line (at least two
// blank-separated words, the first "map_kd" in any letter case). Such a line
// keeps its leading blanks and a final "\r", its words joined by single blanks.
std::string injectTextureUrl(std::string_view text, std::string_view url);

}  // namespace orvane::common::markers
