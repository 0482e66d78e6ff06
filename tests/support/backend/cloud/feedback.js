// The feedback listing of the deployed backend, as the peer runs it: the
// posts ("FeedbackEntry", stored by the tests with the master key) of the
// signed-in user, or of the guest whose id and secret match, newest first.
'use strict';

Parse.Cloud.define('listFeedbackSubmissions', async (request) => {
  const { limit, guestId, guestSecret } = request.params;
  const query = new Parse.Query('FeedbackEntry');
  if (request.user) {
    query.equalTo('author', request.user.id);
  } else {
    if (typeof guestId !== 'string' || typeof guestSecret !== 'string' || !guestId || !guestSecret) {
      throw new Parse.Error(Parse.Error.INVALID_SESSION_TOKEN, 'Sign in or send the guest identity.');
    }
    query.equalTo('guestId', guestId);
    query.equalTo('guestSecret', guestSecret);
  }
  query.descending('createdAt');
  query.limit(Number.isInteger(limit) && limit > 0 ? limit : 50);
  const found = await query.find({ useMasterKey: true });
  const results = found.map((entry) => {
    const post = entry.toJSON();
    delete post.guestSecret;
    post.mine = true;
    post.thread = (post.thread || []).map((message) => ({ ...message, mine: message.from === 'user' }));
    return post;
  });
  return { results };
});

// Who is writing: the signed-in user, or a guest that sends its id and secret.
function feedbackSender(request) {
  if (request.user) return { author: request.user.id };
  const { guestId, guestSecret } = request.params;
  if (typeof guestId !== 'string' || typeof guestSecret !== 'string' || !guestId || !guestSecret) {
    throw new Parse.Error(Parse.Error.INVALID_SESSION_TOKEN, 'Sign in or send the guest identity.');
  }
  return { guestId, guestSecret };
}

// The file references of a request: each a {"__type": "File", "name", "url"}.
function feedbackAttachments(value) {
  if (value === undefined) return [];
  if (!Array.isArray(value)) throw new Parse.Error(Parse.Error.INVALID_JSON, 'attachments must be a list.');
  return value.map((param) => {
    // parse-server hands {"__type": "File"} parameters over as Parse.File.
    const file = param instanceof Parse.File ? { __type: 'File', name: param.name(), url: param.url() } : param;
    if (!file || file.__type !== 'File' || typeof file.name !== 'string' || !file.name) {
      throw new Parse.Error(Parse.Error.INVALID_JSON, 'An attachment is not a stored file.');
    }
    if (!global.peerFiles.files.has(file.name)) {
      throw new Parse.Error(Parse.Error.INVALID_JSON, `The file ${file.name} was never uploaded.`);
    }
    return { name: file.name, url: file.url || '' };
  });
}

// A new feedback conversation: the entry with its first message.
Parse.Cloud.define('submitFeedbackEntry', async (request) => {
  const sender = feedbackSender(request);
  const p = request.params;
  if (typeof p.idea !== 'string') throw new Parse.Error(Parse.Error.INVALID_JSON, 'idea must be a text.');
  const entry = new Parse.Object('FeedbackEntry');
  for (const key of ['name', 'email', 'wechatID', 'idea', 'type', 'source', 'locale', 'platform',
    'packageName', 'appVersion', 'buildNumber', 'deviceModel', 'osVersion']) {
    if (p[key] !== undefined) entry.set(key, p[key]);
  }
  entry.set('attachments', feedbackAttachments(p.attachments));
  entry.set('visibility', p.visibility === 'public' && request.user ? 'public' : 'private');
  entry.set('status', 'new');
  entry.set('thread', []);
  for (const [key, value] of Object.entries(sender)) entry.set(key, value);
  const saved = await entry.save(null, { useMasterKey: true });
  return { objectId: saved.id };
});

// A user's message in an existing conversation of theirs.
Parse.Cloud.define('postFeedbackMessage', async (request) => {
  const sender = feedbackSender(request);
  const { ideaId, text } = request.params;
  if (typeof ideaId !== 'string' || typeof text !== 'string') {
    throw new Parse.Error(Parse.Error.INVALID_JSON, 'ideaId and text must be texts.');
  }
  const query = new Parse.Query('FeedbackEntry');
  for (const [key, value] of Object.entries(sender)) query.equalTo(key, value);
  const entry = await query.get(ideaId, { useMasterKey: true }).catch(() => null);
  if (!entry) throw new Parse.Error(Parse.Error.OBJECT_NOT_FOUND, 'No such conversation of yours.');
  const attachments = feedbackAttachments(request.params.attachments);
  if (!text.trim() && attachments.length === 0) throw new Parse.Error(Parse.Error.INVALID_JSON, 'An empty message.');
  const id = require('crypto').randomBytes(6).toString('hex');
  entry.add('thread', { id, from: 'user', text, at: new Date().toISOString(), attachments });
  entry.set('status', 'answered');
  await entry.save(null, { useMasterKey: true });
  return { ok: true };
});

// The sender's own conversation `ideaId`, or OBJECT_NOT_FOUND.
async function ownEntry(request) {
  const sender = feedbackSender(request);
  const { ideaId } = request.params;
  if (typeof ideaId !== 'string' || !ideaId) throw new Parse.Error(Parse.Error.INVALID_QUERY, 'ideaId is required.');
  const query = new Parse.Query('FeedbackEntry');
  for (const [key, value] of Object.entries(sender)) query.equalTo(key, value);
  const entry = await query.get(ideaId, { useMasterKey: true }).catch(() => null);
  if (!entry) throw new Parse.Error(Parse.Error.OBJECT_NOT_FOUND, 'No such conversation of yours.');
  return entry;
}

// The message an edit or delete addresses: "opening" (the post's own text)
// or the "messageId" of one of the sender's thread messages, never both.
function addressedMessage(request, entry) {
  const { opening, messageId } = request.params;
  if (opening === true && messageId === undefined) return { opening: true };
  if (opening !== undefined || typeof messageId !== 'string' || !messageId) {
    throw new Parse.Error(Parse.Error.INVALID_JSON, 'Send either opening or messageId.');
  }
  const index = (entry.get('thread') || []).findIndex((m) => m.id === messageId && m.from === 'user');
  if (index < 0) throw new Parse.Error(Parse.Error.OBJECT_NOT_FOUND, 'No such message of yours.');
  return { index };
}

Parse.Cloud.define('getFeedbackConversation', async (request) => {
  const post = (await ownEntry(request)).toJSON();
  delete post.guestSecret;
  post.mine = true;
  post.thread = (post.thread || []).map((message) => ({ ...message, mine: message.from === 'user' }));
  return post;
});

// Deleting the opening message takes the whole post away.
Parse.Cloud.define('deleteFeedbackMessage', async (request) => {
  const entry = await ownEntry(request);
  const address = addressedMessage(request, entry);
  if (address.opening) {
    await entry.destroy({ useMasterKey: true });
    return { deleted: 'post' };
  }
  const thread = entry.get('thread').slice();
  thread.splice(address.index, 1);
  entry.set('thread', thread);
  await entry.save(null, { useMasterKey: true });
  return { deleted: 'message' };
});

Parse.Cloud.define('editFeedbackMessage', async (request) => {
  const entry = await ownEntry(request);
  const address = addressedMessage(request, entry);
  const { text } = request.params;
  if (typeof text !== 'string') throw new Parse.Error(Parse.Error.INVALID_JSON, 'text must be a text.');
  const now = new Date().toISOString();
  if (address.opening) {
    if (!text.trim() && (entry.get('attachments') || []).length === 0) {
      throw new Parse.Error(Parse.Error.INVALID_JSON, 'An empty message.');
    }
    entry.set('idea', text);
    entry.set('ideaEditedAt', now);
  } else {
    const thread = entry.get('thread').slice();
    const message = thread[address.index];
    if (!text.trim() && (message.attachments || []).length === 0) {
      throw new Parse.Error(Parse.Error.INVALID_JSON, 'An empty message.');
    }
    thread[address.index] = { ...message, text, editedAt: now };
    entry.set('thread', thread);
  }
  await entry.save(null, { useMasterKey: true });
  return { ok: true };
});

// This backend has no push provider: every registration is answered as
// unavailable, as the deployed backend answers where push is not set up.
Parse.Cloud.define('orvaneRegisterFeedbackPush', (request) => {
  feedbackSender(request);
  return { unavailable: true, enabled: false };
});

// A test's fault switch: the next `times` uploads of the file named `name`
// fail with HTTP 500, as an overloaded file store answers.
const failingUploads = new Map();
Parse.Cloud.define('peerFailUploads', (request) => {
  if (!request.master) throw new Parse.Error(Parse.Error.OPERATION_FORBIDDEN, 'Master key required.');
  failingUploads.set(request.params.name, request.params.times);
  return {};
});

// The names of the stored files, for tests that count uploads.
Parse.Cloud.define('peerStoredFiles', (request) => {
  if (!request.master) throw new Parse.Error(Parse.Error.OPERATION_FORBIDDEN, 'Master key required.');
  return { names: [...global.peerFiles.files.keys()] };
});

Parse.Cloud.beforeSave(Parse.File, (request) => {
  const name = request.file.name();
  const left = failingUploads.get(name) || 0;
  if (left > 0) {
    failingUploads.set(name, left - 1);
    throw new Parse.Error(Parse.Error.INTERNAL_SERVER_ERROR, `The file store is busy: ${name}`);
  }
});
