#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <string>

class QAbstractButton;

namespace orvane::home {

// The head of the save sheets: the icon in a small rounded square, the title
// filling the width and a close button that closes the sheet with no answer.
QWidget* buildSaveSheetHeader(const std::string& icon, const QString& title, std::function<void()> onClose,
                              QWidget* parent);

// A small dim caption over a part of the sheet.
QWidget* buildSaveShotCaption(const QString& text, QWidget* parent);

// One choice of the plan picker: the selected mark, the icon, the title over
// the subtitle; the whole row is one tap area.
QAbstractButton* buildPlanChoiceRow(bool selected, const std::string& icon, const QString& title,
                                    const QString& subtitle, std::function<void()> onTap, QWidget* parent);

}  // namespace orvane::home
