#include "weather/space_weather/ui/chart_header_row.h"

#include <QHBoxLayout>
#include <QLabel>

#include "platform/ui/theme.h"

namespace orvane::weather {

ChartHeaderRow::ChartHeaderRow(const QString& title, const QString& value, const QColor& colour, QWidget* leading,
                               QWidget* parent)
    : QWidget(parent) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  if (leading) {
    leading->setParent(this);
    row->addWidget(leading);
    row->addSpacing(8);
  } else if (!title.isEmpty()) {
    auto* label = new QLabel(title, this);
    label->setObjectName("chartTitle");
    label->setFont(theme.font(0.85, 600));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(theme.colors().dimText.name(QColor::HexArgb)));
    row->addWidget(label);
    row->addSpacing(8);
  }
  row->addStretch(1);
  auto* pill = new QLabel(value, this);
  pill->setObjectName("chartValue");
  pill->setTextFormat(Qt::RichText);
  pill->setWordWrap(true);
  // Two lines at most; the rich text keeps its own runs, so the height does the cutting.
  pill->setMaximumHeight(static_cast<int>(2 * QFontMetricsF(theme.font(1.0, 700)).lineSpacing()) + 6);
  pill->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  pill->setStyleSheet(QStringLiteral("background: %1; border-radius: 8px; padding: 3px 8px;")
                          .arg(platform::ui::withAlpha(colour, 0.15).name(QColor::HexArgb)));
  row->addWidget(pill, 0, Qt::AlignRight);
}

}  // namespace orvane::weather
