#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/json_parse.h"
#include "platform/core/preferences.h"
#include "support/log_capture.h"
#include "support/test_isolation.h"

namespace orvane::platform {
namespace {

using nlohmann::json;

std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::trunc) << text;
}

unsigned fileMode(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return 0xFFFF;
  return info.st_mode & 07777;
}

// Runs `work` in a thread that file permissions bind even when the tests run
// as root: Linux keeps capabilities per thread, and the thread drops the two
// that bypass read and write permissions.
void runBoundByFilePermissions(const std::function<void()>& work) {
  std::thread thread([&] {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) == 0) {
      const unsigned bypass = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
      data[0].effective &= ~bypass;
      ASSERT_EQ(::syscall(SYS_capset, &header, data), 0);
    }
    work();
  });
  thread.join();
}

TEST(Preferences, ValuesKeepTheirTypeAndSurviveARestart) {
  {
    auto& prefs = Preferences::instance();
    prefs.setBool("PREF_HOME_MAP_SUN_OVERLAY", true);
    prefs.setInt("lastNotificationId", 9007199254740993LL);
    prefs.setDouble("lens.focal", 1.0);
    prefs.setString("app_locale", "zh_Hant");
    prefs.setStringList("recent", {"a", "", "b, c"});
    prefs.setStringList("empty_list", {});
    prefs.setString("ephemeris_settings.note/with slash", "x");
  }
  Preferences::reopenForTesting();
  auto& prefs = Preferences::instance();
  EXPECT_EQ(prefs.getBool("PREF_HOME_MAP_SUN_OVERLAY"), true);
  EXPECT_EQ(prefs.getInt("lastNotificationId"), 9007199254740993LL);
  EXPECT_EQ(prefs.getDouble("lens.focal"), 1.0);
  EXPECT_EQ(prefs.getInt("lens.focal"), std::nullopt) << "a double is not read back as an integer";
  EXPECT_EQ(prefs.getString("app_locale"), "zh_Hant");
  EXPECT_EQ(prefs.getStringList("recent"), (std::vector<std::string>{"a", "", "b, c"}));
  EXPECT_EQ(prefs.getStringList("empty_list"), std::vector<std::string>{});
  EXPECT_EQ(prefs.getString("ephemeris_settings.note/with slash"), "x");
}

// The application's services keep the store they were given for the run; a
// test that moves to a fresh home must not leave them with a freed one.
TEST(Preferences, AHeldStoreFollowsAReopenAtANewHome) {
  Preferences& held = Preferences::instance();
  held.setString("first_home_key", "kept");
  const std::filesystem::path firstFile = held.filePath();
  testing::isolateTestFiles();

  EXPECT_EQ(&Preferences::instance(), &held);
  EXPECT_NE(held.filePath(), firstFile);
  EXPECT_EQ(held.getString("first_home_key"), std::nullopt) << "the new home starts empty";
  held.setInt("second_home_key", 2);
  held.flush();
  EXPECT_EQ(Preferences(held.filePath()).getInt("second_home_key"), 2);
}

TEST(Preferences, GettersAnswerNoneForMissingKeysAndOtherTypes) {
  auto& prefs = Preferences::instance();
  prefs.setString("exp.iso", "400");
  prefs.setInt("count", 3);
  EXPECT_EQ(prefs.getInt("exp.iso"), std::nullopt);
  EXPECT_EQ(prefs.getBool("exp.iso"), std::nullopt);
  EXPECT_EQ(prefs.getString("count"), std::nullopt);
  EXPECT_EQ(prefs.getDouble("count"), 3.0) << "an integer reads as a double";
  EXPECT_EQ(prefs.getString("missing"), std::nullopt);
  EXPECT_FALSE(prefs.containsKey("missing"));
}

TEST(Preferences, RemoveAndClear) {
  auto& prefs = Preferences::instance();
  prefs.setInt("a", 1);
  prefs.setInt("b", 2);
  prefs.remove("a");
  prefs.remove("never_set");
  EXPECT_FALSE(prefs.containsKey("a"));
  EXPECT_EQ(prefs.keys(), std::vector<std::string>{"b"});
  prefs.clear();
  prefs.flush();
  Preferences::reopenForTesting();
  EXPECT_TRUE(Preferences::instance().keys().empty());
}

TEST(Preferences, KeysAreCaseSensitive) {
  auto& prefs = Preferences::instance();
  prefs.setString("Theme", "upper");
  prefs.setString("theme", "lower");
  EXPECT_EQ(prefs.getString("Theme"), "upper");
  EXPECT_EQ(prefs.getString("theme"), "lower");
}

TEST(Preferences, ADamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
  auto path = Preferences::instance().filePath();
  Preferences::instance().setInt("x", 1);
  Preferences::instance().flush();
  Preferences::reopenForTesting();
  {
    std::ofstream out(path, std::ios::trunc);
    out << "{ not json";
  }
  testing::LogCapture log;
  auto& prefs = Preferences::instance();
  EXPECT_FALSE(prefs.containsKey("x"));
  EXPECT_TRUE(log.contains("unreadable preference file moved to"));
  prefs.setInt("y", 2);
  prefs.flush();
  bool asideKept = false;
  for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
    if (entry.path().filename().string().find(".damaged-") != std::string::npos) asideKept = true;
  }
  EXPECT_TRUE(asideKept);
  Preferences::reopenForTesting();
  EXPECT_EQ(Preferences::instance().getInt("y"), 2);
}

// No setter nests values; a file nested deeper than any JSON read from outside
// may be is damaged. Written back as it was, the deepest one would need
// gigabytes for its indentation.
TEST(Preferences, AFileNestedTooDeepIsDamaged) {
  const auto nested = [](std::size_t levels) {
    return R"({"keep":1,"deep":)" + std::string(levels - 1, '[') + std::string(levels - 1, ']') + "}";
  };
  struct Case {
    std::size_t levels;
    bool damaged;
  };
  for (const Case c : {Case{base::kMaxJsonNesting, false}, Case{base::kMaxJsonNesting + 1, true}, Case{66'000, true}}) {
    SCOPED_TRACE(c.levels);
    const std::filesystem::path file = orvane::testing::testHome() / (std::to_string(c.levels) + ".json");
    writeText(file, nested(c.levels));
    orvane::testing::LogCapture log;
    {
      Preferences prefs(file);
      EXPECT_EQ(prefs.getInt("keep"), c.damaged ? std::nullopt : std::optional<std::int64_t>(1));
      EXPECT_EQ(prefs.problem().has_value(), c.damaged);
      if (c.damaged) {
        EXPECT_EQ(prefs.problem()->kind, PreferencesProblemKind::damaged);
        EXPECT_TRUE(log.contains("nests deeper than 128 levels"));
      }
      prefs.setInt("count", 2);
      prefs.flush();
    }
    const Preferences again(file);
    EXPECT_EQ(again.getInt("count"), 2);
    EXPECT_EQ(again.problem(), std::nullopt);
  }
}

// Each writer process flushes after every key, so the four interleave their
// read-merge-writes as closely as the lock lets them.
TEST(Preferences, FourRunningInstancesKeepEveryKeyOfEachOther) {
  const std::filesystem::path file = Preferences::instance().filePath();
  Preferences::instance().setString("before", "kept");
  Preferences::instance().flush();
  constexpr int kProcesses = 4;
  constexpr int kKeys = 40;
  std::vector<std::unique_ptr<QProcess>> writers;
  for (int p = 0; p < kProcesses; ++p) {
    auto writer = std::make_unique<QProcess>();
    writer->setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    writer->start(QStringLiteral(ORVANE_PREFERENCES_WRITER), {QStringLiteral("p%1_").arg(p), QString::number(kKeys)});
    writers.push_back(std::move(writer));
  }
  for (auto& writer : writers) {
    ASSERT_TRUE(writer->waitForFinished(60000));
    ASSERT_EQ(writer->exitCode(), 0) << writer->readAllStandardError().toStdString();
  }
  Preferences::reopenForTesting();
  auto& prefs = Preferences::instance();
  EXPECT_EQ(prefs.filePath(), file);
  EXPECT_EQ(prefs.getString("before"), "kept");
  int kept = 0;
  for (int p = 0; p < kProcesses; ++p) {
    for (int i = 0; i < kKeys; ++i) {
      const std::string key = "p" + std::to_string(p) + "_" + std::to_string(i);
      if (i % 5 == 4) {
        EXPECT_FALSE(prefs.containsKey(key)) << key << " was removed by its writer";
      } else {
        kept += prefs.getInt(key) == i;
      }
    }
  }
  EXPECT_EQ(kept, kProcesses * kKeys * 4 / 5);
  for (int p = 0; p < kProcesses; ++p) {
    EXPECT_EQ(prefs.getInt("p" + std::to_string(p) + "_step"), 1000 + kKeys - 1) << "the last step of writer " << p;
  }
}

// Another instance's write that leaves the file's size as it was, within one
// tick of the file system's clock (a few milliseconds): the store cannot tell
// by size and time that the file changed, and must read it anyway before it
// writes its own change.
TEST(Preferences, AnotherInstancesSameSizedWriteInOneClockTickIsKept) {
  auto& prefs = Preferences::instance();
  prefs.setString("theirs", "1111");
  prefs.setString("mine", "a");
  prefs.flush();
  const std::filesystem::path file = prefs.filePath();
  const auto tick = std::filesystem::last_write_time(file);
  std::string text = fileText(file);
  const std::size_t at = text.find("1111");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 4, "2222");
  writeText(file, text);
  std::filesystem::last_write_time(file, tick);

  prefs.setString("mine", "b");
  prefs.flush();
  Preferences::reopenForTesting();
  EXPECT_EQ(Preferences::instance().getString("theirs"), "2222");
  EXPECT_EQ(Preferences::instance().getString("mine"), "b");
}

// The same with store objects in threads of one process, some writing each
// key at once, some leaving changes to pile up between flushes.
TEST(Preferences, StoresInSeveralThreadsKeepEveryKeyOfEachOther) {
  const std::filesystem::path file = orvane::testing::testHome() / "shared.json";
  constexpr int kThreads = 6;
  constexpr int kKeys = 50;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&file, t] {
      Preferences prefs(file);
      for (int i = 0; i < kKeys; ++i) {
        const std::string key = "t" + std::to_string(t) + "_" + std::to_string(i);
        prefs.setInt(key, i);
        if (i % 7 == 3) prefs.remove(key);
        if (t % 2 == 0 || i % 10 == 9) prefs.flush();
      }
    });  // the store's end writes what is left
  }
  for (auto& thread : threads) thread.join();
  Preferences prefs(file);
  int kept = 0;
  int expected = 0;
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kKeys; ++i) {
      const std::string key = "t" + std::to_string(t) + "_" + std::to_string(i);
      if (i % 7 == 3) {
        EXPECT_FALSE(prefs.containsKey(key)) << key;
      } else {
        ++expected;
        kept += prefs.getInt(key) == i;
      }
    }
  }
  EXPECT_EQ(kept, expected);
}

// Two instances that change one key in turn: the later change wins, and not
// silently. Keys only one of them changed are merged without a word.
TEST(Preferences, AKeyTwoInstancesChangeIsReplacedWithALogLine) {
  const std::filesystem::path file = orvane::testing::testHome() / "two.json";
  Preferences first(file);
  Preferences second(file);
  first.setInt("shared", 1);
  first.setString("first_only", "a");
  first.flush();

  orvane::testing::LogCapture log;
  second.setInt("shared", 2);
  second.setString("second_only", "b");
  second.flush();
  EXPECT_TRUE(log.contains("shared was also changed by another instance"));
  EXPECT_FALSE(log.contains("second_only"));
  EXPECT_EQ(second.getString("first_only"), "a") << "a flush takes in the other instance's keys";

  first.flush();
  EXPECT_EQ(first.getInt("shared"), 2);
  EXPECT_EQ(first.getString("second_only"), "b");
  // A change to the value the other instance already wrote is no conflict.
  first.setInt("shared", 2);
  first.flush();
  EXPECT_EQ(log.lines().size(), 1u) << log.lines().back();
}

// The file holds the backend's keys: its owner's only, whether new, written
// anew, or left open by an earlier version.
TEST(Preferences, TheFileIsItsOwnersOnly) {
  const std::filesystem::path home = orvane::testing::testHome();
  {
    const ::mode_t previous = ::umask(022);
    Preferences prefs(home / "new.json");
    prefs.setString("backend.restKey", "secret");
    prefs.flush();
    ::umask(previous);
  }
  EXPECT_EQ(fileMode(home / "new.json"), 0600u);

  writeText(home / "open.json", R"({"backend.restKey": "secret"})");
  std::filesystem::permissions(home / "open.json", std::filesystem::perms(0644));
  {
    orvane::testing::LogCapture log;
    Preferences prefs(home / "open.json");
    EXPECT_EQ(fileMode(home / "open.json"), 0600u) << "tightened when opened";
    EXPECT_TRUE(log.contains("was open to other users"));
    std::filesystem::permissions(home / "open.json", std::filesystem::perms(0644));
    prefs.setInt("x", 1);
    prefs.flush();
  }
  EXPECT_EQ(fileMode(home / "open.json"), 0600u) << "and when written anew";

  Preferences::instance().setInt("y", 1);
  Preferences::instance().flush();
  EXPECT_EQ(fileMode(Preferences::instance().filePath()), 0600u);
}

// A file the store cannot read is neither an empty store in silence nor
// overwritten: the store says so, in the log and through problem().
TEST(Preferences, AnUnreadableFileIsReportedAndLeftAsItIs) {
  const std::filesystem::path home = orvane::testing::testHome();
  const std::string text = R"({"backend.restKey": "secret", "theme": "dark"})";
  struct Fixture {
    std::string name;
    std::function<void(const std::filesystem::path&)> make;
    std::function<void(const std::filesystem::path&)> restore;
  };
  const Fixture fixtures[] = {
      {"mode 000",
       [&](const std::filesystem::path& f) {
         writeText(f, text);
         std::filesystem::permissions(f, std::filesystem::perms::none);
       },
       [](const std::filesystem::path& f) { std::filesystem::permissions(f, std::filesystem::perms(0600)); }},
      {"a folder in its place", [](const std::filesystem::path& f) { std::filesystem::create_directories(f); },
       [](const std::filesystem::path&) {}},
  };
  for (const Fixture& fixture : fixtures) {
    SCOPED_TRACE(fixture.name);
    const std::filesystem::path file = home / (std::to_string(&fixture - fixtures) + ".json");
    fixture.make(file);
    orvane::testing::LogCapture log;
    runBoundByFilePermissions([&] {
      Preferences prefs(file);
      EXPECT_TRUE(prefs.keys().empty());
      ASSERT_TRUE(prefs.problem().has_value());
      EXPECT_EQ(prefs.problem()->kind, PreferencesProblemKind::unreadable);
      EXPECT_TRUE(log.contains(file.string())) << "the log names the file";
      prefs.setString("theme", "light");
      prefs.flush();
      ASSERT_TRUE(prefs.problem().has_value());
      EXPECT_EQ(prefs.problem()->kind, PreferencesProblemKind::unreadable);
    });
    fixture.restore(file);
    if (std::filesystem::is_regular_file(file)) {
      EXPECT_EQ(fileText(file), text) << "nothing was written over the file";
      Preferences readable(file);
      EXPECT_EQ(readable.getString("theme"), "dark");
      EXPECT_EQ(readable.problem(), std::nullopt);
    } else {
      EXPECT_TRUE(std::filesystem::is_directory(file));
    }
  }
}

// Values no getter can read stay in the file as they were, each named in the
// log; nothing is changed into another value on the way.
TEST(Preferences, ValuesTheStoreCannotReadAreLoggedAndKept) {
  const std::filesystem::path file = orvane::testing::testHome() / "odd.json";
  const json odd = {
      {"nothing", nullptr},
      {"object", {{"a", 1}}},
      {"mixed_list", {"a", 1, "b"}},
      {"beyond_int64", 18446744073709551615ull},
  };
  json stored = odd;
  stored["count"] = 3;
  stored["names"] = {"a", "b"};
  writeText(file, stored.dump(2));
  {
    orvane::testing::LogCapture log;
    Preferences prefs(file);
    for (const auto& [key, value] : odd.items()) {
      EXPECT_TRUE(log.contains("[preferences] " + key + " holds")) << key;
      EXPECT_TRUE(prefs.containsKey(key)) << key;
    }
    EXPECT_FALSE(log.contains("count"));
    EXPECT_FALSE(log.contains("names"));
    EXPECT_EQ(prefs.getInt("beyond_int64"), std::nullopt) << "not wrapped to -1";
    EXPECT_EQ(prefs.getDouble("beyond_int64"), 18446744073709551615.0);
    EXPECT_EQ(prefs.getStringList("mixed_list"), std::nullopt) << "not a list without its number";
    EXPECT_EQ(prefs.getStringList("names"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(prefs.getInt("count"), 3);
    prefs.setInt("count", 4);
    prefs.flush();
  }
  const json after = json::parse(fileText(file));
  for (const auto& [key, value] : odd.items()) EXPECT_EQ(after.at(key), value) << key;
  EXPECT_EQ(after.at("count"), 4);
}

// What JSON or UTF-8 cannot hold is not stored as something else in silence.
TEST(Preferences, ValuesTheFileCannotHoldAreLoggedByKey) {
  auto& prefs = Preferences::instance();
  prefs.setDouble("ratio", 0.5);
  struct Case {
    std::function<void()> set;
    std::string logged;
  };
  const Case cases[] = {
      {[&] { prefs.setDouble("ratio", std::numeric_limits<double>::quiet_NaN()); }, "ratio: nan cannot be stored"},
      {[&] { prefs.setDouble("limit", -std::numeric_limits<double>::infinity()); }, "limit: -inf cannot be stored"},
      {[&] { prefs.setString("label", "caf\xE9"); }, "label: the text is not UTF-8"},
      {[&] { prefs.setStringList("labels", {"ok", "\xFF"}); }, "labels: a text in the list is not UTF-8"},
  };
  for (const Case& c : cases) {
    orvane::testing::LogCapture log;
    c.set();
    EXPECT_TRUE(log.contains(c.logged)) << c.logged;
  }
  EXPECT_FALSE(prefs.containsKey("ratio")) << "a NaN removes the key rather than keep a value it replaced";
  EXPECT_EQ(prefs.getString("label"), "caf\uFFFD");
  prefs.flush();
  Preferences::reopenForTesting();
  EXPECT_EQ(Preferences::instance().getString("label"), "caf\uFFFD");
  EXPECT_EQ(Preferences::instance().getStringList("labels"), (std::vector<std::string>{"ok", "\uFFFD"}));
  EXPECT_FALSE(Preferences::instance().containsKey("limit"));
}

TEST(Preferences, EachTestStartsWithAnEmptyStore) {
  // The other tests here write keys; none may be visible.
  EXPECT_TRUE(Preferences::instance().keys().empty());
}

}  // namespace
}  // namespace orvane::platform
