/*
 * Decides whether a photo picker failure is just the user backing out, by searching lower-cased
 * text for a few fixed phrases.
 */
#include "user_data/marker_editor/core/photo_pick_cancellation.h"

#include <array>
#include <string_view>

#include "user_data/marker_editor/core/tag_list_editing.h"

namespace orvane::user_data {

namespace {

constexpr std::array<std::string_view, 5> kCancellationWords{"cancel", "no image", "no photo", "no media",
                                                             "not selected"};

bool speaksOfCancellation(const std::string& text) {
  const std::string lower = lowerTagText(text);
  for (const std::string_view word : kCancellationWords) {
    if (lower.find(word) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

bool isPhotoPickCancellation(const PhotoPickFailure& failure) {
  if (failure.platformCode) {
    // The code is searched for "cancel" alone; a code such as "no_image" doesn't settle it and
    // leaves the decision to the message and the text.
    if (lowerTagText(*failure.platformCode).find("cancel") != std::string::npos) return true;
    if (speaksOfCancellation(failure.platformMessage.value_or(std::string()))) return true;
  }
  return speaksOfCancellation(failure.text);
}

}  // namespace orvane::user_data
