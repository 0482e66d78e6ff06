#include "common/widgets/cards/label_value_row.h"

#include <QHBoxLayout>
#include <QWidget>

#include "common/widgets/controls/themed_text.h"

namespace orvane::common::inline widgets {

QWidget* buildLabelValueRow(const QString& label, const QString& value, QMargins padding, double sizeFactor,
                            QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(padding);
  layout->setSpacing(12);
  auto* labelText = new ThemedText(
      label, {.sizeFactor = 0.85 * sizeFactor, .color = [](const platform::ui::ThemeColors& c) { return c.dimText; }});
  labelText->setObjectName("label");
  labelText->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  auto* valueText = new ThemedText(value, {.sizeFactor = sizeFactor, .weight = 600, .alignment = Qt::AlignRight});
  valueText->setObjectName("value");
  layout->addWidget(labelText, 0, Qt::AlignVCenter);
  layout->addWidget(valueText, 1, Qt::AlignVCenter);
  return row;
}

}  // namespace orvane::common::widgets
