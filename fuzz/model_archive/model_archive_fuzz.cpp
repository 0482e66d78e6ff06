// Fuzzes the opening of a 3D model archive (openModelArchive: the type from the
// file's name, then libarchive's ZIP or tar reading with gzip, bzip2 or xz),
// which runs on archives the user picks. The first input byte chooses the
// name's type, the rest are the file. Only ModelImportError may come out, with
// a message that names the file or the unsupported type; entries have paths.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/archive/model_archive.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static constexpr std::array<const char*, 8> kNames = {"m.zip", "m.kmz", "m.tar", "m.tar.gz",
                                                        "m.tbz", "m.xz",  "m.rar", "m"};
  if (size == 0) return 0;
  const std::string name = kNames[data[0] % kNames.size()];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    for (const auto& entry : orvane::common::openModelArchive(name, bytes)) {
      if (!entry.isFile && !entry.content.empty()) orvane::fuzz::finding("a folder with content");
    }
  } catch (const orvane::common::ModelImportError& error) {
    const std::string_view message = error.what();
    if (!message.starts_with(name + ": ") && !message.starts_with("Unsupported archive type: .")) {
      orvane::fuzz::finding("a model-import error that names neither the file nor the type");
    }
  }
  return 0;
}
