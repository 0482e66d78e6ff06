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
