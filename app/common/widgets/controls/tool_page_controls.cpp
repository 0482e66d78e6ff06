#include "common/widgets/controls/tool_page_controls.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/controls/text_scale.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

using platform::ui::Theme;
using platform::ui::withAlpha;

namespace {

bool releasedInside(QWidget* widget, QMouseEvent* event) {
  return event->button() == Qt::LeftButton && widget->rect().contains(event->position().toPoint());
}

// A value region that is a button: ink on hover, tap calls back.
class TapRegion : public QWidget {
 public:
  explicit TapRegion(std::function<void()> onTap) : onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setAccessibleDescription(QStringLiteral("button"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!underMouse()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(Theme::of(this).colors().accent, 0.12));
    painter.drawRoundedRect(QRectF(rect()), 6, 6);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (releasedInside(this, event)) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

}  // namespace

// ResultTile

ResultTile::ResultTile(ResultTileParams params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  Theme::repaintOnChange(this);
}

void ResultTile::setParams(ResultTileParams params) {
  params_ = std::move(params);
  updateGeometry();
  update();
}

QFont ResultTile::valueFont() const {
  QFont font = Theme::of(this).font(1.85, 800);
  double room = width() - 28.0;
  if (params_.unit) room -= 10.0 + QFontMetricsF(Theme::of(this).font(0.85)).horizontalAdvance(*params_.unit);
  const double natural = QFontMetricsF(font).horizontalAdvance(params_.value);
  if (natural > room && room > 0) font.setPixelSize(std::max(1, static_cast<int>(std::floor(font.pixelSize() * room / natural))));
  return font;
}

QSize ResultTile::sizeHint() const {
  const Theme& theme = Theme::of(this);
  double h = 24 + QFontMetricsF(theme.font(0.85)).height() + 3 + QFontMetricsF(theme.font(1.85, 800)).height();
  if (params_.detail) h += 2 + QFontMetricsF(theme.font(0.85)).height();
  return {200, static_cast<int>(std::ceil(h))};
}

void ResultTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const Theme& theme = Theme::of(this);
  const auto& colors = theme.colors();
  paintBorderedBox(painter, rect(), colors.surfaceAlt, colors.border, 14);
  const QFont small = theme.font(0.85);
  const QFontMetricsF sm(small);
  double y = 12;
  painter.setFont(small);
  painter.setPen(colors.dimText);
  painter.drawText(QRectF(14, y, width() - 28, sm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   sm.elidedText(params_.title, Qt::ElideRight, width() - 28));
  y += sm.height() + 3;
  const QFont big = valueFont();
  const QFontMetricsF bm(big);
  const double lineHeight = QFontMetricsF(theme.font(1.85, 800)).height();
  const double baseline = y + (lineHeight + bm.ascent() - bm.descent()) / 2.0;
  painter.setFont(big);
  painter.setPen(params_.valueColour.value_or(colors.accent));
  painter.drawText(QPointF(14, baseline), params_.value);
  if (params_.unit) {
    const double left = 14 + bm.horizontalAdvance(params_.value) + 10;
    painter.setFont(small);
    painter.setPen(colors.dimText);
    const double w = width() - 14 - left;
    painter.drawText(QRectF(left, baseline - sm.ascent(), w, sm.height()), Qt::AlignRight | Qt::AlignTop,
                     sm.elidedText(*params_.unit, Qt::ElideRight, w));
  }
  y += lineHeight;
  if (params_.detail) {
    painter.setFont(small);
    painter.setPen(colors.dimText);
    painter.drawText(QRectF(14, y + 2, width() - 28, sm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     sm.elidedText(*params_.detail, Qt::ElideRight, width() - 28));
  }
}

// LabeledValueRow

LabeledValueRow::LabeledValueRow(LabeledValueRowParams params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  if (params_.onTap) {
    value_ = new TapRegion(params_.onTap);
    value_->setParent(this);
    if (params_.hint) value_->setToolTip(*params_.hint);
  }
  Theme::repaintOnChange(this);
}

QSize LabeledValueRow::sizeHint() const {
  return {200, static_cast<int>(std::ceil(QFontMetricsF(Theme::of(this).font(1.0, 700)).height())) + 10 + 4};
}

QRectF LabeledValueRow::valueBox() const {
  const QFontMetricsF vm(Theme::of(this).font(1.0, params_.emphasised ? 700 : 600));
  const double inset = params_.onTap ? 4.0 : 0.0;
  const double valueWidth = std::min(vm.horizontalAdvance(params_.value) + 2 * inset, width() * 0.6);
  return {width() - valueWidth, 5, valueWidth, height() - 10.0};
}

void LabeledValueRow::resizeEvent(QResizeEvent*) {
  if (value_ != nullptr) value_->setGeometry(valueBox().toAlignedRect());
}

void LabeledValueRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const Theme& theme = Theme::of(this);
  const auto& colors = theme.colors();
  const QFont valueFont = theme.font(1.0, params_.emphasised ? 700 : 600);
  const QFontMetricsF vm(valueFont);
  const double inset = params_.onTap ? 4.0 : 0.0;
  const QRectF valueBox = this->valueBox();
  painter.setFont(valueFont);
  painter.setPen(params_.valueColour.value_or(colors.text));
  painter.drawText(valueBox.adjusted(inset, 0, -inset, 0), Qt::AlignRight | Qt::AlignVCenter,
                   vm.elidedText(params_.value, Qt::ElideRight, valueBox.width() - 2 * inset));
  const QFont labelFont = theme.font(0.85);
  const QFontMetricsF lm(labelFont);
  const double labelWidth = valueBox.left() - 12;
  painter.setFont(labelFont);
  painter.setPen(colors.dimText);
  painter.drawText(QRectF(0, 5, labelWidth, height() - 10), Qt::AlignLeft | Qt::AlignVCenter,
                   lm.elidedText(params_.label, Qt::ElideRight, labelWidth));
}

// SegmentedPickerView

SegmentedPickerView::SegmentedPickerView(std::vector<QString> labels, int selected, std::function<void(int)> onSelected,
                                         QWidget* parent)
    : QWidget(parent), labels_(std::move(labels)), selected_(selected), onSelected_(std::move(onSelected)) {
  setFixedHeight(33);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  Theme::repaintOnChange(this);
}

QRectF SegmentedPickerView::segmentRect(int index) const {
  const double w = (width() - 4.0) / std::max<std::size_t>(1, labels_.size());
  return {2.0 + w * index, 2.0, w, 29.0};
}

QSize SegmentedPickerView::sizeHint() const {
  const QFontMetricsF metrics(Theme::of(this).font(0.85, 700));
  double widest = 0;
  for (const auto& label : labels_) widest = std::max(widest, metrics.horizontalAdvance(label));
  return {static_cast<int>(std::ceil((widest + 18) * labels_.size() + 4)), 33};
}

void SegmentedPickerView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const Theme& theme = Theme::of(this);
  const auto& colors = theme.colors();
  painter.setPen(Qt::NoPen);
  painter.setBrush(withAlpha(colors.border, 0.22));
  painter.drawRoundedRect(QRectF(rect()), 9, 9);
  for (int i = 0; i < static_cast<int>(labels_.size()); ++i) {
    const QRectF segment = segmentRect(i);
    const bool on = i == selected_;
    if (on) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(withAlpha(colors.accent, 0.18));
      painter.drawRoundedRect(segment, 7, 7);
    }
    const QFont font = theme.font(0.85, on ? 700 : 600);
    painter.setFont(font);
    painter.setPen(on ? colors.accent : colors.dimText);
    const QRectF text = segment.adjusted(9, 0, -9, 0);
    painter.drawText(text, Qt::AlignCenter, QFontMetricsF(font).elidedText(labels_[i], Qt::ElideRight, text.width()));
  }
}

void SegmentedPickerView::mouseReleaseEvent(QMouseEvent* event) {
  if (!releasedInside(this, event)) return;
  for (int i = 0; i < static_cast<int>(labels_.size()); ++i) {
    if (segmentRect(i).contains(event->position())) {
      if (onSelected_) onSelected_(i);
      return;
    }
  }
}

// CheckToggle

CheckToggle::CheckToggle(CheckToggleParams params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
  if (tappable()) {
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
  }
  Theme::repaintOnChange(this);
}

double CheckToggle::iconSize() const {
  return std::clamp(params_.size * textScaleOf(this), params_.size, 1.6 * params_.size);
}

QColor CheckToggle::iconColour() const {
  const auto& colors = Theme::of(this).colors();
  if (!params_.enabled) return withAlpha(colors.dimText, 0.4);
  return params_.value ? colors.accent : colors.dimText;
}

QSize CheckToggle::sizeHint() const {
  const int side = static_cast<int>(std::ceil(iconSize())) + (tappable() ? 12 : 0);
  return {side, side};
}

void CheckToggle::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (tappable() && underMouse()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(iconColour(), 0.12));
    const double r = std::min(iconSize(), std::min(width(), height()) / 2.0);
    painter.drawEllipse(QRectF(rect()).center(), r, r);
  }
  platform::ui::paintMaterialIcon(painter, rect(), params_.value ? "check_box" : "check_box_outline_blank",
                                  iconColour(), iconSize());
}

void CheckToggle::mouseReleaseEvent(QMouseEvent* event) {
  if (tappable() && releasedInside(this, event)) params_.onChanged(!params_.value);
}

// CheckboxTile

CheckboxTile::CheckboxTile(CheckboxTileParams params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  toggle_ = new CheckToggle({.value = params_.value, .enabled = static_cast<bool>(params_.onChanged), .size = 24}, this);
  toggle_->setAttribute(Qt::WA_TransparentForMouseEvents);
  if (params_.secondary != nullptr) params_.secondary->setParent(this);
  if (params_.onChanged) setCursor(Qt::PointingHandCursor);
  Theme::repaintOnChange(this);
}

QSize CheckboxTile::sizeHint() const {
  const int base = params_.subtitle ? (params_.dense ? 64 : 72) : (params_.dense ? 48 : 56);
  return {240, base + params_.contentInsets.top() + params_.contentInsets.bottom()};
}

void CheckboxTile::resizeEvent(QResizeEvent*) {
  const QRect inner = rect().marginsRemoved(params_.contentInsets);
  const bool boxLeads = params_.controlSide == ControlSide::leading;
  const QSize toggleSize = toggle_->sizeHint();
  const int toggleX = boxLeads ? inner.left() : inner.right() - toggleSize.width() + 1;
  toggle_->setGeometry(toggleX, inner.center().y() - toggleSize.height() / 2, toggleSize.width(), toggleSize.height());
  int left = boxLeads ? toggle_->geometry().right() + 16 : inner.left();
  int right = boxLeads ? inner.right() : toggle_->geometry().left() - 16;
  if (params_.secondary != nullptr) {
    const QSize s = params_.secondary->sizeHint();
    if (boxLeads) {
      params_.secondary->setGeometry(inner.right() - s.width() + 1, inner.center().y() - s.height() / 2, s.width(), s.height());
      right = params_.secondary->geometry().left() - 16;
    } else {
      params_.secondary->setGeometry(inner.left(), inner.center().y() - s.height() / 2, s.width(), s.height());
      left = params_.secondary->geometry().right() + 16;
    }
  }
  textRect_ = QRect(left, inner.top(), std::max(0, right - left), inner.height());
}

void CheckboxTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const Theme& theme = Theme::of(this);
  const auto& colors = theme.colors();
  const int left = textRect_.left();
  const QFont titleFont = theme.font(params_.dense ? 0.95 : 1.1, 500);
  const QFont subFont = theme.font(0.9);
  const QFontMetricsF tm(titleFont), sm(subFont);
  const double total = tm.height() + (params_.subtitle ? sm.height() : 0);
  const double top = textRect_.center().y() - total / 2.0;
  painter.setFont(titleFont);
  painter.setPen(params_.onChanged ? colors.text : withAlpha(colors.text, 0.5));
  painter.drawText(QRectF(left, top, textRect_.width(), tm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   tm.elidedText(params_.title, Qt::ElideRight, textRect_.width()));
  if (params_.subtitle) {
    painter.setFont(subFont);
    painter.setPen(colors.dimText);
    painter.drawText(QRectF(left, top + tm.height(), textRect_.width(), sm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     sm.elidedText(*params_.subtitle, Qt::ElideRight, textRect_.width()));
  }
}

void CheckboxTile::mouseReleaseEvent(QMouseEvent* event) {
  if (params_.onChanged && releasedInside(this, event)) params_.onChanged(!params_.value);
}

// LinkStatusButton

LinkStatusButton::LinkStatusButton(LinkStatusButtonParams params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
  if (params_.hidden) {
    setFixedSize(0, 0);
    setVisible(false);
  } else {
    setMinimumSize(40, 40);
    setToolTip(params_.linked ? params_.tooltipWhenLinked : params_.tooltipWhenUnlinked);
    setEnabled(static_cast<bool>(params_.onPressed));
    if (params_.onPressed) setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
  }
  Theme::repaintOnChange(this);
}

QSize LinkStatusButton::sizeHint() const { return params_.hidden ? QSize(0, 0) : QSize(40, 40); }

void LinkStatusButton::paintEvent(QPaintEvent*) {
  if (params_.hidden) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = Theme::of(this).colors();
  if (isEnabled() && underMouse()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(colors.text, 0.08));
    painter.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
  }
  QColor colour = params_.linked ? colors.accent : colors.dimText;
  if (!isEnabled()) colour = withAlpha(colour, 0.5);
  platform::ui::paintMaterialIcon(painter, rect(), params_.linked ? "link" : "link_off", colour, 24);
}

void LinkStatusButton::mouseReleaseEvent(QMouseEvent* event) {
  if (params_.onPressed && releasedInside(this, event)) params_.onPressed();
}

}  // namespace orvane::common::widgets
