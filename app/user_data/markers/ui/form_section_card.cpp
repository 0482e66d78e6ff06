/*
 * Lays out a bold title above a column of fields and paints the card behind them in the theme's
 * current colours.
 */
#include "user_data/markers/ui/form_section_card.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "common/widgets/controls/themed_controls.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {

using platform::ui::Theme;

FormSectionCard::FormSectionCard(QString title, std::vector<QWidget*> fields, QWidget* parent)
    : QWidget(parent), fields_(std::move(fields)) {
  setObjectName(QStringLiteral("formSectionCard"));
  Theme::repaintOnChange(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(14, 12, 14, 12 + kGapBelow);
  column->setSpacing(0);
  title_ = common::themedLabel(title, this, 1.0, 700);
  title_->setObjectName(QStringLiteral("sectionTitle"));
  column->addWidget(title_);
  column->addSpacing(8);
  // Walks the member because the parameter was moved from; setParent makes the card the owner that
  // deletes each field.
  for (QWidget* field : fields_) {
    field->setParent(this);
    column->addWidget(field);
  }
}

void FormSectionCard::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(colors.surface);
  // The half-pixel inset keeps the 1-pixel outline crisp and inside the widget: at 200 by 100 the
  // card spans 0.5 to 199.5 across and 0.5 to 87.5 down.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5 - kGapBelow), kRadius, kRadius);
}

}  // namespace orvane::user_data
