#include "common/widgets/sheets/custom_entry_sheet.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "common/widgets/controls/number_field.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "common/widgets/controls/row_list.h"

namespace orvane::common::inline widgets {

using platform::ui::Theme;

namespace {

// A widget that paints through a function and calls another on a click.
class PaintedButton : public QWidget {
 public:
  using Painter = std::function<void(QPainter&, const QWidget&)>;
  PaintedButton(QSize size, Painter paint, std::function<void()> onClick)
      : paint_(std::move(paint)), onClick_(std::move(onClick)) {
    setFixedSize(size);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paint_(painter, *this);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onClick_();
  }

 private:
  Painter paint_;
  std::function<void()> onClick_;
};

// An option row: sheet label, and the sublabel after it.
class OptionRow : public QWidget {
 public:
  OptionRow(ValueWheelItem item, bool marked, std::function<void()> onTap)
      : item_(std::move(item)), marked_(marked), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
  }
  QSize sizeHint() const override {
    return {200, static_cast<int>(std::ceil(QFontMetricsF(Theme::of(this).font(1.15, 700)).height())) + 26};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const Theme& theme = Theme::of(this);
    const auto& colors = theme.colors();
    if (underMouse()) painter.fillRect(rect(), QColor(colors.text.red(), colors.text.green(), colors.text.blue(), 14));
    double right = width() - 20;
    if (!item_.sublabel.isEmpty()) {
      const QFont small = theme.font(0.85, 600);
      const double w = QFontMetricsF(small).horizontalAdvance(item_.sublabel);
      painter.setFont(small);
      painter.setPen(marked_ ? colors.accent : colors.dimText);
      painter.drawText(QRectF(right - w, 0, w, height()), Qt::AlignVCenter | Qt::AlignRight, item_.sublabel);
      right -= w + 12;
    }
    const QFont font = theme.font(1.15, marked_ ? 700 : 600);
    painter.setFont(font);
    painter.setPen(marked_ ? colors.accent : colors.text);
    painter.drawText(QRectF(20, 0, right - 20, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetricsF(font).elidedText(item_.label, Qt::ElideRight, right - 20));
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onTap_();
  }

 private:
  ValueWheelItem item_;
  bool marked_;
  std::function<void()> onTap_;
};

QLabel* themedLabel(const QString& text, QWidget* owner, double factor, int weight, bool dim) {
  auto* label = new QLabel(text, owner);
  const Theme& theme = Theme::of(owner);
  label->setFont(theme.font(factor, weight));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, dim ? theme.colors().dimText : theme.colors().text);
  label->setPalette(palette);
  return label;
}

}  // namespace

CustomEntrySheet::CustomEntrySheet(CustomEntrySheetParams params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
  if (params_.kinds.empty()) params_.kinds.push_back({});
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 16, 0, 8);
  column->setSpacing(0);
  auto* title = themedLabel(params_.title, this, 1.15, 700, false);
  title->setContentsMargins(16, 0, 16, 12);
  column->addWidget(title);

  auto* entry = new QWidget(this);
  auto* entryRow = new QHBoxLayout(entry);
  entryRow->setContentsMargins(16, 0, 16, 0);
  entryRow->setSpacing(8);
  kindLabel_ = themedLabel(params_.kinds.front().label, this, 1.15, 600, true);
  // The label ends the input as a clear-button row would: 12 from its edge.
  kindLabel_->setContentsMargins(0, 0, 12, 0);
  NumberFieldParams fieldParams{.inputFormatters = numericInputFilters(false),
                                .initialText = params_.initialText,
                                .clearable = false,
                                .suffix = kindLabel_,
                                .min = 0,
                                .step = params_.integerValues ? 1.0 : params_.kinds.front().step};
  fieldParams.fieldBuilder = [](const NumberFieldInputContext& context) {
    auto* input = new DecoratedInput(context.controller, context.focusNode, context.decorate({}));
    input->setInputFilters(numericInputFilters(false));
    input->setTapAction(context.onTap);
    input->lockUnless(context.active);
    return input;
  };
  field_ = new NumberField(std::move(fieldParams), entry);
  entryRow->addWidget(field_, 1);
  connect(field_->input(), &QLineEdit::returnPressed, this, [this] { submit(); });
  auto* submitButton = new PaintedButton(
      QSize(40, 40),
      [](QPainter& p, const QWidget& w) {
        const auto& colors = Theme::of(&w).colors();
        p.setPen(Qt::NoPen);
        p.setBrush(colors.accent);
        p.drawRoundedRect(QRectF(w.rect()), 10, 10);
        platform::ui::paintMaterialIcon(p, QRectF(w.rect()), "check", colors.accentInk, 20);
      },
      [this] { submit(); });
  submitButton->setObjectName(QStringLiteral("submit"));
  entryRow->addWidget(submitButton);
  column->addWidget(entry);

  if (params_.kinds.size() >= 2) {
    auto* selector = new QWidget(this);
    auto* chips = new QHBoxLayout(selector);
    chips->setContentsMargins(16, 8, 16, 0);
    chips->setSpacing(6);
    for (std::size_t i = 0; i < params_.kinds.size(); ++i) {
      const int index = static_cast<int>(i);
      const QString label = params_.kinds[i].label;
      auto* chip = new PaintedButton(
          QSize(static_cast<int>(QFontMetricsF(Theme::of(this).font(0.85, 700)).horizontalAdvance(label)) + 24, 30),
          [this, index, label](QPainter& p, const QWidget& w) {
            const auto& colors = Theme::of(&w).colors();
            const bool on = index == kind_;
            p.setPen(QPen(on ? colors.accent : colors.border, 1));
            p.setBrush(on ? colors.accentSoft : Qt::transparent);
            p.drawRoundedRect(QRectF(w.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 15, 15);
            p.setFont(Theme::of(&w).font(0.85, on ? 700 : 600));
            p.setPen(on ? colors.accent : colors.dimText);
            p.drawText(w.rect(), Qt::AlignCenter, label);
          },
          [this, index] { selectKind(index); });
      kindChips_.push_back(chip);
      chips->addWidget(chip);
    }
    chips->addStretch(1);
    column->addWidget(selector);
  }

  auto* divider = new PaintedButton(
      QSize(1, 16), [](QPainter& p, const QWidget& w) {
        p.setPen(QPen(Theme::of(&w).colors().border, 1));
        p.drawLine(QPointF(0, 8.5), QPointF(w.width(), 8.5));
      },
      [] {});
  divider->setMinimumWidth(0);
  divider->setMaximumWidth(QWIDGETSIZE_MAX);
  divider->setCursor(Qt::ArrowCursor);
  column->addWidget(divider);

  for (std::size_t i = 0; i < params_.options.size(); ++i) {
    const int index = static_cast<int>(i);
    rows_.push_back(new OptionRow(params_.options[i], index == params_.markedIndex, [this, index] {
      if (params_.onPick) params_.onPick(index);
    }));
  }
  list_ = makeRowList(this, rows_, 160);
  column->addWidget(list_, 1);
}

void CustomEntrySheet::selectKind(int index) {
  if (index == kind_ || index < 0 || index >= static_cast<int>(params_.kinds.size())) return;
  if (params_.convertText) {
    if (auto text = params_.convertText(field_->controller().text().trimmed(), kind_, index)) {
      field_->controller().setText(*text);
    }
  }
  kind_ = index;
  static_cast<QLabel*>(kindLabel_)->setText(params_.kinds[static_cast<std::size_t>(index)].label);
  NumberFieldParams p = field_->params();
  p.step = params_.integerValues ? 1.0 : params_.kinds[static_cast<std::size_t>(index)].step;
  field_->setParams(std::move(p));
  for (auto* chip : kindChips_) chip->update();
}

void CustomEntrySheet::submit() {
  if (params_.onSubmit) params_.onSubmit(field_->controller().text().trimmed(), kind_);
}

void CustomEntrySheet::showMarked() {
  if (params_.markedIndex >= 0 && params_.markedIndex < static_cast<int>(rows_.size())) {
    list_->ensureWidgetVisible(rows_[static_cast<std::size_t>(params_.markedIndex)], 0, 0);
  }
}

void CustomEntrySheet::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  showMarked();
}

}  // namespace orvane::common::widgets
