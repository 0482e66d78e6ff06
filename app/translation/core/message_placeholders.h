#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane::translation {

// The placeholder names of a message text as the editor compares them: the
// word after every "{" that a word character ([A-Za-z0-9_]) follows, once
// each, in order of first appearance, without the message syntax's keywords
// (zero, one, two, few, many, other, plural, select). A plural body such as
// "{1 plan}" gives "1"; both texts of a comparison are read alike.
std::vector<std::string> messagePlaceholders(std::string_view text);

// Whether `text` keeps the placeholders of `english`: the same number of
// names, every name of the text among the English ones.
bool keepsPlaceholders(const std::vector<std::string>& english, const std::vector<std::string>& text);

// The names each in braces, joined by single spaces: "{count} {name}".
std::string bracedPlaceholderList(const std::vector<std::string>& names);

}  // namespace orvane::translation
