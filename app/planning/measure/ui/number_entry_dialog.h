#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class QWidget;

namespace orvane::planning {

// What a number entry dialog asks for.
struct NumberEntryDialog {
  QString title;
  QString unit;
  double initialValue = 0;
  double step = 0.01;
  QString helpText;
  std::vector<double> presets;
  std::function<QString(double)> presetLabel;
};

// The dialog's content; Done closes `route` with the value, Cancel with none.
QWidget* buildNumberEntryContent(const NumberEntryDialog& dialog, const QWidget* context);

// Asks for one positive number over `context`: the last valid entry on Done,
// none on Cancel or dismissal.
QCoro::Task<std::optional<double>> showNumberEntryDialog(QWidget* context, QString helpText,
                                                         std::function<QString(double)> presetLabel,
                                                         std::vector<double> presets, QString title, QString unit,
                                                         double initialValue, double step = 0.01);

}  // namespace orvane::planning
