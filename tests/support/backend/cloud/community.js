// The community board of the deployed backend, as the peer runs it: public
// posts of "FeedbackEntry" page by page, one public post, read marks per
// viewer ("FeedbackRead"), watched threads ("FeedbackWatch") and the unread
// replies of watched posts. A viewer is the signed-in user, else the guest
// that sends its id and secret.
'use strict';

function viewerOf(request) {
  if (request.user) return 'user:' + request.user.id;
  const { guestId, guestSecret } = request.params;
  if (typeof guestId !== 'string' || typeof guestSecret !== 'string' || !guestId || !guestSecret) {
    throw new Parse.Error(Parse.Error.INVALID_SESSION_TOKEN, 'Sign in or send the guest identity.');
  }
  return 'guest:' + guestId;
}

function ideaIdOf(request) {
  const { ideaId } = request.params;
  if (typeof ideaId !== 'string' || !ideaId) throw new Parse.Error(Parse.Error.INVALID_QUERY, 'ideaId is required.');
  return ideaId;
}

function publicJson(entry) {
  const post = entry.toJSON();
  delete post.guestSecret;
  delete post.guestId;
  delete post.author;
  return post;
}

async function publicEntry(ideaId) {
  const query = new Parse.Query('FeedbackEntry');
  query.equalTo('objectId', ideaId);
  query.equalTo('visibility', 'public');
  return query.first({ useMasterKey: true });
}

Parse.Cloud.define('listPublicFeedback', async (request) => {
  const { limit, skip, type } = request.params;
  const pageSize = Number.isInteger(limit) && limit > 0 ? limit : 50;
  const query = new Parse.Query('FeedbackEntry');
  query.equalTo('visibility', 'public');
  if (typeof type === 'string' && type) query.equalTo('type', type);
  query.descending('createdAt');
  query.skip(Number.isInteger(skip) && skip > 0 ? skip : 0);
  query.limit(pageSize + 1);
  const found = await query.find({ useMasterKey: true });
  const results = found.slice(0, pageSize).map(publicJson);
  return { results, hasMore: found.length > pageSize };
});

Parse.Cloud.define('getPublicFeedback', async (request) => {
  const entry = await publicEntry(ideaIdOf(request));
  if (!entry) throw new Parse.Error(Parse.Error.OBJECT_NOT_FOUND, 'No such public post.');
  return { post: publicJson(entry) };
});

async function readRecord(viewer, ideaId) {
  const query = new Parse.Query('FeedbackRead');
  query.equalTo('viewer', viewer);
  query.equalTo('ideaId', ideaId);
  return query.first({ useMasterKey: true });
}

Parse.Cloud.define('markFeedbackRead', async (request) => {
  const viewer = viewerOf(request);
  const ideaId = ideaIdOf(request);
  const record = (await readRecord(viewer, ideaId)) || new Parse.Object('FeedbackRead');
  record.set('viewer', viewer);
  record.set('ideaId', ideaId);
  record.set('readAt', new Date());
  await record.save(null, { useMasterKey: true });
  return {};
});

async function watchRecord(viewer, ideaId) {
  const query = new Parse.Query('FeedbackWatch');
  query.equalTo('viewer', viewer);
  query.equalTo('ideaId', ideaId);
  return query.first({ useMasterKey: true });
}

Parse.Cloud.define('orvaneFeedbackWatch', async (request) => {
  const viewer = viewerOf(request);
  const ideaId = ideaIdOf(request);
  const { watching } = request.params;
  const record = await watchRecord(viewer, ideaId);
  if (typeof watching !== 'boolean') return { watching: !!record };
  if (watching && !record) {
    const made = new Parse.Object('FeedbackWatch');
    made.set('viewer', viewer);
    made.set('ideaId', ideaId);
    await made.save(null, { useMasterKey: true });
  } else if (!watching && record) {
    await record.destroy({ useMasterKey: true });
  }
  return { watching };
});

// Replies of others after the viewer's read mark, and the newest message time.
Parse.Cloud.define('orvaneFeedbackWatchUnread', async (request) => {
  const viewer = viewerOf(request);
  const watches = new Parse.Query('FeedbackWatch');
  watches.equalTo('viewer', viewer);
  const unread = {};
  const lastMessageAt = {};
  for (const watch of await watches.find({ useMasterKey: true })) {
    const ideaId = watch.get('ideaId');
    const entry = await publicEntry(ideaId);
    if (!entry) continue;
    const read = await readRecord(viewer, ideaId);
    const readAt = read ? read.get('readAt').getTime() : 0;
    let count = 0;
    let newest = null;
    for (const message of entry.get('thread') || []) {
      const at = Date.parse(message.at);
      if (Number.isNaN(at)) continue;
      if (newest === null || at > newest) newest = at;
      if (at > readAt && message.viewer !== viewer) count += 1;
    }
    if (count > 0) unread[ideaId] = count;
    if (newest !== null) lastMessageAt[ideaId] = new Date(newest).toISOString();
  }
  return { unread, lastMessageAt };
});
