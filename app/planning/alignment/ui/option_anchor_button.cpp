/*
 * Paints a drop-down style button by hand on top of QAbstractButton, which supplies the press,
 * focus and click handling. The constructor and later content changes both go through setContent,
 * which stores what to show and asks for a new layout and a repaint. sizeHint and paintEvent then
 * work from that stored state and the same padding and icon constants, so a change to the spacing
 * in one needs the matching change in the other.
 */
#include "planning/alignment/ui/option_anchor_button.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {
constexpr int kIconSize = 18;
constexpr int kPadding = 10;
}  // namespace

OptionAnchorButton::OptionAnchorButton(QString text, std::function<void()> onToggle, QString icon,
                                       LeadingViewBuilder leading, bool placeholder, QWidget* parent)
    : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setContent(std::move(text), std::move(icon), std::move(leading), placeholder);
  // An empty toggle function is allowed; the click then does nothing.
  connect(this, &QAbstractButton::clicked, this, [onToggle = std::move(onToggle)] {
    if (onToggle) onToggle();
  });
  // The colours are looked up in paintEvent, so a repaint alone brings in a changed palette.
  platform::ui::Theme::repaintOnChange(this);
}

void OptionAnchorButton::setContent(QString text, QString icon, LeadingViewBuilder leading, bool placeholder) {
  setText(std::move(text));
  icon_ = std::move(icon);
  leading_ = std::move(leading);
  placeholder_ = placeholder;
  // Read back from the button, because the parameter has been moved from by now.
  setAccessibleName(QAbstractButton::text());
  // The size hint depends on the text and on whether there is a lead, so the layout has to ask for
  // it again.
  updateGeometry();
  update();
}

QSize OptionAnchorButton::sizeHint() const {
  const auto& theme = platform::ui::Theme::of(this);
  const QFontMetrics metrics(theme.font(1.0));
  const bool hasLead = leading_ || !icon_.isEmpty();
  // With a lead and a text 60 px wide this is 20 + 26 + 60 + 8 + 18 = 132. Without a lead, a text
  // of 40 px gives 86, which the minimum below raises to 96.
  const int width = kPadding * 2 + (hasLead ? kIconSize + 8 : 0) + metrics.horizontalAdvance(text()) + 8 + kIconSize;
  return {std::max(width, 96), std::max(metrics.height(), kIconSize) + 2 * kPadding};
}

void OptionAnchorButton::paintEvent(QPaintEvent*) {
  const auto& theme = platform::ui::Theme::of(this);
  const auto& colours = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset centres the 1 px border on whole pixels and keeps it inside the widget.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath path;
  path.addRoundedRect(box, 10, 10);
  painter.fillPath(path, isDown() ? colours.surfaceAlt : colours.surface);
  painter.setPen(QPen(hasFocus() ? colours.accentBorder : colours.border, 1));
  painter.drawPath(path);

  int x = kPadding;
  const int iconTop = (height() - kIconSize) / 2;
  const QColor leadColour = placeholder_ ? colours.dimText : colours.accent;
  // A leading view wins over an icon name. Without either, x stays at the padding and the text
  // starts there.
  if (leading_) {
    painter.drawPixmap(x, iconTop, leading_(leadColour, kIconSize));
    x += kIconSize + 8;
  } else if (!icon_.isEmpty()) {
    painter.drawPixmap(x, iconTop,
                       platform::ui::materialIconPixmap(icon_.toStdString(), leadColour, kIconSize, devicePixelRatioF()));
    x += kIconSize + 8;
  }
  painter.setFont(theme.font(1.0));
  painter.setPen(placeholder_ ? colours.dimText : colours.text);
  // Stops 4 px before the chevron. At the hinted width the box is 4 px wider than the text, so the
  // text is cut only when the layout gives clearly less room.
  const QRect textBox(x, 0, width() - x - kPadding - kIconSize - 4, height());
  painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                   painter.fontMetrics().elidedText(text(), Qt::ElideRight, textBox.width()));
  painter.drawPixmap(width() - kPadding - kIconSize, iconTop,
                     platform::ui::materialIconPixmap("arrow_drop_down", colours.dimText, kIconSize, devicePixelRatioF()));
}

}  // namespace orvane::planning
