/*
 * Runs picking a photo and reading its EXIF data as one coroutine that marks the page state busy
 * across both waits and then writes the shared exposure. The two steps come in as functions, so a
 * caller can put others in their place. An exception from either is logged and turned into a
 * notice.
 */
#include "planning/exposure/ui/exposure_photo_reading.h"

#include <QPointer>
#include <exception>
#include <filesystem>

#include "common/photo/photo_metadata_reader.h"
#include "common/settings/exposure_settings.h"
#include "planning/exposure/core/exposure_ladders.h"
#include "planning/exposure/core/exposure_value.h"
#include "planning/exposure/exposure_calculator_page_state.h"
#include "platform/core/log.h"

namespace orvane::planning {

PhotoExposureReading defaultPhotoExposureReading() {
  return {
      .pickPhoto = [](const QWidget* context) { return common::filePanels().openFile(context, "jpg"); },
      .readExif = [](QByteArray bytes, std::string name) {
        return common::readPhotoMetadataInBackground(std::move(bytes), std::move(name));
      },
  };
}

// The reading is taken by value, so its functions live in the coroutine's frame across both waits.
QCoro::Task<> pullExposureFromPhoto(ExposureCalculatorPageState& page, const QWidget* context,
                                    PhotoExposureReading reading) {
  if (page.photoBusy || !page.showsPhotoReadButton()) co_return;
  // The state can be destroyed during a wait, so the code after it goes through this pointer,
  // which then turns null, and no longer through page.
  QPointer<ExposureCalculatorPageState> state(&page);
  state->setPhotoBusy(true);
  std::optional<common::PickedFile> picked;
  std::optional<common::PhotoMetadata> summary;
  bool failed = false;
  try {
    picked = co_await reading.pickPhoto(context);
    if (picked) {
      const std::string name = std::filesystem::path(picked->path).filename().string();
      QByteArray bytes(reinterpret_cast<const char*>(picked->bytes.data()), static_cast<qsizetype>(picked->bytes.size()));
      summary = co_await reading.readExif(std::move(bytes), name);
    }
  } catch (const std::exception& error) {
    platform::logLine(std::string("[exposure calculator] reading a photo failed: ") + error.what());
    failed = true;
  }
  if (!state) co_return;
  // Cleared before the outcomes are told apart, so none of the early returns below leaves the
  // state busy.
  state->setPhotoBusy(false);
  if (failed) state->notice("photo_read_failed");
  // A picked photo whose reading failed has no record either.
  if (!picked) co_return;
  if (!summary || !summary->hasFields()) {
    state->notice("photo_no_exif");
    co_return;
  }
  if (!summary->shutterSeconds && !summary->aperture && !summary->iso) {
    state->notice("exp_photo_no_exposure");
    co_return;
  }
  state->clearScenePreset();
  // A value the photo lacks keeps its current setting: without an ISO, only shutter and aperture
  // change.
  if (summary->shutterSeconds) common::setExposureShutter(nearestShutterSpeed(*summary->shutterSeconds));
  if (summary->aperture) common::setExposureApertureSnapped(*summary->aperture);
  if (summary->iso) common::setIsoSetting(nearestLadderIso(static_cast<double>(*summary->iso)));
}

}  // namespace orvane::planning
