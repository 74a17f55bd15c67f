#!/usr/bin/env node
// Tests of scripts/serve-web on a small site of its own: a client that
// accepts gzip gets the program, data and text files gzip-compressed with
// bytes that inflate to the file, a client that does not gets the file as it
// is, a file changed on disk is never answered from a stale compressed copy,
// a client that names the ETag of what it holds gets 304 until the file
// changes,
// and the safety rules hold (GET and HEAD without a body only, no listing,
// nothing outside the site folder, no dotfiles); a request that does not
// arrive whole within a few seconds is dropped, one client holds no more
// than a handful of connections waiting for one, and a flood of half-sent
// requests under a small descriptor limit locks nobody out. Prints one
// line per check and "N passed, M failed"; exits non-zero on any failure.
// Needs nothing but node.
//
//   node tests/web/serve-web-test.js
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const net = require('net');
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
  // Dotfiles a build or an editor may leave in the folder, and a link to one.
  fs.mkdirSync(path.join(root, '.git'));
  fs.writeFileSync(path.join(root, '.git', 'config'), 'a dotfile');
  fs.writeFileSync(path.join(root, '.env'), 'a dotfile');
  fs.writeFileSync(path.join(root, 'folder', '.notes.txt'), 'a dotfile');
  fs.symlinkSync('.env', path.join(root, 'env-link.txt'));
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

// A raw connection from `localAddress` that has sent `text`; resolves once
// connected with the socket and a promise of how many ms after `text` was
// sent the server closed it. Rejects when no connection is made within 2 s
// (a server that no longer accepts).
function halfRequest(port, text, localAddress = '127.0.0.1') {
  return new Promise((resolve, reject) => {
    const socket = net.connect({ host: '127.0.0.1', port, localAddress }, () => {
      clearTimeout(refused);
      const sent = Date.now();
      socket.write(text);
      resolve({ socket, closed });
      closedAt(sent);
    });
    let closedAt;
    const closed = new Promise((done) => {
      closedAt = (sent) => socket.on('close', () => done(Date.now() - sent));
    });
    socket.on('data', () => {});
    socket.on('error', () => {});
    socket.once('error', reject);
    const refused = setTimeout(() => {
      socket.destroy();
      reject(new Error('no connection within 2 s'));
    }, 2000);
  });
}

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// How many of the sockets the server has not closed.
function stillOpen(sockets) {
  return sockets.filter((socket) => !socket.destroyed && !socket.readableEnded).length;
}

// Longest a request may take to arrive before the server drops it, with room
// for a loaded machine: "within a few seconds".
const DROPPED_WITHIN_MS = 8000;
// Connections one client may keep waiting for a request: "a handful".
const HANDFUL = 8;

class Checks {
  constructor() {
    this.passed = 0;
    this.failed = 0;
  }

  async run(name, body) {
    try {
      const detail = await body();
      this.passed += 1;
      console.log(`ok - ${name}${detail ? ` (${detail})` : ''}`);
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

  await checks.run('a client holding the file\'s version gets 304 without the bytes, until the file changes', async () => {
    const file = path.join(root, 'tower.data');
    const first = await request(port, 'GET', '/tower.data', gzip);
    const plain = await request(port, 'GET', '/tower.data');
    const tag = first.headers.etag;
    expect(/^"[^"]+"$/.test(tag || ''), `ETag ${tag}`);
    expect(plain.headers.etag && plain.headers.etag !== tag, 'the gzip and the plain bytes share an ETag');
    for (const [method, headers] of [['GET', gzip], ['HEAD', gzip]]) {
      for (const named of [tag, `W/${tag}`, `"other", ${tag}`, '*']) {
        const again = await request(port, method, '/tower.data', { ...headers, 'If-None-Match': named });
        expect(again.status === 304 && again.body.length === 0, `${method} "${named}": HTTP ${again.status}, ${again.body.length} bytes`);
        expect(again.headers.etag === tag && /accept-encoding/i.test(again.headers.vary || ''),
          `${method} "${named}": ETag ${again.headers.etag}, Vary ${again.headers.vary}`);
      }
    }
    const other = await request(port, 'GET', '/tower.data', { ...gzip, 'If-None-Match': plain.headers.etag });
    expectGzipOf(other, files['tower.data'], 'the plain bytes\' tag asked with gzip');
    const changed = compressibleBytes(files['tower.data'].length, 10);
    fs.writeFileSync(file, changed);
    const later = new Date(Date.now() + 10000);
    fs.utimesSync(file, later, later);
    const fresh = await request(port, 'GET', '/tower.data', { ...gzip, 'If-None-Match': tag });
    expectGzipOf(fresh, changed, 'after a change');
    expect(fresh.headers.etag !== tag, 'the ETag did not change with the file');
    files['tower.data'] = changed;
  });

  await checks.run('the safety rules hold with compression', async () => {
    const cases = [
      ['POST', '/tower.js', 405], ['PUT', '/tower.js', 405], ['DELETE', '/tower.js', 405],
      ['GET', '/folder/', 404], ['GET', '/folder', 404], ['GET', '/missing.js', 404],
      ['GET', '/..%2Fsecret.txt', 403], ['GET', '/folder/..%2F..%2Fsecret.txt', 403],
      ['GET', '/link-out.txt', 403], ['GET', '/tower.js%00.txt', 403],
      ['GET', '/.env', 404], ['HEAD', '/.env', 404], ['GET', '/%2Eenv', 404], ['GET', '/.git/config', 404],
      ['GET', '/.git/', 404], ['GET', '/folder/.notes.txt', 404], ['GET', '/env-link.txt', 404],
      ['GET', '/folder/..%2F.env', 404],
    ];
    for (const [method, pathname, status] of cases) {
      const response = await request(port, method, pathname, gzip);
      expect(response.status === status, `${method} ${pathname}: HTTP ${response.status}, not ${status}`);
      expect(!response.body.includes('outside the site'), `${method} ${pathname}: sent the file outside the site`);
      expect(!response.body.includes('a dotfile'), `${method} ${pathname}: sent a dotfile`);
      if (status === 405) expect(response.headers.allow === 'GET, HEAD', `${method}: Allow "${response.headers.allow}"`);
    }
    expectGzipOf(await request(port, 'GET', '/with-index/', gzip), files['with-index/index.html'], '/with-index/');
    for (const headers of [{ 'Content-Length': '5' }, { 'Transfer-Encoding': 'chunked' }]) {
      const response = await new Promise((resolve, reject) => {
        const req = http.request({ host: '127.0.0.1', port, method: 'GET', path: '/tower.js', headers }, (answer) => {
          answer.resume();
          answer.on('end', () => resolve(answer));
        });
        req.on('error', reject);
        req.end('hello');
      });
      expect(response.statusCode === 400, `a GET with ${Object.keys(headers)[0]}: HTTP ${response.statusCode}`);
    }
  });

  await checks.run('a request that does not arrive whole within a few seconds is dropped', async () => {
    const started = Date.now();
    const cases = [
      ['nothing sent', ''],
      ['half a request line', 'GET /tower.j'],
      ['headers without their end', 'GET /tower.js HTTP/1.1\r\nHost: x\r\n'],
      ['a whole request, then half of the next', 'GET /tiny.txt HTTP/1.1\r\nHost: x\r\n\r\nGET /tiny.txt HTTP/1.1\r\n'],
    ];
    const opened = await Promise.all(cases.map(([, text]) => halfRequest(port, text)));
    let waits;
    try {
      waits = await Promise.all(opened.map((o) => Promise.race([o.closed, sleep(DROPPED_WITHIN_MS + 2000)])));
    } finally {
      for (const o of opened) o.socket.destroy();
    }
    cases.forEach(([what], i) => {
      expect(waits[i] !== undefined && waits[i] <= DROPPED_WITHIN_MS, `${what}: still open after ${Date.now() - started} ms`);
    });
    // An answer on a kept-alive connection starts the wait anew: the first
    // request of the last case was answered.
    return `dropped after ${waits.map((ms) => `${(ms / 1000).toFixed(1)} s`).join(', ')}`;
  });

  await checks.run('one client holds at most a handful of connections waiting for a request', async () => {
    // Another address of the loopback range is another client: its few
    // waiting connections outlast the first client's flood.
    const other = await Promise.all(Array.from({ length: HANDFUL }, () => halfRequest(port, 'GET /tower', '127.0.0.2')));
    const flood = [];
    try {
      for (let i = 0; i < 60; i += 1) flood.push(await halfRequest(port, 'GET /tower.js HTTP/1.1\r\n'));
      await sleep(300);
      const floodOpen = stillOpen(flood.map((o) => o.socket));
      expect(floodOpen <= HANDFUL, `${floodOpen} of the flood's 60 half requests are still open`);
      expect(stillOpen(other.map((o) => o.socket)) === HANDFUL, 'the other client\'s connections were closed');
      // The flooding client's own next request is answered too.
      expectAsIs(await request(port, 'GET', '/tiny.txt'), files['tiny.txt'], 'a request beside the flood');
      return `${floodOpen} of 60 left open`;
    } finally {
      for (const o of [...other, ...flood]) o.socket.destroy();
    }
  });
}

// Under a small host's descriptor limit, more half-sent requests than
// descriptors: the server keeps answering at once.
async function runFloodCheck(checks, site) {
  await checks.run('a flood of half-sent requests under a 1024-descriptor limit locks nobody out', async () => {
    const server = await startServeWeb(site.root, { descriptorLimit: 1024 });
    const flood = [];
    try {
      // Sent one after the other until the server accepts no more.
      for (let i = 0; i < 1100; i += 1) {
        const opened = await halfRequest(server.port, 'GET /tower.js HTTP/1.1\r\nHost: x\r\n').catch(() => null);
        if (!opened) break;
        flood.push(opened);
      }
      const started = Date.now();
      const response = await Promise.race([request(server.port, 'GET', '/tiny.txt'), sleep(3000)]);
      expect(response !== undefined, 'no answer within 3 s beside 1,100 half-sent requests');
      expectAsIs(response, site.files['tiny.txt'], 'the answer');
      return `answered in ${Date.now() - started} ms`;
    } finally {
      for (const o of flood) o.socket.destroy();
      await server.stop();
    }
  });
}

async function main() {
  const site = makeSite();
  const checks = new Checks();
  let server;
  try {
    server = await startServeWeb(site.root);
    await runChecks(checks, server.port, site);
    await server.stop();
    server = null;
    await runFloodCheck(checks, site);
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
