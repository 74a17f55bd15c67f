// The browser test's check of an update, in a profile of its own on a copy
// of the site: after a first visit, "another build" of the copy (the page
// and loader changed, the service worker and build information stamped
// anew) is installed by a reload; the new offline cache then holds every
// file of the new build with the new bytes and no other cache is left, and
// only the changed files' bytes were downloaded again. Must not change the
// site it was given.
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { startServeWeb } = require('../../web/tools/serve-process');
const { stampSite } = require('../../web/tools/build-site');

const TIMEOUT_MS = 60000;

function expect(condition, message) {
  if (!condition) throw new Error(message);
}

// Each file the offline cache must hold and the SHA-256 of its bytes.
function expectedCache(site) {
  const stamped = ['sw.js'];
  return Object.fromEntries(fs.readdirSync(site).filter((file) => !stamped.includes(file))
    .map((file) => [file, crypto.createHash('sha256').update(fs.readFileSync(path.join(site, file))).digest('base64')]));
}

async function visit(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => typeof self.towerFirstFrameMs === 'number', null, { timeout: TIMEOUT_MS });
}

// The page's view of the offline caches: their names, and the SHA-256 of
// each file the one named holds.
function readCaches(page, name) {
  return page.evaluate(async (cacheName) => {
    const names = await caches.keys();
    const cache = await caches.open(cacheName);
    const held = {};
    for (const request of await cache.keys()) {
      const bytes = await (await cache.match(request)).arrayBuffer();
      const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
      held[new URL(request.url).pathname.slice(1)] = btoa(String.fromCharCode(...digest));
    }
    return { names, held };
  }, name);
}

// Until the new worker has taken over: its cache alone is left.
async function waitForOnlyCache(page, name) {
  const deadline = Date.now() + TIMEOUT_MS;
  let names = [];
  while (Date.now() < deadline) {
    names = await page.evaluate(() => caches.keys());
    if (names.length === 1 && names[0] === name) return;
    await page.waitForTimeout(250);
  }
  throw new Error(`caches ${names.join(', ')} after ${TIMEOUT_MS} ms, not ${name} alone`);
}

async function runUpdateChecks(checks, site, launch) {
  const top = fs.mkdtempSync(path.join(os.tmpdir(), 'tower-web-update-'));
  const copy = path.join(top, 'site');
  fs.cpSync(site, copy, { recursive: true });
  const server = await startServeWeb(copy, { log: true });
  const context = await launch(path.join(top, 'profile'));
  try {
    await checks.run('an update fills a new offline cache with the new build\'s bytes only', async () => {
      const page = context.pages()[0] || await context.newPage();
      await visit(page, `${server.url}?test`);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(() => !!navigator.serviceWorker.controller, null, { timeout: TIMEOUT_MS });

      // Another build: the page and the loader change, the rest stays.
      const changed = ['index.html', 'loader.js'];
      fs.appendFileSync(path.join(copy, 'index.html'), '<!-- another build -->\n');
      fs.appendFileSync(path.join(copy, 'loader.js'), '// another build\n');
      const version = stampSite(copy, 'tower');
      const updateFrom = server.answers.length;
      await visit(page, `${server.url}?test`);
      const cacheName = `tower-${version}`;
      await waitForOnlyCache(page, cacheName);

      const { names, held } = await readCaches(page, cacheName);
      const wanted = expectedCache(copy);
      const wrong = Object.keys(wanted).filter((file) => held[file] !== wanted[file]);
      expect(wrong.length === 0, `not the new build's bytes: ${wrong.join(', ')} (caches ${names.join(', ')})`);
      const extra = Object.keys(held).filter((file) => !(file in wanted));
      expect(extra.length === 0, `the cache holds more: ${extra.join(', ')}`);

      const downloaded = server.answers.slice(updateFrom).filter((answer) => answer.status === 200)
        .map((answer) => (answer.url.split('?')[0].replace(/\/$/, '/index.html')).slice(1));
      const needless = downloaded.filter((file) => ![...changed, 'build-info.js', 'sw.js'].includes(file));
      expect(needless.length === 0, `downloaded again though unchanged: ${needless.join(', ')}`);
      return `${Object.keys(held).length} files in ${cacheName}; downloaded again: ${downloaded.sort().join(', ')}`;
    });
  } finally {
    await context.close();
    await server.stop();
    fs.rmSync(top, { recursive: true, force: true });
  }
}

module.exports = { runUpdateChecks };
