/*
 * Paints an icon button and, on each tap, shows a text bubble to its left that fades away again
 * after a delay. A left press followed by a release inside the control runs the owner's callback,
 * then places, raises and fades in the bubble, and sets a clock timer that starts the fade-out.
 * The fade listener carries the animation's value into the bubble's opacity and visibility. The
 * bubble lives in the overlay or the parent, not in the button, so the button has to move it along
 * and delete it.
 */
#include "common/widgets/controls/transient_label_icon_button.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "platform/ui/material_icons.h"
#include "platform/ui/opacity_fade.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {
namespace {

using platform::ui::Theme;

constexpr double kBorderWidth = 0.9;
constexpr double kBubbleRadius = 11;
constexpr double kBubbleMinHeight = 28;
constexpr double kBubblePaddingX = 10;

// The remainder of a negative number is negative in C++, so 4 is added before the second
// remainder: -1 gives 3, which is odd and lies sideways, while 2 is even and keeps the upright
// box.
bool sideways(int quarterTurns) { return ((quarterTurns % 4) + 4) % 4 % 2 == 1; }

// The label bubble, drawn turned by the control's quarter turns.
class LabelBubble : public QWidget {
 public:
  LabelBubble(QString text, int quarterTurns, QWidget* parent)
      : QWidget(parent), text_(std::move(text)), quarterTurns_(quarterTurns) {
    setObjectName(QStringLiteral("transientLabelBubble"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QSizeF upright = uprightSize();
    // Odd turns swap width and height, because the text is painted turned inside an unturned
    // widget: an upright 60.3 × 28 needs a box of 28 × 61. Rounding up keeps the last fraction of
    // a pixel from being cut off.
    const QSize box = sideways(quarterTurns_) ? QSize(std::ceil(upright.height()), std::ceil(upright.width()))
                                              : QSize(std::ceil(upright.width()), std::ceil(upright.height()));
    resize(box);
  }

  const QString& text() const { return text_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    const platform::ui::ThemeColors& colors = Theme::of(this).colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF upright = uprightSize();
    // With the origin at the centre the turn leaves the bubble in the middle of its box, and
    // everything below can be drawn in upright coordinates.
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(90.0 * quarterTurns_);
    const QRectF bubble(-upright.width() / 2, -upright.height() / 2, upright.width(), upright.height());
    QPainterPath shape;
    shape.addRoundedRect(bubble.adjusted(0.5, 0.5, -0.5, -0.5), kBubbleRadius, kBubbleRadius);
    painter.fillPath(shape, colors.surface);
    painter.setPen(QPen(colors.border, kBorderWidth));
    painter.drawPath(shape);
    painter.setFont(labelFont());
    painter.setPen(colors.text);
    painter.drawText(bubble, Qt::AlignCenter, text_);
  }

 private:
  QFont labelFont() const { return Theme::of(this).font(0.85, 600); }
  QSizeF uprightSize() const {
    const QFontMetricsF metrics(labelFont());
    // A text height of 16 gives 24 and is raised to 28; a height of 22 gives 30.
    return {metrics.horizontalAdvance(text_) + 2 * kBubblePaddingX, std::max(kBubbleMinHeight, metrics.height() + 8)};
  }

  QString text_;
  int quarterTurns_;
};

}  // namespace

TransientLabelIconButton::TransientLabelIconButton(std::string icon, QString label, std::function<void()> onTap,
                                                   Options options, QWidget* parent, QWidget* overlay)
    : QWidget(parent),
      icon_(std::move(icon)),
      onTap_(std::move(onTap)),
      options_(options),
      clock_(platform::ui::AnimationClock::current()),
      fade_({.duration = kFadeTime, .curve = platform::ui::curves::linear}) {
  setObjectName(QStringLiteral("transientLabelIconButton"));
  setCursor(Qt::PointingHandCursor);
  setFixedSize(sizeHint());
  QWidget* host = overlay != nullptr ? overlay : parent;
  bubble_ = new LabelBubble(std::move(label), options_.quarterTurns, host);
  platform::ui::setFadeOpacity(bubble_, 0);
  bubble_->hide();
  // At value 0 the bubble is hidden outright instead of staying as an invisible widget over its
  // neighbours.
  fadeListening_ = fade_.addListener([this] {
    platform::ui::setFadeOpacity(bubble_, fade_.value());
    bubble_->setVisible(fade_.value() > 0);
  });
}

TransientLabelIconButton::~TransientLabelIconButton() {
  // A pending hide must not touch the control once it is gone.
  hideTimer_.remove();
  // The bubble is not a child of this control, so Qt would not delete it along with the control.
  delete bubble_;
}

QSize TransientLabelIconButton::sizeHint() const {
  const int width = static_cast<int>(std::lround(2 * options_.size));
  // A size of 21 gives 42 × 42, or 42 × 21 as a pill.
  const int height = options_.pill ? static_cast<int>(std::lround(options_.size)) : width;
  return {width, height};
}

void TransientLabelIconButton::paintEvent(QPaintEvent*) {
  const platform::ui::ThemeColors& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Insetting by half the border keeps the whole stroke within the widget.
  const QRectF box = QRectF(rect()).adjusted(kBorderWidth / 2, kBorderWidth / 2, -kBorderWidth / 2, -kBorderWidth / 2);
  const double radius = std::min(box.width(), box.height()) / 2;
  QColor fill = options_.filled ? colors.accent : colors.surface;
  if (pressed_) fill = fill.darker(115);
  painter.setPen(QPen(colors.border, kBorderWidth));
  painter.setBrush(fill);
  painter.drawRoundedRect(box, radius, radius);
  painter.translate(box.center());
  if (options_.rotateIcon) painter.rotate(90.0 * options_.quarterTurns);
  const double glyph = options_.pill ? options_.size * 0.8 : options_.size;
  const QRectF iconBox(-glyph / 2, -glyph / 2, glyph, glyph);
  platform::ui::paintMaterialIcon(painter, iconBox, icon_, options_.filled ? colors.accentInk : colors.text, glyph);
}

void TransientLabelIconButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressed_ = true;
  update();
}

void TransientLabelIconButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  // A tap needs both the press and the release on the control, so sliding off before letting go
  // cancels it.
  const bool tapped = pressed_ && rect().contains(event->position().toPoint());
  pressed_ = false;
  update();
  if (tapped) tap();
}

void TransientLabelIconButton::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  placeBubble();
}

void TransientLabelIconButton::tap() {
  if (onTap_) onTap_();
  // Drops the hide still pending from an earlier tap. Without this, a second tap after 1.5 s would
  // lose its label 0.5 s later.
  hideTimer_.remove();
  labelVisible_ = true;
  placeBubble();
  bubble_->raise();
  fade_.forward();
  // labelVisible_ turns false when the fade-out starts; the bubble itself stays on screen until
  // the fade reaches 0.
  hideTimer_ = clock_.callAfter(std::chrono::duration_cast<platform::ui::AnimationClock::Time>(kLabelTime), [this] {
    hideTimer_.release();
    labelVisible_ = false;
    fade_.reverse();
  });
}

void TransientLabelIconButton::placeBubble() {
  const QWidget* host = bubble_->parentWidget();
  // pos() is already in the parent's coordinates; any other host needs the way through global
  // ones.
  const QPoint origin = host == nullptr || host == parentWidget() ? pos() : host->mapFromGlobal(mapToGlobal(QPoint(0, 0)));
  // The bubble's right edge ends kLabelGap before the control: with the control at x 100 and a
  // bubble 60 wide, it starts at 32.
  bubble_->move(origin.x() - kLabelGap - bubble_->width(), origin.y() + (height() - bubble_->height()) / 2);
}

}  // namespace orvane::common::widgets
