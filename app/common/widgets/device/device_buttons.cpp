#include "common/widgets/device/device_buttons.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include "common/widgets/dialogs/app_tooltip.h"
#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/device/remote_shoot_hooks.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/text_scale.h"
#include "common/widgets/controls/view_text.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {
namespace {

using platform::ui::Theme;
using namespace std::chrono_literals;

// A font `pixels` logical pixels large, for the elements whose sizes are fixed
// rather than multiples of the base size.
QFont fixedFont(const QWidget* view, double pixels, int weight) {
  const Theme& theme = Theme::of(view);
  return theme.font(pixels / theme.baseFontSize(), weight);
}

// A still three-quarter arc: a progress ring that also reads in a snapshot.
void paintProgressRing(QPainter& painter, const QRectF& box, const QColor& color, double stroke) {
  painter.setPen(QPen(color, stroke, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  const double inset = stroke / 2;
  painter.drawArc(box.adjusted(inset, inset, -inset, -inset), 90 * 16, -270 * 16);
}

QPainterPath circlePath(QPointF centre, double radius) {
  QPainterPath path;
  path.addEllipse(centre, radius, radius);
  return path;
}

// A flat button of text in accent (or `color`), with an optional trailing icon.
class TextButton : public InkButton {
 public:
  TextButton(QString text, std::function<void()> onPressed, QWidget* parent, QFont font, QMargins insets,
             std::string trailingIcon = {}, int minHeight = 36)
      : InkButton(std::move(onPressed), {}, parent),
        font_(std::move(font)),
        insets_(insets),
        icon_(std::move(trailingIcon)),
        minHeight_(minHeight) {
    setText(std::move(text));
  }
  void setColor(QColor color) { color_ = std::move(color); }
  QSize sizeHint() const override {
    const QFontMetricsF metrics(font_);
    const double iconWidth = icon_.empty() ? 0 : font_.pixelSize() + 4;
    return QSize(int(std::ceil(metrics.horizontalAdvance(text()) + iconWidth)) + insets_.left() + insets_.right(),
                 std::max(minHeight_, int(std::ceil(metrics.height())) + insets_.top() + insets_.bottom()));
  }
  QSize minimumSizeHint() const override { return QSize(insets_.left() + insets_.right() + 24, sizeHint().height()); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 8, 8);
    paintInk(painter, shape);
    const auto& colors = Theme::of(this).colors();
    const QColor color = !isEnabled() ? colors.dimText : color_.isValid() ? color_ : colors.accent;
    const QRectF box = QRectF(rect()).adjusted(insets_.left(), insets_.top(), -insets_.right(), -insets_.bottom());
    const double iconWidth = icon_.empty() ? 0 : font_.pixelSize() + 4;
    painter.setFont(font_);
    painter.setPen(color);
    const QFontMetricsF metrics(font_);
    const QString shown = metrics.elidedText(text(), Qt::ElideRight, box.width() - iconWidth);
    painter.drawText(box.adjusted(0, 0, -iconWidth, 0), Qt::AlignLeft | Qt::AlignVCenter, shown);
    if (!icon_.empty()) {
      const double x = box.left() + metrics.horizontalAdvance(shown) + 4;
      platform::ui::paintMaterialIcon(painter, QRectF(x, box.top(), font_.pixelSize(), box.height()), icon_, color,
                                      font_.pixelSize());
    }
  }

 private:
  QFont font_;
  QMargins insets_;
  std::string icon_;
  int minHeight_;
  QColor color_;
};

// A 32 × 32 question-mark button (icon 20, dim), tooltip when given.
QAbstractButton* makeHelpButton(std::function<void()> onHelp, const std::optional<QString>& tooltip, int side,
                                QWidget* parent) {
  auto* help = new CompactIconButton("help_outline", std::move(onHelp), tooltip.value_or(QString()), parent);
  help->setFixedSize(side, side);
  return help;
}

}  // namespace

// --- InkButton ---

InkButton::InkButton(std::function<void()> onPressed, QString tooltip, QWidget* parent)
    : QAbstractButton(parent), ink_({.duration = 200ms, .curve = platform::ui::curves::easeOut}) {
  setEnabled(static_cast<bool>(onPressed));
  setCursor(Qt::PointingHandCursor);
  if (onPressed) connect(this, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] { onPressed(); });
  connect(this, &QAbstractButton::pressed, this, [this] { ink_.forward(); });
  connect(this, &QAbstractButton::released, this, [this] { ink_.reverse(); });
  inkListener_ = ink_.addListener([this] { update(); });
  if (!tooltip.isEmpty()) setAppTooltip(this, tooltip);
  Theme::repaintOnChange(this);
}

void InkButton::paintInk(QPainter& painter, const QPainterPath& shape) const {
  if (ink_.value() <= 0) return;
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(withOpacity(Theme::of(this).colors().text, 0.12 * ink_.value()));
  painter.drawPath(shape);
  painter.restore();
}

// --- AutoShootControllerBadge ---

AutoShootControllerBadge::AutoShootControllerBadge(QString text, std::function<void()> onTap, bool active,
                                                   QWidget* parent)
    : InkButton(onTap, {}, parent), text_(std::move(text)), tappable_(static_cast<bool>(onTap)), active_(active) {
  // The pill shows its tooltip even when it cannot be tapped.
  setEnabled(true);
  if (!tappable_) setCursor(Qt::ArrowCursor);
}

bool AutoShootControllerBadge::isPill() const {
  return tappable_ || text_ == viewMessage(this, "auto_shoot_controller_sc") ||
         text_ == viewMessage(this, "auto_shoot_controller_app");
}

QString AutoShootControllerBadge::shownText() const {
  if (text_ == viewMessage(this, "auto_shoot_controller_phone")) return viewMessage(this, "auto_shoot_controller_app");
  return text_;
}

QSize AutoShootControllerBadge::sizeHint() const {
  if (isPill()) return QSize(36, 28);
  const QFontMetricsF metrics(fixedFont(this, 10, 600));
  return QSize(int(std::ceil(metrics.horizontalAdvance(shownText()))) + 10, int(std::ceil(metrics.height())) + 4);
}

void AutoShootControllerBadge::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (toolTip().isEmpty() && isPill()) setAppTooltip(this, text_);
  if (!isPill()) {
    paintBorderedBox(painter, rect(), Qt::NoBrush, colors.border, 6);
    painter.setFont(fixedFont(this, 10, 600));
    painter.setPen(colors.dimText);
    painter.drawText(rect(), Qt::AlignCenter, shownText());
    return;
  }
  const QRectF pill = QRectF(rect()).adjusted(0.7, 0.7, -0.7, -0.7);
  QPainterPath shape;
  shape.addRoundedRect(pill, 10, 10);
  paintInk(painter, shape);
  painter.setPen(QPen(active_ ? colors.accent : colors.dimText, 1.4));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(shape);
  const QFont font = fixedFont(this, 10, 700);
  painter.setFont(font);
  painter.setPen(active_ ? colors.accent : colors.text);
  painter.drawText(pill, Qt::AlignCenter, QFontMetricsF(font).elidedText(shownText(), Qt::ElideRight, pill.width() - 4));
}

// --- LabeledIconButton ---

LabeledIconButton::LabeledIconButton(std::string icon, QString label, std::function<void()> onTap, QWidget* parent)
    : InkButton(std::move(onTap), {}, parent), icon_(std::move(icon)), label_(std::move(label)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QFont LabeledIconButton::labelFont() const { return Theme::of(this).font(1.0, 600); }

QSize LabeledIconButton::minimumSizeHint() const {
  QFont scaled = labelFont();
  scaled.setPixelSize(std::max(1, int(std::lround(scaled.pixelSize() * textScaleOf(this)))));
  const int lineHeight = int(std::ceil(QFontMetricsF(scaled).boundingRect(QStringLiteral("Ag")).height()));
  return QSize(14 + 15 + 4 + 24, lineHeight + 8);
}

QSize LabeledIconButton::sizeHint() const {
  const double labelWidth = QFontMetricsF(labelFont()).horizontalAdvance(label_);
  return QSize(14 + 15 + 4 + int(std::ceil(labelWidth)), std::max(minimumSizeHint().height(), 15 + 8));
}

void LabeledIconButton::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath shape;
  shape.addRoundedRect(box, 8, 8);
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(isEnabled() ? colors.surfaceAlt : withOpacity(colors.surfaceAlt, 0.5));
  painter.drawPath(shape);
  painter.setClipPath(shape);
  paintInk(painter, shape);

  const QFont font = labelFont();
  const QFontMetricsF metrics(font);
  const QRectF content = QRectF(rect()).adjusted(7, 4, -7, -4);
  const QString shown = metrics.elidedText(label_, Qt::ElideRight, std::max(0.0, content.width() - 19));
  const double width = 19 + metrics.horizontalAdvance(shown);
  const double left = content.center().x() - width / 2;
  platform::ui::paintMaterialIcon(painter, QRectF(left, content.top(), 15, content.height()), icon_, colors.dimText,
                                  15);
  painter.setFont(font);
  painter.setPen(isEnabled() ? colors.text : colors.dimText);
  painter.drawText(QRectF(left + 19, content.top(), width - 19, content.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   shown);
}

// --- BusyIconButton ---

BusyIconButton::BusyIconButton(std::string icon, QString tooltip, std::function<void()> onTap, bool busy,
                               QWidget* parent)
    : InkButton(std::move(onTap), tooltip, parent), icon_(std::move(icon)), busy_(busy) {
  setFixedSize(32, 32);
  setAccessibleName(tooltip);
  if (busy_) setEnabled(false);
}

void BusyIconButton::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box(QRectF(rect()).center() - QPointF(9, 9), QSizeF(18, 18));
  paintInk(painter, circlePath(QRectF(rect()).center(), 16));
  if (busy_) {
    paintProgressRing(painter, box, colors.accent, 2);
    return;
  }
  platform::ui::paintMaterialIcon(painter, box, icon_, isEnabled() ? colors.text : colors.dimText, 18);
}

// --- OutlinedPillButton ---

OutlinedPillButton::OutlinedPillButton(std::string icon, QString label, std::function<void()> onPressed, bool busy,
                                       std::optional<QColor> colour, QWidget* parent)
    : InkButton(std::move(onPressed), {}, parent),
      icon_(std::move(icon)),
      label_(std::move(label)),
      busy_(busy),
      colour_(std::move(colour)) {}

QColor OutlinedPillButton::foregroundColor() const { return colour_.value_or(Theme::of(this).colors().accent); }

QSize OutlinedPillButton::sizeHint() const {
  const QFontMetricsF metrics(fixedFont(this, 12, 500));
  return QSize(10 + 15 + 6 + int(std::ceil(metrics.horizontalAdvance(label_))) + 10,
               4 + std::max(15, int(std::ceil(metrics.height()))) + 4);
}

void OutlinedPillButton::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  const QColor foreground = foregroundColor();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath shape;
  shape.addRoundedRect(box, box.height() / 2, box.height() / 2);
  paintInk(painter, shape);
  painter.setPen(QPen(colour_.value_or(colors.accentBorder), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(shape);
  const QRectF content = QRectF(rect()).adjusted(10, 4, -10, -4);
  const QRectF iconBox(content.left(), content.center().y() - 7.5, 15, 15);
  if (busy_) {
    paintProgressRing(painter, iconBox, foreground, 2);
  } else {
    platform::ui::paintMaterialIcon(painter, iconBox, icon_, foreground, 15);
  }
  const QFont font = fixedFont(this, 12, 500);
  painter.setFont(font);
  painter.setPen(foreground);
  const QRectF labelBox = content.adjusted(21, 0, 0, 0);
  painter.drawText(labelBox, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(font).elidedText(label_, Qt::ElideRight, labelBox.width()));
}

// --- StatusIcon ---

StatusIcon::StatusIcon(std::string icon, StatusLevel level, QString tooltip, QWidget* parent)
    : QWidget(parent), icon_(std::move(icon)), level_(level) {
  setFixedSize(17, 17);
  if (!tooltip.isEmpty()) setAppTooltip(this, tooltip);
  Theme::repaintOnChange(this);
}

QColor StatusIcon::color() const {
  const auto& colors = Theme::of(this).colors();
  switch (level_) {
    case StatusLevel::on:
      return colors.accent;
    case StatusLevel::degraded:
      return colors.statusCaution;
    case StatusLevel::off:
      break;
  }
  return colors.dimText;
}

void StatusIcon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  platform::ui::paintMaterialIcon(painter, QRectF(rect()), icon_, color(), 17);
}

// --- RemoteControlButton ---

RemoteControlButton::RemoteControlButton(QString tooltip, bool active, bool highlighted,
                                         std::function<void()> onPressed, QWidget* parent)
    : InkButton(std::move(onPressed), tooltip, parent),
      active_(active),
      highlighted_(highlighted),
      grow_({.duration = 120ms, .curve = platform::ui::curves::easeOut}) {
  grow_.setValue(highlighted ? 1.0 : 0.0);
  growListener_ = grow_.addListener([this] { update(); });
  sourceListener_ = remoteShootController().addListener([this] { follow(); });
  follow();
}

bool RemoteControlButton::isAvailable() const {
  return remoteShootController().value() != nullptr || isOpenCameraRemoteHookInstalled();
}

void RemoteControlButton::follow() {
  controllerListener_ = {};
  if (auto controller = remoteShootController().value()) {
    controllerListener_ = controller->addListener([this] { update(); });
  }
  // Hidden takes no space in a layout.
  setVisible(isAvailable());
  updateGeometry();
  update();
}

QColor RemoteControlButton::iconColor() const {
  const auto& colors = Theme::of(this).colors();
  const auto controller = remoteShootController().value();
  return controller && controller->isActive() ? colors.accent : colors.text;
}

void RemoteControlButton::setHighlighted(bool highlighted) {
  if (highlighted_ == highlighted) return;
  highlighted_ = highlighted;
  highlighted ? grow_.forward() : grow_.reverse();
}

void RemoteControlButton::setVisible(bool visible) { InkButton::setVisible(visible && isAvailable()); }

QSize RemoteControlButton::sizeHint() const { return isAvailable() ? QSize(40, 40) : QSize(0, 0); }

void RemoteControlButton::paintEvent(QPaintEvent*) {
  if (!isAvailable()) return;
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre = QRectF(rect()).center();
  painter.translate(centre);
  painter.scale(iconScale(), iconScale());
  painter.translate(-centre);
  const double radius = std::min(width(), height()) / 2.0 - 3;
  if (highlighted_) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.accentSoft);
    painter.drawEllipse(centre, radius, radius);
  }
  paintInk(painter, circlePath(centre, radius));
  if (active_ || highlighted_) {
    platform::ui::paintMaterialIcon(painter, QRectF(rect()), "settings_remote", iconColor(), 22);
    return;
  }
  // The icon font has no outlined remote: the filled glyph's outline is drawn.
  const QFont font = platform::ui::materialIconFont(22);
  const QString glyph = platform::ui::materialIcon("settings_remote");
  const QRectF glyphBox = QFontMetricsF(font).tightBoundingRect(glyph);
  QPainterPath outline;
  outline.addText(centre - glyphBox.center(), font, glyph);
  painter.strokePath(outline, QPen(iconColor(), 1.3));
}

// --- ReminderBellButton ---

ReminderBellButton::ReminderBellButton(bool active, QString tooltip, std::function<void()> onPressed, QWidget* parent)
    : InkButton(std::move(onPressed), tooltip, parent), active_(active) {}

void ReminderBellButton::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintInk(painter, circlePath(QRectF(rect()).center(), 20));
  platform::ui::paintMaterialIcon(painter, QRectF(rect()), active_ ? "notifications_active" : "notifications_none",
                                  active_ ? colors.accent : colors.text, 24);
}

// --- IconLabelChip ---

RoundIconButton* buildIconLabelChip(IconLabelChipParams params, QWidget* parent) {
  const auto& colors = Theme::application().colors();
  const QColor foreground = !params.enabled ? colors.dimText
                            : params.colour ? *params.colour
                            : params.active ? colors.accent
                                            : colors.text;
  std::function<void()> press = params.enabled && params.onPressed ? params.onPressed : [] {};
  const bool labelled = !params.child && params.label;
  auto* chip = new RoundIconButton(labelled || params.child ? std::string() : params.icon, std::move(press),
                                   {.selected = true, .foreground = foreground, .tooltip = params.tooltip}, parent,
                                   labelled ? *params.label : QString());
  if (labelled) chip->setFont(fixedFont(chip, 12, 600));
  if (params.child) {
    auto* layout = new QHBoxLayout(chip);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(params.child, 0, Qt::AlignCenter);
    params.child->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  return chip;
}

// --- SettingsIconButton ---

SettingsIconButton::SettingsIconButton(QString tooltip, std::function<void()> onPressed, bool highlighted,
                                       QWidget* parent)
    : InkButton(std::move(onPressed), tooltip, parent), highlighted_(highlighted) {
  setFixedSize(50, 42);
}

void SettingsIconButton::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box(0, 0, 42, 42);
  paintInk(painter, circlePath(box.center(), 20));
  platform::ui::paintMaterialIcon(painter, box, "settings", highlighted_ ? colors.accent : colors.text, 24);
}

// --- ExpandableSectionHeader ---

ExpandableSectionHeader::ExpandableSectionHeader(bool expanded, std::function<void()> onPressed, QWidget* parent)
    : InkButton(std::move(onPressed), {}, parent),
      expanded_(expanded),
      turn_({.duration = 160ms, .curve = platform::ui::curves::easeInOut}) {
  setFixedSize(32, 32);
  turn_.setValue(expanded ? 1.0 : 0.0);
  turnListener_ = turn_.addListener([this] { update(); });
}

void ExpandableSectionHeader::setExpanded(bool expanded) {
  if (expanded_ == expanded) return;
  expanded_ = expanded;
  expanded ? turn_.forward() : turn_.reverse();
  updateTooltip();
}

double ExpandableSectionHeader::rotationTurns() const {
  return (layoutDirection() == Qt::RightToLeft ? 0.25 : -0.25) * turn_.value();
}

void ExpandableSectionHeader::updateTooltip() {
  setAppTooltip(this, viewMessage(this, expanded_ ? "text_hide_details" : "action_show_details"));
}

bool ExpandableSectionHeader::event(QEvent* event) {
  // The tooltip's message is known once the header sits under the messages.
  if (event->type() == QEvent::Polish) updateTooltip();
  return InkButton::event(event);
}

void ExpandableSectionHeader::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre = QRectF(rect()).center();
  paintInk(painter, circlePath(centre, 16));
  painter.translate(centre);
  painter.rotate(360.0 * rotationTurns());
  painter.translate(-centre);
  platform::ui::paintMaterialIcon(painter, QRectF(rect()), "chevron_left", Theme::of(this).colors().dimText, 20);
}

// --- SheetHeader ---

SheetHeader::SheetHeader(SheetHeaderParams params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(20, 0, 12, 4);
  row->setSpacing(0);
  const Theme& theme = Theme::application();
  if (params_.onTitleTap) {
    auto* title = new TextButton(params_.title, params_.onTitleTap, this, theme.font(1.15, 700), QMargins(8, 2, 8, 2),
                                 "expand_more");
    title->setColor(theme.colors().text);
    titleButton_ = title;
    row->addWidget(title, 1, Qt::AlignLeft);
  } else {
    auto* title = new TextButton(params_.title, {}, this, theme.font(1.15, 700), QMargins(0, 2, 0, 2));
    title->setEnabled(true);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    title->setColor(theme.colors().text);
    row->addWidget(title, 1);
  }
  if (params_.onHelp) {
    help_ = makeHelpButton(params_.onHelp, params_.helpTooltip, 32, this);
    row->addWidget(help_);
  }
  action_ = new TextButton(params_.actionLabel.value_or(QString()), params_.onAction, this, theme.font(1.0, 600),
                           QMargins(12, 2, 12, 2));
  action_->setEnabled(true);
  row->addWidget(action_);
}

bool SheetHeader::event(QEvent* event) {
  // "action_done" is read once the header sits under the messages.
  if (event->type() == QEvent::Polish && !params_.actionLabel) action_->setText(viewMessage(this, "action_done"));
  return QWidget::event(event);
}

}  // namespace orvane::common::widgets
