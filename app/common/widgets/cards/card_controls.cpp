/*
 * Draws a thin divider, a play/pause button and a dropdown pill, with colours and fonts taken from
 * the current theme at paint time. The pill is the involved one: its size hint, its shown label
 * and its painting share the same padding constants and measuring helpers, so they must change
 * together. A label change runs an animation whose ticks make the parent layout ask for the size
 * hint again. The shown label in turn depends on the width that layout has granted.
 */
#include "common/widgets/cards/card_controls.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "common/widgets/dialogs/app_tooltip.h"
#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/controls/middle_ellipsis_text.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/controls/view_text.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

using platform::ui::Theme;

namespace {

constexpr double kPillHeight = 33;
constexpr double kPillLeftPadding = 12;
constexpr double kPillRightPadding = 8;
constexpr double kLeadingIconSize = 16;
constexpr double kLeadingGap = 6;
constexpr double kArrowSize = 18;
constexpr double kDisabledOpacity = 0.55;

// `text` broken into at most `maxLines` lines of `width`, the last one
// ellipsised when the text goes on.
QString elideToLines(const QString& text, const QFont& font, double width, int maxLines) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  QStringList lines;
  for (int i = 0; i < maxLines; ++i) {
    QTextLine line = layout.createLine();
    // The text ran out before the line limit, so fewer lines are returned.
    if (!line.isValid()) break;
    line.setLineWidth(width);
    const QString piece = text.mid(line.textStart(), line.textLength());
    // On the last permitted line with text left over, everything from that line's start is elided
    // as one piece, so the ellipsis stands for the whole remainder and not just for this line's
    // share.
    if (i == maxLines - 1 && line.textStart() + line.textLength() < text.size()) {
      lines << QFontMetricsF(font).elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
    } else {
      // A wrapped line can end with the space it was broken at; trimming keeps that space out of
      // the width measured later.
      lines << piece.trimmed();
    }
  }
  layout.endLayout();
  return lines.join('\n');
}

}  // namespace

ToolDivider::ToolDivider(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(25);
  Theme::repaintOnChange(this);
}

void ToolDivider::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(QRect(0, 12, width(), 1), withOpacity(Theme::of(this).colors().border, 0.35));
}

PlayPauseButton::PlayPauseButton(std::function<void()> onPressed, bool playing, bool large,
                                 std::optional<std::string> icon, QWidget* parent)
    : QAbstractButton(parent), playing_(playing), large_(large), icon_(std::move(icon)) {
  setFixedSize(sizeHint());
  setCursor(Qt::PointingHandCursor);
  // Calling an empty std::function throws, so a button without an action gets no connection.
  if (onPressed) connect(this, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] { onPressed(); });
  Theme::repaintOnChange(this);
}

// A given icon wins over the playing state. That state is set only in the constructor, so the icon
// stays the same for the button's life.
std::string PlayPauseButton::iconName() const {
  if (icon_) return *icon_;
  return playing_ ? "pause_circle_filled" : "play_circle_filled";
}

QSize PlayPauseButton::sizeHint() const { return large_ ? QSize(52, 52) : QSize(36, 36); }

void PlayPauseButton::showEvent(QShowEvent* event) {
  QAbstractButton::showEvent(event);
  // The message is looked up on showing, when the button sits in its view. A tooltip that is
  // already set is kept.
  if (toolTip().isEmpty()) setAppTooltip(this, viewMessage(this, playing_ ? "text_pause" : "text_play"));
}

void PlayPauseButton::paintEvent(QPaintEvent*) {
  const QColor accent = Theme::of(this).colors().accent;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (isDown()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(accent, 0.16));
    painter.drawEllipse(QRectF(rect()));
  }
  // Both sizes leave 2 pixels around the icon: 48 in 52 and 32 in 36.
  platform::ui::paintMaterialIcon(painter, QRectF(rect()), iconName(), accent, large_ ? 48 : 32);
}

DropdownPill::DropdownPill(DropdownPillParams params, QWidget* parent)
    : QAbstractButton(parent), params_(std::move(params)), resize_({.duration = std::chrono::milliseconds(200),
                                                                    .curve = platform::ui::curves::easeInOut}) {
  setEnabled(static_cast<bool>(params_.onTap));
  if (params_.onTap) {
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [this] { params_.onTap(); });
  }
  // Without expand, the size hint is the most the pill takes, but a tight layout may make it
  // narrower; the label is then wrapped or shortened to fit.
  setSizePolicy(params_.expand ? QSizePolicy::Expanding : QSizePolicy::Maximum, QSizePolicy::Fixed);
  // Progress 1 means no resize is running: the size hint is then the label's full width and the
  // starting width of 0 has no effect.
  resize_.setValue(1);
  // Each animation step invalidates the size hint, otherwise the layout would keep the old width
  // while the value moves.
  resizeListener_ = resize_.addListener([this] { updateGeometry(); });
  // A theme change can bring another font, so the pill is measured again as well as repainted.
  Theme::repaintOnChange(this, [this] {
    updateGeometry();
    update();
  });
}

void DropdownPill::setLabel(QString label) {
  if (label == params_.label) return;
  // The old width must be taken before the label is replaced, because the size hint measures the
  // current label. During a running resize this gives the width reached so far, so the next one
  // continues from there without a jump.
  fromWidth_ = sizeHint().width();
  params_.label = std::move(label);
  resize_.setValue(0);
  resize_.forward();
  update();
}

// The width of the whole pill for a label on one line. The fixed parts add up to 12 + 18 + 8 = 38,
// or 60 with a leading icon, so a label of 80 pixels with an icon needs 140.
double DropdownPill::contentWidth(const QString& label) const {
  const QFontMetricsF metrics(Theme::of(this).font(1.0, 600));
  const double icon = params_.leadingIcon ? kLeadingIconSize + kLeadingGap : 0;
  return kPillLeftPadding + icon + metrics.horizontalAdvance(label) + kArrowSize + kPillRightPadding;
}

int DropdownPill::labelLines() const { return params_.expand && params_.middleEllipsis ? 1 : 2; }

// The width moves from the old one to the target with the animation: from 100 to 160 it is 130 at
// value 0.5. The height follows the lines shown at the present width: with a line spacing of 20,
// one line needs 28 and gets the minimum of 33, while two lines get 48.
QSize DropdownPill::sizeHint() const {
  const double target = contentWidth(params_.label);
  const double width = platform::ui::Animation::lerp(fromWidth_, target, resize_.value());
  const QFontMetricsF metrics(Theme::of(this).font(1.0, 600));
  const double lines = shownLabel().count('\n') + 1;
  const double height = std::max(kPillHeight, lines * metrics.lineSpacing() + 8);
  return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)));
}

// Room for the fixed parts and 24 pixels of label: 62 wide, or 84 with a leading icon.
QSize DropdownPill::minimumSizeHint() const { return QSize(static_cast<int>(contentWidth({})) + 24, kPillHeight); }

// The space left for the label between the icon and the arrow. A pill 200 wide with an icon leaves
// 200 - 34 - 18 - 8 = 140; a pill too narrow for its fixed parts leaves 0, not a negative width.
QRectF DropdownPill::labelBox() const {
  const double left = kPillLeftPadding + (params_.leadingIcon ? kLeadingIconSize + kLeadingGap : 0);
  return QRectF(left, 0, std::max(0.0, width() - left - kArrowSize - kPillRightPadding), height());
}

// Qt gives a new widget a default size, so a positive width alone does not prove that a layout has
// run; WA_Resized is set once a size has been given explicitly.
QString DropdownPill::shownLabel() const {
  const QFont font = Theme::of(this).font(1.0, 600);
  const QFontMetricsF metrics(font);
  // Before the first layout the pill has no width yet: the label as it would fit its own hint.
  const double available = width() > 0 && testAttribute(Qt::WA_Resized) ? labelBox().width()
                                                                         : metrics.horizontalAdvance(params_.label);
  if (labelLines() == 1) {
    return middleEllipsis(params_.label,
                          [&](const QString& candidate) { return metrics.horizontalAdvance(candidate) <= available; });
  }
  return elideToLines(params_.label, font, std::max(1.0, available), 2);
}

void DropdownPill::paintEvent(QPaintEvent*) {
  const auto& theme = Theme::of(this);
  const auto& colors = theme.colors();
  const bool enabled = isEnabled();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset centres the 1-pixel border on whole pixels, so its outer half is not cut
  // off at the widget's edge.
  const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(enabled ? colors.surfaceAlt : withOpacity(colors.surfaceAlt, kDisabledOpacity));
  painter.drawRoundedRect(body, 12, 12);
  if (isDown()) {
    // The press ink, clipped to the pill's radius.
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(colors.text, 0.10));
    painter.drawRoundedRect(body, 12, 12);
  }

  const QFont font = theme.font(1.0, 600);
  const QString label = shownLabel();
  const QFontMetricsF metrics(font);
  double labelWidth = 0;
  // The label may hold two lines; the widest one decides how much room the row takes.
  for (const QString& line : label.split('\n')) labelWidth = std::max(labelWidth, metrics.horizontalAdvance(line));
  const double iconPart = params_.leadingIcon ? kLeadingIconSize + kLeadingGap : 0;
  const double rowWidth = iconPart + labelWidth + kArrowSize;
  // Centred rows share the free space on both sides; others start at the padding.
  double x = kPillLeftPadding;
  if (params_.expand && params_.centred) {
    // With a width of 200 and a row of 22 + 80 + 18 = 120, the contents start at 40. A row wider
    // than the pill would give a negative start, so the left padding is the lower limit.
    x = std::max(kPillLeftPadding, (width() - rowWidth) / 2);
  }
  const double midY = height() / 2.0;
  if (params_.leadingIcon) {
    platform::ui::paintMaterialIcon(painter, QRectF(x, midY - kLeadingIconSize / 2, kLeadingIconSize, kLeadingIconSize),
                                    *params_.leadingIcon, colors.dimText, kLeadingIconSize);
    x += kLeadingIconSize + kLeadingGap;
  }
  // An expanded pill that is not centred gives the label its whole box, which pushes the arrow to
  // the right edge: at width 200 with an icon it starts at 34 + 140 = 174. Otherwise the arrow
  // follows directly after the text.
  const double labelArea =
      params_.expand && !params_.centred ? labelBox().width() : std::min(labelWidth, labelBox().width());
  painter.setFont(font);
  painter.setPen(enabled ? colors.text : colors.dimText);
  // The extra pixel keeps text that exactly fills its measured width from being clipped by
  // rounding.
  painter.drawText(QRectF(x, 0, labelArea + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, label);
  x += labelArea;
  const QColor arrow = enabled ? colors.dimText : withOpacity(colors.dimText, kDisabledOpacity);
  platform::ui::paintMaterialIcon(painter, QRectF(x, midY - kArrowSize / 2, kArrowSize, kArrowSize), "arrow_drop_down",
                                  arrow, kArrowSize);
}

}  // namespace orvane::common::widgets
