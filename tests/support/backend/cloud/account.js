// The account cloud functions of the deployed backend that the account sheet
// calls, as the peer runs them: the password reset names the account its link
// goes to (no mail leaves this machine), and the account deletion removes the
// signed-in user. The identity revocation that the deletion runs first is in
// identity_revoke.js.
'use strict';

Parse.Cloud.define('orvaneRequestPasswordReset', async (request) => {
  const identifier = String(request.params.email || '').trim().toLowerCase();
  if (!identifier) throw new Parse.Error(Parse.Error.EMAIL_MISSING, 'An email or username is required.');
  const byName = new Parse.Query(Parse.User).equalTo('username', identifier);
  const byEmail = new Parse.Query(Parse.User).equalTo('email', identifier);
  const user = await Parse.Query.or(byName, byEmail).first({ useMasterKey: true });
  if (!user) throw new Parse.Error(Parse.Error.OBJECT_NOT_FOUND, 'No account with this username or email.');
  return { username: user.get('username'), email: user.get('email') };
});

Parse.Cloud.define('orvaneDeleteAccount', async (request) => {
  if (!request.user) throw new Parse.Error(Parse.Error.INVALID_SESSION_TOKEN, 'Sign in required.');
  await request.user.destroy({ useMasterKey: true });
  return { deleted: true };
});
