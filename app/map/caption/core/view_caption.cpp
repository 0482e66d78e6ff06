/*
 * Builds the caption's title as one or two styled spans, so both parts measure and wrap together.
 */
#include "map/caption/core/view_caption.h"

namespace orvane::map {

CaptionText captionTitleText(const ViewCaption& caption, double s) {
  CaptionText text{{caption.title, 14 * s, 600, kCaptionInk}};
  if (caption.subtitle) text.push_back({" \u00B7 " + *caption.subtitle, 14 * s, 400, kCaptionSubtitleInk});
  return text;
}

}  // namespace orvane::map
