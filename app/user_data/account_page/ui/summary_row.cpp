#include "user_data/account_page/ui/summary_row.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>
#include <utility>

#include "platform/ui/material_icons.h"
#include "user_data/account_page/core/summary_row_layout.h"
#include "user_data/account_page/ui/account_controls.h"

namespace orvane::user_data {

SummaryRow::SummaryRow(const AccountPalette& palette, std::string icon, QString label, QString value, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("summaryRow"));
  icon_ = new QLabel;
  icon_->setPixmap(platform::ui::materialIconPixmap(icon, palette.secondaryText, 18, devicePixelRatioF()));
  icon_->setFixedSize(18, 18);
  label_ = accountLabel(label, this, 13, palette.secondaryText);
  label_->setWordWrap(false);
  value_ = accountLabel(value, this, 14, palette.primaryText, 700);
  value_->setWordWrap(false);
  value_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The row takes the width it is given and lays its texts out for it, so
  // the texts do not hold it open.
  label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  value_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  grid_ = new QGridLayout(this);
  grid_->setContentsMargins(0, 0, 0, 0);
  grid_->setHorizontalSpacing(0);
  grid_->setVerticalSpacing(2);
  arrange(false);
}

void SummaryRow::setValue(const QString& value) {
  value_->setText(value);
  if (!stacked_) value_->setMinimumWidth(value_->fontMetrics().horizontalAdvance(value) + 1);
  arrange(summaryRowStacks(QFontMetricsF(label_->font()).horizontalAdvance(label_->text()),
                           QFontMetricsF(value_->font()).horizontalAdvance(value), width()));
}

void SummaryRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange(summaryRowStacks(QFontMetricsF(label_->font()).horizontalAdvance(label_->text()),
                           QFontMetricsF(value_->font()).horizontalAdvance(value_->text()), event->size().width()));
}

void SummaryRow::arrange(bool stacked) {
  if (stacked == stacked_ && grid_->count() > 0) return;
  stacked_ = stacked;
  for (QWidget* part : {static_cast<QWidget*>(icon_), static_cast<QWidget*>(label_), static_cast<QWidget*>(value_)}) {
    grid_->removeWidget(part);
  }
  // Column 1 is the icon's gap, column 3 the least gap before the value.
  grid_->addWidget(icon_, 0, 0, Qt::AlignVCenter);
  grid_->setColumnMinimumWidth(1, 8);
  grid_->addWidget(label_, 0, 2);
  grid_->setColumnStretch(2, 1);
  if (stacked) {
    grid_->setColumnMinimumWidth(3, 0);
    value_->setMinimumWidth(0);
    grid_->addWidget(value_, 1, 0, 1, 5);
  } else {
    grid_->setColumnMinimumWidth(3, 12);
    // On one line the value keeps its whole width; the label gives way.
    value_->setMinimumWidth(value_->fontMetrics().horizontalAdvance(value_->text()) + 1);
    grid_->addWidget(value_, 0, 4, Qt::AlignRight | Qt::AlignVCenter);
  }
}

}  // namespace orvane::user_data
