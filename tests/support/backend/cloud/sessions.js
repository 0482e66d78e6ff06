// The session trim of the deployed backend, as the peer runs it: after a
// sign-in the client names its installation, and every other session of the
// user on that installation is removed, so that one installation holds one
// session. Sessions of other installations stay.
'use strict';

const maxAllowed = 1;

Parse.Cloud.define('orvaneTrimSessions', async (request) => {
  const user = request.user;
  if (!user) throw new Parse.Error(Parse.Error.INVALID_SESSION_TOKEN, 'A signed-in user is required.');
  const { scope, installationId, platform } = request.params;
  if (typeof scope !== 'string' || !scope || typeof installationId !== 'string' || !installationId ||
      typeof platform !== 'string' || !platform) {
    throw new Parse.Error(Parse.Error.SCRIPT_FAILED, 'Session trim needs a scope, installation and platform.');
  }
  const current = user.getSessionToken();
  const query = new Parse.Query(Parse.Session);
  query.equalTo('user', user);
  query.equalTo('installationId', installationId);
  query.descending('createdAt');
  const sessions = await query.find({ useMasterKey: true });
  const surplus = sessions.filter((session) => session.get('sessionToken') !== current).slice(maxAllowed - 1);
  await Parse.Object.destroyAll(surplus, { useMasterKey: true });
  return { maxAllowed, removed: surplus.length, remaining: sessions.length - surplus.length };
});
