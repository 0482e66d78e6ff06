#pragma once

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace orvane::map {

// The dialogs of the marker override sheet, on the root navigator over the
// sheet's window.

// Asks whether a position `metres` from the published one should be saved
// ("Check the coordinates", Cancel / Save). True only for Save.
QCoro::Task<bool> confirmFarOverride(const QWidget* context, double metres);

// Asks whether to open the attached plan `fileName` (Cancel / Open).
QCoro::Task<bool> confirmOpenAttachedPlan(const QWidget* context, QString fileName);

// A message with one OK button.
QCoro::Task<> showOverrideInfoDialog(const QWidget* context, QString body, QString title);

}  // namespace orvane::map
