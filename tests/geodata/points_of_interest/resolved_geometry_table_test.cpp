#include "geodata/points_of_interest/resolved_geometry_table.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <stdexcept>
#include <vector>

#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::geodata {
namespace {

using orvane::testing::runTask;

// Bytes with a zero and a high byte inside: a blob, not text.
const std::string kBlob("\x07\x00\x00\x00\xff\x01", 6);

struct StoreFolder {
  QTemporaryDir folder;
  std::filesystem::path path = folder.filePath("model_geometry.db").toStdString();
  OsmPoiCacheStore store{path};

  std::int64_t updatedAt(const std::string& key) {
    SQLite::Statement query(store.connection(), "SELECT updatedAt FROM resolved_geometry WHERE key = ?;");
    query.bind(1, key);
    return query.executeStep() ? query.getColumn(0).getInt64() : -1;
  }
};

TEST(ResolvedGeometryTable, ReadsAnswerNoneBeforeAnyWriteAndTheBlobAfter) {
  StoreFolder s;
  EXPECT_FALSE(hasResolvedGeometry(s.store, "v2:m:d"));
  EXPECT_EQ(readResolvedGeometry(s.store, "v2:m:d"), std::nullopt);
  runTask(writeResolvedGeometry(s.path, "v2:m:d", kBlob));
  EXPECT_TRUE(hasResolvedGeometry(s.store, "v2:m:d"));
  EXPECT_FALSE(hasResolvedGeometry(s.store, "v2:m:other"));
  EXPECT_EQ(readResolvedGeometry(s.store, "v2:m:d"), kBlob);
  SQLite::Statement type(s.store.connection(), "SELECT typeof(blob) FROM resolved_geometry;");
  ASSERT_TRUE(type.executeStep());
  EXPECT_EQ(type.getColumn(0).getString(), "blob");
}

TEST(ResolvedGeometryTable, ATableOfAnotherShapeReadsAsMissing) {
  StoreFolder s;
  s.store.connection().exec("CREATE TABLE resolved_geometry (key TEXT PRIMARY KEY, geometry TEXT);");
  s.store.connection().exec("INSERT INTO resolved_geometry VALUES ('k', 'old form');");
  EXPECT_EQ(readResolvedGeometry(s.store, "k"), std::nullopt);
  EXPECT_THROW(insertResolvedGeometryRow(s.path, "k", kBlob, 1), SQLite::Exception);
}

TEST(ResolvedGeometryTable, WritingAKeyAgainKeepsOneRowWithTheLaterBlob) {
  StoreFolder s;
  insertResolvedGeometryRow(s.path, "k", "first", 1000);
  insertResolvedGeometryRow(s.path, "k", "second", 2000);
  EXPECT_EQ(readResolvedGeometry(s.store, "k"), "second");
  EXPECT_EQ(s.updatedAt("k"), 2000);
  SQLite::Statement count(s.store.connection(), "SELECT count(*) FROM resolved_geometry;");
  ASSERT_TRUE(count.executeStep());
  EXPECT_EQ(count.getColumn(0).getInt(), 1);
}

TEST(ResolvedGeometryTable, AWriteToAFileThatIsNoDatabaseFailsAtOnce) {
  QTemporaryDir folder;
  const std::filesystem::path path = folder.filePath("broken.db").toStdString();
  std::FILE* file = std::fopen(path.c_str(), "w");
  std::fputs("this is not an SQLite file, not even a little", file);
  std::fclose(file);
  EXPECT_THROW(runTask(writeResolvedGeometry(path, "k", kBlob)), SQLite::Exception);
}

// Attempts that fail with the scripted texts, then succeed; waits recorded.
struct ScriptedWrites {
  std::vector<std::string> errors;
  int attempts = 0;
  std::vector<long> waits;

  ResolvedGeometryWriteSteps steps() {
    return {.attempt = [this](std::filesystem::path, std::string, std::string) -> QCoro::Task<> {
              const int attempt = attempts++;
              if (attempt < static_cast<int>(errors.size())) throw std::runtime_error(errors[attempt]);
              co_return;
            },
            .wait = [this](std::chrono::milliseconds duration) -> QCoro::Task<> {
              waits.push_back(static_cast<long>(duration.count()));
              co_return;
            }};
  }
};

TEST(ResolvedGeometryTable, BusyErrorsAreRetriedTwiceAfter100And200Ms) {
  struct Case {
    std::vector<std::string> errors;
    bool succeeds;
    int attempts;
    std::vector<long> waits;
  };
  const Case cases[] = {
      {{}, true, 1, {}},
      {{"database is locked", "database is locked"}, true, 3, {100, 200}},
      {{"SQLITE_BUSY: busy"}, true, 2, {100}},
      {{"database is locked", "database is locked", "database is locked"}, false, 3, {100, 200}},
      {{"disk I/O error"}, false, 1, {}},
      {{"database is locked", "no such table: resolved_geometry"}, false, 2, {100}},
  };
  for (const Case& c : cases) {
    ScriptedWrites script{.errors = c.errors};
    const std::string last = c.errors.empty() ? "" : c.errors[std::min<std::size_t>(c.attempts, c.errors.size()) - 1];
    if (c.succeeds) {
      EXPECT_NO_THROW(runTask(writeResolvedGeometry("unused.db", "k", kBlob, script.steps()))) << last;
    } else {
      try {
        runTask(writeResolvedGeometry("unused.db", "k", kBlob, script.steps()));
        ADD_FAILURE() << "no failure for " << last;
      } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), last);
      }
    }
    EXPECT_EQ(script.attempts, c.attempts) << last;
    EXPECT_EQ(script.waits, c.waits) << last;
  }
}

TEST(ResolvedGeometryTable, TheQueueWritesInOrderAndGoesOnAfterAFailure) {
  StoreFolder s;
  // A table that refuses blobs of more than 5 bytes: a real error that is not
  // a busy database, so the write fails at once.
  s.store.connection().exec(
      "CREATE TABLE resolved_geometry (key TEXT PRIMARY KEY, blob BLOB CHECK (length(blob) <= 5), updatedAt INTEGER);");
  testing::LogCapture log;
  queueResolvedGeometryWrite(s.store, "a", "one");
  queueResolvedGeometryWrite(s.store, "b", "far too long");
  queueResolvedGeometryWrite(s.store, "a", "two");
  queueResolvedGeometryWrite(s.store, "c", "three");
  runTask(resolvedGeometryWritesSettled(s.store));
  EXPECT_EQ(readResolvedGeometry(s.store, "a"), "two");
  EXPECT_FALSE(hasResolvedGeometry(s.store, "b"));
  EXPECT_EQ(readResolvedGeometry(s.store, "c"), "three");
  EXPECT_TRUE(log.contains("[building-cache] resolved geometry write failed: CHECK constraint failed"));
  EXPECT_GE(s.updatedAt("c"), s.updatedAt("a"));
  // A settled queue answers at once.
  runTask(resolvedGeometryWritesSettled(s.store));
}

}  // namespace
}  // namespace orvane::geodata
