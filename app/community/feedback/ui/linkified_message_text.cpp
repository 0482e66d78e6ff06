/*
 * Turns a message into label text, as rich text when it holds links and as plain text otherwise.
 * Link addresses stay in a list beside the markup, and a click looks its address up there by
 * index.
 */
#include "community/feedback/ui/linkified_message_text.h"

#include "community/feedback/core/message_links.h"
#include "platform/core/log.h"

namespace orvane::community {

LinkifiedMessageText::LinkifiedMessageText(const QString& text, const FeedbackFormConfig& config, QWidget* parent)
    : QLabel(parent) {
  setWordWrap(true);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
  const QColor accent = config.colors.accent.isValid() ? config.colors.accent : palette().color(QPalette::Link);
  const std::vector<MessageTextSpan> spans = linkifyMessageText(text.toStdString());
  QString html;
  for (const MessageTextSpan& span : spans) {
    // Escaping comes before the line breaks are replaced, otherwise the inserted <br> would itself
    // be escaped and shown as text.
    const QString piece = QString::fromStdString(span.text).toHtmlEscaped().replace('\n', "<br>");
    if (!span.url) {
      html += piece;
      continue;
    }
    // The anchor carries the index of the address, not the address itself.
    html += QString("<a href=\"%1\" style=\"color:%2; text-decoration:underline;\">%3</a>")
                .arg(addresses_.size())
                .arg(accent.name(), piece);
    addresses_ << QString::fromStdString(*span.url);
  }
  // Without links the original text is set unescaped, and the plain format keeps any markup typed
  // in it literal.
  if (addresses_.isEmpty()) {
    setTextFormat(Qt::PlainText);
    setText(text);
    return;
  }
  setTextFormat(Qt::RichText);
  setText("<span style=\"line-height:135%\">" + html + "</span>");
  // The opener is copied into the handler, which therefore does not depend on the caller's config
  // staying alive.
  const auto open = config.openLink;
  connect(this, &QLabel::linkActivated, this, [this, open](const QString& anchor) {
    bool ok = false;
    const int index = anchor.toInt(&ok);
    if (!ok || index < 0 || index >= addresses_.size()) return;
    if (!open) {
      platform::logLine("feedback link open failed: no link opener");
      return;
    }
    open(addresses_[index].toStdString());
  });
}

}  // namespace orvane::community
