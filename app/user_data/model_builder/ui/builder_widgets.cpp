#include "user_data/model_builder/ui/builder_widgets.h"

#include <QPushButton>
#include <cmath>

#include "platform/ui/material_icons.h"

namespace orvane::user_data {

QString qs(const std::string& text) { return QString::fromStdString(text); }

QFont modelTextFont(double pixels) {
  QFont font(QStringLiteral("monospace"));
  font.setStyleHint(QFont::Monospace);
  font.setPixelSize(static_cast<int>(std::lround(pixels)));
  return font;
}

QPushButton* iconButton(QWidget* parent, const char* objectName, const char* icon, const QString& label,
                        const QColor& colour) {
  auto* button = new QPushButton(label, parent);
  button->setObjectName(objectName);
  button->setIcon(platform::ui::materialQIcon(icon, colour, 20));
  button->setFlat(true);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

}  // namespace orvane::user_data
