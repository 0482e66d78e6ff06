// The revocation of a device's identity before its account is deleted, as the
// deployed backend runs it: the outside identities (HUAWEI ID, Apple, Google,
// WeChat) linked to the caller's account are released, so that none of them
// leads to an account that is about to go, and its pending sign-in tickets
// lapse. Only the caller's own session can revoke, and only its own links.
'use strict';

Parse.Cloud.define('orvaneIdentityRevoke', async (request) => {
  const user = request.user;
  if (!user) throw new Parse.Error(Parse.Error.INVALID_SESSION_TOKEN, 'Sign in required.');
  const links = await new Parse.Query('IdentityLink').equalTo('userId', user.id).findAll({ useMasterKey: true });
  await Parse.Object.destroyAll(links, { useMasterKey: true });
  return { revoked: links.length };
});
