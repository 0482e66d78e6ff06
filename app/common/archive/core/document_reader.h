#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace orvane::common::inline archive {

// The bytes of a document, front to back, a chunk at a time.
class DocumentReader {
 public:
  virtual ~DocumentReader() = default;
  // The next bytes, at most `size` (> 0) of them, into `buffer`; 0 at the
  // end. A reader of a file throws ImportedDocumentError (see
  // common/archive/imported_document.h).
  virtual std::size_t read(char* buffer, std::size_t size) = 0;
};

// A text in memory read as a document; the text must outlive the reader.
class TextDocumentReader final : public DocumentReader {
 public:
  explicit TextDocumentReader(std::string_view text) : text_(text) {}

  std::size_t read(char* buffer, std::size_t size) override {
    const std::size_t given = std::min(size, text_.size());
    std::copy_n(text_.data(), given, buffer);
    text_.remove_prefix(given);
    return given;
  }

 private:
  std::string_view text_;
};

}  // namespace orvane::common::archive
