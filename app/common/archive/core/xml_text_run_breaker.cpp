#include "common/archive/core/xml_text_run_breaker.h"

#include <algorithm>

namespace orvane::common::inline archive {
namespace {

constexpr char kBreak[] = "<!---->";

}  // namespace

void XmlTextRunBreaker::enterMarkup(char byte) {
  state_ = State::markupStart;
  run_ = 0;
  line_ = 0;
  out_ += byte;
}

void XmlTextRunBreaker::pass(char byte) {
  switch (state_) {
    case State::text:
      if (byte == '<') {
        enterMarkup(byte);
        return;
      }
      if (run_ >= kRunBytes && (byte == '\n' || ((byte == ' ' || byte == '\t') && line_ >= kRunBytes))) {
        out_ += kBreak;
        run_ = 0;
      }
      ++run_;
      line_ = byte == '\n' ? 0 : line_ + 1;
      break;
    case State::markupStart:
      state_ = byte == '!' ? State::bang : byte == '?' ? State::instruction : State::tag;
      opening_.clear();
      quote_ = 0;
      depth_ = 0;
      tail_ = 0;
      break;
    case State::bang: {
      opening_ += byte;
      constexpr std::string_view kComment = "--";
      constexpr std::string_view kCdata = "[CDATA[";
      if (opening_ == kComment) {
        state_ = State::comment;
      } else if (opening_ == kCdata) {
        state_ = State::cdata;
      } else if (!kComment.starts_with(opening_) && !kCdata.starts_with(opening_)) {
        // A declaration ("<!DOCTYPE", "<!ENTITY"): this byte is its first.
        state_ = State::declaration;
        opening_.clear();
        out_ += byte;
        if (byte == '[') ++depth_;
        if (byte == '>') state_ = State::text;
        return;
      }
      break;
    }
    case State::comment:
    case State::cdata:
    case State::instruction: {
      const std::string_view close = state_ == State::comment ? "-->" : state_ == State::cdata ? "]]>" : "?>";
      // The closing bytes repeat only their first: "--->" and "]]]>" still close.
      if (byte == close[tail_]) {
        ++tail_;
      } else {
        tail_ = byte == close[0] ? 1 : 0;
        if (tail_ == 1 && close.size() > 2 && byte == close[1]) tail_ = close.size() - 1;
      }
      if (tail_ == close.size()) state_ = State::text;
      break;
    }
    case State::tag:
      if (quote_ != 0) {
        if (byte == quote_) quote_ = 0;
      } else if (byte == '"' || byte == '\'') {
        quote_ = byte;
      } else if (byte == '>') {
        state_ = State::text;
      }
      break;
    case State::declaration:
      if (quote_ != 0) {
        if (byte == quote_) quote_ = 0;
      } else if (byte == '"' || byte == '\'') {
        quote_ = byte;
      } else if (byte == '[') {
        ++depth_;
      } else if (byte == ']') {
        depth_ = std::max(0, depth_ - 1);
      } else if (byte == '>' && depth_ == 0) {
        state_ = State::text;
      }
      break;
  }
  out_ += byte;
}

std::size_t XmlTextRunBreaker::read(char* buffer, std::size_t size) {
  if (outAt_ == out_.size()) {
    out_.clear();
    outAt_ = 0;
    char chunk[1 << 16];
    const std::size_t read = document_->read(chunk, std::min(size, sizeof chunk));
    for (std::size_t i = 0; i < read; ++i) pass(chunk[i]);
  }
  const std::size_t given = std::min(size, out_.size() - outAt_);
  std::copy_n(out_.data() + outAt_, given, buffer);
  outAt_ += given;
  return given;
}

}  // namespace orvane::common::archive
