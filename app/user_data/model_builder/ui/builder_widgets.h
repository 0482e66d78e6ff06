#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <string>

class QPushButton;
class QWidget;

namespace orvane::platform::ui {
struct ThemeColors;
}  // namespace orvane::platform::ui

namespace orvane::user_data {

// Small pieces the builder's pages share.

QString qs(const std::string& text);
// The monospace font of model text at a size in logical pixels.
QFont modelTextFont(double pixels);
// A flat button with a Material icon and an optional label.
QPushButton* iconButton(QWidget* parent, const char* objectName, const char* icon, const QString& label,
                        const QColor& colour);
// A button filled with the accent and labelled in its ink, and one outlined
// in the border colour; both with a Material icon and rounded corners.
QPushButton* filledButton(QWidget* parent, const char* objectName, const char* icon, const QString& label,
                          const platform::ui::ThemeColors& colors);
QPushButton* outlinedButton(QWidget* parent, const char* objectName, const char* icon, const QString& label,
                            const platform::ui::ThemeColors& colors);
// The colour at the opacity.
QColor withAlpha(QColor colour, double alpha);

}  // namespace orvane::user_data
