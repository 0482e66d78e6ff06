/*
 * Builds and paints the black panel that stands in for the AR picture, along with its outlined
 * buttons. ArMessagePanel turns each text and action pair into an ArPanelButton, which runs the
 * action when clicked. The buttons read the theme's font whenever they paint, while the message
 * label stores its font and has to be restyled when the theme changes.
 */
#include "viewfinder/ar/ui/ar_message_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/ui/theme.h"

namespace orvane::viewfinder {
namespace {

using platform::ui::Theme;

QColor white(double alpha) {
  QColor colour(Qt::white);
  colour.setAlphaF(alpha);
  return colour;
}

}  // namespace

ArPanelButton::ArPanelButton(QString text, std::function<void()> onPressed, QWidget* parent)
    : QAbstractButton(parent) {
  setText(text);
  setCursor(Qt::PointingHandCursor);
  connect(this, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] {
    // A button may be given no action; a click then does nothing.
    if (onPressed) onPressed();
  });
  Theme::repaintOnChange(this);
}

QSize ArPanelButton::sizeHint() const {
  const QFontMetrics metrics(Theme::of(this).font());
  // The extra is the padding of both sides: a text 80 wide and 16 high asks for 120 by 36.
  return QSize(metrics.horizontalAdvance(text()) + 40, metrics.height() + 20);
}

void ArPanelButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(white(0.38), 1));
  painter.setBrush(isDown() ? white(0.12) : Qt::transparent);
  // The inset of half a pixel centres the 1-pixel outline on whole pixels and keeps it inside the
  // widget.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  painter.setFont(Theme::of(this).font());
  painter.setPen(Qt::white);
  painter.drawText(rect(), Qt::AlignCenter, text());
}

ArMessagePanel::ArMessagePanel(QString message, std::vector<Button> buttons, QWidget* parent)
    : QWidget(parent), message_(std::move(message)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(0);
  column->addStretch(1);
  auto* label = new QLabel(message_, this);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  // Captures the label by value, since it runs again on theme changes, long after this constructor
  // has returned.
  auto restyle = [label] {
    label->setFont(Theme::of(label).font(1.15));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, white(0.7));
    label->setPalette(palette);
  };
  restyle();
  Theme::repaintOnChange(label, restyle);
  column->addWidget(label);
  if (!buttons.empty()) {
    column->addSpacing(16);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addStretch(1);
    for (auto& [text, action] : buttons) row->addWidget(new ArPanelButton(text, std::move(action), this));
    row->addStretch(1);
    column->addLayout(row);
  }
  column->addStretch(1);
}

void ArMessagePanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
}

ArMessagePanel* arUnavailablePanel(QString text, QWidget* parent) { return new ArMessagePanel(std::move(text), {}, parent); }

}  // namespace orvane::viewfinder
