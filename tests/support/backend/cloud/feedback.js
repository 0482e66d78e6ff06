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
    return post;
  });
  return { results };
});
