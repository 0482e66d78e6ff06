#pragma once

#include <string_view>

namespace orvane::user_data {

// The "content-type" value for a served file: looked up by the text after the
// last "." of the whole path, in lower case; "application/octet-stream" for a
// path without a dot or an extension outside the table.
std::string_view mimeTypeForPath(std::string_view path);

}  // namespace orvane::user_data
