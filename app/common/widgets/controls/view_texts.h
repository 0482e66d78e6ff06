#pragma once

#include <QString>
#include <string_view>

class QWidget;

namespace orvane::common::inline widgets {

// The cards message `key` as the messages provided above `view` give it, or
// `fallback` (the toolkit's own label) when no messages are provided there or
// the catalogue lacks the key.
QString cardsText(const QWidget* view, std::string_view key, const QString& fallback);

// The same for the application's own messages (the "viviz" namespace).
QString appText(const QWidget* view, std::string_view key, const QString& fallback);

}  // namespace orvane::common::widgets
