#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <string>

class QPushButton;
class QWidget;

namespace orvane::user_data {

// Small pieces the builder's pages share.

QString qs(const std::string& text);
// The monospace font of model text at a size in logical pixels.
QFont modelTextFont(double pixels);
// A flat button with a Material icon and an optional label.
QPushButton* iconButton(QWidget* parent, const char* objectName, const char* icon, const QString& label,
                        const QColor& colour);

}  // namespace orvane::user_data
