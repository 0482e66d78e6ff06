// The login-channel cloud functions of the deployed backend, as the peer runs
// them: a device that wants to sign in opens a channel; a signed-in device
// approves its code twice (the first approval rotates the nonce and answers
// "scanned", the second, with the rotated nonce, approves); the first device
// polls. A code with an old nonce is refused as out of date.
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

Parse.Cloud.define('orvaneCreateLoginChannel', async () => {
  const channel = new Parse.Object('LoginChannel');
  channel.set({ claimKey: newNonce(), nonce: newNonce(), status: 'pending' });
  channel.setACL(new Parse.ACL());
  await channel.save(null, { useMasterKey: true });
  return { channelId: channel.id, claimKey: channel.get('claimKey'), nonce: channel.get('nonce'), rotateAfterMs: 10000 };
});

Parse.Cloud.define('orvaneApproveLoginChannel', async (request) => {
  if (!request.user) throw new Parse.Error(Parse.Error.INVALID_SESSION_TOKEN, 'Sign in required.');
  const { channelId, nonce, scanProtocol } = request.params;
  if (scanProtocol !== 4) throw new Parse.Error(Parse.Error.SCRIPT_FAILED, 'Update the app to approve this login.');
  const channel = await channelOf(channelId);
  if (channel.get('status') === 'approved') throw new Parse.Error(Parse.Error.SCRIPT_FAILED, 'This login code was already used.');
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
  const channel = await channelOf(request.params.channelId);
  if (channel.get('claimKey') !== request.params.claimKey) return { status: 'expired' };
  return { status: channel.get('status'), nonce: channel.get('nonce') };
});
