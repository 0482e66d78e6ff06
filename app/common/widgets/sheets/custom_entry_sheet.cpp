/*
 * Lays out a sheet for picking a value, either typed into a unit field or tapped in a list of
 * options below it. The constructor hands the entry's texts, units and callbacks to a
 * UnitValueField and turns each option into a row that reports its index through onPick. The sheet
 * keeps its own copy of the parameters, since the rows and the scrolling read them later. Neither
 * path closes the sheet here; that is left to the callbacks.
 */
#include "common/widgets/sheets/custom_entry_sheet.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "platform/ui/theme.h"
#include "common/widgets/controls/row_list.h"

namespace orvane::common::inline widgets {

using platform::ui::Theme;

namespace {

// A widget that paints through a function and calls another on a click.
class PaintedButton : public QWidget {
 public:
  using Painter = std::function<void(QPainter&, const QWidget&)>;
  // Both functions are called without a check, so neither may be empty; a button with nothing to
  // do passes an empty lambda.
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

// A value row: sheet label, and the sublabel right-aligned after it.
class ValueOptionRow : public QWidget {
 public:
  // WA_Hover makes Qt repaint the row when the pointer enters or leaves, which the tint drawn from
  // underMouse() relies on.
  ValueOptionRow(ValueWheelItem item, bool marked, std::function<void()> onTap)
      : item_(std::move(item)), marked_(marked), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
  }
  QSize sizeHint() const override {
    // Measured with the bold font of a marked row, so marked and unmarked rows are equally high. A
    // font height of 20.3 gives 21 + 26 = 47, leaving 13 above and below the centred text.
    return {200, static_cast<int>(std::ceil(QFontMetricsF(Theme::of(this).font(1.15, 700)).height())) + 26};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const Theme& theme = Theme::of(this);
    const auto& colors = theme.colors();
    if (underMouse()) painter.fillRect(rect(), QColor(colors.text.red(), colors.text.green(), colors.text.blue(), 14));
    // The sublabel takes its width first and the label is elided into the rest: at a width of 360
    // with a sublabel of 50, the sublabel spans 290 to 340 and the label 20 to 278.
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
  // The entry needs at least one unit, so an empty list gets a default one.
  if (params_.kinds.empty()) params_.kinds.push_back({});
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 16, 0, 8);
  column->setSpacing(0);
  auto* title = themedLabel(params_.title, this, 1.15, 700, false);
  title->setContentsMargins(16, 0, 16, 12);
  column->addWidget(title);

  entry_ = new UnitValueField({.initialText = params_.initialText,
                               .units = params_.kinds,
                               .integerValues = params_.integerValues,
                               .convert = params_.convertText,
                               .onApply = params_.onSubmit},
                              this);
  column->addWidget(entry_);

  // A painted widget with an empty click action serves as the divider. Its fixed size is then
  // loosened in width, so the layout stretches it across the sheet while the height stays 16.
  auto* divider = new PaintedButton(
      QSize(1, 16), [](QPainter& p, const QWidget& w) {
        // A pen of width 1 centred on 8.5 covers exactly one pixel row; at a whole number
        // antialiasing would blur it over two.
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
    // A marked index of -1 equals no row index, so nothing is marked. The row looks up onPick when
    // it is tapped, through the sheet's own parameters.
    rows_.push_back(new ValueOptionRow(params_.options[i], index == params_.markedIndex, [this, index] {
      if (params_.onPick) params_.onPick(index);
    }));
  }
  list_ = makeRowList(this, rows_, 160);
  column->addWidget(list_, 1);
}

NumberField* CustomEntrySheet::field() const { return entry_->field(); }

int CustomEntrySheet::kind() const { return entry_->unitIndex(); }

void CustomEntrySheet::selectKind(int index) { entry_->selectUnit(index); }

void CustomEntrySheet::submit() { entry_->applyUnitValue(); }

void CustomEntrySheet::showMarked() {
  // The range check also covers -1, meaning no option to scroll to. With margins of 0 the list
  // moves just far enough to show the row, and stays put if it is already visible.
  if (params_.scrollIndex >= 0 && params_.scrollIndex < static_cast<int>(rows_.size())) {
    list_->ensureWidgetVisible(rows_[static_cast<std::size_t>(params_.scrollIndex)], 0, 0);
  }
}

void CustomEntrySheet::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Scrolling waits for the show because the list has not been laid out in the constructor. It
  // happens at each show, so a sheet hidden and shown again returns to this option.
  showMarked();
}

}  // namespace orvane::common::widgets
