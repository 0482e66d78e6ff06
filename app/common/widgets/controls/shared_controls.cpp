#include "common/widgets/controls/shared_controls.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <QWidgetAction>

#include "common/sky/sky_gradient.h"
#include "common/widgets/cards/tool_card_frame.h"
#include "common/widgets/controls/glass_chrome_panel.h"
#include "common/widgets/controls/view_text.h"
#include "common/widgets/dialogs/app_tooltip.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"

namespace orvane::common::inline widgets {

using platform::ui::Theme;

platform::ui::BoxShadow panelShadow(platform::ui::Brightness brightness) {
  if (brightness == platform::ui::Brightness::dark) return {QColor(0, 0, 0, 112), QPointF(0, 4), 12, 0};
  return {QColor(0, 0, 0, 41), QPointF(0, 3), 8, 0};
}

BoxDecoration panelDecoration(const platform::ui::ThemeColors& colors, platform::ui::CornerRadii radii,
                              bool highlighted) {
  BoxDecoration box;
  box.color = highlighted ? blendOver(withOpacity(colors.accent, 0.14), colors.surface) : colors.surface;
  box.borderColor = highlighted ? colors.accent : colors.border;
  box.borderWidth = 1;
  box.radii = radii;
  box.shadows = {panelShadow(colors.brightness)};
  return box;
}

namespace {
class ButtonFace : public QWidget {
 public:
  explicit ButtonFace(RoundIconButton* button) : button_(button) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    button_->paintFace(painter);
  }

 private:
  RoundIconButton* button_;
};
}  // namespace

RoundIconButton::RoundIconButton(std::string icon, std::function<void()> onPressed, Style style, QWidget* parent,
                                 QString text)
    : QAbstractButton(parent), icon_(std::move(icon)), style_(std::move(style)) {
  setText(std::move(text));
  setFixedSize(kSize, kSize);
  setCursor(Qt::PointingHandCursor);
  from_ = to_ = targetLook();
  body_ = new GlassChromePanel(bodyDecoration(), this);
  body_->setGeometry(rect());
  body_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The face sits on the glass body; a child paints above its parent.
  body_->setChild(new ButtonFace(this));
  if (onPressed) connect(this, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] { onPressed(); });
  if (!style_.tooltip.isEmpty()) setAppTooltip(this, style_.tooltip);
  Theme::repaintOnChange(this, [this] { restyle(); });
  lookListener_ = lookChange_.addListener([this] { showLook(); });
}

void RoundIconButton::setSelected(bool selected) {
  if (selected == style_.selected) return;
  style_.selected = selected;
  restyle();
}

void RoundIconButton::setColors(std::optional<QColor> background, std::optional<QColor> foreground) {
  style_.background = std::move(background);
  style_.foreground = std::move(foreground);
  restyle();
}

BoxDecoration RoundIconButton::bodyDecoration() const {
  const auto& colors = Theme::of(this).colors();
  BoxDecoration box;
  box.radii = platform::ui::CornerRadii::all(kSize / 2.0);
  box.borderWidth = 1;
  if (style_.background) {
    box.color = *style_.background;
    box.borderColor = QColor(0, 0, 0, 31);
  } else {
    box.color = style_.selected ? colors.surface : withOpacity(colors.surfaceAlt, 0.72);
    box.borderColor = style_.selected ? colors.border : withOpacity(colors.border, 0.72);
  }
  return box;
}

QColor RoundIconButton::foregroundColor() const {
  return style_.foreground.value_or(Theme::of(this).colors().text);
}

const BoxDecoration& RoundIconButton::shownDecoration() const { return body_->decoration(); }

namespace {
// The colour at `t` from a to b; the ends exactly as given.
QColor colorBetween(const QColor& a, const QColor& b, double t) {
  if (t <= 0.0) return a;
  if (t >= 1.0) return b;
  return QColor::fromRgba(lerpColorLinear(a.rgba(), b.rgba(), t));
}
}  // namespace

QColor RoundIconButton::shownForeground() const {
  return colorBetween(from_.foreground, to_.foreground, lookChange_.value());
}

RoundIconButton::Look RoundIconButton::targetLook() const {
  const BoxDecoration box = bodyDecoration();
  return {box.color, box.borderColor, foregroundColor()};
}

void RoundIconButton::restyle() {
  const Look target = targetLook();
  if (!isVisible()) {
    // Nobody sees a hidden button change: it takes the new look at once.
    from_ = to_ = target;
    lookChange_.setValue(0);
  } else if (target != to_) {
    // From what is on screen, even half-way through an earlier change.
    from_ = {shownDecoration().color, shownDecoration().borderColor, shownForeground()};
    to_ = target;
    lookChange_.setValue(0);
    lookChange_.forward();
  }
  showLook();
}

void RoundIconButton::showLook() {
  const double t = lookChange_.value();
  BoxDecoration box = bodyDecoration();
  box.color = colorBetween(from_.fill, to_.fill, t);
  box.borderColor = colorBetween(from_.border, to_.border, t);
  body_->setDecoration(std::move(box));
  if (body_->child()) body_->child()->update();
}

bool RoundIconButton::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange) restyle();
  return QAbstractButton::event(event);
}

void RoundIconButton::paintEvent(QPaintEvent*) {}

void RoundIconButton::paintFace(QPainter& painter) const {
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor fg = shownForeground();
  if (isDown()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(fg, 0.10));
    painter.drawEllipse(QRectF(rect()));
  }
  if (!icon_.empty()) {
    platform::ui::paintMaterialIcon(painter, QRectF(rect()), icon_, fg, style_.iconSize);
  } else {
    painter.setFont(Theme::of(this).font(1.0, 700));
    painter.setPen(fg);
    painter.drawText(rect(), Qt::AlignCenter, text());
  }
}

GlassToolbar::GlassToolbar(Qt::Orientation direction, QWidget* parent) : QWidget(parent) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  panel_ = new GlassChromePanel(panelDecoration(Theme::of(this).colors(), platform::ui::CornerRadii::all(21)));
  outer->addWidget(panel_);
  auto* content = new QWidget;
  layout_ = new QBoxLayout(direction == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, content);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  panel_->setChild(content);
  if (direction == Qt::Vertical) {
    setFixedWidth(RoundIconButton::kSize);
  } else {
    setFixedHeight(RoundIconButton::kSize);
  }
  Theme::repaintOnChange(this, [this] {
    panel_->setDecoration(panelDecoration(Theme::of(this).colors(), platform::ui::CornerRadii::all(21)));
  });
}

void GlassToolbar::addButton(QWidget* button) { layout_->addWidget(button, 0, Qt::AlignCenter); }

QWidget* buildBackButton(platform::ui::Navigator* navigator, QWidget* parent) {
  if (!navigator || !navigator->canPop()) return nullptr;
  auto* holder = new QWidget(parent);
  auto* layout = new QHBoxLayout(holder);
  layout->setContentsMargins(8, 0, 0, 0);
  QPointer<platform::ui::Navigator> target(navigator);
  auto* button = new RoundIconButton(
      "chevron_left",
      [target] {
        if (target) platform::runDetached(target->maybePop());
      },
      RoundIconButton::Style{.tooltip = QObject::tr("Back")});
  layout->addWidget(button, 0, Qt::AlignCenter);
  return holder;
}

bool hasAtMostOneNonSpacer(std::optional<std::span<QLayoutItem* const>> items) {
  if (!items) return true;
  int nonSpacers = 0;
  for (QLayoutItem* item : *items) {
    if (!item->spacerItem()) ++nonSpacers;
  }
  return nonSpacers < 2;
}

QWidget* buildRoundedCard(QWidget* child, QWidget* parent) {
  auto* holder = new QWidget(parent);
  auto* layout = new QVBoxLayout(holder);
  constexpr int kCardMargin = 4;
  layout->setContentsMargins(kCardMargin, kCardMargin + 14, kCardMargin, kCardMargin);
  BoxDecoration card;
  card.color = Theme::of(holder).colors().surface;
  card.radii = platform::ui::CornerRadii::all(20);
  // The tool-card frame pads the child and places a tool's release-stage badge.
  auto* panel = new GlassChromePanel(card, GlassChromePanel::Options{.padding = QMargins(0, 0, 0, 0)});
  panel->setChild(buildToolCardFrame(child));
  layout->addWidget(panel);
  Theme::repaintOnChange(holder, [holder, panel] {
    BoxDecoration d = panel->decoration();
    d.color = Theme::of(holder).colors().surface;
    panel->setDecoration(d);
  });
  return holder;
}

namespace {

class ClearIconButton : public QAbstractButton {
 public:
  using QAbstractButton::QAbstractButton;
  QSize sizeHint() const override { return QSize(26, 26); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    platform::ui::paintMaterialIcon(painter, QRectF(rect()), "close", Theme::of(this).colors().text, 14);
  }
};

QString clearTooltip(const QWidget* context) {
  try {
    return viewMessage(context, "action_clear");
  } catch (const std::exception&) {
    return QObject::tr("Clear");  // no application messages here: the toolkit's own label
  }
}

}  // namespace

ClearButtonRow::ClearButtonRow(QLineEdit* field, Options options, QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, options.rightPadding, 0);
  layout->setSpacing(0);
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  const auto& theme = Theme::of(this);
  if (!options.label.isEmpty()) {
    auto* label = new QLabel(options.label);
    label->setFont(theme.font(1.15, 600));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, theme.colors().dimText);
    label->setPalette(palette);
    layout->addWidget(label, 0, Qt::AlignVCenter);
    layout->addSpacing(10);
  }
  button_ = new ClearIconButton(this);
  button_->setFixedSize(26, 26);
  button_->setCursor(Qt::PointingHandCursor);
  layout->addWidget(button_, 0, Qt::AlignVCenter);
  QPointer<QLineEdit> target(field);
  connect(button_, &QAbstractButton::clicked, this, [target, options = std::move(options)] {
    if (!options.clearShown) return;
    if (options.onPress) {
      options.onPress();
      return;
    }
    if (target) {
      target->clear();
      target->deselect();
    }
    if (options.afterClear) options.afterClear();
  });
  setAppTooltip(button_, clearTooltip(field));
}

void withClearButtonDecoration(QLineEdit* field, bool clearShown, std::function<void(const QString&)> onChanged) {
  auto* action = new QWidgetAction(field);
  ClearButtonRow::Options options{.clearShown = clearShown,
                                  .afterClear = [onChanged = std::move(onChanged)] {
                                    if (onChanged) onChanged(QString());
                                  },
                                  .rightPadding = 0};
  auto* row = new ClearButtonRow(field, std::move(options), field);
  action->setDefaultWidget(row);
  field->addAction(action, QLineEdit::TrailingPosition);
}

}  // namespace orvane::common::widgets
