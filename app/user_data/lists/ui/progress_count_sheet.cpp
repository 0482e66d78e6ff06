/*
 * Shows a running bulk job as a title over a progress line. The sheet reads the shared state once
 * for its first look and again at each notice from it, so the numbers travel from the job through
 * the state to the line. The builder function at the end makes such a sheet for the state it is
 * handed.
 */
#include "user_data/lists/ui/progress_count_sheet.h"

#include <QLabel>
#include <QVBoxLayout>

#include "platform/ui/theme.h"
#include "user_data/lists/ui/progress_count_line.h"

namespace orvane::user_data {

ProgressCountSheet::ProgressCountSheet(QString itemWord, int itemCount,
                                       std::shared_ptr<common::BulkProgressState> state, QWidget* parent)
    : QWidget(parent), state_(std::move(state)) {
  setObjectName("progressSheet");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 22, 24, 22);
  column->setSpacing(14);
  auto* title = new QLabel(QString::number(itemCount) + " " + itemWord, this);
  title->setObjectName("progressSheetTitle");
  title->setAlignment(Qt::AlignHCenter);
  title_ = title;
  column->addWidget(title);
  const auto [done, total] = state_->value();
  line_ = new ProgressCountLine(done, total, this);
  column->addWidget(line_);
  // listener_ is declared after state_ and line_, so it is destroyed before the members its
  // callback reads.
  listener_ = state_->addListener([this] {
    const auto [d, t] = state_->value();
    line_->setProgress(d, t);
  });
}

void ProgressCountSheet::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The font waits for the show because the builder makes the sheet without a parent, so its place
  // among the widgets is not settled in the constructor.
  title_->setFont(platform::ui::Theme::of(this).font(1.15, 600));
}

common::BulkProgressViewBuilder progressCountSheet(QString itemWord, int itemCount) {
  return [itemWord, itemCount](std::shared_ptr<common::BulkProgressState> state) -> QWidget* {
    return new ProgressCountSheet(itemWord, itemCount, std::move(state));
  };
}

}  // namespace orvane::user_data
