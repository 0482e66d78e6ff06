// The staff panel of a launch's server trajectory: what it shows to staff and
// to everybody else, the summaries of both sides, and the two confirmed
// actions with their success and failure messages.
#include "aerospace/rockets/ui/server_trajectory_panel.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>

#include "common/backend/ports.h"
#include "platform/core/completer.h"
#include "platform/ui/manual_animation_clock.h"
#include "rocket_ui_test_host.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

using orvane::testing::runTask;

RocketLaunch launch() {
  RocketLaunch launch;
  launch.id = "panel-test";
  launch.name = "Falcon 9 | Starlink 12-3";
  launch.net = base::DateTime::utc(2025, 3, 1, 23, 50);
  return launch;
}

// The result is dereferenced without a check, so json has to be a record that the parser accepts.
RocketLaunchParams record(const nlohmann::json& json) { return *parseRocketLaunchParams(json); }

// Runs the panel with recorded actions in place of the real ones. A test sets the user, the local
// tables and the server record, and steers the flows through answer, failure and pending; what the
// flows did is then read from asked, published and removed.
class ServerTrajectoryPanelTest : public ::testing::Test {
 protected:
  // A signed-in user of the level; 30-39 is staff.
  void signIn(int level) {
    // emplace drops an earlier user first. The level is captured by value because the port calls
    // the inner function long after signIn has returned.
    account.emplace(common::backendUserDataPort, [level](common::BackendUserDataPort& port) {
      port.signedInUser = [level] { return common::SignedInUser{.objectId = "u1", .sessionToken = "r:x", .level = level}; };
    });
  }
  // Puts a server record for the launch into the tables.
  void serverRecord(const nlohmann::json& json) {
    // Works on a copy of the current tables and changes one entry, so what the test stored before
    // is handed back along with it.
    RocketTrajectoryTables next = RocketTrajectoryStore::instance().tables();
    next.serverLaunchParams["panel-test"] = record(json);
    RocketTrajectoryStore::instance().replaceServerTables(std::move(next));
  }
  // publish notes the id before it waits, so a run that fails is recorded too. failure is read
  // after the wait and answer when the question is asked, so a test can change both between runs.
  ServerTrajectoryActions recording() {
    return {.publish = [this](RocketLaunch l) -> QCoro::Task<> {
              published.push_back(l.id);
              co_await pending;
              if (failure) throw std::runtime_error(*failure);
            },
            .remove = [this](RocketLaunch l) -> QCoro::Task<> {
              removed.push_back(l.id);
              co_return;
            },
            .confirm = [this](const QWidget*, QString title, QString body, QString confirmLabel) -> QCoro::Task<bool> {
              asked.push_back({title, body, confirmLabel});
              co_return answer;
            }};
  }
  ServerTrajectoryPanel* make() { return host.add(new ServerTrajectoryPanel(launch(), host.content, recording())); }
  // Whether a message with the text shows anywhere in the application.
  static bool shows(const QString& text) {
    // Goes through the widgets of the whole application, because a message floats in the window's
    // overlay and not inside the panel. The full text has to match.
    for (const QWidget* widget : QApplication::allWidgets()) {
      if (const auto* label = qobject_cast<const QLabel*>(widget); label && label->text() == text) return true;
    }
    return false;
  }

  // The toasts rise on this clock, so a picture shows them whole.
  platform::ui::ManualAnimationClock clock;
  aerospace::testing::RocketViewHost host;
  std::optional<orvane::testing::ScopedPortFill<common::BackendUserDataPort>> account;
  std::vector<std::string> published, removed;
  std::vector<std::array<QString, 3>> asked;
  bool answer = true;
  std::optional<std::string> failure;
  // Completed from the start, so publish runs straight through unless a test puts an open
  // completer here.
  platform::Completer<void> pending = [] {
    platform::Completer<void> done;
    done.complete();
    return done;
  }();
};

TEST_F(ServerTrajectoryPanelTest, EverybodyButStaffSeesAnEmptyBoxOfNoSize) {
  // The three cases are nobody signed in, a level below staff, and a negative level. -35 would
  // fall into 30-39 if its sign were dropped.
  for (const std::optional<int> level : {std::optional<int>{}, std::optional<int>{12}, std::optional<int>{-35}}) {
    // Without this the user of the pass before would still be signed in, and the first case has to
    // start with none.
    account.reset();
    if (level) signIn(*level);
    auto* panel = make();
    EXPECT_FALSE(panel->shown());
    EXPECT_EQ(panel->publishButton(), nullptr);
    EXPECT_EQ(panel->maximumSize(), QSize(0, 0));
  }
  host.save("server_trajectory_panel_not_staff");
}

TEST_F(ServerTrajectoryPanelTest, NothingLocalShowsTheHintAndCanStillRemove) {
  signIn(31);
  auto* panel = make();
  ASSERT_TRUE(panel->shown());
  EXPECT_FALSE(panel->publishButton()->isEnabled());
  EXPECT_EQ(panel->removeButton(), nullptr);
  EXPECT_EQ(panel->statusText(), "Nothing on the server for this launch.");
  EXPECT_EQ(panel->hintText(), "Import a FlightClub CSV or adjust the heading to have something to publish.");
  // The record arrives after the panel was built; the same panel is expected to change its text
  // and to gain the remove button.
  serverRecord({{"trajectoryModel", "native"}});
  // Only members outside the listed parts: the parts are empty.
  EXPECT_EQ(panel->statusText(), "On the server: ");
  ASSERT_NE(panel->removeButton(), nullptr);
  EXPECT_EQ(panel->removeButton()->toolTip(), "Remove From Server");
  runTask(panel->removeFlow());
  EXPECT_EQ(removed, std::vector<std::string>{"panel-test"});
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0][0], "Remove From Server?");
  EXPECT_EQ(asked[0][2], "Remove From Server");
  EXPECT_TRUE(shows(QStringLiteral("Removed from the server.")));
}

TEST_F(ServerTrajectoryPanelTest, SummariesOfBothSidesAndAConfirmedPublish) {
  signIn(30);
  // The heading is shown in whole degrees, so 92.96 reads 93° in the summary below.
  RocketTrajectoryStore::instance().setRocketAzimuth("panel-test", 92.96, false);
  RocketTrajectoryStore::instance().saveRocketTrack("panel-test", {{28.5, -80.6, 0, 0, 1}, {28.7, -80.1, 70, 160, 1}});
  // The expected summary follows from these members: track gives the stage track, az gives the
  // heading of 41°, and sepS falls under "other settings".
  serverRecord({{"az", 41}, {"sepS", 150}, {"track", {{28.5, -80.6, 0}, {29, -80, 100}}}});
  auto* panel = make();
  EXPECT_EQ(panel->statusText(), "On the server: Stage 2 track, heading 41°, other settings");
  EXPECT_TRUE(panel->hintText().isEmpty());
  EXPECT_TRUE(panel->publishButton()->isEnabled());
  EXPECT_EQ(panel->publishButton()->text(), "Publish to All Users");
  EXPECT_EQ(describeTrajectoryParts(panel, localTrajectoryParts(RocketTrajectoryStore::instance().tables(), "panel-test")),
            "Stage 1 track, heading 93°");
  host.save("server_trajectory_panel", {480, 140});

  // While the action runs the panel is busy: both buttons are disabled.
  platform::Completer<void> hold;
  // The test relies on the two copies sharing one state: completing hold further down releases the
  // publish that waits on pending.
  pending = hold;
  // The flow starts at once and runs through the question up to the wait on pending, so the checks
  // below see it halfway, before runTask takes it to its end.
  auto flow = panel->publishFlow();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0][0], "Publish to All Users?");
  EXPECT_EQ(asked[0][1], "Every user will see this launch with the Stage 1 track, heading 93° from this device, "
                         "without importing anything. Launch time, pad and other fields set in the dashboard are kept.");
  EXPECT_TRUE(panel->busy());
  EXPECT_FALSE(panel->publishButton()->isEnabled());
  ASSERT_NE(panel->removeButton(), nullptr);
  EXPECT_FALSE(panel->removeButton()->isEnabled());
  hold.complete();
  runTask(std::move(flow));
  EXPECT_FALSE(panel->busy());
  EXPECT_EQ(published, std::vector<std::string>{"panel-test"});
  EXPECT_TRUE(shows(QStringLiteral("Published. Every user now gets this trajectory.")));
  EXPECT_NE(panel->removeButton(), nullptr);
}

TEST_F(ServerTrajectoryPanelTest, ARefusalIsShownAndAnUnconfirmedChangeRunsNothing) {
  signIn(30);
  RocketTrajectoryStore::instance().setRocketAzimuth("panel-test", 120, false);
  auto* panel = make();
  answer = false;
  runTask(panel->publishFlow());
  EXPECT_TRUE(published.empty());
  answer = true;
  failure = "Only staff may change launch trajectories.";
  runTask(panel->publishFlow());
  // One entry comes from two runs: the declined one never reached publish, and the refused one
  // noted its id before it threw.
  EXPECT_EQ(published.size(), 1u);
  EXPECT_FALSE(panel->busy());
  EXPECT_TRUE(panel->publishButton()->isEnabled()) << "the user may try again";
  EXPECT_TRUE(shows(QStringLiteral("Couldn't update the server: Only staff may change launch trajectories.")));
  // The toast rises on the manual clock, so it has to be moved on before the picture is taken.
  clock.advance(std::chrono::milliseconds(500));
  host.save("server_trajectory_panel_error", {480, 160});
}

TEST_F(ServerTrajectoryPanelTest, APanelClosedDuringTheQuestionRunsNothing) {
  signIn(30);
  RocketTrajectoryStore::instance().setRocketAzimuth("panel-test", 120, false);
  // Declared before the panel is built because the confirm function refers to it by reference; by
  // the time the question is asked it holds the panel.
  ServerTrajectoryPanel* panel = nullptr;
  panel = new ServerTrajectoryPanel(launch(), host.content,
                                          {.publish = recording().publish,
                                           .confirm = [&panel](const QWidget*, QString, QString, QString) -> QCoro::Task<bool> {
                                             // Deleting the panel also takes it out of its parent,
                                             // so the host won't delete it again. After this the
                                             // coroutine just returns a constant and reads no
                                             // capture, as the function may have gone with the
                                             // panel.
                                             delete panel;
                                             co_return true;
                                           }});
  runTask(panel->publishFlow());
  // The answer was yes, so it is the missing panel that keeps publish from running.
  EXPECT_TRUE(published.empty());
}

}  // namespace
}  // namespace orvane::aerospace
