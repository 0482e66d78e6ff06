/*
 * Checks small helpers against fixed inputs: file names, JavaScript quoting, change notifiers, the
 * route record kept for crash reports, beep clips and sharing. Most helpers are plain calls
 * compared with a table or a literal. The crash reporter, its ready flag, the audio player, the
 * beep synthesizer and the clip cache belong to the process rather than to a test, so the two
 * fixtures put them back. Recording doubles take the place of the reporter and the player, and the
 * tests read back what reached them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <string>
#include <vector>

#include "common/format/file_names.h"
#include "common/format/js_string.h"
#include "common/state/combined_listenable.h"
#include "common/state/deferred_notifier.h"
#include "platform/services/beep_player.h"
#include "platform/services/crash_reporter.h"
#include "common/widgets/dialogs/route_stack_tracker.h"
#include "platform/services/share_sheet.h"
#include "platform/core/value_notifier.h"
#include "platform/ui/bottom_sheet_route.h"
#include "platform/ui/dialog_route.h"
#include "platform/ui/page_route.h"
#include "support/log_capture.h"
#include "support/recording_crash_reporter.h"
#include "support/task_runner.h"
#include "support/test_isolation.h"
#include "common/widgets/view_test_fixture.h"

namespace orvane::common {
namespace {

using orvane::testing::runTask;

TEST(FileNamesTest, SafeFileNameCheck) {
  struct Case {
    QString text;
    bool safe;
  };
  // The rows sit on the edges of the rule: 180 characters pass and 181 do not, and character 127
  // is refused along with the tab although it lies far above the other control characters. Spaces
  // and dots inside a name are accepted.
  const std::vector<Case> cases = {
      {"", false},          {".", false},         {"..", false},          {"a/b", false},
      {"c:d", false},       {"a\\b", false},      {"tab\there", false},   {QString("del") + QChar(127), false},
      {QString(181, 'x'), false}, {QString(180, 'x'), true}, {"Milky way 2024.jpg", true},
  };
  for (const Case& c : cases) EXPECT_EQ(isSafeFileName(c.text), c.safe) << c.text.toStdString();
}

TEST(FileNamesTest, SafeFileNameReplacesCutsAndFallsBack) {
  // Each refused character turns into one underscore and spaces stay, so "12/05:" becomes "12_05_"
  // at the same length.
  EXPECT_EQ(safeFileName("Plan 12/05: peak"), "Plan 12_05_ peak");
  // Three underscores are a usable name, so the fallback is not taken here; it needs a text with
  // nothing left after trimming, as in the next check.
  EXPECT_EQ(safeFileName("???"), "___");
  EXPECT_EQ(safeFileName("   "), "Orvane");
  EXPECT_EQ(safeFileName(QString(70, 'a')), QString(60, 'a'));
  // 61 characters go in. The cut at 60 drops the "b" and leaves a space at the end, and trimming
  // that space gives 59.
  EXPECT_EQ(safeFileName(QString(59, 'a') + " b"), QString(59, 'a'));  // cut, then trimmed again
  // This one is stricter than safeFileName: spaces and brackets are replaced too, so the space and
  // the bracket before "v2" give two underscores in a row.
  EXPECT_EQ(sanitizeFileNamePart("Canon EOS R5 (v2)"), "Canon_EOS_R5__v2_");
}

// Every result is one usable file name: never half of a character written in
// two UTF-16 units, never a name of the folder itself or of its parent.
TEST(FileNamesTest, SafeFileNameIsAlwaysUsable) {
  const QString star = QString::fromUcs4(U"\U0001F320");  // two UTF-16 units
  struct Case {
    QString text;
    QString name;
  };
  // The limit of 60 counts UTF-16 units. After 59 letters a star would fill units 60 and 61, so it
  // is dropped whole; after 58 it just fits. Thirty stars make 60 units, but behind one "a" only
  // 29 fit, giving 59. In the last row the cut removes the "x" and trimming leaves "..", so the
  // test for folder names has to come after the final trim.
  const std::vector<Case> cases = {
      {QString(59, 'a') + star + "tail", QString(59, 'a')},
      {QString(58, 'a') + star + "tail", QString(58, 'a') + star},
      {star.repeated(40), star.repeated(30)},
      {"a" + star.repeated(40), "a" + star.repeated(29)},
      {".", "Orvane"},
      {"..", "Orvane"},
      {" .. ", "Orvane"},
      {"...", "..."},
      {QString(60, ' ') + "..", "Orvane"},
      {".." + QString(58, ' ') + "x", "Orvane"},
  };
  for (const Case& c : cases) {
    const QString name = safeFileName(c.text);
    EXPECT_EQ(name, c.name) << c.text.toStdString();
    EXPECT_TRUE(isSafeFileName(name)) << name.toStdString();
    // Half of a surrogate pair has no UTF-8 form and is replaced on the way out, so a name cut
    // through a character would come back different.
    const QString roundTrip = QString::fromUtf8(name.toUtf8());
    EXPECT_EQ(roundTrip, name) << "no lone surrogate in " << name.toStdString();
  }
}

TEST(JsStringTest, QuotesForAScriptLiteral) {
  // The result carries its own single quotes, so a caller puts it into a script as it is, without
  // adding any.
  EXPECT_EQ(quoteJsString("It's"), "'It\\'s'");
  EXPECT_EQ(quoteJsString("a\\b"), "'a\\\\b'");
  // A raw line break would end the literal with a syntax error.
  EXPECT_EQ(quoteJsString("line\nnext\r"), "'line\\nnext\\r'");
}

TEST(DeferredNotifierTest, StartsWithItsValueNothingScheduledAndNobodyToTell) {
  DeferredNotifier<std::string> notifier("start");
  EXPECT_EQ(notifier.value(), "start");
  EXPECT_FALSE(notifier.deliveryPending());
  int calls = 0;
  // Adding a listener must not call it, neither at once nor in the next drain; it hears of later
  // changes.
  auto listening = notifier.addListener([&] { ++calls; });
  platform::drainMicrotasks();
  EXPECT_EQ(calls, 0) << "no notification is waiting at the start";
  notifier.setValue("start");
  EXPECT_FALSE(notifier.deliveryPending()) << "the same value asks for nothing";
}

TEST(DeferredNotifierTest, ChangesInOneTurnNotifyOnceWithTheLatestValue) {
  DeferredNotifier<int> notifier(0);
  std::vector<int> seen;
  auto listening = notifier.addListener([&] { seen.push_back(notifier.value()); });
  notifier.setValue(1);
  notifier.setValue(2);
  notifier.setValue(3);
  // setValue leaves the listener alone and queues a delivery, which runs when the microtasks are
  // drained.
  EXPECT_TRUE(seen.empty());
  platform::drainMicrotasks();
  // The listener reads the value at delivery, not at the change, so 1 and 2 are not seen and the
  // single call finds 3.
  EXPECT_EQ(seen, std::vector<int>{3});

  {
    // The scope ends while the delivery for 5 is still pending. The drain after it must neither
    // touch the destroyed notifier nor run its listener, which would add -1 to the list.
    DeferredNotifier<int> gone(0);
    auto h = gone.addListener([&] { seen.push_back(-1); });
    gone.setValue(5);
  }
  platform::drainMicrotasks();
  EXPECT_EQ(seen, std::vector<int>{3});
}

TEST(CombinedListenableTest, HearsBothAndLetsGoOfBoth) {
  platform::ValueNotifier<int> a(0), b(0);
  CombinedListenable both(a, b);
  int calls = 0;
  auto handle = both.addListener([&] { ++calls; });
  a.setValue(1);
  b.setValue(1);
  // Both changes are passed on at once, without a drain and without being merged: one call for a
  // and one for b.
  EXPECT_EQ(calls, 2);
  handle.remove();
  a.setValue(2);
  EXPECT_EQ(calls, 2);
}

// Takes the navigator and its window from the view fixture and adds the cleanup of the
// process-wide crash reporting state, so that the next test starts with reporting off.
class RouteStackTrackerTest : public testing::ViewTest {
 protected:
  // Reporting goes off before the base class tears down, so route changes during that step cannot
  // reach this test's reporter.
  void TearDown() override {
    platform::services::setCrashReportingReady(false);
    platform::services::setCrashReporter(nullptr);
    ViewTest::TearDown();
  }
};

TEST_F(RouteStackTrackerTest, RecordsLabelsAndDepthOnceReportingIsReady) {
  auto reporter = std::make_shared<orvane::testing::RecordingCrashReporter>();
  platform::services::setCrashReporter(reporter);
  RouteStackTracker tracker(*navigator);

  // Before crash reporting is ready only the depth moves.
  auto page = navigator->push(std::make_unique<platform::ui::PageRoute>(new testing::SizedPage));
  // Depth counts the routes above home: home alone is 0 and one pushed page makes it 1.
  EXPECT_EQ(tracker.depth(), 1);
  navigator->pop();
  settle();
  EXPECT_EQ(tracker.depth(), 0);
  // A pop with nothing pushed, handed in directly because the navigator has just returned to home.
  // The depth has to stop at 0 instead of going to -1, or later records would be one too low.
  tracker.onEvent({platform::ui::NavigationEvent::Kind::pop, navigator->currentRoute(), nullptr});
  EXPECT_EQ(tracker.depth(), 0);
  EXPECT_TRUE(reporter->lines.empty());

  // The earlier push and pop are not made up for when reporting becomes ready; the first recorded
  // line is the dialog's.
  platform::services::setCrashReportingReady(true);
  auto dialog = navigator->push(std::make_unique<platform::ui::DialogRoute>(new testing::SizedPage));
  settle();
  navigator->pop();
  settle();
  // A pop line names the route that is on top afterwards, not the one that closed, and both lines
  // give the depth after the move. That is why closing the dialog reads "home (depth 0)".
  EXPECT_EQ(reporter->lines,
            (std::vector<std::string>{"route push: <dialog> (depth 1)", "route pop: home (depth 0)"}));
  EXPECT_EQ(reporter->keys["current_route"], "home");
  EXPECT_EQ(reporter->keys["route_depth"], "0");
}

TEST(RouteStackTrackerLabels, NamesFirstThenTheKind) {
  struct Case {
    const char* what;
    std::unique_ptr<platform::ui::Route> route;
    std::string label;
  };
  // A plain array, because the cases own their routes through unique_ptr and a vector's
  // initializer list would have to copy them. An empty name counts as no name, so the last row
  // falls back to the label of its kind.
  Case cases[] = {
      {"named page", std::make_unique<platform::ui::PageRoute>(new QWidget, platform::ui::RouteSettings{"map.legal"}),
       "map.legal"},
      {"unnamed page", std::make_unique<platform::ui::PageRoute>(new QWidget), "<page>"},
      {"unnamed sheet", std::make_unique<platform::ui::BottomSheetRoute>(new QWidget), "<sheet>"},
      {"named sheet",
       std::make_unique<platform::ui::BottomSheetRoute>(new QWidget, platform::ui::RouteSettings{"pins.sheet"}),
       "pins.sheet"},
      {"unnamed dialog", std::make_unique<platform::ui::DialogRoute>(new QWidget), "<dialog>"},
      {"empty name", std::make_unique<platform::ui::DialogRoute>(new QWidget, platform::ui::RouteSettings{""}),
       "<dialog>"},
  };
  for (const Case& c : cases) EXPECT_EQ(RouteStackTracker::labelOf(c.route.get()), c.label) << c.what;
  // Without a route there is neither a name nor a kind to go by, so a general label is returned
  // instead of reading through the null pointer.
  EXPECT_EQ(RouteStackTracker::labelOf(nullptr), "<route>");
}

// Makes no sound and keeps what it was asked to play. The two lists grow together, so the same
// index in both belongs to one call.
class RecordingAudioPlayer : public platform::services::AudioPlayer {
 public:
  void stop() override {}
  void play(const QString& path, double volume) override {
    paths.push_back(path);
    volumes.push_back(volume);
  }
  std::vector<QString> paths;
  std::vector<double> volumes;
};

// Gives each beep test an empty clip cache and a synthesizer that notes the tone count it was
// asked for. Without clearing the cache, a clip left by an earlier test would be reused and the
// synthesizer not called.
class BeepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::services::clearBeepClipCache();
    platform::services::setBeepSynthesizer([this](int tones, std::optional<double>, int) {
      synthesized.push_back(tones);
      // Twelve bytes in place of real sound, enough to be written to a file; the link test below
      // recognises its clips by this size.
      return QByteArray("RIFF....WAVE");
    });
  }
  // The installed synthesizer holds a pointer to this fixture, so it has to be taken out before
  // the fixture is destroyed.
  void TearDown() override {
    platform::services::setAudioPlayer(nullptr);
    platform::services::setBeepSynthesizer({});
    platform::services::clearBeepClipCache();
  }
  std::vector<int> synthesized;
};

TEST_F(BeepTest, ClipNamesAndOneFilePerClip) {
  // A count of 3 still gives the "double" name, and the flag in the middle gives "long" whatever
  // the count.
  EXPECT_EQ(platform::services::beepClipName(3, false, 1000), "double_1000hz");
  EXPECT_EQ(platform::services::beepClipName(1, false, 880), "single_880hz");
  EXPECT_EQ(platform::services::beepClipName(2, true, 1000), "long_1000hz");

  auto player = std::make_shared<RecordingAudioPlayer>();
  platform::services::setAudioPlayer(player);
  platform::services::playBeep(3);
  platform::services::playBeep(3);
  // Two plays, one synthesis: 3 is brought down to 2 tones before the synthesizer is called, and
  // the second play finds the file in the cache.
  EXPECT_EQ(synthesized, std::vector<int>{2});
  ASSERT_EQ(player->paths.size(), 2u);
  const QString path = player->paths.front();
  EXPECT_EQ(QFileInfo(path).fileName(), "apt_beep_double_1000hz.wav");
  EXPECT_TRUE(QFile::exists(path));

  // A clip removed after it was cached fails to play, and is only logged.
  platform::services::setAudioPlayer(nullptr);
  orvane::testing::LogCapture log;
  QFile::remove(path);
  platform::services::playBeep(3);
  EXPECT_TRUE(log.contains("Beep.play failed: no sound file"));
}

TEST_F(BeepTest, SustainedTonesOfOneLengthShareAClipAndTheLengthIsClamped) {
  std::vector<std::optional<double>> lengths;
  // Replaces the fixture's synthesizer to see the length as well. It arrives in seconds, so 2500
  // ms is expected as 2.5.
  platform::services::setBeepSynthesizer([&](int tones, std::optional<double> seconds, int hz) {
    EXPECT_EQ(tones, 1);
    EXPECT_EQ(hz, 1200);
    lengths.push_back(seconds);
    return QByteArray("RIFF....WAVE");
  });
  auto player = std::make_shared<RecordingAudioPlayer>();
  platform::services::setAudioPlayer(player);
  platform::services::playSustainedBeep(std::chrono::milliseconds(2500));
  platform::services::playSustainedBeep(std::chrono::milliseconds(2500));
  ASSERT_EQ(player->paths.size(), 2u);
  EXPECT_EQ(QFileInfo(player->paths[0]).fileName(), "apt_beep_sustained_1200hz_2500ms.wav");
  EXPECT_EQ(player->paths[0], player->paths[1]);
  EXPECT_EQ(lengths, (std::vector<std::optional<double>>{2.5})) << "one clip for both";
  EXPECT_EQ(player->volumes, (std::vector<double>{0.35, 0.35}));
  // Lengths are held between 1 ms and 60000 ms before the clip is named. 0 and -40 both become 1
  // ms and so share a clip, and two minutes, 120000 ms, becomes 60000.
  platform::services::playSustainedBeep(std::chrono::milliseconds(0));
  platform::services::playSustainedBeep(std::chrono::milliseconds(-40));
  platform::services::playSustainedBeep(std::chrono::minutes(2));
  EXPECT_EQ(QFileInfo(player->paths[2]).fileName(), "apt_beep_sustained_1200hz_1ms.wav");
  EXPECT_EQ(player->paths[3], player->paths[2]);
  EXPECT_EQ(QFileInfo(player->paths[4]).fileName(), "apt_beep_sustained_1200hz_60000ms.wav");
}

TEST_F(BeepTest, SustainedToneFailuresAndAQuietStopAreOnlyLogged) {
  // An empty function removes the synthesizer. The cache is empty as well, so there is no earlier
  // clip to play instead and the call has to fail.
  platform::services::setBeepSynthesizer({});
  orvane::testing::LogCapture log;
  platform::services::playSustainedBeep(std::chrono::milliseconds(1000));
  EXPECT_TRUE(log.contains("Beep.playSustained failed: no beep synthesizer is installed"));
  orvane::testing::LogCapture quiet;
  platform::services::stopBeep();
  EXPECT_FALSE(quiet.contains("Beep.stop failed"));
}

// Another user of the machine can make any name in the shared temporary
// folder first: a link planted at the clip's name must not lead the clip onto
// its target, and the clip's folder is this user's alone.
TEST_F(BeepTest, AClipNeverFollowsALinkPlantedInTheSharedTemporaryFolder) {
  const QString shared = QString::fromStdString((orvane::testing::testHome() / "shared_tmp").string());
  ASSERT_TRUE(QDir().mkpath(shared));
  const QByteArray previousTmpdir = qgetenv("TMPDIR");
  // Qt takes the temporary folder from TMPDIR, so the links below lie where a clip written
  // straight into that folder would go.
  qputenv("TMPDIR", shared.toLocal8Bit());
  const QString victim = QString::fromStdString((orvane::testing::testHome() / "victim.txt").string());
  {
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep me");
  }
  // One link for each clip played below: one tone, two tones and the long one. Writing through any
  // of them would replace the text in the victim file.
  for (const char* clip : {"single_1000hz", "double_1000hz", "long_1000hz"}) {
    ASSERT_TRUE(QFile::link(victim, QDir(shared).filePath(QStringLiteral("apt_beep_%1.wav").arg(clip))));
  }

  auto player = std::make_shared<RecordingAudioPlayer>();
  platform::services::setAudioPlayer(player);
  platform::services::playBeep(1);
  platform::services::playBeep(2);
  platform::services::playBeep(1, true);
  qputenv("TMPDIR", previousTmpdir);

  QFile file(victim);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "keep me");
  ASSERT_EQ(player->paths.size(), 3u);
  for (const QString& path : player->paths) {
    const QFileInfo clip(path);
    EXPECT_FALSE(clip.isSymLink()) << path.toStdString();
    // Twelve bytes is the fixture's whole clip, so the file was really written here and not merely
    // left out to spare the link.
    EXPECT_EQ(clip.size(), 12) << path.toStdString();
    const QFileInfo folder(clip.absolutePath());
    EXPECT_NE(folder.absoluteFilePath(), QFileInfo(shared).absoluteFilePath());
    EXPECT_FALSE(folder.isSymLink());
    EXPECT_EQ(folder.ownerId(), ::geteuid());
    // With the bits of group and others masked out, nothing may remain: only the owner can list,
    // enter or change the folder, so no other account can plant a name in it.
    EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions())
        << "the clip's folder is " << folder.absoluteFilePath().toStdString();
  }
}

TEST(ShareTest, TextGoesToTheClipboardAndFilesAreUnavailable) {
  const platform::services::ShareOutcome text = runTask(platform::services::shareContent({.text = "41.9, 12.5", .subject = "Spot"}));
  EXPECT_EQ(text.status, platform::services::ShareOutcome::Status::success);
  // The subject comes first, then an empty line, then the text, since the clipboard holds a single
  // string.
  EXPECT_EQ(QApplication::clipboard()->text(), "Spot\n\n41.9, 12.5");
  platform::services::ShareRequest withFile;
  withFile.files.push_back({.path = "/tmp/a.jpg", .mimeType = "image/jpeg"});
  EXPECT_EQ(runTask(platform::services::shareContent(std::move(withFile))).status, platform::services::ShareOutcome::Status::unavailable);
}

}  // namespace
}  // namespace orvane::common
