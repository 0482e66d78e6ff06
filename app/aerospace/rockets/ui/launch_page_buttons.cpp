/*
 * Makes the push buttons of the launch pages in four looks: outlined, filled, icon only and text
 * only. The three with a label start from one helper that sets the cursor and the theme font, then
 * add their own style sheet; the icon button sets itself up, as it has no text. The parent
 * supplies the theme, and the caller places the button and connects its click.
 */
#include "aerospace/rockets/ui/launch_page_buttons.h"

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {

namespace {

// The form with alpha is needed because colours can be translucent, such as the faded one for
// disabled buttons; the default name of a QColor drops the alpha.
QString argb(const QColor& colour) { return colour.name(QColor::HexArgb); }

QPushButton* makeButton(const QString& label, QWidget* parent) {
  auto* button = new QPushButton(label, parent);
  button->setCursor(Qt::PointingHandCursor);
  button->setFont(platform::ui::Theme::of(parent).font(0.95, 600));
  return button;
}

}  // namespace

QPushButton* outlinedLaunchButton(const QString& label, const std::string& icon, const QColor& colour,
                                  QWidget* parent) {
  auto* button = makeButton(label, parent);
  button->setIcon(platform::ui::materialQIcon(icon, colour, 18));
  // The button takes the width its layout offers but keeps its own height, which the next line
  // holds at 40 or more.
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  button->setMinimumHeight(40);
  // The first colour serves both border and text; the disabled state uses the same colour at 0.4
  // alpha.
  button->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 10px; color: %1;"
                                       " background: transparent; padding: 8px 12px; }"
                                       "QPushButton:disabled { border-color: %2; color: %2; }")
                            .arg(argb(colour), argb(platform::ui::withAlpha(colour, 0.4))));
  return button;
}

QPushButton* filledLaunchButton(const QString& label, const std::string& icon, const QColor& fill, QWidget* parent) {
  auto* button = makeButton(label, parent);
  button->setIcon(platform::ui::materialQIcon(icon, Qt::white, 20));
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  button->setMinimumHeight(44);
  button->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 12px; color: #ffffff;"
                                       " background: %1; padding: 10px 12px; }")
                            .arg(argb(fill)));
  return button;
}

QPushButton* iconLaunchButton(const std::string& icon, const QColor& colour, const QString& tooltip,
                              QWidget* parent) {
  auto* button = new QPushButton(parent);
  button->setCursor(Qt::PointingHandCursor);
  button->setIcon(platform::ui::materialQIcon(icon, colour, 22));
  button->setToolTip(tooltip);
  // With no text on the button, a screen reader needs the tooltip as its name.
  button->setAccessibleName(tooltip);
  button->setFixedSize(40, 40);
  button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
  return button;
}

QPushButton* textLaunchButton(const QString& label, QWidget* parent) {
  auto* button = makeButton(label, parent);
  // The zero side padding lines the label up with the left edge of the text around it.
  button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: %1;"
                                       " padding: 4px 0px; text-align: left; }")
                            .arg(argb(platform::ui::Theme::of(parent).colors().accent)));
  return button;
}

}  // namespace orvane::aerospace
