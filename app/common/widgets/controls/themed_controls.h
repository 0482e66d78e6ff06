#pragma once

#include <QColor>
#include <QString>
#include <string>

class QFont;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace orvane::common::inline widgets {

// Small controls shared by sheets and pages, drawn from the theme.

QString qStr(const std::string& text);

// A label in the theme's font at `size` × the base size; an invalid colour is
// the theme's text colour.
QLabel* themedLabel(const QString& text, QWidget* parent, double size = 1.0, int weight = 400, QColor color = {},
                    bool wrap = true);

// A word-wrapped label in `font` and `color`.
QLabel* wrappedLabel(const QString& text, const QFont& font, QColor color, QWidget* parent);

// A full-width filled button in the accent colour; dimmed while disabled.
QPushButton* accentButton(const QString& label, QWidget* parent);

// A one-line text field with the theme's outline (accent while focused).
QLineEdit* themedLineEdit(QWidget* parent);

// A Material icon drawn at `size` pixels in `color`.
QLabel* iconLabel(const char* icon, int size, QColor color, QWidget* parent);

}  // namespace orvane::common::widgets
