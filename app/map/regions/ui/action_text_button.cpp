/*
 * Paints a push button in one of three looks and runs a callback when it is clicked.
 * QAbstractButton supplies the press, focus and click handling; this code adds the size, derived
 * from the label, and the painting, which asks the theme for its colours and font each time.
 */
#include "map/regions/ui/action_text_button.h"

#include <QFontMetrics>
#include <QPainter>

#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

// Padding of the label: 18 by 10, the bordered pill's corner radius 19.
constexpr int kPaddingX = 18;
constexpr int kPaddingY = 10;
constexpr double kPillRadius = 19;

}  // namespace

ActionTextButton::ActionTextButton(QString label, Kind kind, std::function<void()> onPressed, QWidget* parent)
    : QAbstractButton(parent), kind_(kind) {
  setText(std::move(label));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  // Calling an empty std::function throws, so a button without an action is tested for here and
  // does nothing.
  connect(this, &QAbstractButton::clicked, this, [action = std::move(onPressed)] {
    if (action) action();
  });
  platform::ui::Theme::repaintOnChange(this);
}

QSize ActionTextButton::sizeHint() const {
  const QFont font = platform::ui::Theme::of(this).font(1.0, 600);
  const QFontMetrics metrics(font);
  return {metrics.horizontalAdvance(text()) + 2 * kPaddingX, metrics.height() + 2 * kPaddingY};
}

void ActionTextButton::paintEvent(QPaintEvent*) {
  const auto& theme = platform::ui::Theme::of(this);
  const auto& colors = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset centres the 1-pixel border on pixels, so it stays sharp and inside the
  // widget.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  // Half the height gives round ends, capped for the bordered kind only: 30 pixels high gives
  // 14.5, 50 high gives 19 rather than 24.5.
  const double radius = kind_ == Kind::bordered ? std::min(kPillRadius, box.height() / 2) : box.height() / 2;
  QColor ink = colors.accent;
  if (kind_ == Kind::filled) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(isDown() ? colors.accent.darker(115) : colors.accent);
    painter.drawRoundedRect(box, radius, radius);
    ink = colors.accentInk;
  } else {
    // The soft ground is painted before the border, so it cannot tint the outline.
    if (isDown() || underMouse() || hasFocus()) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(colors.accentSoft);
      painter.drawRoundedRect(box, radius, radius);
    }
    if (kind_ == Kind::bordered) {
      painter.setPen(QPen(colors.accent, 1));
      painter.setBrush(Qt::NoBrush);
      painter.drawRoundedRect(box, radius, radius);
    }
  }
  painter.setPen(ink);
  painter.setFont(theme.font(1.0, 600));
  painter.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace orvane::map
