// The cloud backend of the account and sync tests: parse-server over the
// throw-away PostgreSQL cluster the test fixture started, listening on
// 127.0.0.1 only. Started by tests/support/backend_peer.cpp, which starts it
// while the database is still starting (loading parse-server takes the
// longest): the keys come from the environment, the database's port later as
// the line "database <port>" on stdin. It prints "listening <port>" once
// requests can be served and stops cleanly on SIGTERM or when stdin closes.
'use strict';

// parse-server creates ./logs at load time unless this is set before it loads.
process.env.PARSE_SERVER_LOGS_FOLDER = 'null';

const http = require('http');
const path = require('path');
const express = require('express');
const { ParseServer } = require('parse-server');

function required(name) {
  const value = process.env[name];
  if (!value) {
    console.error(`backend peer: ${name} is not set`);
    process.exit(2);
  }
  return value;
}

const mountPath = '/parse';

// The first line of stdin, "database <port>"; the end of stdin before it
// means the fixture gave up.
function databasePortFromStdin() {
  return new Promise((resolve, reject) => {
    let text = '';
    process.stdin.setEncoding('utf8');
    process.stdin.on('data', (chunk) => {
      text += chunk;
      const match = /^database (\d+)\n/.exec(text);
      if (match) resolve(match[1]);
      else if (text.includes('\n')) reject(new Error(`unexpected line on stdin: ${text.trim()}`));
    });
    process.stdin.on('end', () => reject(new Error('stdin closed before the database port came')));
  });
}

// Uploaded files ("/files/<name>"), kept in memory for the life of the peer:
// the deployed backend's file store, without a database of its own. The
// cloud code reads the names stored (global.peerFiles).
class MemoryFilesAdapter {
  constructor() {
    this.files = new Map();
  }
  async createFile(filename, data, contentType) {
    this.files.set(filename, { data: Buffer.from(data), contentType });
    return {};
  }
  async deleteFile(filename) {
    this.files.delete(filename);
  }
  async getFileData(filename) {
    const file = this.files.get(filename);
    if (!file) throw new Error(`no file ${filename}`);
    return file.data;
  }
  getFileLocation(config, filename) {
    return `${config.mount}/files/${config.applicationId}/${encodeURIComponent(filename)}`;
  }
}

async function main() {
  const databasePort = await databasePortFromStdin();
  global.peerFiles = new MemoryFilesAdapter();
  const api = new ParseServer({
    filesAdapter: global.peerFiles,
    // The cluster trusts local connections; the pool stays small to keep the
    // database's memory low while several test processes run at once.
    databaseURI: `postgres://postgres@127.0.0.1:${databasePort}/postgres?max=2`,
    appId: required('BACKEND_PEER_APP_ID'),
    restAPIKey: required('BACKEND_PEER_REST_KEY'),
    masterKey: required('BACKEND_PEER_MASTER_KEY'),
    masterKeyIps: ['127.0.0.1', '::1'],
    serverURL: 'http://127.0.0.1/parse',  // only parse-server's own calls; none are made here
    // The backend's side of the user-data sync and of the QR sign-in (cloud/).
    cloud: path.join(__dirname, 'cloud', 'main.js'),
    mountPath,
    // The app creates its classes by writing to them, as against the
    // deployed backend.
    allowClientClassCreation: true,
    // As the deployed backend, refusals name what was refused (such as the
    // action "addField" of a class whose schema may not grow): the marker
    // writes recognise a missing field by it.
    enableSanitizedErrorResponse: false,
    logLevel: 'error',
    silent: true,
    verbose: false,
    // The future defaults, set now so that start-up prints no deprecation notices.
    // Signed-out devices upload their feedback attachments too.
    fileUpload: { allowedFileUrlDomains: ['127.0.0.1'], enableForPublic: true },
    pages: { encodePageParamHeaders: true },
    readOnlyMasterKeyIps: ['127.0.0.1', '::1'],
    requestComplexity: {
      includeDepth: 10,
      includeCount: 100,
      subqueryDepth: 10,
      queryDepth: 10,
      graphQLDepth: 20,
      graphQLFields: 200,
      batchRequestLimit: 100,
    },
    enableProductPurchaseLegacyApi: false,
    allowExpiredAuthDataToken: false,
    // Users read their own protected fields (their e-mail address, as the
    // account page and the refresh from "/users/me" need); others still do not.
    protectedFieldsOwnerExempt: true,
    // The password sign-in looks a user's exact name up by the name or
    // address typed, before signing in; the e-mail address itself stays
    // protected.
    enforcePrivateUsers: false,
    protectedFieldsTriggerExempt: true,
    protectedFieldsSaveResponseExempt: false,
    installation: { duplicateDeviceTokenActionEnforceAuth: true },
    allowAggregationForReadOnlyMasterKey: false,
  });
  await api.start();

  const app = express();
  app.use(mountPath, api.app);
  const server = http.createServer(app);
  // handleShutdown closes the HTTP server it finds here, then the pool.
  api.server = server;

  let stopping = false;
  const stop = async () => {
    if (stopping) return;
    stopping = true;
    try {
      await api.handleShutdown();
    } finally {
      process.exit(0);
    }
  };
  process.on('SIGTERM', stop);
  process.on('SIGINT', stop);
  process.stdin.on('end', stop);

  server.listen(0, '127.0.0.1', () => {
    process.stdout.write(`listening ${server.address().port}\n`);
  });
}

main().catch((error) => {
  console.error('backend peer failed to start:', error);
  process.exit(1);
});
