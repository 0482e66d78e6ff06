#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace orvane::map {

// An action the measure tool offers for a measured height.
struct MeasureResultAction {
  QString label;
  std::string icon;  // Material icon name
  std::function<void()> run;
};

// "Set as Subject Height" (only while the scene pin is placed) and "Copy",
// for a measured height in metres, with their messages under `context`.
std::vector<MeasureResultAction> measureResultActions(QWidget* context, double heightM);

// Stores the height, clamped to -10,000..10,000 m, as the scene height and
// says so with the measured value while `context` is shown.
void applyMeasuredSubjectHeight(QWidget* context, double heightM);
// Copies the formatted height to the clipboard and says so while `context` is shown.
void copyMeasuredHeight(QWidget* context, double heightM);

}  // namespace orvane::map
