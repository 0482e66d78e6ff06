/*
 * Cuts incoming bytes into lines, carrying the unfinished line and the last carriage return from
 * one chunk to the next. Chunks must come in stream order, and the remainder is asked for after
 * the last one.
 */
#include "aerospace/aircraft/core/sbs_line_decoder.h"

#include "base/unicode_text.h"

namespace orvane::aerospace {

void SbsLineDecoder::endLine(std::vector<std::string>& lines) {
  ++lineNumber_;
  // An overlong line skips the UTF-8 check, as its cut at 4096 bytes may fall inside a character.
  if (overlong_) {
    lines.emplace_back();
  } else if (!base::isValidUtf8(pending_)) {
    throw SbsStreamError("sbs: line " + std::to_string(lineNumber_) + " is not UTF-8 text");
  } else {
    lines.push_back(std::move(pending_));
  }
  pending_.clear();
  overlong_ = false;
}

std::vector<std::string> SbsLineDecoder::push(std::string_view chunk) {
  std::vector<std::string> lines;
  for (const char c : chunk) {
    if (c == '\n' && afterCarriageReturn_) {  // the second half of CR LF
      afterCarriageReturn_ = false;
      continue;
    }
    afterCarriageReturn_ = c == '\r';
    if (c == '\n' || c == '\r') {
      endLine(lines);
    } else if (pending_.size() < kMaxLineBytes) {
      pending_.push_back(c);
    } else {
      overlong_ = true;
    }
  }
  return lines;
}

std::vector<std::string> SbsLineDecoder::finish() {
  std::vector<std::string> lines;
  if (!pending_.empty() || overlong_) endLine(lines);
  return lines;
}

}  // namespace orvane::aerospace
