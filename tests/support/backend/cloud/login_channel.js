// The login-channel cloud functions of the deployed backend, as the peer runs
// them: a device that wants to sign in opens a channel; a signed-in device
// approves its code twice (the first approval rotates the nonce and answers
// "scanned", the second, with the rotated nonce, approves); the first device
// polls and, once approved, is handed a new session of the approving user
// (once: the channel is consumed then). The opening device also rotates the
// nonce on a timer while nobody approved. A code with an old nonce is refused
// as out of date; a channel lives five minutes.
'use strict';

const crypto = require('crypto');

const newNonce = () => crypto.randomBytes(12).toString('hex');

async function channelOf(channelId) {
  const query = new Parse.Query('LoginChannel');
  try {
    return await query.get(channelId, { useMasterKey: true });
  } catch (error) {
    throw new Parse.Error(Parse.Error.SCRIPT_FAILED, 'This login code has expired.');
  }
}

const lifetimeMs = 5 * 60 * 1000;

// The channel's status, "expired" once its time ran out before it was consumed.
function statusOf(channel) {
  const status = channel.get('status');
  if (status !== 'consumed' && channel.get('expiresAt').getTime() < Date.now()) return 'expired';
  return status;
}

// The channel of the opening device's claim, none for a wrong claim key.
async function claimedChannel(params) {
  const channel = await channelOf(params.channelId);
  return channel.get('claimKey') === params.claimKey ? channel : undefined;
}

Parse.Cloud.define('orvaneCreateLoginChannel', async (request) => {
  const { claimProtocol, platform, installationId } = request.params;
  if (claimProtocol !== undefined && claimProtocol !== 1) {
    throw new Parse.Error(Parse.Error.SCRIPT_FAILED, 'Update the app to sign in with a code.');
  }
  const channel = new Parse.Object('LoginChannel');
  channel.set({ claimKey: newNonce(), nonce: newNonce(), status: 'pending', expiresAt: new Date(Date.now() + lifetimeMs),
                platform: platform || '', installationId: installationId || '' });
  channel.setACL(new Parse.ACL());
  await channel.save(null, { useMasterKey: true });
  return { channelId: channel.id, claimKey: channel.get('claimKey'), nonce: channel.get('nonce'), rotateAfterMs: 10000,
           expiresAt: { __type: 'Date', iso: channel.get('expiresAt').toISOString() } };
});

Parse.Cloud.define('orvaneApproveLoginChannel', async (request) => {
  if (!request.user) throw new Parse.Error(Parse.Error.INVALID_SESSION_TOKEN, 'Sign in required.');
  const { channelId, nonce, scanProtocol } = request.params;
  if (scanProtocol !== 4) throw new Parse.Error(Parse.Error.SCRIPT_FAILED, 'Update the app to approve this login.');
  const channel = await channelOf(channelId);
  if (statusOf(channel) === 'expired') throw new Parse.Error(Parse.Error.SCRIPT_FAILED, 'This login code has expired.');
  if (channel.get('status') === 'approved' || channel.get('status') === 'consumed') throw new Parse.Error(Parse.Error.SCRIPT_FAILED, 'This login code was already used.');
  if (channel.get('nonce') !== nonce) throw new Parse.Error(Parse.Error.SCRIPT_FAILED, 'This login code is out of date.');
  if (channel.get('status') === 'pending') {
    channel.set({ status: 'scanned', nonce: newNonce(), approver: request.user.id });
    await channel.save(null, { useMasterKey: true });
    return { approved: false, status: 'scanned' };
  }
  if (channel.get('approver') !== request.user.id) throw new Parse.Error(Parse.Error.SCRIPT_FAILED, 'This login code is out of date.');
  channel.set({ status: 'approved' });
  await channel.save(null, { useMasterKey: true });
  return { approved: true };
});

Parse.Cloud.define('orvanePollLoginChannel', async (request) => {
  const channel = await claimedChannel(request.params);
  if (!channel) return { status: 'expired' };
  const status = statusOf(channel);
  if (status !== 'approved') return { status, nonce: channel.get('nonce') };
  // The approving user's new session, made for the opening installation
  // through this server's REST interface, at the address the poll came to
  // (the SDK keeps a session's token read-only).
  const sessionToken = 'r:' + crypto.randomBytes(16).toString('hex');
  const reply = await fetch(`http://${request.headers.host}/parse/classes/_Session`, {
    method: 'POST',
    headers: { 'X-Parse-Application-Id': Parse.applicationId, 'X-Parse-Master-Key': Parse.masterKey,
               'Content-Type': 'application/json' },
    body: JSON.stringify({
      sessionToken, user: { __type: 'Pointer', className: '_User', objectId: channel.get('approver') },
      restricted: false, installationId: channel.get('installationId'),
      expiresAt: { __type: 'Date', iso: new Date(Date.now() + 365 * 24 * 3600 * 1000).toISOString() },
      createdWith: { action: 'login', authProvider: 'qr' } }),
  });
  if (!reply.ok) throw new Parse.Error(Parse.Error.INTERNAL_SERVER_ERROR, 'The session could not be made: ' + await reply.text());
  channel.set({ status: 'consumed' });
  await channel.save(null, { useMasterKey: true });
  return { status: 'approved', sessionToken, userId: channel.get('approver') };
});

Parse.Cloud.define('orvaneRotateLoginChannel', async (request) => {
  const channel = await claimedChannel(request.params);
  if (!channel) return { status: 'expired' };
  const status = statusOf(channel);
  if (status !== 'pending' && status !== 'scanned') return { status };
  // A scanned channel keeps its nonce: the approving device holds it.
  if (status === 'pending') {
    channel.set({ nonce: newNonce() });
    await channel.save(null, { useMasterKey: true });
  }
  return { status, nonce: channel.get('nonce') };
});
