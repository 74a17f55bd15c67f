#!/usr/bin/env node
// Tests of scripts/serve-web on a small site of its own: a client that
// accepts gzip gets the program, data and text files gzip-compressed with
// bytes that inflate to the file, a client that does not gets the file as it
// is, a file changed on disk is never answered from a stale compressed copy,
// and the safety rules hold (GET and HEAD only, no listing, nothing outside
// the site folder). Prints one line per check and "N passed, M failed";
// exits non-zero on any failure. Needs nothing but node.
//
//   node tests/web/serve-web-test.js
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { startServeWeb } = require('../../web/tools/serve-process');
const zlib = require('zlib');


// Text-like bytes that compress as a program or font would, not to nothing.
function compressibleBytes(size, seed) {
  const words = ['tower', 'floor', 'cabin', 'hero', 'range', 'gift', 'stairs', 'magnet'];
  const random = crypto.createHash('sha256').update(String(seed)).digest();
  let text = '';
  for (let i = 0; text.length < size; i += 1) {
    text += words[(random[i % 32] + i * 7) % words.length] + (i % 13) + ' ';
  }
  return Buffer.from(text.slice(0, size));
}

function makeSite() {
  const top = fs.mkdtempSync(path.join(os.tmpdir(), 'serve-web-test-'));
  const root = path.join(top, 'site');
  fs.mkdirSync(path.join(root, 'folder'), { recursive: true });
  fs.mkdirSync(path.join(root, 'with-index'));
  const files = {
    'index.html': compressibleBytes(3000, 1),
    'tower.js': compressibleBytes(120000, 2),
    'tower.wasm': Buffer.concat([Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]), compressibleBytes(200000, 3)]),
    'tower.data': compressibleBytes(300000, 4),
    'icon.png': crypto.randomBytes(5000),
    'tiny.txt': Buffer.from('x'),
    'folder/inner.txt': compressibleBytes(500, 5),
    'with-index/index.html': compressibleBytes(700, 6),
  };
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(root, name), bytes);
  fs.writeFileSync(path.join(top, 'secret.txt'), 'outside the site');
  fs.symlinkSync(path.join(top, 'secret.txt'), path.join(root, 'link-out.txt'));
  return { top, root, files };
}

// One request; resolves with the status, headers and the body as sent.
function request(port, method, pathname, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port, method, path: pathname, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.end();
  });
}

class Checks {
  constructor() {
    this.passed = 0;
    this.failed = 0;
  }

  async run(name, body) {
    try {
      await body();
      this.passed += 1;
      console.log(`ok - ${name}`);
    } catch (error) {
      this.failed += 1;
      console.log(`FAIL - ${name}: ${error.message}`);
    }
  }
}

function expect(condition, message) {
  if (!condition) throw new Error(message);
}

function expectGzipOf(response, bytes, what) {
  expect(response.status === 200, `${what}: HTTP ${response.status}`);
  expect(response.headers['content-encoding'] === 'gzip', `${what}: Content-Encoding ${response.headers['content-encoding']}`);
  expect(/\baccept-encoding\b/i.test(response.headers.vary || ''), `${what}: Vary "${response.headers.vary}"`);
  expect(Number(response.headers['content-length']) === response.body.length,
    `${what}: Content-Length ${response.headers['content-length']} for ${response.body.length} bytes`);
  expect(response.body.length < bytes.length, `${what}: ${response.body.length} bytes sent for ${bytes.length}`);
  expect(zlib.gunzipSync(response.body).equals(bytes), `${what}: the bytes do not inflate to the file`);
}

function expectAsIs(response, bytes, what) {
  expect(response.status === 200, `${what}: HTTP ${response.status}`);
  expect(response.headers['content-encoding'] === undefined, `${what}: Content-Encoding ${response.headers['content-encoding']}`);
  expect(response.body.equals(bytes), `${what}: the body is not the file`);
}

async function runChecks(checks, port, site) {
  const { root, files } = site;
  const gzip = { 'Accept-Encoding': 'gzip, deflate, br' };

  await checks.run('a client accepting gzip gets the program, data and text files compressed', async () => {
    for (const name of ['index.html', 'tower.js', 'tower.wasm', 'tower.data', 'folder/inner.txt']) {
      expectGzipOf(await request(port, 'GET', `/${name}`, gzip), files[name], name);
    }
    expectGzipOf(await request(port, 'GET', '/', gzip), files['index.html'], '/');
  });

  await checks.run('a client that does not accept gzip gets each file as it is', async () => {
    for (const [name, headers] of [['tower.data', {}], ['tower.wasm', { 'Accept-Encoding': 'identity' }]]) {
      const response = await request(port, 'GET', `/${name}`, headers);
      expectAsIs(response, files[name], name);
      expect(/\baccept-encoding\b/i.test(response.headers.vary || ''), `${name}: no Vary: Accept-Encoding`);
      expect(Number(response.headers['content-length']) === files[name].length, `${name}: wrong Content-Length`);
    }
  });

  await checks.run('Accept-Encoding is read with its qualities', async () => {
    const cases = [
      ['gzip', true], ['GZIP', true], ['x-gzip', true], ['*', true], ['br;q=1.0, gzip;q=0.5', true],
      ['gzip;q=0', false], ['gzip; q=0.000', false], ['*;q=0', false], ['deflate, br', false], ['identity', false],
      ['gzip;q=0, *', false], ['', false],
    ];
    for (const [header, compressed] of cases) {
      const response = await request(port, 'GET', '/tower.js', { 'Accept-Encoding': header });
      if (compressed) expectGzipOf(response, files['tower.js'], `"${header}"`);
      else expectAsIs(response, files['tower.js'], `"${header}"`);
    }
  });

  await checks.run('pictures and files gzip cannot shrink go out as they are', async () => {
    expectAsIs(await request(port, 'GET', '/icon.png', gzip), files['icon.png'], 'icon.png');
    expectAsIs(await request(port, 'GET', '/tiny.txt', gzip), files['tiny.txt'], 'tiny.txt');
  });

  await checks.run('HEAD answers the headers GET would, without a body', async () => {
    for (const headers of [gzip, {}]) {
      const get = await request(port, 'GET', '/tower.data', headers);
      const head = await request(port, 'HEAD', '/tower.data', headers);
      expect(head.status === 200 && head.body.length === 0, `HEAD: HTTP ${head.status}, ${head.body.length} bytes`);
      for (const name of ['content-type', 'content-length', 'content-encoding', 'vary']) {
        expect(head.headers[name] === get.headers[name], `${name}: "${head.headers[name]}" for GET's "${get.headers[name]}"`);
      }
    }
  });

  await checks.run('requests arriving together all get the whole file', async () => {
    const file = path.join(root, 'tower.data');
    const bytes = compressibleBytes(310000, 7);
    fs.writeFileSync(file, bytes);
    const answers = await Promise.all(Array.from({ length: 6 }, () => request(port, 'GET', '/tower.data', gzip)));
    answers.forEach((response, i) => expectGzipOf(response, bytes, `request ${i + 1}`));
    files['tower.data'] = bytes;
  });

  await checks.run('a file changed on disk is sent new, never from a stale compressed copy', async () => {
    const file = path.join(root, 'tower.wasm');
    expectGzipOf(await request(port, 'GET', '/tower.wasm', gzip), files['tower.wasm'], 'before');
    const longer = Buffer.concat([files['tower.wasm'], compressibleBytes(4000, 8)]);
    fs.writeFileSync(file, longer);
    expectGzipOf(await request(port, 'GET', '/tower.wasm', gzip), longer, 'after a longer write');
    // Same size, other bytes, another modification time.
    const same = compressibleBytes(longer.length, 9);
    fs.writeFileSync(file, same);
    const later = new Date(Date.now() + 5000);
    fs.utimesSync(file, later, later);
    expectGzipOf(await request(port, 'GET', '/tower.wasm', gzip), same, 'after a write of the same size');
    fs.rmSync(file);
    const gone = await request(port, 'GET', '/tower.wasm', gzip);
    expect(gone.status === 404, `after removal: HTTP ${gone.status}`);
  });

  await checks.run('the safety rules hold with compression', async () => {
    const cases = [
      ['POST', '/tower.js', 405], ['PUT', '/tower.js', 405], ['DELETE', '/tower.js', 405],
      ['GET', '/folder/', 404], ['GET', '/folder', 404], ['GET', '/missing.js', 404],
      ['GET', '/..%2Fsecret.txt', 403], ['GET', '/folder/..%2F..%2Fsecret.txt', 403],
      ['GET', '/link-out.txt', 403], ['GET', '/tower.js%00.txt', 403],
    ];
    for (const [method, pathname, status] of cases) {
      const response = await request(port, method, pathname, gzip);
      expect(response.status === status, `${method} ${pathname}: HTTP ${response.status}, not ${status}`);
      expect(!response.body.includes('outside the site'), `${method} ${pathname}: sent the file outside the site`);
      if (status === 405) expect(response.headers.allow === 'GET, HEAD', `${method}: Allow "${response.headers.allow}"`);
    }
    expectGzipOf(await request(port, 'GET', '/with-index/', gzip), files['with-index/index.html'], '/with-index/');
  });
}

async function main() {
  const site = makeSite();
  const checks = new Checks();
  let server;
  try {
    server = await startServeWeb(site.root);
    await runChecks(checks, server.port, site);
  } catch (error) {
    checks.failed += 1;
    console.log(`FAIL - serve-web: ${error.message}`);
  } finally {
    if (server) await server.stop();
    fs.rmSync(site.top, { recursive: true, force: true });
  }
  console.log(`${checks.passed} passed, ${checks.failed} failed`);
  process.exitCode = checks.failed === 0 ? 0 : 1;
}

main();
