/*
 * Works out MIME types and JPEG file names from the name text alone, without opening the file.
 */
#include "community/feedback/core/attachment_file_names.h"

#include <array>
#include <string_view>
#include <utility>

#include "base/unicode_text.h"

namespace orvane::community {
namespace {

// Compared in this order; the first ending that matches wins.
constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kTypesByEnding{{
    {".png", "image/png"},
    {".gif", "image/gif"},
    {".webp", "image/webp"},
    {".heic", "image/heic"},
    {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},
    {".pdf", "application/pdf"},
    {".json", "application/json"},
    {".txt", "text/plain"},
    {".log", "text/plain"},
    {".zip", "application/zip"},
}};

}  // namespace

std::string feedbackMimeType(const std::string& fileName, const std::optional<std::string>& givenType) {
  if (givenType && !givenType->empty()) return *givenType;
  // The table holds lower-case endings, so "Photo.PNG" is found only after this step.
  const std::string lower = base::lowerCaseText(fileName);
  for (const auto& [ending, type] : kTypesByEnding) {
    if (lower.ends_with(ending)) return std::string(type);
  }
  return "application/octet-stream";
}

std::string withJpgExtension(const std::string& fileName) {
  const std::size_t dot = fileName.rfind('.');
  // A dot at index 0 stays in the stem: ".heic" becomes ".heic.jpg", while "a.b.png" becomes
  // "a.b.jpg". A name without a dot is kept whole, and an empty name gives just ".jpg".
  const std::string stem = dot != std::string::npos && dot > 0 ? fileName.substr(0, dot) : fileName;
  return stem + ".jpg";
}

}  // namespace orvane::community
