// The staff function of the deployed backend that keeps a launch's trajectory
// record, as the peer runs it: "orvaneSetRocketLaunchParams" takes
// {"launchId", "set": {...}, "unset": [...]} to change the newest
// RocketLaunchParams object of the launch (or make one), or
// {"launchId", "remove": true} to delete every such object. Only a signed-in
// user whose level has the tens digit 3 (staff) may call it; everybody reads
// the records, nobody but the server writes them.
'use strict';

// The members a caller may set or unset; "launchId" is the key and stays.
const settableKeys = new Set([
  'name', 'net', 'padLat', 'padLng', 'sepS', 'az', 'inc', 'insertionKm', 'ascentMidS', 'ascentWidthS', 'climbKm',
  'flightS', 'flightSequence', 'trajectoryModel', 'nativeAscent', 'boosterApogeeKm', 'boosterApogeeS', 'boosterLandS',
  'boosterDownrangeKm', 'track', 'boosterTrack',
]);

function isStaff(user) {
  const level = Number(user.get('level')) || 0;
  return ((Math.trunc(level / 10) % 10) + 10) % 10 === 3;
}

function publicReadOnly() {
  const acl = new Parse.ACL();
  acl.setPublicReadAccess(true);
  acl.setPublicWriteAccess(false);
  return acl;
}

Parse.Cloud.define('orvaneSetRocketLaunchParams', async (request) => {
  const user = request.user;
  if (!user) throw new Parse.Error(Parse.Error.INVALID_SESSION_TOKEN, 'A signed-in user is required.');
  await user.fetch({ useMasterKey: true });
  if (!isStaff(user)) {
    throw new Parse.Error(Parse.Error.OPERATION_FORBIDDEN, 'Only staff may change launch trajectories.');
  }
  const { launchId, set, unset, remove } = request.params;
  if (typeof launchId !== 'string' || launchId === '') {
    throw new Parse.Error(Parse.Error.INVALID_QUERY, 'launchId must be a non-empty text.');
  }
  const query = new Parse.Query('RocketLaunchParams');
  query.equalTo('launchId', launchId);
  query.descending('updatedAt');
  query.limit(100);
  const found = await query.find({ useMasterKey: true });
  if (remove === true) {
    await Parse.Object.destroyAll(found, { useMasterKey: true });
    return { launchId, removed: found.length };
  }
  if (set !== undefined && (set === null || typeof set !== 'object' || Array.isArray(set))) {
    throw new Parse.Error(Parse.Error.INVALID_QUERY, 'set must be an object.');
  }
  if (unset !== undefined && (!Array.isArray(unset) || unset.some((key) => typeof key !== 'string'))) {
    throw new Parse.Error(Parse.Error.INVALID_QUERY, 'unset must be a list of member names.');
  }
  const changes = Object.entries(set || {});
  for (const key of [...changes.map(([key]) => key), ...(unset || [])]) {
    if (!settableKeys.has(key)) throw new Parse.Error(Parse.Error.INVALID_QUERY, `${key} cannot be set.`);
  }
  const record = found.length > 0 ? found[0] : new Parse.Object('RocketLaunchParams');
  record.set('launchId', launchId);
  for (const [key, value] of changes) record.set(key, value);
  // A member the object never had needs no unset (and has no column to clear).
  for (const key of unset || []) if (record.has(key)) record.unset(key);
  record.setACL(publicReadOnly());
  await record.save(null, { useMasterKey: true });
  return { launchId, objectId: record.id };
});
