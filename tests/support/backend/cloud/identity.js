// The outside-identity sign-in of the deployed backend, as the peer runs it:
// the HUAWEI ID ticket exchange and the web authorization of Apple, Google and
// WeChat. An identity (provider and subject) is linked to at most one account;
// a sign-in with an unlinked identity while nobody is signed in leaves a
// ticket for the user's decision (a new account, or an existing one by its
// name and password).
//
// The identity providers themselves are played by the tests through two
// master-key functions: "orvaneTestIssueHuaweiCode" hands out the one-use
// authorization code that HUAWEI's account server would give the app, and
// "orvaneTestAuthorizeIdentity" delivers the subject that the provider's
// redirect would bring to the backend after the user authorized in the browser.
'use strict';

const crypto = require('crypto');
const Config = require('parse-server/lib/Config');
const RestWrite = require('parse-server/lib/RestWrite');
const Auth = require('parse-server/lib/Auth');
const passwordHash = require('parse-server/lib/password');

const IDENTITY_LINKED_ELSEWHERE = 4513;
const ACCOUNT_CHANGED = 4512;
const LAST_SIGN_IN_METHOD = 4523;

const webProviders = {
  apple: 'appleid.apple.com',
  google: 'accounts.google.com',
  wechat: 'open.weixin.qq.com',
};
const flowLifetimeMs = 10 * 60 * 1000;

const newSecret = () => crypto.randomBytes(16).toString('hex');
const privateAcl = () => new Parse.ACL();

function requireMaster(request) {
  if (!request.master) throw new Parse.Error(Parse.Error.OPERATION_FORBIDDEN, 'Master key required.');
}

function requireUser(request) {
  if (!request.user) throw new Parse.Error(Parse.Error.INVALID_SESSION_TOKEN, 'Sign in required.');
  return request.user;
}

// A new session of the user, made as a password sign-in makes one.
async function newSession(userId, installationId, provider) {
  const config = Config.get(Parse.applicationId, '/parse');
  const { sessionData, createSession } = RestWrite.createSession(config, {
    userId,
    createdWith: { action: 'login', authProvider: provider },
    installationId: typeof installationId === 'string' && installationId ? installationId : undefined,
  });
  await createSession();
  return sessionData.sessionToken;
}

async function findOne(className, fields) {
  const query = new Parse.Query(className);
  for (const [key, value] of Object.entries(fields)) query.equalTo(key, value);
  return query.first({ useMasterKey: true });
}

const linkOf = (provider, subject) => findOne('IdentityLink', { provider, subject });

async function saveLink(provider, subject, userId) {
  const link = new Parse.Object('IdentityLink');
  link.set({ provider, subject, userId });
  link.setACL(privateAcl());
  await link.save(null, { useMasterKey: true });
}

// The answer to a proven identity: a session for its account, a link to the
// signed-in account, or a ticket for the decision.
async function resolveIdentity(request, provider, subject) {
  const link = await linkOf(provider, subject);
  const user = request.user;
  if (link) {
    if (!user) {
      return { status: 'signedIn', sessionToken: await newSession(link.get('userId'), request.params.installationId, provider) };
    }
    if (link.get('userId') === user.id) return { status: 'linked' };
    throw new Parse.Error(IDENTITY_LINKED_ELSEWHERE, 'This identity belongs to another account.');
  }
  if (user) {
    await saveLink(provider, subject, user.id);
    return { status: 'linked' };
  }
  const ticket = new Parse.Object('IdentityTicket');
  ticket.set({ ticket: newSecret(), provider, subject, expiresAtMs: Date.now() + flowLifetimeMs });
  ticket.setACL(privateAcl());
  await ticket.save(null, { useMasterKey: true });
  return { status: 'linkRequired', ticket: ticket.get('ticket'), canCreateAccount: true };
}

// The id of the account a user name (or e-mail) and password prove, checked
// as the password sign-in checks them.
async function verifiedUserId(identifier, password) {
  const config = Config.get(Parse.applicationId, '/parse');
  const text = String(identifier || '').trim().toLowerCase();
  const found = await config.database.find('_User', { $or: [{ username: text }, { email: text }] }, {},
    Auth.maintenance(config));
  const user = found[0];
  const correct = user && typeof user.password === 'string' && typeof password === 'string' &&
    await passwordHash.compare(password, user.password);
  if (!correct) throw new Parse.Error(Parse.Error.OBJECT_NOT_FOUND, 'Invalid username/password.');
  return user.objectId;
}

// The decision on a ticket: a new account without a password of its own, or
// the account the name and password prove. A wrong password keeps the ticket.
async function completeTicket(request) {
  const ticket = await findOne('IdentityTicket', { ticket: String(request.params.ticket || '') });
  if (!ticket || ticket.get('expiresAtMs') < Date.now()) {
    throw new Parse.Error(ACCOUNT_CHANGED, 'Authorization expired.');
  }
  const provider = ticket.get('provider');
  let userId;
  if (request.params.createAccount === true) {
    const user = new Parse.User();
    user.set({ username: `${provider}_${newSecret().slice(0, 12)}`, password: newSecret(), identityOnly: true });
    await user.save(null, { useMasterKey: true });
    userId = user.id;
  } else {
    userId = await verifiedUserId(request.params.identifier, request.params.password);
  }
  if (await linkOf(provider, ticket.get('subject'))) {
    throw new Parse.Error(IDENTITY_LINKED_ELSEWHERE, 'This identity belongs to another account.');
  }
  await saveLink(provider, ticket.get('subject'), userId);
  await ticket.destroy({ useMasterKey: true });
  return { status: 'signedIn', sessionToken: await newSession(userId, request.params.installationId, provider) };
}

// HUAWEI ID.

Parse.Cloud.define('orvaneTestIssueHuaweiCode', async (request) => {
  requireMaster(request);
  const code = new Parse.Object('HuaweiCode');
  code.set({ code: newSecret(), subject: String(request.params.subject) });
  code.setACL(privateAcl());
  await code.save(null, { useMasterKey: true });
  return { code: code.get('code') };
});

Parse.Cloud.define('orvaneHuaweiStart', async (request) => {
  const code = await findOne('HuaweiCode', { code: String(request.params.code || '') });
  if (!code) throw new Parse.Error(Parse.Error.SCRIPT_FAILED, 'The HUAWEI ID authorization is not valid.');
  await code.destroy({ useMasterKey: true });
  return resolveIdentity(request, 'huawei', code.get('subject'));
});

Parse.Cloud.define('orvaneHuaweiComplete', completeTicket);

Parse.Cloud.define('orvaneHuaweiLinkStatus', async (request) => {
  const user = requireUser(request);
  return { linked: Boolean(await findOne('IdentityLink', { provider: 'huawei', userId: user.id })) };
});

// Apple, Google and WeChat through the browser.

async function flowOf(request) {
  const { flowId, pollToken } = request.params;
  const flow = await findOne('IdentityFlow', { flowId: String(flowId || '') });
  if (!flow || flow.get('pollToken') !== pollToken || flow.get('expiresAtMs') < Date.now()) {
    throw new Parse.Error(ACCOUNT_CHANGED, 'Authorization expired.');
  }
  return flow;
}

Parse.Cloud.define('orvaneIdentityBegin', async (request) => {
  const provider = request.params.provider;
  const host = webProviders[provider];
  if (!host) throw new Parse.Error(Parse.Error.SCRIPT_FAILED, 'Unknown identity provider.');
  const flow = new Parse.Object('IdentityFlow');
  flow.set({ flowId: newSecret(), pollToken: newSecret(), provider, status: 'pending', expiresAtMs: Date.now() + flowLifetimeMs });
  flow.setACL(privateAcl());
  await flow.save(null, { useMasterKey: true });
  return {
    authorizationUrl: `https://${host}/authorize?flow=${flow.get('flowId')}`,
    flowId: flow.get('flowId'),
    pollToken: flow.get('pollToken'),
    expiresAt: flow.get('expiresAtMs'),
  };
});

Parse.Cloud.define('orvaneTestAuthorizeIdentity', async (request) => {
  requireMaster(request);
  const flow = await findOne('IdentityFlow', { flowId: String(request.params.flowId || '') });
  if (!flow) throw new Parse.Error(Parse.Error.OBJECT_NOT_FOUND, 'No such authorization.');
  flow.set({ status: 'authorized', subject: String(request.params.subject) });
  await flow.save(null, { useMasterKey: true });
  return {};
});

Parse.Cloud.define('orvaneIdentityPoll', async (request) => {
  const flow = await flowOf(request);
  if (flow.get('status') !== 'authorized') return { status: 'pending' };
  const answer = await resolveIdentity(request, flow.get('provider'), flow.get('subject'));
  await flow.destroy({ useMasterKey: true });
  return answer;
});

Parse.Cloud.define('orvaneIdentityComplete', completeTicket);

Parse.Cloud.define('orvaneIdentityStatus', async (request) => {
  const status = {};
  for (const provider of Object.keys(webProviders)) {
    const linked = Boolean(request.user && await findOne('IdentityLink', { provider, userId: request.user.id }));
    status[provider] = { available: true, linked };
  }
  return status;
});

Parse.Cloud.define('orvaneIdentityUnlink', async (request) => {
  const user = requireUser(request);
  const provider = String(request.params.provider || '');
  const link = await findOne('IdentityLink', { provider, userId: user.id });
  if (!link) return { unlinked: false };
  const links = await new Parse.Query('IdentityLink').equalTo('userId', user.id).count({ useMasterKey: true });
  const account = await new Parse.Query(Parse.User).get(user.id, { useMasterKey: true });
  if (links === 1 && account.get('identityOnly') === true) {
    throw new Parse.Error(LAST_SIGN_IN_METHOD, 'This is the account\'s last way to sign in.');
  }
  await link.destroy({ useMasterKey: true });
  return { unlinked: true };
});

// Completing an account made through a provider with a name, a verified
// address and a password. The peer sends no mail: "orvaneTestVerifyEmail"
// (master key) stands for the user opening the link in it.

const EMAIL_NOT_VERIFIED = 4514;
const PASSWORD_TOO_SHORT = 4522;

async function accountOf(request) {
  const user = requireUser(request);
  return new Parse.Query(Parse.User).get(user.id, { useMasterKey: true });
}

Parse.Cloud.define('orvaneIdentityProfile', async (request) => {
  const account = await accountOf(request);
  const link = await findOne('IdentityLink', { userId: account.id });
  return {
    needsSetup: account.get('identityOnly') === true,
    provider: link ? link.get('provider') : '',
    username: account.get('identityOnly') === true && !account.get('setupUsername') ? '' : account.get('username'),
    email: account.get('email') || '',
    emailVerified: account.get('emailVerified') === true,
  };
});

Parse.Cloud.define('orvaneIdentityPrepareAccount', async (request) => {
  const account = await accountOf(request);
  const username = String(request.params.username || '').trim().toLowerCase();
  const email = String(request.params.email || '').trim().toLowerCase();
  const changed = account.get('email') !== email;
  account.set({ username, email, setupUsername: true });
  if (changed) account.set('emailVerified', false);
  await account.save(null, { useMasterKey: true });
  return { emailVerified: account.get('emailVerified') === true };
});

Parse.Cloud.define('orvaneTestVerifyEmail', async (request) => {
  requireMaster(request);
  const account = await new Parse.Query(Parse.User).equalTo('email', String(request.params.email)).first({ useMasterKey: true });
  if (!account) throw new Parse.Error(Parse.Error.OBJECT_NOT_FOUND, 'No such address.');
  account.set('emailVerified', true);
  await account.save(null, { useMasterKey: true });
  return {};
});

Parse.Cloud.define('orvaneIdentityFinishAccount', async (request) => {
  const account = await accountOf(request);
  if (account.get('emailVerified') !== true) throw new Parse.Error(EMAIL_NOT_VERIFIED, 'Verify the email first.');
  const password = request.params.password;
  if (typeof password !== 'string' || password.length < 6) {
    throw new Parse.Error(PASSWORD_TOO_SHORT, 'The password is too short.');
  }
  account.set({ password, identityOnly: false });
  await account.save(null, { useMasterKey: true });
  return { userId: account.id, sessionToken: await newSession(account.id, request.params.installationId, 'password') };
});
