/*
 * Owns the process's mount sessions and finds them by saved mount, by list or by connected state.
 * Sessions are heap objects that are not deleted here, so the pointers in the key map and those
 * handed out stay valid. Their changes are relayed to one shared notifier.
 */
#include "equipment/mount/mount_session_registry.h"

#include <QVariant>
#include <memory>

namespace orvane::equipment {
namespace {

// Sessions live until the end of the process, like the registry.
std::vector<std::unique_ptr<MountSession>>& createdSessions() {
  static auto* sessions = new std::vector<std::unique_ptr<MountSession>>();
  return *sessions;
}

// The mark lives on the session object itself, so it keeps nothing alive.
constexpr const char* kWatchedProperty = "orvaneMountSessionWatched";

}  // namespace

MountSessionsNotifier& mountSessionsChanged() {
  static auto* notifier = new MountSessionsNotifier();
  return *notifier;
}

MountSession& defaultMountSession() {
  static auto* session = new MountSession();
  return *session;
}

std::vector<MountSession*> allMountSessions() {
  MountSession& first = defaultMountSession();
  watchMountSession(first);
  std::vector<MountSession*> sessions{&first};
  for (const auto& session : createdSessions()) sessions.push_back(session.get());
  return sessions;
}

void watchMountSession(MountSession& session) {
  // allMountSessions calls this on each read of the list; without the mark, three reads would make
  // one change fire the notifier three times.
  if (session.property(kWatchedProperty).toBool()) return;
  session.setProperty(kWatchedProperty, true);
  QObject::connect(&session, &MountSession::changed, &mountSessionsChanged(), &MountSessionsNotifier::changed);
}

MountSession& createMountSession() {
  // The vector holds pointers, so this reference survives later growth that moves its elements.
  auto& session = *createdSessions().emplace_back(std::make_unique<MountSession>());
  watchMountSession(session);
  return session;
}

std::map<std::string, MountSession*>& mountSessionRegistry() {
  static auto* registry = new std::map<std::string, MountSession*>();
  return *registry;
}

MountSession* findMountSessionForConnection(const SavedMount& mount) {
  const auto& registry = mountSessionRegistry();
  const auto found = registry.find(mountConnectionKey(mount));
  return found == registry.end() ? nullptr : found->second;
}

MountSession& getOrCreateMountSession(const SavedMount& mount) {
  if (MountSession* session = findMountSessionForConnection(mount)) return *session;
  MountSession& session = createMountSession();
  mountSessionRegistry()[mountConnectionKey(mount)] = &session;
  return session;
}

MountSession& activeMountSession() {
  // List order decides between several connected sessions: the default one wins, then the earliest
  // created.
  for (MountSession* session : allMountSessions()) {
    if (session->state() == MountConnection::connected) return *session;
  }
  return defaultMountSession();
}

}  // namespace orvane::equipment
