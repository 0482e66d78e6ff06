#include "common/widgets/sheets/single_choice_sheet.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "common/widgets/controls/row_list.h"

namespace orvane::common::inline widgets {

using platform::ui::Theme;

namespace {

// One tappable option row: label, optional subtitle, tick when selected.
class ChoiceRow : public QWidget {
 public:
  ChoiceRow(const ChoiceOption& option, bool selected, double fontSize, std::function<void()> onTap)
      : option_(option), selected_(selected), fontSize_(fontSize), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(option.label);
    setAttribute(Qt::WA_Hover);
  }

  QSize sizeHint() const override {
    double h = QFontMetricsF(labelFont()).height();
    if (option_.subtitle) h += 2 + QFontMetricsF(subtitleFont()).height();
    return {200, static_cast<int>(std::ceil(h)) + 24};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto& colors = Theme::of(this).colors();
    if (underMouse()) painter.fillRect(rect(), QColor(colors.text.red(), colors.text.green(), colors.text.blue(), 14));
    const QRectF text(20, 12, width() - 40 - (selected_ ? 28 : 0), height() - 24);
    const QFontMetricsF lm(labelFont());
    painter.setFont(labelFont());
    painter.setPen(colors.text);
    painter.drawText(QRectF(text.left(), text.top(), text.width(), lm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     lm.elidedText(option_.label, Qt::ElideRight, text.width()));
    if (option_.subtitle) {
      const QFontMetricsF sm(subtitleFont());
      painter.setFont(subtitleFont());
      painter.setPen(colors.dimText);
      painter.drawText(QRectF(text.left(), text.top() + lm.height() + 2, text.width(), sm.height()),
                       Qt::AlignLeft | Qt::AlignVCenter, sm.elidedText(*option_.subtitle, Qt::ElideRight, text.width()));
    }
    if (selected_) {
      platform::ui::paintMaterialIcon(painter, QRectF(width() - 20 - 20, 0, 20, height()), "check", colors.accent, 20);
    }
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onTap_();
  }

 private:
  QFont labelFont() const {
    QFont f = Theme::of(this).font(1.0, 500);
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(fontSize_))));
    return f;
  }
  QFont subtitleFont() const {
    QFont f = Theme::of(this).font(1.0, 400);
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(fontSize_ - 4))));
    return f;
  }

  ChoiceOption option_;
  bool selected_;
  double fontSize_;
  std::function<void()> onTap_;
};

// The sheet's title in accent, bold, at the sheet's font size.
class SheetTitle : public QWidget {
 public:
  SheetTitle(QString text, double size) : text_(std::move(text)), size_(size) {
    setMinimumHeight(static_cast<int>(std::ceil(size * 1.35)));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QFont f = Theme::of(this).font(1.0, 700);
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(size_))));
    painter.setFont(f);
    painter.setPen(Theme::of(this).colors().accent);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, QFontMetricsF(f).elidedText(text_, Qt::ElideRight, width()));
  }

 private:
  QString text_;
  double size_;
};

}  // namespace

SingleChoiceSheet::SingleChoiceSheet(SingleChoiceSheetParams params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 12, 0, 8);
  column->setSpacing(0);
  auto* title = new QWidget(this);
  auto* titleLayout = new QVBoxLayout(title);
  titleLayout->setContentsMargins(20, 0, 20, 8);
  titleLayout->addWidget(new SheetTitle(params_.title, params_.fontSize));
  column->addWidget(title);

  for (const auto& option : params_.options) {
    const std::int64_t id = option.id;
    rows_.push_back(new ChoiceRow(option, option.id == params_.selectedId, params_.fontSize, [this, id] {
      if (params_.onSelect) params_.onSelect(id);
    }));
  }
  list_ = makeRowList(this, rows_, 120);
  list_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  column->addWidget(list_, 1);
}

void SingleChoiceSheet::showSelected() {
  for (std::size_t i = 0; i < params_.options.size(); ++i) {
    if (params_.options[i].id == params_.selectedId) list_->ensureWidgetVisible(rows_[i], 0, 0);
  }
}

}  // namespace orvane::common::widgets
