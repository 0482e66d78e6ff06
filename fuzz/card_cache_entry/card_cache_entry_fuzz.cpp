// Fuzzes the card response cache's entry reader (readCardCacheEntry), which
// reads files in the shared temporary folder that anything may have written.
// It never throws; an entry it reads must survive being written and read again.
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>

#include "common/net/card_response_cache.h"
#include "support/finding.h"
#include "support/qt_fuzz_environment.h"

namespace {

using orvane::fuzz::finding;

std::filesystem::path folder() {
  static const QTemporaryDir dir;
  if (!dir.isValid()) finding("cannot create a temporary folder");
  return std::filesystem::path(dir.path().toStdString());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvane::fuzz::startQtEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::common;
  const std::filesystem::path file = folder() / "1a47e90b.json";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const auto entry = readCardCacheEntry(file);
  if (!entry) return 0;

  const std::filesystem::path copy = folder() / "copy.json";
  if (!writeCardCacheEntry(copy, *entry)) finding("an entry that was read cannot be written");
  const auto again = readCardCacheEntry(copy);
  if (!again) finding("a written entry does not read back");
  if (again->fetchedAt != entry->fetchedAt) finding("the fetch time changes on writing");
  if (again->body != entry->body) finding("the body changes on writing");
  return 0;
}
