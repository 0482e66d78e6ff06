// Fuzzes the readers of the SDO and GONG day-folder listings: any bytes give
// frames whose address lies in the folder and names the file read, and the
// window's frames come out sorted, unique and at most 60.
#include <cstddef>
#include <cstdint>
#include <string>

#include "support/finding.h"
#include "weather/sun_imagery/core/sun_frame_listing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::weather;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string folder = "https://sdo.example/assets/img/browse/2024/03/03/";
  std::vector<SunFrame> frames = listedSdoFrames(text, "HMIIC", folder);
  for (SunFrame& frame : listedGongFrames(text, folder)) frames.push_back(frame);
  for (const SunFrame& frame : frames) {
    if (!frame.url.starts_with(folder) || !frame.url.ends_with(".jpg")) {
      orvane::fuzz::finding("a frame outside its folder");
    }
  }
  const auto start = orvane::base::DateTime::utc(1900);
  const auto end = orvane::base::DateTime::utc(2200);
  const auto kept = windowFrames(frames, start, end);
  if (kept.size() > kMaxSunFrames) orvane::fuzz::finding("more than 60 frames kept");
  for (std::size_t i = 1; i < kept.size(); ++i) {
    if (!(kept[i - 1].time < kept[i].time)) orvane::fuzz::finding("frames not sorted and unique");
  }
  if (!frames.empty() && !nearestSunFrame(frames, start)) orvane::fuzz::finding("no nearest frame");
  return 0;
}
