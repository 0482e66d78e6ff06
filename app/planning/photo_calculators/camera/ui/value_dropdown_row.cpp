#include "planning/photo_calculators/camera/ui/value_dropdown_row.h"

#include <QFontMetrics>
#include <QResizeEvent>
#include <algorithm>

#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {
// Room beside a value's text in the dropdown: its padding and the arrow.
constexpr int kArrowAndPadding = 40;
}  // namespace

DropdownRowBase::DropdownRowBase(const std::string& label, QWidget* parent) : QWidget(parent) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  const platform::ui::ThemeColors& colors = theme.colors();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  label_ = new QLabel(QString::fromStdString(label), this);
  label_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.text.name()));
  row->addWidget(label_, 1);
  dropdown_ = new QComboBox(this);
  dropdown_->setObjectName(QStringLiteral("valueDropdown"));
  QFont font = theme.font(1.0, 600);
  dropdown_->setFont(font);
  // Compact, no frame line, the value in the accent colour, the menu on the surface.
  dropdown_->setStyleSheet(QStringLiteral("QComboBox { color: %1; border: none; background: transparent;"
                                          " padding: 2px 4px; }"
                                          "QComboBox QAbstractItemView { background: %2; color: %3; }")
                               .arg(colors.accent.name(), colors.surface.name(), colors.text.name()));
  dropdown_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  row->addWidget(dropdown_, 0, Qt::AlignRight);
  dropdown_->setFixedWidth(88);
}

void DropdownRowBase::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // 150 px at most, unless the widest value needs more to be read whole (a long
  // label in a large font), up to 0.6 of the row.
  const QFontMetrics metrics(dropdown_->font());
  int widest = 0;
  for (int i = 0; i < dropdown_->count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(dropdown_->itemText(i)));
  const int width = event->size().width();
  const int cap = std::max(150, std::min(widest + kArrowAndPadding, static_cast<int>(0.6 * width)));
  dropdown_->setFixedWidth(std::clamp(static_cast<int>(0.42 * width), 88, cap));
}

}  // namespace orvane::planning
