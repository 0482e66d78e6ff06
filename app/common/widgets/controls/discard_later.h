#pragma once

class QWidget;

namespace orvane::common {

// Takes `widget` out of its window now and frees it on a later turn of the
// event loop, since a control inside it may be what asked for its removal.
// Until then the calls its views queued still run; it keeps the messages of
// the place it left, so that they can read their texts.
void discardLater(QWidget* widget);

}  // namespace orvane::common
