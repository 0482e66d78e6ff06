#pragma once

#include <cstddef>
#include <string_view>

namespace orvane::base {

// How deep a JSON text from outside may nest arrays and objects. Copying,
// printing and comparing a decoded value recurse once per level, so a reply
// nested tens of thousands of levels deep would overflow the stack; real
// documents stay far below this.
inline constexpr std::size_t kMaxJsonNesting = 128;

// Whether no array or object in `text` lies more than `maxDepth` levels deep
// ("[[1]]" is two levels), counting brackets outside strings. Checked before a
// reader decodes outside bytes; a text that is no JSON may pass and is then
// rejected by the decoder, which only sees texts this check let through.
bool jsonNestingWithin(std::string_view text, std::size_t maxDepth = kMaxJsonNesting);

}  // namespace orvane::base
