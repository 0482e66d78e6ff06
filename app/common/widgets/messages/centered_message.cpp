/*
 * Builds a centred label that takes its colour and font from the theme, once at construction and
 * again on each theme change.
 */
#include "common/widgets/messages/centered_message.h"

#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

CenteredMessage::CenteredMessage(const QString& message, QWidget* parent) : QLabel(message, parent) {
  setAlignment(Qt::AlignCenter);
  setWordWrap(true);
  // Keeps QLabel from reading markup in the message as rich text.
  setTextFormat(Qt::PlainText);
  setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  applyLook();
  platform::ui::Theme::repaintOnChange(this, [this] { applyLook(); });
}

void CenteredMessage::applyLook() {
  const auto& theme = platform::ui::Theme::of(this);
  // A copy of the current palette, so only the text colour changes.
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, theme.colors().text);
  setPalette(palette);
  setFont(theme.font());
}

}  // namespace orvane::common::widgets
