// Fuzzes the peak catalogue's file readers (parsePeakManifest, parsePeakRegion):
// any bytes read as a whole file or fail with PeakCatalogueError naming the
// file; every kept number is finite; nothing else may escape.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/finding.h"
#include "viewfinder/peaks/core/peak_catalogue_files.h"

namespace {

constexpr std::string_view kSource = "fuzz.json";

void expectNamed(const orvane::viewfinder::PeakCatalogueError& error) {
  if (std::string_view(error.what()).substr(0, kSource.size()) != kSource) {
    orvane::fuzz::finding("an error does not name the file");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  using namespace orvane::viewfinder;
  try {
    for (const PeakRegion& region : parsePeakManifest(text, kSource)) {
      for (const double v : {region.south, region.west, region.north, region.east}) {
        if (!std::isfinite(v)) orvane::fuzz::finding("a region bound is not finite");
      }
      regionsAt({region}, region.south, region.west);
    }
  } catch (const PeakCatalogueError& error) {
    expectNamed(error);
  } catch (const std::exception& error) {
    orvane::fuzz::finding(std::string("parsePeakManifest threw another error: ") + error.what());
  }
  try {
    const auto peaks = parsePeakRegion(text, kSource);
    for (const CataloguePeak& peak : peaks) {
      if (!std::isfinite(peak.latitude) || !std::isfinite(peak.longitude) || !std::isfinite(peak.elevation) ||
          (peak.prominence && !std::isfinite(*peak.prominence))) {
        orvane::fuzz::finding("a peak was read with a number that is not finite");
      }
    }
    rankPeakCandidates(peaks, 46.5, 8.0, 500);
  } catch (const PeakCatalogueError& error) {
    expectNamed(error);
  } catch (const std::exception& error) {
    orvane::fuzz::finding(std::string("parsePeakRegion threw another error: ") + error.what());
  }
  return 0;
}
