#pragma once

#include <QObject>
#include <map>
#include <string>
#include <vector>

#include "equipment/mount/core/saved_mount.h"
#include "equipment/mount/mount_session.h"

namespace orvane::equipment {

// Fires whenever any watched mount session changes.
class MountSessionsNotifier : public QObject {
  Q_OBJECT

 signals:
  void changed();
};

MountSessionsNotifier& mountSessionsChanged();

// The session that always exists; it is watched the first time the list of
// sessions is read.
MountSession& defaultMountSession();

// Every session of the process, the default session first; makes sure the
// default session is watched.
std::vector<MountSession*> allMountSessions();

// Relays the session's changes to mountSessionsChanged; a session is watched
// at most once.
void watchMountSession(MountSession& session);

// A new session with the field defaults, watched and listed at once. It
// lives until the end of the process.
MountSession& createMountSession();

// The sessions of saved mounts by their connection key.
std::map<std::string, MountSession*>& mountSessionRegistry();

// The session registered under the saved mount's connection key, or null.
MountSession* findMountSessionForConnection(const SavedMount& mount);

// The saved mount's session, created and registered when there is none yet.
MountSession& getOrCreateMountSession(const SavedMount& mount);

// The session Go To, centring and the mount page act on: the first connected
// session, else the default session. Chosen anew on every call.
MountSession& activeMountSession();

}  // namespace orvane::equipment
