/*
 * Lays out a fixed-width label and a stretching value side by side, both aligned to the top so
 * their first lines meet. Colours and the height cap are worked out once, in the constructor, and
 * do not follow later theme or font changes.
 */
#include "user_data/lists/ui/detail_field_row.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

#include "platform/ui/theme.h"

namespace orvane::user_data {

DetailFieldRow::DetailFieldRow(const QString& label, const QString& value, QWidget* parent) : QWidget(parent) {
  setObjectName("detailFieldRow");
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 6, 0, 6);
  row->setSpacing(0);
  label_ = new QLabel(label, this);
  label_->setFixedWidth(82);
  label_->setWordWrap(true);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // HexArgb keeps the alpha of the colour, which the plain name would drop.
  label_->setStyleSheet(QString("color: %1;").arg(theme.colors().dimText.name(QColor::HexArgb)));
  row->addWidget(label_, 0, Qt::AlignTop);
  value_ = new QLabel(value, this);
  value_->setWordWrap(true);
  value_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  value_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Two lines at most: the height caps what a long value shows.
  value_->setMaximumHeight(QFontMetrics(value_->font()).lineSpacing() * 2);
  value_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  row->addWidget(value_, 1, Qt::AlignTop);
}

}  // namespace orvane::user_data
