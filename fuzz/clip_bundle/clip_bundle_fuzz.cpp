// Fuzzes the reader of stored clip bundles (decodeClipBundle): any bytes
// decode to a bundle or to none, never throw; a decoded bundle has a base
// instance, and a companion only on a clipped instance.
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <span>

#include "support/finding.h"
#include "support/qt_fuzz_environment.h"
#include "viewfinder/models/clip_bundle.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvane::fuzz::startQtEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::viewfinder;
  const auto bundle = decodeClipBundle(std::as_bytes(std::span(data, size)), std::nullopt);
  if (!bundle) return 0;
  if (!bundle->base) orvane::fuzz::finding("a bundle without its base instance");
  if (bundle->base->secondPart) orvane::fuzz::finding("a companion on the base instance");
  return 0;
}
