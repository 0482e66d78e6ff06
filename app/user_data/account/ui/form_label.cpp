#include "user_data/account/ui/form_label.h"

#include "platform/ui/theme.h"

namespace orvane::user_data {

QLabel* formLabel(const QWidget* themed, int pixelSize, const QColor& color, int weight, const QString& text) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  QFont font = platform::ui::Theme::of(themed).font(1.0, weight);
  font.setPixelSize(pixelSize);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  return label;
}

}  // namespace orvane::user_data
