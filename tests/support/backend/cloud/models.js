// The model lookup of the deployed backend, as the peer runs it:
// "orvaneReadModelMetadata" answers the metadata of stored "Model" objects,
// either by id ({"modelIds": [...]}, a map of id to metadata under "models")
// or by the MD5 of their text ({"md5": ...}, a list). Tests switch it to fail
// with the Config parameter "orvaneReadModelMetadataFails", so that the
// clients' fallback query of class "Model" is exercised.
'use strict';

const metadataKeys = ['md5', 'type', 'version', 'vertexCount', 'normalCount', 'textureCount', 'faceCount', 'lineCount'];

function metadataOf(model) {
  const entry = { objectId: model.id, updatedAt: model.updatedAt.toISOString() };
  for (const key of metadataKeys) {
    const value = model.get(key);
    if (value !== undefined) entry[key] = value;
  }
  return entry;
}

Parse.Cloud.define('orvaneReadModelMetadata', async (request) => {
  const config = await Parse.Config.get({ useMasterKey: true });
  if (config.get('orvaneReadModelMetadataFails')) {
    throw new Parse.Error(Parse.Error.SCRIPT_FAILED, 'The model metadata service is switched off.');
  }
  const { md5, modelIds } = request.params;
  const query = new Parse.Query('Model');
  query.select(metadataKeys);
  if (typeof md5 === 'string') {
    if (!/^[0-9a-f]{32}$/.test(md5)) throw new Parse.Error(Parse.Error.INVALID_QUERY, 'md5 must be 32 lower-case hexadecimal digits.');
    query.equalTo('md5', md5);
    query.limit(100);
    const found = await query.find({ useMasterKey: true });
    return found.map(metadataOf);
  }
  if (!Array.isArray(modelIds) || modelIds.some((id) => typeof id !== 'string')) {
    throw new Parse.Error(Parse.Error.INVALID_QUERY, 'Model metadata needs an md5 or a list of modelIds.');
  }
  query.containedIn('objectId', modelIds);
  query.limit(modelIds.length);
  const found = await query.find({ useMasterKey: true });
  const models = {};
  for (const model of found) models[model.id] = metadataOf(model);
  return { models };
});

// The review of 3D models that users submit for their markers. Tests store
// "ModelSubmission" objects with the master key, as the submission upload
// would (markerId, owner, name, status, iconID, submittedAt, authorName,
// marker); the functions below list them for their owner and let staff (a
// level whose tens digit is 3) read the queue and save a decision.
const submissionKeys = ['markerId', 'name', 'status', 'iconID', 'reason', 'reasonCode', 'reasonNote',
  'submittedAt', 'reviewedAt', 'modifiedAt'];
const queuePageSize = 20;

function requireUser(request) {
  if (!request.user) throw new Parse.Error(Parse.Error.OPERATION_FORBIDDEN, 'A signed-in user is required.');
  return request.user;
}

function requireStaff(request) {
  const user = requireUser(request);
  const level = Number(user.get('level')) || 0;
  if (((Math.trunc(level / 10) % 10) + 10) % 10 !== 3) {
    throw new Parse.Error(Parse.Error.OPERATION_FORBIDDEN, 'Administrator access is required.');
  }
  return user;
}

function submissionItem(object, forStaff) {
  const item = { submissionId: object.id, updatedAt: object.updatedAt.toISOString() };
  for (const key of submissionKeys) {
    const value = object.get(key);
    if (value === undefined) continue;
    item[key] = value instanceof Date ? { __type: 'Date', iso: value.toISOString() } : value;
  }
  if (forStaff) {
    item.authorName = object.get('authorName') || '';
    item.marker = object.get('marker') || {};
  }
  return item;
}

function pageOf(request) {
  const offset = Number.isInteger(request.params.offset) && request.params.offset >= 0 ? request.params.offset : 0;
  return offset;
}

Parse.Cloud.define('orvaneMyModelSubmissions', async (request) => {
  const user = requireUser(request);
  const offset = pageOf(request);
  const limit = Number.isInteger(request.params.limit) && request.params.limit > 0 ? request.params.limit : 100;
  const query = new Parse.Query('ModelSubmission');
  query.equalTo('owner', user.id);
  query.descending('submittedAt');
  query.skip(offset);
  query.limit(limit + 1);
  const found = await query.find({ useMasterKey: true });
  const items = found.slice(0, limit).map((object) => submissionItem(object, false));
  return { items, hasMore: found.length > limit, nextOffset: offset + items.length };
});

Parse.Cloud.define('orvaneAdminModelSubmissions', async (request) => {
  requireStaff(request);
  const { status, sort } = request.params;
  const offset = pageOf(request);
  const query = new Parse.Query('ModelSubmission');
  query.equalTo('status', typeof status === 'string' ? status : 'pending');
  if (sort === 'oldest') query.ascending('submittedAt');
  else if (sort === 'nameAscending') query.ascending('name');
  else if (sort === 'nameDescending') query.descending('name');
  else query.descending('submittedAt');
  query.addAscending('markerId');
  query.skip(offset);
  query.limit(queuePageSize + 1);
  const found = await query.find({ useMasterKey: true });
  const items = found.slice(0, queuePageSize).map((object) => submissionItem(object, true));
  return { items, hasMore: found.length > queuePageSize, nextOffset: offset + items.length };
});

async function currentSubmission(markerId) {
  if (typeof markerId !== 'string' || !markerId) {
    throw new Parse.Error(Parse.Error.INVALID_QUERY, 'A markerId is required.');
  }
  const query = new Parse.Query('ModelSubmission');
  query.equalTo('markerId', markerId);
  query.descending('submittedAt');
  const found = await query.first({ useMasterKey: true });
  if (!found) throw new Parse.Error(Parse.Error.OBJECT_NOT_FOUND, 'No submission for this marker.');
  return found;
}

Parse.Cloud.define('orvaneSubmittedModelReview', async (request) => {
  if (request.params.admin === true) requireStaff(request);
  else requireUser(request);
  const found = await currentSubmission(request.params.markerId);
  return { current: { status: found.get('status') || 'pending', submissionId: found.id } };
});

Parse.Cloud.define('orvaneReviewSubmittedModel', async (request) => {
  requireStaff(request);
  const { markerId, submissionId, result, reason, reasonCode, reasonNote } = request.params;
  if (result !== 'approved' && result !== 'rejected') {
    throw new Parse.Error(Parse.Error.INVALID_QUERY, 'The result must be approved or rejected.');
  }
  const found = await currentSubmission(markerId);
  if (found.id !== submissionId || (found.get('status') || 'pending') !== 'pending') {
    throw new Parse.Error(Parse.Error.SCRIPT_FAILED, 'The submission has changed.');
  }
  found.set('status', result);
  found.set('reason', typeof reason === 'string' ? reason : '');
  if (typeof reasonCode === 'string') found.set('reasonCode', reasonCode);
  if (typeof reasonNote === 'string') found.set('reasonNote', reasonNote);
  found.set('reviewedAt', new Date());
  await found.save(null, { useMasterKey: true });
  return { status: result, submissionId: found.id };
});
