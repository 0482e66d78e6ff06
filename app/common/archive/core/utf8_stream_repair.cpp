#include "common/archive/core/utf8_stream_repair.h"

#include "base/unicode_text.h"

namespace orvane::common::inline archive {
namespace {

bool isContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The longest well-formed sequence: a longer run that waits is malformed anyway.
constexpr std::size_t kLongestSequence = 4;

}  // namespace

void Utf8StreamRepair::repair(std::string_view text, std::string& out) const {
  if (base::isValidUtf8(text)) {
    out.append(text);
    return;
  }
  for (char32_t codePoint : base::decodeUtf8(text)) base::appendUtf8(out, codePoint);
}

void Utf8StreamRepair::add(std::string_view piece, std::string& out) {
  pending_.append(piece);
  // Settled is everything before the last byte that starts a sequence: no
  // sequence runs across a byte that starts one.
  std::size_t cut = pending_.size();
  while (cut > 0 && isContinuation(pending_[cut - 1])) --cut;
  if (cut > 0) --cut;
  if (pending_.size() - cut > kLongestSequence) cut = pending_.size();
  repair(std::string_view(pending_).substr(0, cut), out);
  pending_.erase(0, cut);
}

void Utf8StreamRepair::finish(std::string& out) {
  repair(pending_, out);
  pending_.clear();
}

}  // namespace orvane::common::archive
