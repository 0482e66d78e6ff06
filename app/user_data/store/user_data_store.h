#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <SQLiteCpp/Exception.h>

#include "user_data/store/core/user_data_kind.h"
#include "user_data/store/core/user_data_result_set.h"
#include "user_data/store/core/user_data_value.h"
#include "user_data/store/user_data_store_recovery.h"

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

namespace orvane::user_data {

// One connection to the user-data database, with the kinds written through
// it since they were last taken. The application's main store lives on the UI
// loop; a background job opens its own (openWorkerUserDataStore). Every
// statement runs through guardUserDataAccess, so a corruption error leaves a
// marker for the next start, and the file takes no writes until then. Not
// thread-safe: one thread uses it at a time.
class UserDataStore {
 public:
  // Takes an open connection. `path` is the database file, none for an
  // in-memory database (which never writes a corruption marker).
  UserDataStore(std::unique_ptr<SQLite::Database> connection, std::optional<std::filesystem::path> path);
  ~UserDataStore();
  UserDataStore(UserDataStore&& other) noexcept;
  UserDataStore& operator=(UserDataStore&& other) noexcept;
  UserDataStore(const UserDataStore&) = delete;
  UserDataStore& operator=(const UserDataStore&) = delete;

  bool isOpen() const { return connection_ != nullptr; }
  // The connection; throws UserDataStoreError (closed) after close().
  SQLite::Database& connection() const;
  const std::optional<std::filesystem::path>& path() const { return path_; }

  // The kinds written since the last takeChangedKinds().
  const std::set<OrvaneUserDataKind>& changedKinds() const { return changedKinds_; }
  void addChangedKind(OrvaneUserDataKind kind) { changedKinds_.insert(kind); }
  // The written kinds; the set is empty afterwards.
  std::set<OrvaneUserDataKind> takeChangedKinds() { return std::exchange(changedKinds_, {}); }

  // Closes the connection; a second call does nothing.
  void close();

  // Whether corruption met through this connection is damage found in use
  // (user_data_damage_in_use.h). Off while the opening prepares the file,
  // since the opening repairs what it meets itself.
  bool reportsDamageInUse() const { return reportsDamageInUse_; }
  void reportDamageInUse() { reportsDamageInUse_ = true; }

  // What the opening repaired before this connection could be used; none for
  // a store that opened as it was.
  const std::optional<UserDataStoreRecovery>& recovery() const { return recovery_; }
  void setRecovery(std::optional<UserDataStoreRecovery> recovery) { recovery_ = std::move(recovery); }

 private:
  std::unique_ptr<SQLite::Database> connection_;
  std::set<OrvaneUserDataKind> changedKinds_;
  std::optional<std::filesystem::path> path_;
  std::optional<UserDataStoreRecovery> recovery_;
  bool reportsDamageInUse_ = false;
};

// Closes the store's connection (a second close does nothing).
void closeUserDataStore(UserDataStore& store);

// SQLite's primary result code of an error: the low 8 bits of its extended code.
int primaryResultCode(const SQLite::Exception& error);

// Leaves the corruption marker beside the store's file when `error` says the
// database is damaged, and on a store in use records the damage
// (user_data_damage_in_use.h); defined with the recovery,
// user_data_corruption.h.
void noteUserDataCorruption(const UserDataStore& store, const SQLite::Exception& error);

// Runs `operation` and answers its result. A SQLite error is first shown to
// noteUserDataCorruption and then passed on unchanged; other errors pass
// straight on.
template <typename F>
decltype(auto) guardUserDataAccess(const UserDataStore& store, F&& operation) {
  try {
    return std::forward<F>(operation)();
  } catch (const SQLite::Exception& error) {
    noteUserDataCorruption(store, error);
    throw;
  }
}

// Throws UserDataStoreError (damagedInUse) when the store's file was found
// damaged in this run. Operations that read before they write call it first,
// so that their read of a damaged page does not answer in place of the
// refusal.
void refuseWritesToDamagedStore(const UserDataStore& store);

// Runs a SELECT (or any statement that answers rows) with `arguments` bound
// in order, through the guard. On a file found damaged in this run, every
// statement that would write (here and in the two below) throws
// UserDataStoreError (damagedInUse) before it runs.
UserDataResultSet queryUserData(UserDataStore& store, std::string_view sql,
                                const std::vector<UserDataValue>& arguments = {});
// Runs any other statement through the guard; answers the number of rows it
// changed (SQLite's change count, meaningful for INSERT, UPDATE and DELETE).
int executeUserData(UserDataStore& store, std::string_view sql, const std::vector<UserDataValue>& arguments = {});

// A statement prepared once and run for many argument lists, each run
// through the guard. Released with the object, also when a run fails.
class UserDataStatement {
 public:
  UserDataStatement(UserDataStore& store, std::string_view sql);
  ~UserDataStatement();
  UserDataStatement(const UserDataStatement&) = delete;
  UserDataStatement& operator=(const UserDataStatement&) = delete;

  // Runs it to the end; answers the number of rows changed.
  int execute(const std::vector<UserDataValue>& arguments);
  // Runs it and answers its rows.
  UserDataResultSet query(const std::vector<UserDataValue>& arguments);

 private:
  UserDataStore& store_;
  std::unique_ptr<SQLite::Statement> statement_;
};

// Whether the connection is inside an explicit transaction.
bool inUserDataTransaction(const UserDataStore& store);
// Rolls the open transaction back, if there still is one. A failing rollback
// is logged, since the caller is already passing on the error that caused it.
void rollbackUserDataTransaction(UserDataStore& store);

// Runs `body` so that its statements take effect together: "BEGIN", the body,
// "COMMIT"; on any error "ROLLBACK" and the error passed on. Inside a
// transaction that a caller already opened, the body simply joins it.
template <typename F>
decltype(auto) runUserDataTransaction(UserDataStore& store, F&& body) {
  if (inUserDataTransaction(store)) return std::forward<F>(body)();
  executeUserData(store, "BEGIN");
  try {
    if constexpr (std::is_void_v<decltype(std::forward<F>(body)())>) {
      std::forward<F>(body)();
      executeUserData(store, "COMMIT");
    } else {
      auto result = std::forward<F>(body)();
      executeUserData(store, "COMMIT");
      return result;
    }
  } catch (...) {
    rollbackUserDataTransaction(store);
    throw;
  }
}

}  // namespace orvane::user_data
