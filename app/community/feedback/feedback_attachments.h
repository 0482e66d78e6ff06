#pragma once

#include <qcoro/qcorotask.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "community/feedback/core/feedback_message.h"

class QWidget;

namespace orvane::community {

// Above this many bytes an image other than JPEG or GIF is re-encoded.
inline constexpr std::size_t kFeedbackShrinkThreshold = 716800;

// An image of more than kFeedbackShrinkThreshold bytes whose type starts
// with "image/" and is neither "image/jpeg" nor "image/gif", re-encoded in a
// background worker as JPEG at quality 85 (transparency flattened onto
// white); the copy, named by withJpgExtension with the type "image/jpeg",
// replaces it only when smaller. Anything else, and bytes that do not decode
// (logged), are answered unchanged.
QCoro::Task<ImageAttachment> shrinkFeedbackImage(ImageAttachment attachment);

// Up to `limit` images from the platform's image picker (quality 80, at most
// 2000 × 2000 pixels), in picking order, each typed by its name and passed
// through shrinkFeedbackImage; empty when the user picks none.
QCoro::Task<std::vector<ImageAttachment>> pickFeedbackImages(const QWidget* context, int limit);

// Up to `limit` files of any type from the platform's file panel, several at
// once, in picking order, each read whole and typed by its name; empty when
// the user cancels. A file that cannot be read fails the pick with
// std::runtime_error "Selected file has no readable data: " + its name.
QCoro::Task<std::vector<ImageAttachment>> pickFeedbackFiles(const QWidget* context, int limit);

// Opens a stored attachment's address (trimmed) in the browser; an empty
// address, or one that is no web address, is ignored.
QCoro::Task<> openFeedbackAttachment(FeedbackAttachment stored);

// The current plan as an attachment: the item of loadCurrentPlanRecord (the
// planning state saved first) named after its title (planAttachment); none
// while there is no such item.
QCoro::Task<std::optional<ImageAttachment>> currentPlanAttachment();

}  // namespace orvane::community
