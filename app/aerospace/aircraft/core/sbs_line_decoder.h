#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::aerospace {

// The byte stream of an SBS receiver was not UTF-8 text.
class SbsStreamError : public std::runtime_error {
 public:
  explicit SbsStreamError(const std::string& message) : std::runtime_error(message) {}
};

// Cuts an SBS receiver's byte stream into text lines (ended by LF, CR LF or
// CR), whatever the chunks it arrives in. Lines must be well-formed UTF-8.
class SbsLineDecoder {
 public:
  // Far longer than any BaseStation line (about 150 bytes); a peer that never
  // ends a line cannot make the decoder hold more than this.
  static constexpr std::size_t kMaxLineBytes = 4096;

  // The lines the chunk completes, in order. A line over kMaxLineBytes is
  // given as an empty line (nothing can use it, but it counts as received).
  // Throws SbsStreamError, naming the line, for bytes that are not UTF-8;
  // the decoder is then spent.
  std::vector<std::string> push(std::string_view chunk);
  // The end of the stream: the unended last line, when there is one.
  std::vector<std::string> finish();

 private:
  void endLine(std::vector<std::string>& lines);

  std::string pending_;
  bool overlong_ = false;
  bool afterCarriageReturn_ = false;
  std::size_t lineNumber_ = 0;
};

}  // namespace orvane::aerospace
