#include "common/widgets/lists/bulk_progress_dialog.h"

#include <cmath>

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {
namespace {

// The bar's resolution: the fraction in thousandths.
constexpr int kBarSteps = 1000;

}  // namespace

BulkProgressDialog::BulkProgressDialog(QString itemLabel, std::shared_ptr<BulkProgressState> state, QWidget* parent)
    : QWidget(parent), itemLabel_(std::move(itemLabel)), state_(std::move(state)) {
  setObjectName("bulkProgressDialog");
  setMinimumWidth(320);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 22, 24, 22);
  column->setSpacing(14);
  title_ = new QLabel(this);
  title_->setObjectName("bulkProgressTitle");
  title_->setWordWrap(true);
  column->addWidget(title_);
  bar_ = new QProgressBar(this);
  bar_->setRange(0, kBarSteps);
  bar_->setTextVisible(false);
  column->addWidget(bar_);
  count_ = new QLabel(this);
  count_->setObjectName("bulkProgressCount");
  count_->setAlignment(Qt::AlignHCenter);
  column->addWidget(count_);
  listener_ = state_->addListener([this] { showProgress(); });
  showProgress();
}

void BulkProgressDialog::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The title's message and font come from the scope the sheet is placed in.
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  title_->setFont(theme.font(1.15, 600));
  title_->setText(viewMessage(this, "bulk_deleting_title", {{"itemType", itemLabel_.toStdString()}}));
}

void BulkProgressDialog::showProgress() {
  const auto [done, total] = state_->value();
  bar_->setValue(static_cast<int>(std::lround(bulkProgressFraction(done, total) * kBarSteps)));
  count_->setText(QString::fromStdString(bulkProgressText(done, total)));
}

}  // namespace orvane::common::widgets
