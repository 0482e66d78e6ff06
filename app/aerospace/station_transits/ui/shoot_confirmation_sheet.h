#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

namespace orvane::aerospace {

// One line of the confirmation: its text and, when it warns, its colour.
struct ShootConfirmationLine {
  QString text;
  std::optional<QColor> colour{};
};

// The sheet that asks before an automatic capture starts: the title, the
// headline, the lines, a cancel and a confirm button, shown as the adaptive
// sheet. Completes with true when the user confirms, false when cancelled or
// dismissed.
QCoro::Task<bool> showShootConfirmation(const QWidget* context, QString cancelLabel, QString headline,
                                        std::vector<ShootConfirmationLine> lines, QString confirmLabel,
                                        QString title);

}  // namespace orvane::aerospace
