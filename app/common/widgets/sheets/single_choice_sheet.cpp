/*
 * Lays out a title above a scrolling list with one row per option, and reports a tap by the
 * option's id. rows_ is filled in the order of params_.options, and showSelected relies on that
 * shared index to find the widget of the selected id, so the two must stay in step.
 */
#include "common/widgets/sheets/single_choice_sheet.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "platform/ui/theme.h"
#include "common/widgets/controls/option_row.h"
#include "common/widgets/controls/row_list.h"

namespace orvane::common::inline widgets {

using platform::ui::Theme;

namespace {

// The sheet's title in accent, bold, at the sheet's font size.
class SheetTitle : public QWidget {
 public:
  SheetTitle(QString text, double size) : text_(std::move(text)), size_(size) {
    // Leaves room for the line height, rounded up so the text is not cut: size 16 gives 21.6,
    // hence 22.
    setMinimumHeight(static_cast<int>(std::ceil(size * 1.35)));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QFont f = Theme::of(this).font(1.0, 700);
    // QFont accepts only pixel sizes above zero, so a tiny size is raised to 1.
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
    rows_.push_back(new OptionRow(option, option.id == params_.selectedId, params_.fontSize, [this, id] {
      // The callback is read at tap time, and without one the tap does nothing.
      if (params_.onSelect) params_.onSelect(id);
    }));
  }
  list_ = makeRowList(this, rows_, 120);
  list_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  column->addWidget(list_, 1);
}

void SingleChoiceSheet::showSelected() {
  for (std::size_t i = 0; i < params_.options.size(); ++i) {
    // An id that matches no option leaves the list where it is.
    if (params_.options[i].id == params_.selectedId) list_->ensureWidgetVisible(rows_[i], 0, 0);
  }
}

}  // namespace orvane::common::widgets
