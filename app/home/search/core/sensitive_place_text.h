#pragma once

#include <string_view>

namespace orvane::home {

// Whether a place query or result names a military or otherwise sensitive
// site (UTF-8): one of the Chinese terms anywhere once lower-cased and
// stripped of white space, or one of the English terms as a whole word in
// any letter case. Such text is never sent to a geocoder nor shown.
bool isSensitivePlaceText(std::string_view text);

}  // namespace orvane::home
