// The process's mount sessions: the default session, sessions created for
// saved mounts, and the notifier that relays their changes.
#include "equipment/mount/mount_session_registry.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orvane::equipment {
namespace {

// Compares addresses, so it finds this very session and not another one with the same settings.
bool listed(const MountSession& session) {
  const auto sessions = allMountSessions();
  return std::find(sessions.begin(), sessions.end(), &session) != sessions.end();
}

TEST(MountSessionRegistry, ListsTheDefaultSessionFirstAndWatchesIt) {
  const auto sessions = allMountSessions();
  ASSERT_FALSE(sessions.empty());
  EXPECT_EQ(sessions.front(), &defaultMountSession());
  int notices = 0;
  // The lambda refers to a local counter and the connection has no receiver object that would end
  // it, so it has to be disconnected before the test returns.
  const auto connection =
      QObject::connect(&mountSessionsChanged(), &MountSessionsNotifier::changed, [&notices] { ++notices; });
  emit defaultMountSession().changed();
  EXPECT_EQ(notices, 1);
  QObject::disconnect(connection);
}

TEST(MountSessionRegistry, CreatedSessionsAreListedAndWatchedOnce) {
  MountSession& session = createMountSession();
  EXPECT_TRUE(listed(session));
  EXPECT_EQ(session.state(), MountConnection::disconnected);
  // Watching again must not add a connection: each extra one would turn the single emit below into
  // one more notice.
  watchMountSession(session);
  watchMountSession(session);
  int notices = 0;
  const auto connection =
      QObject::connect(&mountSessionsChanged(), &MountSessionsNotifier::changed, [&notices] { ++notices; });
  emit session.changed();
  EXPECT_EQ(notices, 1) << "watched at most once";
  QObject::disconnect(connection);
}

TEST(MountSessionRegistry, SavedMountsWithEqualKeysShareOneSession) {
  const SavedMount bare{.transport = MountTransport::wifi, .protocol = MountProtocol::polaris, .device = "d1"};
  // Looking up does not create: the same call gives null here and finds the session once
  // getOrCreateMountSession has made it.
  EXPECT_EQ(findMountSessionForConnection(bare), nullptr);
  MountSession& session = getOrCreateMountSession(bare);
  EXPECT_TRUE(listed(session));
  EXPECT_EQ(findMountSessionForConnection(bare), &session);
  // A port of 9090 given outright makes the same key as a port left unset, so no second session
  // appears. A different device does change the key, as "d2" shows below.
  const SavedMount sameKey{
      .transport = MountTransport::wifi, .protocol = MountProtocol::polaris, .port = 9090, .device = "d1"};
  EXPECT_EQ(&getOrCreateMountSession(sameKey), &session);
  const SavedMount otherDevice{.transport = MountTransport::wifi, .protocol = MountProtocol::polaris, .device = "d2"};
  EXPECT_EQ(findMountSessionForConnection(otherDevice), nullptr);
}

}  // namespace
}  // namespace orvane::equipment
