#pragma once

#include <string>

namespace orvane::map {

// Opens a legal document's link in the external browser: the address
// trimmed; nothing for an empty one. A failure is logged as "Open legal link
// failed: " and the reason.
void openLegalLink(const std::string& address);

}  // namespace orvane::map
