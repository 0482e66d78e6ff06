// Fuzzes the reading of a KMZ file's KML document from the disk as it
// unpacks (common::ImportedDocument::kmzFile: libarchive reading the file a
// block at a time, the document's entry unpacked a chunk at a time, its
// UTF-8 repaired across chunks). It throws only ImportedDocumentError, and
// where kmlTextFromKmz reads the same bytes into a text, the stream gives
// that text byte for byte.
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "common/archive/imported_document.h"
#include "common/archive/kml_from_kmz.h"
#include "platform/core/log.h"
#include "support/finding.h"

namespace {

QTemporaryDir* folder = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Damaged archives are logged; the log would drown the fuzzer's own output.
  orvane::platform::setLogSink([](std::string_view) {});
  folder = new QTemporaryDir;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = folder->filePath("fuzz.kmz").toStdString();
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(size));
  std::optional<std::string> streamed;
  try {
    const auto document = orvane::common::ImportedDocument::kmzFile(path);
    const auto reader = document.read();
    std::string text;
    char chunk[777];  // odd, so that sequences fall across chunks
    while (const std::size_t read = reader->read(chunk, sizeof chunk)) {
      if (read > sizeof chunk) orvane::fuzz::finding("a read larger than its buffer");
      text.append(chunk, read);
    }
    streamed = std::move(text);
  } catch (const orvane::common::ImportedDocumentError&) {
  }
  const auto whole = orvane::common::kmlTextFromKmz(bytes, "fuzz.kmz");
  if (streamed && whole && *streamed != *whole) orvane::fuzz::finding("the streamed document differs from its text");
  return 0;
}
