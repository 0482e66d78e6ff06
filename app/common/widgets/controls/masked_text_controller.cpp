#include "common/widgets/controls/masked_text_controller.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace orvane::common::inline widgets {
namespace {

constexpr qsizetype kShownCharacters = 6;
constexpr char16_t kBullet = u'\u2022';

}  // namespace

QString maskedDisplayText(const QString& text, bool masked) {
  if (!masked || text.size() <= kShownCharacters) return text;
  return text.left(kShownCharacters) + QString(text.size() - kShownCharacters, QChar(kBullet));
}

MaskedTextController::MaskedTextController(QWidget* parent) : QLineEdit(parent) {}

void MaskedTextController::setMasked(bool masked) {
  if (masked_ == masked) return;
  masked_ = masked;
  update();
}

void MaskedTextController::paintEvent(QPaintEvent* event) {
  // An empty field shows its placeholder as usual, and an unmasked one its text.
  if (!masked_ || text().isEmpty()) {
    QLineEdit::paintEvent(event);
    return;
  }
  QPainter painter(this);
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
  const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                             .marginsRemoved(textMargins())
                             .adjusted(2, 0, -2, 0);  // the line edit's own horizontal text margin
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
  painter.setFont(font());
  painter.drawText(contents, static_cast<int>(alignment()), shownText());
}

}  // namespace orvane::common::widgets
