#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "user_data/mobile_import/core/lmdb_reader.h"
#include "user_data/mobile_import/core/mobile_data_sets.h"
#include "user_data/mobile_import/core/mobile_import_counts.h"
#include "user_data/store/core/user_data_kind.h"
#include "user_data/store/user_data_writes.h"

namespace orvane::user_data {

// Where an import reads what is stored and writes what it brings: the sids
// of a kind (deleted items included), the write of one batch in one store
// transaction, and the marker picture folder. By default the user-data
// store through its sync service, so that the items go up with the next sync.
struct MobileImportStore {
  std::function<QCoro::Task<std::set<std::string>>(OrvaneUserDataKind)> existingSids;
  std::function<QCoro::Task<>(OrvaneUserDataKind, std::vector<UserDataBatchEntry>)> writeBatch;
  std::function<std::filesystem::path()> picturesDirectory;
};
MobileImportStore defaultMobileImportStore();

// The sids of every stored item of the kind, deleted ones included.
QCoro::Task<std::set<std::string>> mobileExistingSids(OrvaneUserDataKind kind);

// The largest batch written at once.
inline constexpr std::size_t kMobileImportBatchSize = 500;

// Opens the data set's "data.mdb" and its reader (see openLmdbReader).
LmdbReader openMobileDataSet(const MobileDataFolder& folder, const MobileBackupEntry& entry);

// Counts the data set's folders, plans and markers and which are stored.
// Throws what opening or reading throws; the reader is closed either way.
QCoro::Task<MobileImportSummary> analyseMobileDataSet(MobileDataFolder folder, MobileBackupEntry entry,
                                                      MobileImportStore store = defaultMobileImportStore());

// Progress of an import: records handled and records in total, reported
// every 100 records and at the end.
using MobileImportProgress = std::function<void(int done, int total)>;

// Converts and writes every record not stored yet, plans before markers, in
// batches of at most 500 per kind, copying the markers' pictures. A failure
// ends the run; batches written before it stay.
QCoro::Task<MobileImportResult> importMobileDataSet(MobileDataFolder folder, MobileBackupEntry entry,
                                                    MobileImportOptions options, MobileImportProgress progress,
                                                    MobileImportSummary summary,
                                                    MobileImportStore store = defaultMobileImportStore());

}  // namespace orvane::user_data
