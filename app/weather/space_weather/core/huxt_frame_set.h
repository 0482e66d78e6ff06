#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::weather {

// How the HUXt animation is cut into frames; fixed, since a cached frame set
// is tied to them through the size word.
inline constexpr int kHuxtMaxFrames = 36;
inline constexpr int kHuxtFrameStepMs = 250;  // frame j is taken at j x 250 ms
inline constexpr int kHuxtMaxFrameWidth = 900;  // pixels; no height limit
inline constexpr int kHuxtJpegQuality = 80;

// "w900_n36_s250": the width limit, frame count and step of the parameters
// above, naming which cached sets they can use.
std::string huxtSizeWord();

// The version of the published animation from its reply headers: the ETag
// when present, else the Last-Modified date, else (after a full download,
// when `bodyLength` is given) "len" and the byte length. A header that is
// empty or only blanks counts as absent, since it names no version.
std::optional<std::string> huxtVersionText(const std::optional<std::string>& etag,
                                           const std::optional<std::string>& lastModified,
                                           std::optional<std::size_t> bodyLength = std::nullopt);

// The folder name of a frame set: the ASCII letters and digits of `version`,
// at most the last 40 of them, then "_" and `sizeWord`.
std::string huxtFrameSetName(std::string_view version, std::string_view sizeWord);

// "f007.jpg": the file of frame `index` (0-based) in a frame set.
std::string huxtFrameFileName(int index);

// Whether two encoded frames are the same picture, judged cheaply: equal
// lengths and equal bytes at every (length / 64 + 1)-th position. The
// extractor repeats the last picture past the end of a video, so this ends
// the cutting without comparing whole images.
bool framesLookEqual(std::string_view a, std::string_view b);

}  // namespace orvane::weather
