/*
 * Names cached frame sets and their files, and compares encoded frames by sampling. The version
 * text taken from the reply and the size word built from the cutting constants together make the
 * folder name, so changing one of those constants leads to a different folder.
 */
#include "weather/space_weather/core/huxt_frame_set.h"

#include <cstdio>

namespace orvane::weather {

namespace {

constexpr std::size_t kMaxVersionCharacters = 40;

bool isAsciiAlphanumeric(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool hasContent(const std::optional<std::string>& header) {
  return header && header->find_first_not_of(" \t") != std::string::npos;
}

}  // namespace

std::string huxtSizeWord() {
  return "w" + std::to_string(kHuxtMaxFrameWidth) + "_n" + std::to_string(kHuxtMaxFrames) + "_s" +
         std::to_string(kHuxtFrameStepMs);
}

std::optional<std::string> huxtVersionText(const std::optional<std::string>& etag,
                                           const std::optional<std::string>& lastModified,
                                           std::optional<std::size_t> bodyLength) {
  if (hasContent(etag)) return *etag;
  if (hasContent(lastModified)) return *lastModified;
  if (bodyLength) return "len" + std::to_string(*bodyLength);
  return std::nullopt;
}

std::string huxtFrameSetName(std::string_view version, std::string_view sizeWord) {
  std::string kept;
  for (char c : version) {
    // Drops quotes, dashes and slashes, so a version "5f-3a" becomes 5f3a and stays a single path
    // component.
    if (isAsciiAlphanumeric(c)) kept.push_back(c);
  }
  // Cuts from the front: of 45 characters the first 5 go.
  if (kept.size() > kMaxVersionCharacters) kept.erase(0, kept.size() - kMaxVersionCharacters);
  return kept + "_" + std::string(sizeWord);
}

std::string huxtFrameFileName(int index) {
  // Holds any int; three digits are a minimum, so 1000 gives "f1000.jpg".
  char name[32];
  std::snprintf(name, sizeof name, "f%03d.jpg", index);
  return name;
}

bool framesLookEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Adding 1 keeps the step above zero for short input and the samples at 64 or fewer.
  const std::size_t step = a.size() / 64 + 1;
  for (std::size_t i = 0; i < a.size(); i += step) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

}  // namespace orvane::weather
