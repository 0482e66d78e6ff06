/*
 * Analyses a mobile data set and imports it into the application's user data. The analysis counts
 * folders, plans and markers and how many are already present; its summary later gives the import
 * its progress total. Both open the file themselves and reach the application's data through the
 * functions in MobileImportStore. The import walks plans first and markers second, converts each
 * record, skips those without a position or already present, and hands the rest over in batches
 * that hold a single kind.
 */
#include "user_data/mobile_import/mobile_import_run.h"

#include <chrono>
#include <utility>

#include "platform/core/async.h"
#include "user_data/markers/marker_pictures_directory.h"
#include "user_data/mobile_import/core/mobile_picture_importer.h"
#include "user_data/mobile_import/core/mobile_record.h"
#include "user_data/mobile_import/core/mobile_record_conversion.h"
#include "user_data/mobile_import/core/mobile_record_fields.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {

namespace {

// A record without a sid can never be matched, so it always counts as new.
bool isPresent(const std::optional<std::string>& sid, const std::set<std::string>& existing) {
  return sid && existing.contains(*sid);
}

// A reader that closes itself however the run ends.
class OpenDataSet {
 public:
  explicit OpenDataSet(LmdbReader reader) : reader_(std::move(reader)) {}
  ~OpenDataSet() { closeLmdbReader(reader_); }
  // A copy would close the same reader a second time in its destructor.
  OpenDataSet(const OpenDataSet&) = delete;
  OpenDataSet& operator=(const OpenDataSet&) = delete;
  const LmdbReader& reader() const { return reader_; }

 private:
  LmdbReader reader_;
};

// Writes the batch when it holds something, then empties it.
QCoro::Task<> flushMobileImportBatch(const MobileImportStore& store, OrvaneUserDataKind kind,
                                     std::vector<UserDataBatchEntry>& batch) {
  if (batch.empty()) co_return;
  // The entries leave the caller's vector before the write is awaited, so it can be refilled
  // afterwards; if the write throws, they are no longer in it. A moved-from vector has no
  // guaranteed content, hence the clear.
  std::vector<UserDataBatchEntry> copy = std::move(batch);
  batch.clear();
  co_await store.writeBatch(kind, std::move(copy));
}

// Counts a handled record and reports every 100th and the last; lets the
// page draw the progress between two reports.
class ProgressCount {
 public:
  ProgressCount(int total, MobileImportProgress progress) : total_(total), progress_(std::move(progress)) {}
  QCoro::Task<> step() {
    ++done_;
    // With a total of 250, reports come at 100, 200 and 250. The final one depends on the total
    // matching the number of records walked.
    if (done_ % 100 != 0 && done_ != total_) co_return;
    if (progress_) progress_(done_, total_);
    co_await platform::delay(std::chrono::milliseconds(0));
  }

 private:
  int done_ = 0;
  int total_;
  MobileImportProgress progress_;
};

}  // namespace

QCoro::Task<std::set<std::string>> mobileExistingSids(OrvaneUserDataKind kind) {
  co_return co_await userDataSyncService().listItemIds(kind);
}

MobileImportStore defaultMobileImportStore() {
  return {
      .existingSids = mobileExistingSids,
      .writeBatch = [](OrvaneUserDataKind kind, std::vector<UserDataBatchEntry> batch) -> QCoro::Task<> {
        co_await userDataSyncService().importUserDataItems(std::move(batch), kind);
      },
      .picturesDirectory = markerPicturesDirectory,
  };
}

// The entry alone decides which file is opened; the folder is not used.
LmdbReader openMobileDataSet(const MobileDataFolder&, const MobileBackupEntry& entry) {
  return openLmdbReader(openMobileDataFile(entry));
}

// The arguments are taken by value because the coroutine suspends, and references to a caller's
// temporaries could dangle by the time it resumes.
QCoro::Task<MobileImportSummary> analyseMobileDataSet(MobileDataFolder folder, MobileBackupEntry entry,
                                                      MobileImportStore store) {
  const OpenDataSet dataSet(openMobileDataSet(folder, entry));
  const std::set<std::string> plans = co_await store.existingSids(OrvaneUserDataKind::plan);
  const std::set<std::string> markers = co_await store.existingSids(OrvaneUserDataKind::marker);
  MobileImportSummary summary;
  auto planRecords = mobilePlanRecords(dataSet.reader());
  while (const auto record = planRecords.next()) {
    const bool present = isPresent(mobileRecordString(*record, "sid"), plans);
    // An empty parent sid reads as none, so such a plan counts as a folder as well. Records that
    // the conversion would reject are counted too.
    if (!mobileRecordString(*record, "parentSid")) {
      ++summary.folders;
      if (present) ++summary.foldersPresent;
    } else {
      ++summary.plans;
      if (present) ++summary.plansPresent;
    }
  }
  auto markerRecords = mobileMarkerRecords(dataSet.reader());
  while (const auto record = markerRecords.next()) {
    ++summary.markers;
    if (isPresent(mobileRecordString(*record, "sid"), markers)) ++summary.markersPresent;
    if (!splitMobilePictureList(mobileRecordString(*record, "pictures")).empty()) ++summary.markersWithPictures;
  }
  co_return summary;
}

QCoro::Task<MobileImportResult> importMobileDataSet(MobileDataFolder folder, MobileBackupEntry entry,
                                                    MobileImportOptions options, MobileImportProgress progress,
                                                    MobileImportSummary summary, MobileImportStore store) {
  const OpenDataSet dataSet(openMobileDataSet(folder, entry));
  MobilePictureImporter pictures{folder, store.picturesDirectory, std::nullopt, {}};
  std::set<std::string> plans;
  // Ids are fetched only for the kinds that were chosen; the other set stays empty and is not
  // consulted.
  if (options.importPlans) plans = co_await store.existingSids(OrvaneUserDataKind::plan);
  std::set<std::string> markers;
  if (options.importMarkers) markers = co_await store.existingSids(OrvaneUserDataKind::marker);
  const int total = (options.importPlans ? summary.folders + summary.plans : 0) +
                    (options.importMarkers ? summary.markers : 0);
  ProgressCount count(total, std::move(progress));
  MobileImportResult result;
  std::vector<UserDataBatchEntry> batch;
  if (options.importPlans) {
    auto records = mobilePlanRecords(dataSet.reader());
    while (const auto record = records.next()) {
      auto conversion = convertMobilePlan(*record);
      // Stepped before the outcome is looked at, because the total also includes skipped and
      // already present records. Counting only imported ones would keep the progress from reaching
      // its end.
      co_await count.step();
      if (!conversion) {
        ++result.recordsSkipped;
      } else if (isPresent(conversion->sid, plans)) {
        ++result.recordsPresent;
      } else {
        // The conditional yields one of the two counters itself, so the increment raises exactly
        // one. It happens when the record is queued, not when the batch is written.
        ++(conversion->parentSid ? result.plansImported : result.foldersImported);
        // The sid goes beside the text because the converted document does not hold it.
        batch.push_back({conversion->document.dump(), conversion->sid});
        if (batch.size() >= kMobileImportBatchSize) co_await flushMobileImportBatch(store, OrvaneUserDataKind::plan, batch);
      }
    }
    // Writes the remainder below the batch size. It also leaves the shared vector empty for the
    // markers, which matters because a flush assigns one kind to everything in it.
    co_await flushMobileImportBatch(store, OrvaneUserDataKind::plan, batch);
  }
  if (options.importMarkers) {
    auto records = mobileMarkerRecords(dataSet.reader());
    while (const auto record = records.next()) {
      auto conversion = convertMobileMarker(*record);
      co_await count.step();
      if (!conversion) {
        ++result.recordsSkipped;
        continue;
      }
      if (isPresent(conversion->sid, markers)) {
        ++result.recordsPresent;
        continue;
      }
      // Comes after the presence check, so a marker that is already there causes no copying, and
      // before the dump below, which has to include the picture list.
      if (options.importPictures && !conversion->pictures.empty()) {
        const MobilePictureResult copied = importMarkerPictures(pictures, conversion->pictures);
        if (!copied.pictures.empty()) conversion->document["pictures"] = copied.pictures;
        result.picturesCopied += copied.copied;
        result.picturesUnresolved += copied.unresolved;
      }
      batch.push_back({conversion->document.dump(), conversion->sid});
      ++result.markersImported;
      if (batch.size() >= kMobileImportBatchSize) co_await flushMobileImportBatch(store, OrvaneUserDataKind::marker, batch);
    }
    // Without this last flush, up to one batch less one marker would be counted as imported but
    // never written.
    co_await flushMobileImportBatch(store, OrvaneUserDataKind::marker, batch);
  }
  co_return result;
}

}  // namespace orvane::user_data
