// The browser test's checks of the saved games' folder on the web, in a
// browser profile of their own: one tab of the game at a time holds the
// folder and writes it back to IndexedDB (a second tab reports it in use,
// writes nothing and, once the first is closed, reloads and holds it), by
// Web Locks and by the broadcast protocol a page on plain HTTP uses (asked
// for with "&lock=broadcast"), also for two tabs started together; a write-
// back the browser refuses (Chromium's storage quota override) is reported
// until a later one succeeds; a page closed in the middle of a write-back
// leaves IndexedDB with the whole old or the whole new set of save files.
// IndexedDB is read directly (IDBFS keeps one record per path in the
// database named after the folder). Must not download a browser.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { startServeWeb } = require('../../web/tools/serve-process');

const FIRST_FRAME_TIMEOUT_MS = 60000;
const WAIT_MS = 15000;
const IN_USE_NOTICE = 'Progress is not being saved: the game is open in another tab';
const FULL_FAILURE = 'the browser\'s storage is full';
// The save files of one level, and how big the test makes each so that a
// write-back of the set takes long enough to be cut off.
const SET_FILES = ['pi.dat', 'sp.dat', 'hl.dat'];
const SET_FILE_BYTES = 6 * 1024 * 1024;
// How long after a set's renames each closing page is closed (null: while
// the set is being written).
const CLOSE_AFTER_MS = [null, 0, 5, 15, 30, 60, 120];

function expect(condition, message) {
  if (!condition) throw new Error(message);
}

// Polls `probe` in the page until it answers true; a page navigating
// meanwhile (a reload) is simply asked again.
async function until(page, probe, argument, what, timeout = WAIT_MS) {
  const deadline = Date.now() + timeout;
  for (;;) {
    try {
      if (await page.evaluate(probe, argument)) return;
    } catch (error) { /* the page is between two documents */ }
    if (Date.now() > deadline) throw new Error(`${what} within ${timeout} ms`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

async function openGame(context, url) {
  const page = await context.newPage();
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => typeof self.towerFirstFrameMs === 'number', null,
    { timeout: FIRST_FRAME_TIMEOUT_MS });
  return page;
}

// The lock's state, the storage's health as the game reads it, and the
// notice the game shows (the state hook's saveNotice).
function storageView(page) {
  return page.evaluate(() => {
    const state = self.tower.state();
    return {
      lock: self.Module.towerFolderLock.state,
      by: self.Module.towerFolderLock.by,
      health: self.Module._tower_web_storage_health(),
      notice: state ? state.saveNotice : undefined,
      started: self.Module.towerStorage.started,
    };
  });
}

// What IndexedDB holds for the folder: each file's path with its first line
// and size, read in the page (same origin) without the game's file system.
function storedFiles(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const folder = self.Module.towerStorage.folder;
    const open = indexedDB.open(folder);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const files = {};
      const cursor = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').openCursor();
      cursor.onerror = () => reject(cursor.error);
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) {
          db.close();
          resolve(files);
          return;
        }
        const bytes = at.value.contents;
        if (bytes) {
          const head = new TextDecoder().decode(bytes.subarray(0, 64));
          files[at.key.slice(folder.length + 1)] = { line: head.split('\n')[0], size: bytes.length, head };
        }
        at.continue();
      };
    };
  }));
}

// Writes the setting probe in the page's folder (a crash-safe write ending
// in a rename, which starts a write-back where the page holds the folder).
async function storeSetting(page, value) {
  const stored = await page.evaluate((v) => self.Module._tower_web_test_store(v), value);
  expect(stored === 1, `the page could not write the setting ${value} into its folder`);
}

// Stores a setting and waits for the write-back it starts to end.
async function storeSettingAndWriteBack(page, value) {
  const writes = await page.evaluate(() => self.Module.towerStorage.writes);
  await storeSetting(page, value);
  await page.waitForFunction((before) => self.Module.towerStorage.writes > before &&
    !self.Module.towerStorage.writing, writes, { timeout: WAIT_MS });
}

function settingIn(files) {
  const match = /web-test-probe=(\d+)/.exec((files['settings.txt'] || {}).head || '');
  return match ? Number(match[1]) : null;
}

// Counts the page's own write-backs from here on, below the storage's
// bookkeeping: every FS.syncfs(false), whoever calls it.
function countWriteBacks(page) {
  return page.evaluate(() => {
    const FS = self.Module.FS;
    const syncfs = FS.syncfs;
    self.towerWriteBacksSeen = 0;
    FS.syncfs = function (populate) {
      if (populate !== true) self.towerWriteBacksSeen += 1;
      return syncfs.apply(FS, arguments);
    };
  });
}

// Headless pages are never hidden: pretend it, as a switch to another app
// would, so the page tries the write-back it makes when hidden.
function hideAndShow(page) {
  return page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
    delete document.hidden;
    delete document.visibilityState;
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

function expectNotice(view, wanted, who) {
  expect(typeof view.notice === 'string', `${who}: the state hook tells no saveNotice`);
  expect(view.notice === wanted, `${who} shows the notice "${view.notice}", not "${wanted}"`);
}

async function checkSecondTab(context, url, by) {
  const first = await openGame(context, url);
  const second = await openGame(context, url);
  try {
    const holder = await storageView(first);
    const other = await storageView(second);
    expect(holder.lock === 'held' && holder.by === by && !holder.health.inUse,
      `the first tab: ${JSON.stringify(holder)}`);
    expect(other.lock === 'elsewhere' && other.by === by && other.health.inUse,
      `the second tab: ${JSON.stringify(other)}`);
    expectNotice(holder, '', 'the first tab');
    expectNotice(other, IN_USE_NOTICE, 'the second tab');

    // The second tab saves in its own memory and is hidden, the first saves
    // for real: IndexedDB gets the first one's setting only.
    await countWriteBacks(second);
    await storeSettingAndWriteBack(first, 1001);
    await storeSetting(second, 2002);
    await hideAndShow(second);
    const refused = await second.evaluate(() => self.Module.towerStorage.commit());
    await second.waitForTimeout(300);
    const stored = await storedFiles(first);
    const seen = await second.evaluate(() => ({
      syncs: self.towerWriteBacksSeen, started: self.Module.towerStorage.started, inMemory: self.Module._tower_web_test_load(),
    }));
    expect(seen.inMemory === 2002, `the second tab's own setting reads ${seen.inMemory}`);
    expect(!refused && seen.syncs === 0 && seen.started === 0,
      `the second tab wrote back: commit answered ${refused}, ${seen.syncs} write-backs seen, ${seen.started} started`);
    expect(settingIn(stored) === 1001, `IndexedDB holds the setting ${settingIn(stored)}, not the first tab's 1001`);

    // The first tab closes: the second reloads from storage and holds the folder.
    await second.evaluate(() => { self.towerBeforeTakeover = true; });
    await first.close();
    await until(second, () => !self.towerBeforeTakeover && typeof self.towerFirstFrameMs === 'number' &&
      !!self.Module.towerFolderLock && self.Module.towerFolderLock.state === 'held',
    null, 'the second tab did not reload and hold the folder');
    const after = await storageView(second);
    const value = await second.evaluate(() => self.Module._tower_web_test_load());
    expect(!after.health.inUse, `the second tab after the takeover: ${JSON.stringify(after)}`);
    expectNotice(after, '', 'the second tab after the takeover');
    expect(value === 1001, `after the takeover the second tab reads the setting ${value}, not the stored 1001`);
    await storeSettingAndWriteBack(second, 3003);
    expect(settingIn(await storedFiles(second)) === 3003, 'the new holder\'s save did not reach IndexedDB');
    return `the second tab reads "${other.notice}", writes nothing back and takes over by reloading`;
  } finally {
    if (!first.isClosed()) await first.close();
    await second.close();
  }
}

async function checkTabsStartedTogether(context, url, by) {
  const pages = await Promise.all([context.newPage(), context.newPage()]);
  try {
    await Promise.all(pages.map((page) => page.goto(url, { waitUntil: 'load' })));
    await Promise.all(pages.map((page) => page.waitForFunction(() => typeof self.towerFirstFrameMs === 'number',
      null, { timeout: FIRST_FRAME_TIMEOUT_MS })));
    const views = await Promise.all(pages.map(storageView));
    const locks = views.map((view) => `${view.lock} by ${view.by}`).sort();
    expect(JSON.stringify(locks) === JSON.stringify([`elsewhere by ${by}`, `held by ${by}`]),
      `the two tabs: ${locks.join(', ')}`);
    for (const view of views) {
      expectNotice(view, view.lock === 'held' ? '' : IN_USE_NOTICE, `the tab that is ${view.lock}`);
    }
    return locks.join(', ');
  } finally {
    await Promise.all(pages.map((page) => page.close()));
  }
}

// Renames a new file of `bytes` bytes into the folder, as a save that
// needs more room does, and waits for the write-back it starts to end.
async function growFolder(page, name, bytes) {
  const writes = await page.evaluate(() => self.Module.towerStorage.writes);
  await page.evaluate(({ name, bytes }) => {
    const folder = self.Module.towerStorage.folder;
    self.Module.FS.writeFile(`${folder}/${name}.incoming`, new Uint8Array(bytes).fill(7));
    self.Module.FS.rename(`${folder}/${name}.incoming`, `${folder}/${name}`);
  }, { name, bytes });
  await page.waitForFunction((before) => self.Module.towerStorage.writes > before &&
    !self.Module.towerStorage.writing, writes, { timeout: WAIT_MS });
}

// Chromium reads an origin's quota for IndexedDB once and then keeps
// allowing from what it read, so the quota is overridden in a profile whose
// IndexedDB was never written, before the page opens.
async function checkRefusedWriteBack(context, url) {
  const page = await context.newPage();
  const session = await context.newCDPSession(page);
  const origin = new URL(url).origin;
  try {
    await session.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 });
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => typeof self.towerFirstFrameMs === 'number', null,
      { timeout: FIRST_FRAME_TIMEOUT_MS });
    await storeSetting(page, 5005);
    await growFolder(page, 'grown.dat', 256 * 1024);
    const full = await storageView(page);
    expect(full.health.writeBackFailure === FULL_FAILURE, `with no quota left: ${JSON.stringify(full.health)}`);
    expectNotice(full, `Progress is not being saved: ${FULL_FAILURE}`, 'the page with no quota left');
    const refused = await storedFiles(page);
    expect(!refused['settings.txt'] && !refused['grown.dat'],
      `the refused write-back stored ${Object.keys(refused).join(', ')}`);

    await session.send('Storage.overrideQuotaForOrigin', { origin });
    await storeSettingAndWriteBack(page, 6006);
    const lifted = await storageView(page);
    expect(lifted.health.writeBackFailure === '', `after the quota was lifted: ${JSON.stringify(lifted.health)}`);
    expectNotice(lifted, '', 'the page after the quota was lifted');
    const stored = await storedFiles(page);
    expect(settingIn(stored) === 6006 && stored['grown.dat'], 'the later write-back did not store the folder');
    await page.evaluate(() => self.Module.FS.unlink(`${self.Module.towerStorage.folder}/grown.dat`));
    return `"${full.health.writeBackFailure}", cleared by the next write-back`;
  } finally {
    await session.send('Storage.overrideQuotaForOrigin', { origin }).catch(() => {});
    await session.detach().catch(() => {});
    await page.close();
  }
}

// Puts the save set `tag` into the page's folder as the game saves a set:
// every file written whole, then all renamed into place in one call.
function writeSet(page, tag) {
  return page.evaluate(({ tag, names, bytes }) => {
    const folder = self.Module.towerStorage.folder;
    let seed = 2463534242 + tag;
    for (const name of names) {
      const contents = new Uint8Array(bytes);
      const words = new Uint32Array(contents.buffer);
      // Bytes that do not compress, so the write-back takes its time.
      for (let i = 0; i < words.length; i += 1) {
        seed ^= seed << 13; seed ^= seed >>> 17; seed ^= seed << 5;
        words[i] = seed >>> 0;
      }
      contents.set(new TextEncoder().encode(`set ${tag} ${name}\n`));
      self.Module.FS.writeFile(`${folder}/${name}.incoming`, contents);
    }
    const started = self.Module.towerStorage.started;
    for (const name of names) self.Module.FS.rename(`${folder}/${name}.incoming`, `${folder}/${name}`);
    return started;
  }, { tag, names: SET_FILES, bytes: SET_FILE_BYTES });
}

// The set IndexedDB holds: the tag all three files name, or an error.
function setOf(files) {
  const tags = SET_FILES.map((name) => {
    const match = /^set (\d+) (\S+)$/.exec((files[name] || {}).line || '');
    expect(match && match[2] === name && files[name].size === SET_FILE_BYTES,
      `${name} in IndexedDB: ${JSON.stringify(files[name] && files[name].line)}`);
    return Number(match[1]);
  });
  expect(tags.every((tag) => tag === tags[0]), `the files name different sets: ${tags.join(', ')}`);
  return tags[0];
}

// Reads what a newly opened page finds, before it writes anything itself.
async function setAtStart(page) {
  const files = await storedFiles(page);
  expect((await storageView(page)).started === 0, 'the reopened page wrote back before it was read');
  return setOf(files);
}

async function checkClosedMidWriteBack(context, url) {
  let page = await openGame(context, url);
  await writeSet(page, 0);
  await page.waitForFunction(() => self.Module.towerStorage.writes > 0 && !self.Module.towerStorage.writing,
    null, { timeout: WAIT_MS });
  await page.close();
  let stored = 0;
  const outcomes = [];
  for (let trial = 0; trial < CLOSE_AFTER_MS.length; trial += 1) {
    page = await openGame(context, url);
    const found = await setAtStart(page);
    expect(found === stored, `trial ${trial}: the set ${found} is stored, not ${stored}`);
    const tag = trial + 1;
    const ms = CLOSE_AFTER_MS[trial];
    let at = { started: false, writing: false };
    if (ms === null) {
      // Closed while the set is being written, before its renames or after.
      writeSet(page, tag).catch(() => {});
    } else {
      const before = await writeSet(page, tag);
      at = await page.evaluate(({ ms, startedBefore }) => new Promise((resolve) => setTimeout(() => {
        const state = self.Module.towerStorage;
        resolve({ started: state.started > startedBefore, writing: state.writing });
      }, ms)), { ms, startedBefore: before });
    }
    await page.close();
    page = await openGame(context, url);
    stored = await setAtStart(page);
    expect(stored === tag || stored === found,
      `trial ${trial}: the set ${stored} is stored after writing ${tag} over ${found}`);
    outcomes.push({ midWay: at.started && at.writing, kept: stored === found ? 'old' : 'new' });
    await page.close();
  }
  const cut = outcomes.filter((o) => o.midWay);
  expect(cut.length > 0, 'no page was closed while its write-back ran (the sets write back too fast)');
  return `${cut.length} of ${outcomes.length} pages closed mid write-back, sets kept: ` +
    outcomes.map((o) => `${o.kept}${o.midWay ? '*' : ''}`).join(' ');
}

// Runs the checks on `site` with a browser profile and server of their own.
async function runStorageChecks(checks, site, launch) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tower-web-storage-'));
  const server = await startServeWeb(site);
  const context = await launch(profile);
  try {
    const url = `${server.url}?test`;
    // First: it needs IndexedDB never written in this profile.
    await checks.run('storage: a write-back refused for quota is reported until a later one succeeds',
      () => checkRefusedWriteBack(context, url));
    for (const [by, address] of [['locks', url], ['broadcast', `${url}&lock=broadcast`]]) {
      await checks.run(`storage by ${by}: a second tab holds off, writes nothing and takes over when the first closes`,
        () => checkSecondTab(context, address, by));
      await checks.run(`storage by ${by}: of two tabs started together exactly one holds the folder`,
        () => checkTabsStartedTogether(context, address, by));
    }
    await checks.run('storage: a page closed mid write-back leaves the whole old or the whole new save set',
      () => checkClosedMidWriteBack(context, url));
  } finally {
    await context.close();
    await server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

module.exports = { runStorageChecks };
