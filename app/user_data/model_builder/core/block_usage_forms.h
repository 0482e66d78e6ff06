#pragma once

#include <string_view>

namespace orvane::user_data {

// The accepted forms of a shape command as one text, forms separated by
// " OR " ("cu <length> OR cu <length> <height> OR ..."). For "pf", "to" and
// "ar" it lists more forms than the builder's catalogue offers: the script
// interpreter reads all of them. Empty for a word that is no shape command.
std::string_view blockUsageForms(std::string_view command);

}  // namespace orvane::user_data
