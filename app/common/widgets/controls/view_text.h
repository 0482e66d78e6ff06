#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <string_view>

#include "common/l10n/view_message.h"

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


}  // namespace orvane::common::widgets
