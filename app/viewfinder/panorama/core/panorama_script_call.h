#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace orvane::viewfinder {

// The script calls a panorama's host makes into its page.

// A number as the page reads it: the shortest plain decimal text.
std::string panoramaScriptNumber(double value);

// `name(` + the arguments, already script texts, joined with ", " + `)`.
std::string panoramaScriptCall(std::string_view name, std::initializer_list<std::string> arguments);

// The picture of a photo sphere as a data URL: "image/png" when the path,
// in lower case, ends with ".png", else "image/jpeg", then ";base64," and
// the standard Base64 of the bytes.
std::string photoSphereDataUrl(std::string_view path, std::string_view bytes);

// `text` as a JSON string literal.
std::string jsonStringLiteral(std::string_view text);

}  // namespace orvane::viewfinder
