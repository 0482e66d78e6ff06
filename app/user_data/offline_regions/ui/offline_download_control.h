#pragma once

#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

#include "map/engines/core/offline_download_job.h"

class QWidget;

namespace orvane::user_data {

// Stops the running download: nothing without a job or once it is complete;
// else the stop flag is set, a pause is lifted and every fetching client is
// closed, so the run ends with a cancellation.
void stopOfflineDownload();
// Pauses before the next tile: nothing without a job, once it is complete or
// when paused already.
void pauseOfflineDownload();
// Completes when no download runs; a running one is stopped first.
QCoro::Task<> awaitOfflineDownloadStopped();

// "Downloading 12/1012, failed 0", led by the phase word and followed by the
// time left when known (never while the run waits for the network).
QString offlineProgressLabel(const QWidget* context, const map::OfflineDownloadJob& job);
// The word of a phase; none without one.
std::optional<QString> offlinePhaseLabel(const QWidget* context, std::optional<map::OfflineDownloadPhase> phase);

}  // namespace orvane::user_data
