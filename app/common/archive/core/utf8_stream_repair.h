#pragma once

#include <string>
#include <string_view>

namespace orvane::common::inline archive {

// Repairs UTF-8 that arrives in pieces: every byte that is not well-formed
// UTF-8 becomes U+FFFD, as if the whole text were repaired at once, while
// only the last few bytes of a piece wait for the next one (a sequence that
// a piece cuts in two).
class Utf8StreamRepair {
 public:
  // The repaired text of `piece` that is settled so far, appended to `out`.
  void add(std::string_view piece, std::string& out);
  // The rest, at the end of the text, appended to `out`.
  void finish(std::string& out);

 private:
  void repair(std::string_view text, std::string& out) const;

  std::string pending_{};  // bytes from the start of a sequence that may go on
};

}  // namespace orvane::common::archive
