#pragma once

#include <QByteArray>
#include <functional>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "common/photo/core/photo_metadata.h"
#include "common/widgets/dialogs/file_panels.h"

class QWidget;

namespace orvane::planning {

class ExposureCalculatorPageState;

// How a photo's exposure is read: the picker of the photo (none when the user
// cancels) and the EXIF reader of its bytes (none without EXIF data). The
// defaults are the JPEG open panel and the background EXIF reader.
struct PhotoExposureReading {
  std::function<QCoro::Task<std::optional<common::PickedFile>>(const QWidget* context)> pickPhoto;
  std::function<QCoro::Task<std::optional<common::PhotoMetadata>>(QByteArray bytes, std::string name)> readExif;
};
PhotoExposureReading defaultPhotoExposureReading();

// Takes the shutter, aperture and ISO of a photo the user picks as the shared
// reference exposure (each one the photo has, snapped to its ladder), after
// clearing the chosen preset. Nothing while a photo is being read. Says through
// the state's notices when the photo cannot be read ("photo_read_failed"), has
// no EXIF data ("photo_no_exif") or no exposure in it ("exp_photo_no_exposure").
QCoro::Task<> pullExposureFromPhoto(ExposureCalculatorPageState& state, const QWidget* context,
                                    PhotoExposureReading reading = defaultPhotoExposureReading());

}  // namespace orvane::planning
