#include "common/widgets/controls/shared_controls.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QToolButton>
#include <QWidgetAction>
#include <cmath>
#include <utility>

#include "common/sky/sky_gradient.h"
#include "common/widgets/cards/tool_card_frame.h"
#include "common/widgets/controls/glass_chrome_panel.h"
#include "common/widgets/controls/tool_page_controls.h"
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

GlassToolbar::GlassToolbar(Qt::Orientation direction, QWidget* parent, int gap) : QWidget(parent) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  panel_ = new GlassChromePanel(panelDecoration(Theme::of(this).colors(), platform::ui::CornerRadii::all(21)));
  outer->addWidget(panel_);
  auto* content = new QWidget;
  layout_ = new QBoxLayout(direction == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, content);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(gap);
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
  setAppTooltip(button_, clearTooltip(field != nullptr ? static_cast<const QWidget*>(field) : this));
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

ClearButtonRow* withClearButtonWhileText(QLineEdit* field, std::function<void(const QString&)> onChanged) {
  withClearButtonDecoration(field, true, std::move(onChanged));
  auto* action = static_cast<QWidgetAction*>(field->actions().back());
  auto* row = static_cast<ClearButtonRow*>(action->defaultWidget());
  // The action and its widget both follow the text: a line edit shows a
  // widget action's widget by the widget's own visibility.
  const auto follow = [action, row](const QString& text) {
    action->setVisible(!text.isEmpty());
    row->setVisible(!text.isEmpty());
  };
  follow(field->text());
  QObject::connect(field, &QLineEdit::textChanged, row, follow);
  return row;
}

namespace {

bool releasedInside(const QWidget* widget, const QMouseEvent* event) {
  return event->button() == Qt::LeftButton && widget->rect().contains(event->position().toPoint());
}

// Hover and press ink over a rounded box.
void paintInk(QPainter& painter, const QRectF& box, double radius, const QColor& text, bool pressed, bool hovered) {
  if (!pressed && !hovered) return;
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(platform::ui::withAlpha(text, pressed ? 0.12 : 0.05));
  painter.drawRoundedRect(box, radius, radius);
  painter.restore();
}

// A 40 × 40 icon button of compact density: the icon in its colour, a round
// hover ink, the tooltip.
class IconActionButton : public QAbstractButton {
 public:
  using Colour = QColor (*)(const platform::ui::ThemeColors&);
  IconActionButton(std::string icon, Colour colour, const QString& tooltip, std::function<void()> onTap, QWidget* parent)
      : QAbstractButton(parent), icon_(std::move(icon)), colour_(colour) {
    setFixedSize(40, 40);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    if (!tooltip.isEmpty()) setAppTooltip(this, tooltip);
    if (onTap) connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || isDown()) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(platform::ui::withAlpha(Theme::of(this).colors().text, isDown() ? 0.12 : 0.08));
      painter.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
    }
    platform::ui::paintMaterialIcon(painter, rect(), icon_, colour_(Theme::of(this).colors()), 24);
  }

 private:
  std::string icon_;
  Colour colour_;
};

}  // namespace

PresetListButton::PresetListButton(std::function<void()> onTap, QWidget* parent) : QAbstractButton(parent) {
  setFixedSize(kSize, kSize);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover);
  if (onTap) connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
  Theme::repaintOnChange(this);
}

void PresetListButton::paintEvent(QPaintEvent*) {
  constexpr double kRadius = 12.0;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = Theme::of(this).colors();
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(colors.border, 1.0));
  painter.setBrush(colors.surfaceAlt);
  painter.drawRoundedRect(box, kRadius, kRadius);
  paintInk(painter, box, kRadius, colors.text, isDown(), underMouse());
  platform::ui::paintMaterialIcon(painter, QRectF(rect()), "list", colors.accent, 22);
}

namespace {
constexpr int kValueInset = 4;
constexpr double kValueRadius = 6.0;
}  // namespace

TappableValueText::TappableValueText(Params params, QWidget* parent)
    : QWidget(parent),
      text_(std::move(params.text)),
      font_(std::move(params.style)),
      colour_(params.colour),
      onTap_(std::move(params.onTap)) {
  if (onTap_) {
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    // A tooltip belongs to the tappable form only.
    if (params.tooltip) setAppTooltip(this, *params.tooltip);
  }
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  Theme::repaintOnChange(this, [this] { updateGeometry(); });
}

QFont TappableValueText::font() const { return font_.value_or(Theme::of(this).font()); }

QSize TappableValueText::sizeHint() const {
  const QFontMetricsF metrics(font());
  const int inset = onTap_ ? kValueInset : 0;
  return QSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(text_))) + 2 * inset,
               static_cast<int>(std::ceil(metrics.height())) + 2 * inset);
}

bool TappableValueText::event(QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && onTap_) {
    pressed_ = true;
    update();
  }
  return QWidget::event(event);
}

void TappableValueText::mouseReleaseEvent(QMouseEvent* event) {
  const bool wasPressed = std::exchange(pressed_, false);
  update();
  if (onTap_ && wasPressed && releasedInside(this, event)) onTap_();
}

void TappableValueText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = Theme::of(this).colors();
  if (onTap_) paintInk(painter, QRectF(rect()), kValueRadius, colors.text, pressed_, underMouse());
  painter.setFont(font());
  painter.setPen(colour_.isValid() ? colour_ : colors.text);
  const int inset = onTap_ ? kValueInset : 0;
  painter.drawText(rect().adjusted(inset, inset, -inset, -inset), Qt::AlignLeft | Qt::AlignVCenter, text_);
}

namespace {
constexpr double kPillRadius = 12.0;
constexpr int kPillLeft = 12;
constexpr int kPillIcon = 18;
constexpr int kPillGap = 6;
}  // namespace

InfoPill::InfoPill(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  if (params_.onTap) {
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    // A tappable pill always carries a tooltip, empty when none is given.
    setAppTooltip(this, params_.tooltip.value_or(QString()));
  }
  Theme::repaintOnChange(this, [this] { updateGeometry(); });
}

QString InfoPill::shownText() const {
  return params_.label ? *params_.label + QLatin1Char(' ') + params_.value : params_.value;
}

QSize InfoPill::sizeHint() const {
  const QFontMetricsF metrics(Theme::of(this).font(1.0, 600));
  double width = kPillLeft + rightInset() + metrics.horizontalAdvance(shownText());
  if (!params_.icon.empty()) width += kPillIcon + kPillGap;
  if (!params_.trailingIcon.empty()) width += kPillGap + kPillIcon;
  return QSize(static_cast<int>(std::ceil(width)), kHeight);
}

QSize InfoPill::minimumSizeHint() const { return QSize(kPillLeft + rightInset() + kPillIcon, kHeight); }

bool InfoPill::event(QEvent* event) {
  if (event->type() == QEvent::Leave && pressed_) {
    pressed_ = false;
    update();
  }
  return QWidget::event(event);
}

void InfoPill::mousePressEvent(QMouseEvent* event) {
  if (!params_.onTap || event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressed_ = true;
  update();
}

void InfoPill::mouseReleaseEvent(QMouseEvent* event) {
  const bool wasPressed = std::exchange(pressed_, false);
  update();
  if (params_.onTap && wasPressed && releasedInside(this, event)) params_.onTap();
}

void InfoPill::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const Theme& theme = Theme::of(this);
  const auto& colors = theme.colors();
  const QRectF box(rect());
  QPainterPath shape;
  shape.addRoundedRect(box, kPillRadius, kPillRadius);
  painter.fillPath(shape, platform::ui::withAlpha(colors.border, 0.5));
  if (params_.onTap) {
    painter.save();
    painter.setClipPath(shape);
    paintInk(painter, box, kPillRadius, colors.text, pressed_, underMouse());
    painter.restore();
  }
  double left = kPillLeft;
  double right = width() - rightInset();
  if (!params_.icon.empty()) {
    platform::ui::paintMaterialIcon(painter, QRectF(left, (height() - kPillIcon) / 2.0, kPillIcon, kPillIcon),
                                    params_.icon, colors.dimText, kPillIcon);
    left += kPillIcon + kPillGap;
  }
  if (!params_.trailingIcon.empty()) {
    right -= kPillIcon;
    platform::ui::paintMaterialIcon(painter, QRectF(right, (height() - kPillIcon) / 2.0, kPillIcon, kPillIcon),
                                    params_.trailingIcon, colors.accent, kPillIcon);
    right -= kPillGap;
  }
  const QFont font = theme.font(1.0, 600);
  painter.setFont(font);
  painter.setPen(colors.text);
  const QRectF textBox(left, 0, std::max(0.0, right - left), height());
  painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(font).elidedText(shownText(), Qt::ElideRight, textBox.width()));
}

namespace {

// One advice line: the check circle, the wrapping text, the optional control.
class TipLine : public QWidget {
 public:
  TipLine(TipChecklistItem item, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    icon_ = new QWidget(this);
    icon_->setFixedSize(15, 15);
    icon_->installEventFilter(this);
    row->addWidget(icon_, 0, Qt::AlignTop);
    text_ = new QLabel(item.text, this);
    text_->setWordWrap(true);
    row->addWidget(text_, 1);
    if (item.trailing != nullptr) row->addWidget(item.trailing, 0, Qt::AlignVCenter);
    restyle();
    Theme::repaintOnChange(this, [this] { restyle(); });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == icon_ && event->type() == QEvent::Paint) {
      QPainter painter(icon_);
      platform::ui::paintMaterialIcon(painter, icon_->rect(), "check_circle_outline", Theme::of(this).colors().dimText,
                                      15);
      return true;
    }
    return false;
  }

 private:
  void restyle() {
    const Theme& theme = Theme::of(this);
    text_->setFont(theme.font(0.85));
    QPalette palette = text_->palette();
    palette.setColor(QPalette::WindowText, theme.colors().text);
    text_->setPalette(palette);
  }

  QWidget* icon_;
  QLabel* text_;
};

}  // namespace

TipChecklist::TipChecklist(std::vector<TipChecklistItem> items, QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  for (auto& item : items) {
    column->addSpacing(8);
    column->addWidget(new TipLine(std::move(item), this));
  }
}

DragGlow::DragGlow(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  fadeListener_ = fade_.addListener([this] { update(); });
  Theme::repaintOnChange(this);
}

void DragGlow::setVisibleGlow(bool visible) {
  if (visible == shown_) return;
  shown_ = visible;
  if (visible) {
    fade_.forward();
  } else {
    fade_.reverse();
  }
}

void DragGlow::setX(double x) {
  if (x == x_) return;
  x_ = x;
  update();
}

void DragGlow::paintEvent(QPaintEvent*) {
  const double opacity = fade_.value();
  if (opacity <= 0.0) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath clip;
  clip.addRoundedRect(QRectF(rect()), 12.0, 12.0);
  painter.setClipPath(clip);
  painter.setOpacity(opacity);
  const QColor accent = Theme::of(this).colors().accent;
  const QRectF glow = strip(size());
  QRadialGradient gradient(glow.center(), std::min(glow.width(), glow.height()) / 2.0);
  gradient.setColorAt(0.0, platform::ui::withAlpha(accent, 0.6));
  gradient.setColorAt(0.55, platform::ui::withAlpha(accent, 0.18));
  gradient.setColorAt(1.0, platform::ui::withAlpha(accent, 0.0));
  painter.fillRect(glow, gradient);
}

QFont WheelItem::labelFont(const Theme& theme, double textScale) const {
  return selected ? theme.font(kSelectedFactor * labelScale * textScale, 800)
                  : theme.font(kSideFactor * labelScale * textScale, 600);
}

void WheelItem::paint(QPainter& painter, QPointF centre, const Theme& theme, double textScale) const {
  const auto& colors = theme.colors();
  const QFont font = labelFont(theme, textScale);
  const QFontMetricsF metrics(font);
  QFont small;
  double subHeight = 0.0;
  if (!subtitle.isEmpty()) {
    small = theme.font(kSubtitleFactor * textScale, 700);
    subHeight = QFontMetricsF(small).height();
  }
  painter.save();
  painter.setOpacity(painter.opacity() * opacity);
  painter.translate(centre);
  painter.scale(scale, scale);
  // The label and its subtitle as one block centred in the slot.
  const double top = -(metrics.height() + subHeight) / 2.0;
  painter.setFont(font);
  painter.setPen(selected ? colors.accent : colors.dimText);
  // No width limit: a long label runs past its slot rather than wrapping.
  painter.drawText(QPointF(-metrics.horizontalAdvance(label) / 2.0, top + metrics.ascent()), label);
  if (!subtitle.isEmpty()) {
    const QFontMetricsF sm(small);
    const QString text = subtitle.toUpper();
    painter.setFont(small);
    painter.setPen(colors.dimText);
    painter.drawText(QPointF(-sm.horizontalAdvance(text) / 2.0, top + metrics.height() + sm.ascent()), text);
  }
  painter.restore();
}

LinkRemoveActions::LinkRemoveActions(Params params, QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  if (!params.hidden) {
    link_ = new LinkStatusButton({.linked = params.linked,
                                  .hidden = false,
                                  .onPressed = std::move(params.onLink),
                                  .tooltipWhenUnlinked = params.connectTooltip,
                                  .tooltipWhenLinked = params.disconnectTooltip},
                                 this);
    link_->setFixedSize(40, 40);
    row->addWidget(link_);
  }
  remove_ = new IconActionButton(
      "delete_outline", [](const platform::ui::ThemeColors& c) { return c.statusBad; }, params.removeTooltip, std::move(params.onRemove),
                                 this);
  row->addWidget(remove_);
}

}  // namespace orvane::common::widgets
