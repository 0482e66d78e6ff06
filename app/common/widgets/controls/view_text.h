#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <string_view>

#include "common/l10n/app_localizations.h"

class QObject;
class QPainter;
class QRectF;
class QWidget;

namespace orvane::common::inline widgets {

// A font and a colour: how a piece of view text is drawn.
struct TextStyle {
  QFont font;
  QColor color;
};

// Captions under cards and tiles: dim text at 0.85 × the base size.
TextStyle captionTextStyle(const QWidget* view);

// The text of message `key` for the view `context`: looked up in the cards
// messages and then in the application's own, as shared elements are used by
// both. Throws std::out_of_range when neither has the key.
QString viewMessage(const QObject* context, std::string_view key, const MessageArguments& arguments = {});

}  // namespace orvane::common::widgets
