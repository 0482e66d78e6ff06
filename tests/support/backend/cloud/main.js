// The backend's own side of the user-data sync, as the deployed backend runs
// it: every stored "UserData" object gets a "syncedAt" stamp that grows with
// every store and belongs to its user alone; every deleted one leaves a
// "UserDataTombstone"; and "orvaneUserDataSyncState" tells a revision per
// kind and since when the deletion feed reaches back (this backend keeps
// every tombstone since it started).
'use strict';

const feedStart = Date.now();
let lastSyncedAt = 0;

// Strictly growing, so that two stores in the same millisecond stay ordered.
function nextSyncedAt() {
  lastSyncedAt = Math.max(Date.now(), lastSyncedAt + 1);
  return lastSyncedAt;
}

Parse.Cloud.beforeSave('UserData', (request) => {
  const object = request.object;
  if (!request.master) {
    const user = request.user;
    if (!user) throw new Parse.Error(Parse.Error.INVALID_SESSION_TOKEN, 'A signed-in user is required.');
    const owner = object.get('user');
    if (!owner || owner.id !== user.id) {
      throw new Parse.Error(Parse.Error.OPERATION_FORBIDDEN, 'User data can only be stored for its own user.');
    }
    object.setACL(new Parse.ACL(user));
  }
  object.set('syncedAt', nextSyncedAt());
});

Parse.Cloud.afterDelete('UserData', async (request) => {
  const object = request.object;
  const owner = object.get('user');
  const tombstone = new Parse.Object('UserDataTombstone');
  tombstone.set('userObjectId', owner ? owner.id : '');
  tombstone.set('type', object.get('type'));
  tombstone.set('sid', object.get('sid'));
  tombstone.set('syncedAt', nextSyncedAt());
  const acl = new Parse.ACL();
  if (owner) acl.setReadAccess(owner.id, true);
  tombstone.setACL(acl);
  await tombstone.save(null, { useMasterKey: true });
});

async function newest(className, field, constraints) {
  const query = new Parse.Query(className);
  for (const [key, value] of Object.entries(constraints)) query.equalTo(key, value);
  query.descending(field);
  query.limit(1);
  const found = await query.first({ useMasterKey: true });
  return found ? Number(found.get(field)) || 0 : 0;
}

Parse.Cloud.define('orvaneUserDataSyncState', async (request) => {
  const user = request.user;
  if (!user) throw new Parse.Error(Parse.Error.INVALID_SESSION_TOKEN, 'A signed-in user is required.');
  const types = Array.isArray(request.params.types) ? request.params.types : [];
  const states = [];
  for (const type of types) {
    const stored = await newest('UserData', 'syncedAt', { user, type });
    const deleted = await newest('UserDataTombstone', 'syncedAt', { userObjectId: user.id, type });
    const latestTimestamp = await newest('UserData', 'timestamp', { user, type });
    states.push({ type, latestTimestamp, revision: Math.max(stored, deleted) });
  }
  return { states, changeFeed: { since: feedStart } };
});

// The login channels of the QR sign-in.
require('./login_channel.js');

// The account sheet's password reset and account deletion.
require('./account.js');

// The listing of the user's own feedback posts.
require('./feedback.js');

// The community board's public posts, read marks and watched threads.
require('./community.js');

// The trim of an installation's surplus sessions after a sign-in.
require('./sessions.js');

// The sign-in with outside identities: HUAWEI ID, Apple, Google and WeChat.
require('./identity.js');

// The release of an account's linked identities before it is deleted.
require('./identity_revoke.js');

// The metadata of stored 3D models, by id and by MD5, and the review of
// submitted models.
require('./models.js');

// The staff function that keeps a launch's trajectory record.
require('./rocket_launch_params.js');

// The corridor analysis requests of the aircraft corridors.
require('./corridors.js');
