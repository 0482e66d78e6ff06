/*
 * Turns text, sizes and theme colours into the small Qt pieces that the builder's views share. The
 * filled and the outlined button both start as the flat icon button and then override its
 * flatness, height and style, so a change to the icon size or cursor there reaches all three
 * kinds.
 */
#include "user_data/model_builder/ui/builder_widgets.h"

#include <QPushButton>
#include <cmath>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {

QString qs(const std::string& text) { return QString::fromStdString(text); }

QFont modelTextFont(double pixels) {
  QFont font(QStringLiteral("monospace"));
  font.setStyleHint(QFont::Monospace);
  // Qt wants whole pixels, so the size is rounded, halves away from zero: 12.5 gives 13, where a
  // plain cast would give 12.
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


QPushButton* filledButton(QWidget* parent, const char* objectName, const char* icon, const QString& label,
                          const platform::ui::ThemeColors& colors) {
  auto* button = iconButton(parent, objectName, icon, label, colors.accentInk);
  button->setFlat(false);
  button->setMinimumHeight(38);
  // QColor::name() writes #rrggbb without the alpha, so a translucent theme colour would come out
  // opaque here.
  button->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:10px;"
                                       "font-weight:600;padding:6px 14px;}")
                            .arg(colors.accent.name(), colors.accentInk.name()));
  return button;
}

QPushButton* outlinedButton(QWidget* parent, const char* objectName, const char* icon, const QString& label,
                            const platform::ui::ThemeColors& colors) {
  auto* button = iconButton(parent, objectName, icon, label, colors.text);
  button->setFlat(false);
  button->setMinimumHeight(38);
  button->setStyleSheet(QStringLiteral("QPushButton{background:transparent;color:%1;border:1px solid %2;"
                                       "border-radius:10px;font-weight:600;padding:6px 14px;}")
                            .arg(colors.text.name(), colors.border.name()));
  return button;
}

QColor withAlpha(QColor colour, double alpha) {
  // The colour came in by value, so the caller's own stays as it was; Qt expects the opacity
  // between 0 and 1.
  colour.setAlphaF(static_cast<float>(alpha));
  return colour;
}

}  // namespace orvane::user_data
