/*
 * Runs SQL on one SQLite connection: the text is prepared, checked against the damage state, given
 * its arguments and stepped to the end inside guardUserDataAccess. queryUserData and
 * executeUserData prepare for a single run, while UserDataStatement keeps its prepared statement
 * and resets it around each run. The damage check has to come before the first step, so that a
 * refused write has changed nothing. The transaction helpers ask SQLite for its autocommit state
 * and keep none of their own.
 */
#include "user_data/store/user_data_store.h"

#include <sqlite3.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "platform/core/log.h"
#include "user_data/store/user_data_damage_in_use.h"
#include "user_data/store/user_data_store_error.h"

namespace orvane::user_data {
namespace {

void bindArguments(SQLite::Statement& statement, const std::vector<UserDataValue>& arguments) {
  // SQLite numbers parameters from 1, so the arguments {7, "a"} go to parameters 1 and 2.
  int index = 1;
  for (const UserDataValue& argument : arguments) {
    std::visit(
        [&](const auto& value) {
          using V = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<V, std::nullptr_t>) {
            // SQLiteCpp's bind without a value binds NULL.
            statement.bind(index);
          } else {
            statement.bind(index, value);
          }
        },
        argument);
    ++index;
  }
}

// Goes by the storage class of the value in the current row, not by the column's declared type, so
// one column can answer different alternatives from row to row. Text and blobs both come back as
// strings, and NULL as nullptr.
UserDataValue columnValue(SQLite::Statement& statement, int index) {
  const SQLite::Column column = statement.getColumn(index);
  switch (column.getType()) {
    case SQLITE_INTEGER: return static_cast<std::int64_t>(column.getInt64());
    case SQLITE_FLOAT: return column.getDouble();
    case SQLITE_TEXT:
    case SQLITE_BLOB: return column.getString();
    default: return nullptr;
  }
}

UserDataResultSet readRows(SQLite::Statement& statement) {
  UserDataResultSet result;
  const int count = statement.getColumnCount();
  for (int i = 0; i < count; ++i) result.columns.emplace_back(statement.getColumnName(i));
  // The names are copied once, and each row gets the same shared pointer instead of its own list
  // of strings.
  const auto names = std::make_shared<const std::vector<std::string>>(result.columns);
  while (statement.executeStep()) {
    std::vector<UserDataValue> values;
    values.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) values.push_back(columnValue(statement, i));
    result.rows.emplace_back(names, std::move(values));
  }
  return result;
}

// A file found damaged takes no writes until the next start repairs it;
// reads and transaction control (a rollback above all) still run.
void refuseWriteIfDamaged(const UserDataStore& store, const SQLite::Statement& statement) {
  // A store without a path (in memory) passes here, and so does a file not known to be damaged,
  // which spares normal runs the second prepare below.
  if (!store.path() || !isUserDataDamagedInUse(*store.path())) return;
  // SQLiteCpp keeps its handle to itself; a second one, rare as damage is,
  // tells whether the statement writes.
  sqlite3_stmt* probe = nullptr;
  const int prepared = sqlite3_prepare_v2(store.connection().getHandle(), statement.getQuery().c_str(), -1, &probe,
                                          nullptr);
  // A statement that fails to prepare here, or prepares to nothing, counts as a write, so doubt
  // ends in a refusal.
  const bool readOnly = prepared == SQLITE_OK && probe != nullptr && sqlite3_stmt_readonly(probe) != 0;
  sqlite3_finalize(probe);
  if (!readOnly) refuseWritesToDamagedStore(store);
}

int runToEnd(SQLite::Statement& statement) {
  while (statement.executeStep()) {
  }
  return statement.getChanges();
}

}  // namespace

void refuseWritesToDamagedStore(const UserDataStore& store) {
  if (!store.path() || !isUserDataDamagedInUse(*store.path())) return;
  throw UserDataStoreError(UserDataStoreErrorKind::damagedInUse,
                           "The user-data store is damaged; it takes no changes until it is repaired at the next start",
                           store.path());
}

UserDataStore::UserDataStore(std::unique_ptr<SQLite::Database> connection, std::optional<std::filesystem::path> path)
    : connection_(std::move(connection)), path_(std::move(path)) {}

// Defaulted here, where SQLite::Database is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
UserDataStore::~UserDataStore() = default;
UserDataStore::UserDataStore(UserDataStore&& other) noexcept = default;
UserDataStore& UserDataStore::operator=(UserDataStore&& other) noexcept = default;

// A moved-from store holds no connection either, so using it throws the same "closed" error.
SQLite::Database& UserDataStore::connection() const {
  if (!connection_) throw UserDataStoreError(UserDataStoreErrorKind::closed, "user-data store is closed", path_);
  return *connection_;
}

// Only the connection goes; the path and the changed kinds can still be read afterwards.
void UserDataStore::close() { connection_.reset(); }

void closeUserDataStore(UserDataStore& store) { store.close(); }

int primaryResultCode(const SQLite::Exception& error) {
  // The extended code is negative when the exception was made without one, and the plain code
  // serves instead. SQLite keeps the primary code in the low byte: 522 (a short read) is 2 * 256 +
  // 10, so the mask gives 10, the general I/O error.
  const int code = error.getExtendedErrorCode() >= 0 ? error.getExtendedErrorCode() : error.getErrorCode();
  return code & 0xff;
}

UserDataResultSet queryUserData(UserDataStore& store, std::string_view sql,
                                const std::vector<UserDataValue>& arguments) {
  return guardUserDataAccess(store, [&] {
    SQLite::Statement statement(store.connection(), std::string(sql));
    refuseWriteIfDamaged(store, statement);
    bindArguments(statement, arguments);
    return readRows(statement);
  });
}

int executeUserData(UserDataStore& store, std::string_view sql, const std::vector<UserDataValue>& arguments) {
  return guardUserDataAccess(store, [&] {
    SQLite::Statement statement(store.connection(), std::string(sql));
    refuseWriteIfDamaged(store, statement);
    bindArguments(statement, arguments);
    return runToEnd(statement);
  });
}

// Preparing reads the schema and can itself meet corruption, hence the guard. The object keeps a
// reference to the store, which must outlive it. A write statement may still be prepared on a
// damaged file; the refusal comes when it is run.
UserDataStatement::UserDataStatement(UserDataStore& store, std::string_view sql) : store_(store) {
  guardUserDataAccess(store_, [&] {
    statement_ = std::make_unique<SQLite::Statement>(store_.connection(), std::string(sql));
  });
}

UserDataStatement::~UserDataStatement() = default;

int UserDataStatement::execute(const std::vector<UserDataValue>& arguments) {
  return guardUserDataAccess(store_, [&] {
    // Checked on each run, since the damage may have been found after the statement was prepared.
    refuseWriteIfDamaged(store_, *statement_);
    // A run that failed half-way leaves the statement to be reset first.
    statement_->reset();
    // A reset keeps the old bindings. Clearing them makes a parameter that a shorter argument list
    // leaves out NULL, not the value of the previous run.
    statement_->clearBindings();
    bindArguments(*statement_, arguments);
    const int changes = runToEnd(*statement_);
    statement_->reset();
    return changes;
  });
}

UserDataResultSet UserDataStatement::query(const std::vector<UserDataValue>& arguments) {
  return guardUserDataAccess(store_, [&] {
    refuseWriteIfDamaged(store_, *statement_);
    statement_->reset();
    statement_->clearBindings();
    bindArguments(*statement_, arguments);
    UserDataResultSet rows = readRows(*statement_);
    // Resetting ends the statement's read, so it holds no snapshot between runs.
    statement_->reset();
    return rows;
  });
}

// Autocommit is off between BEGIN and its COMMIT or ROLLBACK, so 0 means inside a transaction. On
// a closed store connection() throws.
bool inUserDataTransaction(const UserDataStore& store) {
  return sqlite3_get_autocommit(store.connection().getHandle()) == 0;
}

// The open test has to come first, because asking a closed store about its transaction throws.
// ROLLBACK counts as read-only for SQLite, so the damage check lets it through.
void rollbackUserDataTransaction(UserDataStore& store) {
  // Some errors (a full disk, an I/O error) make SQLite roll back by itself.
  if (!store.isOpen() || !inUserDataTransaction(store)) return;
  try {
    executeUserData(store, "ROLLBACK");
  } catch (const SQLite::Exception& error) {
    platform::logLine(std::string("user-data store: rollback failed: ") + error.what());
  }
}

}  // namespace orvane::user_data
