#pragma once

#include <QColor>
#include <QPushButton>
#include <string>

namespace orvane::aerospace {

// The buttons of the launch pages, drawn from the theme.

// A full-width outlined button in `colour` with a leading icon.
QPushButton* outlinedLaunchButton(const QString& label, const std::string& icon, const QColor& colour,
                                  QWidget* parent);
// A full-width button filled with `fill`, white label and icon.
QPushButton* filledLaunchButton(const QString& label, const std::string& icon, const QColor& fill, QWidget* parent);
// A borderless button with only an icon and a tooltip.
QPushButton* iconLaunchButton(const std::string& icon, const QColor& colour, const QString& tooltip,
                              QWidget* parent);
// A borderless text button in the accent colour.
QPushButton* textLaunchButton(const QString& label, QWidget* parent);

}  // namespace orvane::aerospace
