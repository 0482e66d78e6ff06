// The corridor analysis of the deployed backend, as the peer runs it: a
// request for the region around a point starts a job that is "pending" when
// asked for and "running" until it is done; a finished job stores one
// "AircraftCorridorAnalysis" row per region (regionKey, endDay, archive {url})
// and the request answers "ready". Each new job counts towards the user's
// monthly limit, beyond which the request answers "monthly_limit".
// The tests set three Config parameters with the master key:
// "orvaneAircraftCorridorArchiveBase" (the https address under which the
// archives "<regionKey>.json.gz" are served; required),
// "orvaneAircraftCorridorJobMs" (how long a job takes, 0 unless set) and
// "orvaneAircraftCorridorMonthlyLimit" (new jobs per user and month, 20
// unless set).
'use strict';

const className = 'AircraftCorridorAnalysis';
const jobs = new Map();  // regionKey -> { readyAt, asked, saving }
const jobsPerUserMonth = new Map();  // "<user id> <yyyy-mm>" -> count

function regionKey(lat, lon, days) {
  return `v1_${Math.floor(lat / 0.25)}_${Math.floor(lon / 0.25)}_${days}`;
}

async function storedAnalysis(key) {
  return new Parse.Query(className).equalTo('regionKey', key).first({ useMasterKey: true });
}

// The row of a finished job: a forced job replaces the region's row, so
// that its revision (objectId and updatedAt) changes.
async function saveAnalysis(key, job) {
  const row = (await storedAnalysis(key)) || new Parse.Object(className);
  const acl = new Parse.ACL();
  acl.setPublicReadAccess(true);
  row.setACL(acl);
  row.set('regionKey', key);
  row.set('endDay', new Date(job.readyAt).toISOString().slice(0, 10));
  row.set('archive', { url: `${job.archiveBase}/${key}.json.gz` });
  await row.save(null, { useMasterKey: true });
}

function finish(key, job) {
  if (!job.saving) {
    job.saving = saveAnalysis(key, job).finally(() => {
      if (jobs.get(key) === job) jobs.delete(key);
    });
  }
  return job.saving;
}

function firstOfNextMonth(now) {
  return new Date(Date.UTC(now.getUTCFullYear(), now.getUTCMonth() + 1, 1)).toISOString();
}

Parse.Cloud.define('orvaneRequestAircraftCorridors', async (request) => {
  if (!request.user) throw new Parse.Error(Parse.Error.INVALID_SESSION_TOKEN, 'Sign in required.');
  const { lat, lon, days, force } = request.params;
  if (typeof lat !== 'number' || typeof lon !== 'number' || !Number.isInteger(days) || days <= 0) {
    throw new Parse.Error(Parse.Error.INVALID_QUERY, 'lat, lon and a whole number of days are required.');
  }
  const key = regionKey(lat, lon, days);

  const running = jobs.get(key);
  if (running) {
    if (Date.now() >= running.readyAt) {
      await finish(key, running);
      return { state: 'ready' };
    }
    const state = running.asked ? 'running' : 'pending';
    running.asked = true;
    return { state, nextRequestAt: new Date(running.readyAt).toISOString() };
  }
  if (force !== true && (await storedAnalysis(key))) return { state: 'ready' };

  const config = await Parse.Config.get({ useMasterKey: true });
  const archiveBase = config.get('orvaneAircraftCorridorArchiveBase');
  if (typeof archiveBase !== 'string' || !archiveBase.startsWith('https://')) {
    throw new Parse.Error(Parse.Error.SCRIPT_FAILED, 'The corridor archive address is not configured.');
  }
  const limit = Number(config.get('orvaneAircraftCorridorMonthlyLimit') ?? 20);
  const now = new Date();
  const month = `${request.user.id} ${now.toISOString().slice(0, 7)}`;
  const used = jobsPerUserMonth.get(month) || 0;
  if (used >= limit) return { state: 'monthly_limit', nextRequestAt: firstOfNextMonth(now) };
  jobsPerUserMonth.set(month, used + 1);

  const jobMs = Number(config.get('orvaneAircraftCorridorJobMs') ?? 0);
  const job = { readyAt: now.getTime() + jobMs, asked: false, archiveBase };
  jobs.set(key, job);
  setTimeout(() => finish(key, job).catch((error) => console.error(`corridor job ${key} failed: ${error}`)), jobMs);
  return { state: 'pending', nextRequestAt: new Date(job.readyAt).toISOString() };
});
