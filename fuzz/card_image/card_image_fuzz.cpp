// Fuzzes the reading of card pictures (CachedNetworkImage::load). The input is
// the cached file of the picture, which anything may have written to the
// shared temporary folder, and also the answer of the picture's host on
// 127.0.0.1 (status 200, "image/png"), so that a file that is dropped is
// fetched, stored and decoded again. A load gives a picture or fails with
// HttpError, and nothing else.
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/http_error.h"
#include "support/finding.h"
#include "support/local_http_responder.h"
#include "support/qt_fuzz_environment.h"
#include "weather/cards/cached_network_image.h"
#include "weather/cards/image_bytes_cache.h"

using orvane::fuzz::finding;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvane::fuzz::startQtEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string url = orvane::fuzz::responder().url("/sun/latest_512_0171.png");
  const auto file = orvane::weather::cachedImageFile(url);
  if (!file) finding("no card picture folder");
  std::ofstream(*file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(size));
  orvane::fuzz::responder().setReply({.status = 200, .contentType = "image/png", .body = bytes});

  try {
    const QImage image = orvane::fuzz::runTask(orvane::weather::CachedNetworkImage{.url = url}.load());
    if (image.isNull()) finding("a loaded picture without an image");
  } catch (const orvane::platform::HttpError&) {
  } catch (const std::exception& error) {
    finding(std::string("the load threw: ") + error.what());
  }
  return 0;
}
