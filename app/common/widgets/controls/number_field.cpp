#include "common/widgets/controls/number_field.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/controls/view_texts.h"
#include "platform/ui/animation_clock.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

using platform::ui::Theme;

namespace {

constexpr double kCornerRadius = 12.0;
constexpr int kHorizontalInset = 12;
constexpr int kVerticalInset = 10;

QColor withAlpha(QColor color, double alpha) {
  color.setAlphaF(static_cast<float>(alpha));
  return color;
}

// The 26 x 26 close button that empties the field.
class FieldClearButton : public QWidget {
 public:
  FieldClearButton(std::function<void()> onPress, QWidget* parent) : QWidget(parent), onPress_(std::move(onPress)) {
    setFixedSize(26, 26);
    setCursor(Qt::ArrowCursor);
    setAccessibleName(QStringLiteral("numeric_input_clear"));
    setObjectName(QStringLiteral("numeric_input_clear"));
  }

 protected:
  void showEvent(QShowEvent*) override { setToolTip(cardsText(this, "action_clear", QStringLiteral("Clear"))); }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    platform::ui::paintMaterialIcon(painter, rect(), "close", Theme::of(this).colors().text, 14);
  }
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (rect().contains(event->position().toPoint())) onPress_();
  }

 private:
  std::function<void()> onPress_;
};

}  // namespace

// The input's frame: the filled, outlined box (or the underline) around the
// text, unit, clear button and suffix.
class NumberField::InputBox : public QWidget {
 public:
  InputBox(NumberField* field) : QWidget(field), field_(field) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto& colors = Theme::of(this).colors();
    const bool lit = field_->input_->hasFocus() || field_->scrubbing_;
    if (field_->params_.look == NumberFieldLook::boxed) {
      paintBorderedBox(painter, rect(), colors.surfaceAlt, lit ? colors.accent : colors.border, kCornerRadius);
    } else {
      painter.setPen(QPen(lit ? colors.accent : colors.border, lit ? 2.0 : 1.0));
      painter.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
    }
  }

 private:
  NumberField* field_;
};

// What lies above the input: the position bar and the scrub glow. Pointers
// pass through it.
class NumberField::Overlay : public QWidget {
 public:
  Overlay(NumberField* field, QWidget* parent) : QWidget(parent), field_(field) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto& colors = Theme::of(this).colors();
    const auto& p = field_->params_;
    const double markerOpacity = field_->markerFade_.value();
    if (markerOpacity > 0.0) {
      QPainterPath clip;
      clip.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
      painter.save();
      painter.setClipPath(clip);
      painter.setOpacity(markerOpacity);
      const QRectF glow(field_->markerX_ - 18.0, 0, 36.0, height());
      QRadialGradient gradient(glow.center(), std::min(glow.width(), glow.height()) / 2.0);
      gradient.setColorAt(0.0, withAlpha(colors.accent, 0.6));
      gradient.setColorAt(0.55, withAlpha(colors.accent, 0.18));
      gradient.setColorAt(1.0, withAlpha(colors.accent, 0.0));
      painter.fillRect(glow, gradient);
      painter.restore();
    }
    const double barOpacity = field_->barFade_.value();
    if (barOpacity <= 0.0) return;
    painter.setOpacity(barOpacity);
    const QRectF track(kHorizontalInset, height() - 3.0 - 5.0, width() - 2.0 * kHorizontalInset, 5.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(colors.dimText, 0.28));
    painter.drawRoundedRect(track, 2.5, 2.5);
    if (p.showFraction) {
      const double fraction =
          p.max > p.min ? std::clamp((field_->currentValue() - p.min) / (p.max - p.min), 0.0, 1.0) : 0.0;
      if (fraction > 0.0) {
        painter.setBrush(withAlpha(colors.accent, field_->scrubbing_ ? 0.95 : 0.6));
        painter.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * fraction, track.height()), 2.5,
                                2.5);
      }
    }
  }

 private:
  NumberField* field_;
};

NumberField::NumberField(NumberFieldParams params, QWidget* parent)
    : QWidget(parent),
      params_(std::move(params)),
      barFade_({std::chrono::milliseconds(180), platform::ui::curves::linear}),
      markerFade_({std::chrono::milliseconds(160), platform::ui::curves::linear}) {
  build();
  barListener_ = barFade_.addListener([this] { overlay_->update(); });
  markerListener_ = markerFade_.addListener([this] { overlay_->update(); });
  Theme::repaintOnChange(this, [this] {
    applyLook();
    update();
  });
}

NumberField::~NumberField() {
  // The children go after this object's own parts: they must no longer reach it
  // (the input's focus-out on destruction would commit into a half-gone field).
  input_->removeEventFilter(this);
  box_->removeEventFilter(this);
  disconnect(input_, nullptr, this, nullptr);
}

void NumberField::build() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  const QString caption = params_.textMode ? params_.floatingLabel : params_.label;
  if (!caption.isEmpty()) {
    auto* label = new QLabel(caption, this);
    label->setObjectName(QStringLiteral("caption"));
    column->addWidget(label);
  }
  box_ = new InputBox(this);
  column->addWidget(box_);
  auto* row = new QHBoxLayout(box_);
  if (params_.look == NumberFieldLook::boxed) {
    row->setContentsMargins(kHorizontalInset, kVerticalInset, params_.suffix ? kHorizontalInset : 4, kVerticalInset);
  } else {
    row->setContentsMargins(0, 4, 0, 6);
  }
  row->setSpacing(4);
  input_ = new QLineEdit(box_);
  input_->setFrame(false);
  input_->setAttribute(Qt::WA_MacShowFocusRect, false);
  input_->setText(params_.textMode ? params_.initialText : format(params_.value));
  if (params_.hint) input_->setPlaceholderText(*params_.hint);
  if (params_.tapToArmOverlay) input_->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(input_, 1);
  if (params_.unit) {
    auto* unit = new QLabel(*params_.unit, box_);
    unit->setObjectName(QStringLiteral("unit"));
    unitLabel_ = unit;
    row->addWidget(unit);
  }
  if (params_.scrubbable && params_.clearable) {
    clearButton_ = new FieldClearButton([this] { clear(); }, box_);
    row->addWidget(clearButton_);
  }
  if (params_.suffix != nullptr) {
    params_.suffix->setParent(box_);
    row->addWidget(params_.suffix);
  }
  overlay_ = new Overlay(this, box_);
  overlay_->raise();
  if (params_.inputFormatters.empty()) params_.inputFormatters = numericInputFilters(params_.min < 0);
  if (params_.scrubbable) {
    setCursor(Qt::SizeHorCursor);
    input_->setCursor(Qt::SizeHorCursor);
  }
  input_->installEventFilter(this);
  box_->installEventFilter(this);
  connect(input_, &QLineEdit::textEdited, this, [this](const QString& text) { typed(text); });
  lastText_ = input_->text();
  connect(input_, &QLineEdit::textChanged, this, [this](const QString& text) {
    lastText_ = text;
    if (clearButton_ != nullptr) clearButton_->setVisible(clearButtonVisible());
    overlay_->update();
  });
  connect(input_, &QLineEdit::returnPressed, this, [this] { input_->clearFocus(); });
  hadFocus_ = input_->hasFocus();
  applyLook();
  updateInputState();
}

void NumberField::applyLook() {
  const Theme& theme = Theme::of(this);
  const auto& colors = theme.colors();
  QPalette palette = input_->palette();
  palette.setColor(QPalette::Text, colors.text);
  palette.setColor(QPalette::Base, Qt::transparent);
  // The side panels' underlined inputs keep their hint quieter than the tool pages' boxes.
  palette.setColor(QPalette::PlaceholderText,
                   params_.look == NumberFieldLook::boxed ? colors.dimText : withAlpha(colors.dimText, 0.72));
  palette.setColor(QPalette::Highlight, withAlpha(colors.accent, 0.35));
  palette.setColor(QPalette::HighlightedText, colors.text);
  input_->setPalette(palette);
  input_->setFont(params_.look == NumberFieldLook::boxed ? theme.font(1.15, 600) : theme.font(1.0, 400));
  for (auto* label : findChildren<QLabel*>()) {
    QPalette lp = label->palette();
    lp.setColor(QPalette::WindowText, colors.dimText);
    label->setPalette(lp);
    label->setFont(theme.font(0.85, label->objectName() == QLatin1String("unit") ? 400 : 500));
  }
}

void NumberField::setParams(NumberFieldParams params) {
  const double value = params.value;
  if (params.inputFormatters.empty()) params.inputFormatters = numericInputFilters(params.min < 0);
  params.suffix = params_.suffix;
  params_ = std::move(params);
  if (!params_.textMode) setValue(value);
  updateInputState();
}

void NumberField::setValue(double value) {
  params_.value = value;
  if (!params_.textMode && !input_->hasFocus()) {
    const QString text = format(value);
    if (text != input_->text()) input_->setText(text);
  }
  overlay_->update();
}

QString NumberField::format(double value) const {
  if (params_.blankValue && value == *params_.blankValue) return {};
  if (params_.formatter) return params_.formatter(value);
  if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 1e15) {
    return QString::number(static_cast<long long>(value));
  }
  return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

std::optional<double> NumberField::typedValue() const {
  const QString text = input_->text().trimmed();
  if (text.isEmpty()) return params_.blankValue;
  bool ok = false;
  const double v = text.toDouble(&ok);
  if (!ok) return std::nullopt;
  return v;
}

double NumberField::currentValue() const {
  if (!params_.textMode) return params_.value;
  bool ok = false;
  const double v = input_->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
  return ok ? v : 0.0;
}

int NumberField::decimalsForStep(double step) {
  const double digits = std::ceil(-std::log(step) / 2.302585092994046);
  if (!std::isfinite(digits)) return digits > 0 ? 15 : 0;
  return static_cast<int>(std::clamp(digits, 0.0, 15.0));
}

bool NumberField::isActive() const { return input_->hasFocus() || editingRequested_; }

bool NumberField::clearButtonVisible() const {
  return params_.scrubbable && params_.clearable && (!input_->text().isEmpty() || params_.clearWhenEmpty);
}

void NumberField::updateInputState() {
  const bool locked = params_.scrubbable && params_.readOnlyUntilActive && !isActive();
  input_->setReadOnly(locked);
  input_->setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
  if (clearButton_ != nullptr) clearButton_->setVisible(clearButtonVisible());
  const bool barShown = params_.scrubbable && (armed_ || scrubbing_ || isActive());
  if (barShown && barFade_.status() != platform::ui::AnimationStatus::completed &&
      barFade_.status() != platform::ui::AnimationStatus::forward) {
    barFade_.forward();
  } else if (!barShown && barFade_.status() != platform::ui::AnimationStatus::dismissed &&
             barFade_.status() != platform::ui::AnimationStatus::reverse) {
    barFade_.reverse();
  }
  if (scrubbing_) {
    if (markerFade_.status() != platform::ui::AnimationStatus::completed) markerFade_.forward();
  } else if (markerFade_.status() != platform::ui::AnimationStatus::dismissed) {
    markerFade_.reverse();
  }
  box_->update();
  overlay_->update();
}

void NumberField::clear() {
  if (!params_.scrubbable) return;
  if (!params_.textMode) {
    editingRequested_ = true;
    updateInputState();
    input_->setFocus(Qt::OtherFocusReason);
  }
  input_->clear();
  if (!params_.textMode) {
    if (params_.blankValue && params_.onChanged) params_.onChanged(*params_.blankValue);
  } else if (params_.onTextChanged) {
    params_.onTextChanged(QString());
  }
}

bool NumberField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == input_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    focusChanged(event->type() == QEvent::FocusIn);
    return false;
  }
  if (watched == box_ && event->type() == QEvent::Resize) {
    overlay_->setGeometry(box_->rect());
    return false;
  }
  if (!params_.scrubbable) return false;
  auto* widget = static_cast<QWidget*>(watched);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) return false;
      pointerDown(widget->mapTo(box_, mouse->position()));
      return !isActive();
    }
    case QEvent::MouseMove: {
      if (!pressed_) return false;
      pointerMove(widget->mapTo(box_, static_cast<QMouseEvent*>(event)->position()));
      return scrubbing_ || !isActive();
    }
    case QEvent::MouseButtonRelease: {
      if (!pressed_) return false;
      const bool consumed = scrubbing_ || !isActive();
      const bool wasTap = !scrubbedThisPress_;
      pointerUp();
      if (wasTap) tap();
      return consumed;
    }
    default:
      return false;
  }
}

void NumberField::pointerDown(QPointF position) {
  pressed_ = true;
  start_ = position;
  last_ = position;
  scrubbedThisPress_ = false;
  abandonedThisPress_ = false;
  wasArmedAtPress_ = armed_;
  disarmTimer_.remove();
  if (!armed_) {
    armed_ = true;
    updateInputState();
  }
}

void NumberField::pointerMove(QPointF position) {
  if (abandonedThisPress_) return;
  const QPointF d = position - start_;
  if (!scrubbing_) {
    if (std::abs(d.y()) > kScrubSlop && std::abs(d.y()) > std::abs(d.x())) {
      abandonedThisPress_ = true;
      return;
    }
    if (d.x() == 0.0 || std::abs(d.x()) <= kScrubSlop || std::abs(d.x()) <= std::abs(d.y())) return;
    scrubbedThisPress_ = true;
    beginScrub(start_);
    last_ = start_;
  }
  const double dx = position.x() - last_.x();
  last_ = position;
  scrubUpdate(dx, position);
}

void NumberField::pointerUp() {
  pressed_ = false;
  if (scrubbing_) endScrub();
  disarmTimer_ = platform::ui::AnimationClock::current().callAfter(kDisarmDelay, [this] {
    armed_ = false;
    updateInputState();
  });
}

void NumberField::tap() {
  if (!params_.scrubbable || scrubbedThisPress_) return;
  if (!input_->hasFocus() && !wasArmedAtPress_) return;  // this tap only armed the field
  editingRequested_ = true;
  updateInputState();
  input_->setFocus(Qt::MouseFocusReason);
}

void NumberField::focusChanged(bool focused) {
  if (focused == hadFocus_) return;
  hadFocus_ = focused;
  editingRequested_ = false;
  if (focused) {
    if (!params_.textMode || params_.tapToArmOverlay) input_->selectAll();
  } else if (!params_.textMode) {
    double v = typedValue().value_or(params_.value);
    if (params_.strictRange) v = std::clamp(v, params_.min, params_.max);
    input_->setText(format(v));
    const bool changed = v != params_.value;
    params_.value = v;
    if (changed && params_.onChanged) params_.onChanged(v);
    if (params_.onCommitted) params_.onCommitted(v);
  }
  updateInputState();
}

void NumberField::typed(const QString& text) {
  const TextEditValue edited{text, input_->cursorPosition()};
  const TextEditValue kept = applyInputFilters(params_.inputFormatters, {lastText_, 0}, edited);
  if (kept.text != text) {
    input_->setText(kept.text);
    input_->setCursorPosition(kept.cursor);
  }
  lastText_ = kept.text;
  if (params_.textMode) {
    if (params_.onTextChanged) params_.onTextChanged(kept.text);
    return;
  }
  const auto v = typedValue();
  if (!v) return;
  if (params_.strictRange && (*v < params_.min || *v > params_.max)) return;
  if (params_.onChanged) params_.onChanged(*v);
}

double NumberField::fieldWidth() const { return box_->width() > 0 ? box_->width() : 1.0; }

void NumberField::beginScrub(QPointF position) {
  markerX_ = position.x();
  double base = currentValue();
  if (!std::isfinite(base)) base = 0.0;
  if (input_->hasFocus()) {
    base = std::clamp(typedValue().value_or(currentValue()), params_.min, params_.max);
    input_->clearFocus();
  }
  scrubBase_ = base;
  scrubValue_ = base;
  decimals_ = decimalsForStep(params_.step);
  scrubbing_ = true;
  updateInputState();
}

void NumberField::scrubUpdate(double dx, QPointF position) {
  markerX_ = std::clamp(position.x(), 0.0, fieldWidth());
  overlay_->update();
  const double range = params_.scrubRange.value_or((params_.max - params_.min) / 2.0);
  const double w = std::max(fieldWidth(), 1.0);
  scrubBase_ = std::clamp(scrubBase_ + dx / w * range, params_.min, params_.max);
  double q = scrubBase_ / params_.step;
  if (!std::isfinite(q)) return;
  q = std::round(q);
  double v = QString::number(q * params_.step, 'f', decimals_).toDouble();
  if (v == 0.0) v = 0.0;  // no negative zero
  v = std::clamp(v, params_.min, params_.max);
  if (v == scrubValue_) return;
  scrubValue_ = v;
  setScrubbedValue(v);
}

void NumberField::setScrubbedValue(double v) {
  if (!params_.textMode) {
    if (params_.onChanged) params_.onChanged(v);
    return;
  }
  const QString text = params_.formatter ? params_.formatter(v) : QString::number(v, 'f', decimals_);
  const TextEditValue before{input_->text(), input_->cursorPosition()};
  const TextEditValue kept =
      applyInputFilters(params_.inputFormatters, before, TextEditValue{text, static_cast<int>(text.size())});
  if (kept.text == input_->text()) return;
  input_->setText(kept.text);
  input_->setCursorPosition(kept.cursor);
  lastText_ = kept.text;
  if (params_.onTextChanged) params_.onTextChanged(kept.text);
}

void NumberField::endScrub() {
  scrubbing_ = false;
  updateInputState();
  if (params_.onCommitted) params_.onCommitted(scrubValue_);
  if (params_.textMode && params_.onTextCommitted) params_.onTextCommitted(input_->text());
}


}  // namespace orvane::common::widgets
