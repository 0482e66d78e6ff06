#pragma once

#include <qcoro/qcorotask.h>

#include <QDateTime>
#include <string>

class QWidget;

namespace orvane::viewfinder {

// "ar_photo_<yyyyMMdd_HHmmss>.png" for the moment of the shot.
std::string arPhotoFileName(const QDateTime& takenAt);

// Takes an AR photo behind the shutter and offers it in the save panel.
// Nothing is offered when no photo could be taken (that is logged); a save
// that fails is logged as "AR photo not saved: <error>".
QCoro::Task<> takeArPhoto(QWidget* context);

}  // namespace orvane::viewfinder
