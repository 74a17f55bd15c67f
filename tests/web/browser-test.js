#!/usr/bin/env node
// The browser test of the web game: serves the built site on 127.0.0.1,
// opens it in Debian's Chromium (headless, touch, phone-sized) through
// playwright-core and checks what a player would meet: the page loads
// cleanly with WebGL 2, a first visit moves each file of the site once (the
// offline cache's install included, counted at serve-web), draws a frame
// that is not blank, keeps the menu's buttons in the safe area of a
// notched phone's insets (a test page's stand-in for the inset probe, and
// the browser's own where it can emulate them) and lays the menu out again
// when the insets alone change, reaches the play scene with a level
// standing in the tower's colours, passes a tap, a camera-turning drag and
// a zooming pinch to the C++ side, shows the same level after a reload, keeps a stored
// setting across a reload, lets the automatic player finish level 1 by
// touch and starts offline; then, in profiles of their own, the saved
// games' folder across tabs, a full storage and a page closed mid
// write-back (storage-checks.js), and an update of a copy of the site
// (update-checks.js), and on a slowed phone-like browser the cold first
// visit's menu frame over a slow link and the longest frame from the first
// screen to a standing level (start-hitch.js), and with the native level
// tool the WebAssembly memory of level 1000 standing there (climb-memory.js).
// The page is opened with
// "?test", which alone makes the program offer its test probes
// (Module._tower_web_*, and the game's hooks as window.tower.state(),
// .markers(), .controls(), .autoplay()); a plain load must offer none. Prints one line per check, the performance
// figures, and a closing "N passed, M failed"; exits non-zero on any
// failure. Must never download a browser.
//
//   node tests/web/browser-test.js [--site DIR] [--chromium PATH] [--screenshot FILE.png] [--towerctl PATH]
//
// With --towerctl (the native level tool) it also builds levels 100 and
// 1000, resumes each from the menu and reports how long it took to stand,
// its frames per second and the WebAssembly memory.
'use strict';

const { spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');
const { startServeWeb } = require('../../web/tools/serve-process');
const { PNG } = require('pngjs');
const { measurePayload } = require('../../web/tools/payload');
const { standingMemoryCheck } = require('./climb-memory');
const { runStartHitchChecks } = require('./start-hitch');
const { runStorageChecks } = require('./storage-checks');
const { runUpdateChecks } = require('./update-checks');
const { Checks, expect, findOnPath } = require('./checks');

const ROOT = path.join(__dirname, '..', '..');
const VIEWPORT = { width: 540, height: 960 };
const FIRST_FRAME_TIMEOUT_MS = 60000;
const HOOK_TIMEOUT_MS = 10000;
// The menu's and the play scene's build numbers, and how long a level may
// take to stand (a big one built from its files).
const MENU_SCENE = 0;
const PLAY_SCENE = 2;
const LEVEL_TIMEOUT_MS = 30000;
const BIG_LEVEL_TIMEOUT_MS = 120000;
// How long the automatic player may take to finish level 1 by touch.
const AUTOPLAY_TIMEOUT_MS = 180000;
// Everything the page loads, compressed as a web server would send it.
const SITE_BUDGET_GZIP_BYTES = 1.5 * 1024 * 1024;
// What a first visit may move beyond the site's files sent once each: the
// requests' headers and the worker's checks of what the page has loaded.
const FIRST_VISIT_OVERHEAD = 0.1;
// Level 1000 standing on the slowed phone: its target, a third above what
// it takes now (48 MiB; the memory of one build and level does not vary
// from run to run).
const LEVEL_1000_MEMORY_MIB = 64;

function parseArguments(argv) {
  const options = { site: path.join(ROOT, 'build', 'web', 'site'), chromium: findOnPath('chromium') };
  for (let i = 0; i < argv.length; i += 2) {
    if (argv[i] === '--site') options.site = argv[i + 1];
    else if (argv[i] === '--chromium') options.chromium = argv[i + 1];
    else if (argv[i] === '--screenshot') options.screenshot = argv[i + 1];
    else if (argv[i] === '--towerctl') options.towerctl = argv[i + 1];
    else throw new Error(`unknown argument "${argv[i]}"`);
  }
  if (!options.chromium) throw new Error('no chromium on PATH (Debian package "chromium")');
  return options;
}

async function waitForFirstFrame(page) {
  await page.waitForFunction(() => typeof self.towerFirstFrameMs === 'number', null,
    { timeout: FIRST_FRAME_TIMEOUT_MS });
  return page.evaluate(() => self.towerFirstFrameMs);
}

// The page with its test probes: they exist only when the address asks.
function testUrl(server) {
  return `${server.url}?test`;
}

// Reads one of the backend's counters (Module._tower_web_NAME()).
function hook(page, name) {
  return page.evaluate((fn) => self.Module[fn](), `_tower_web_${name}`);
}

async function waitForHook(page, name, atLeast) {
  await page.waitForFunction(({ fn, min }) => self.Module[fn]() >= min,
    { fn: `_tower_web_${name}`, min: atLeast }, { timeout: HOOK_TIMEOUT_MS });
}

// Share of pixels that differ clearly from the most common colour: 0 for a
// blank (single-colour) canvas.
function varietyOf(pngBuffer) {
  const image = PNG.sync.read(pngBuffer);
  const counts = new Map();
  const data = image.data;
  for (let i = 0; i < data.length; i += 4) {
    const key = ((data[i] >> 3) << 10) | ((data[i + 1] >> 3) << 5) | (data[i + 2] >> 3);
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  const most = Math.max(...counts.values());
  return { otherShare: 1 - most / (data.length / 4), colours: counts.size };
}

// Share of pixels in the tower's own warm colours (stone, brick, sand,
// wood: red above blue); the play scene's sky and hills are cool.
function warmShareOf(pngBuffer) {
  const data = PNG.sync.read(pngBuffer).data;
  let warm = 0;
  for (let i = 0; i < data.length; i += 4) if (data[i] > data[i + 2] + 10) warm += 1;
  return warm / (data.length / 4);
}

// The game's "state" hook: the scene shown, the level, the hero's cell and
// its place on screen (CSS pixels from the top-left corner), the counters,
// its floor groups, the draw calls and the camera, as a plain object.
function gameState(page) {
  return page.evaluate(() => self.tower.state());
}

// Waits until the play scene shows a level whose floor groups are merged
// and whose camera has made its opening turn; answers the state then.
async function waitForLevel(page, timeout = LEVEL_TIMEOUT_MS) {
  const offered = await page.evaluate(() => !!self.tower && typeof self.Module._tower_web_state === 'function');
  expect(offered, 'the page offers no "state" hook (window.tower.state)');
  try {
    await page.waitForFunction((scene) => {
      const state = self.tower.state();
      return !!state && state.scene === scene && state.level >= 1 && state.mergedGroups > 0 &&
        state.waitingGroups === 0 && !state.localizing;
    }, PLAY_SCENE, { timeout });
  } catch (error) {
    throw new Error(`no level stood within ${timeout} ms: ${JSON.stringify(await gameState(page))}`);
  }
  return gameState(page);
}

// The time from now until the play scene first shows a level with its
// floors merged (the camera may still be turning to the hero).
async function msUntilLevelShown(page, started, timeout) {
  await page.waitForFunction((play) => {
    const state = self.tower.state();
    return state.scene === play && state.level >= 1 && state.mergedGroups > 0 && state.waitingGroups === 0;
  }, PLAY_SCENE, { timeout, polling: 'raf' });
  return Date.now() - started;
}

// Closes an interstitial advertisement when one is up.
async function closeAdvertisement(page) {
  if ((await controls(page)).some((c) => c.name === 'adClose')) await pressControl(page, 'adClose');
  await page.waitForFunction(() => !self.tower.controls().some((c) => c.name === 'adClose'), null,
    { timeout: HOOK_TIMEOUT_MS });
}

// The turn between two yaws in degrees, whichever way round.
function turnBetween(a, b) {
  const d = Math.abs(a - b) % 360;
  return Math.min(d, 360 - d);
}

// The saved tower file's SHA-256, or '' when there is none.
function towerFileDigest(page) {
  return page.evaluate(async () => {
    let bytes;
    try { bytes = self.Module.FS.readFile(self.Module.towerStorage.folder + '/pi.dat'); } catch (error) { return ''; }
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
    return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
  });
}

// One finger put down at (x, y), moved in `steps` equal steps to (toX,
// toY), one per animation frame or so, and lifted: CSS pixels.
async function drag(page, x, y, toX, toY, steps) {
  const session = await page.context().newCDPSession(page);
  const at = (px, py) => [{ x: px, y: py, id: 1 }];
  await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(x, y) });
  await page.waitForTimeout(30);
  for (let step = 1; step <= steps; step += 1) {
    const share = step / steps;
    await session.send('Input.dispatchTouchEvent',
      { type: 'touchMove', touchPoints: at(x + (toX - x) * share, y + (toY - y) * share) });
    await page.waitForTimeout(20);
  }
  await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await session.detach();
}

// The automatic player plays the level shown: its hook answers the next
// gesture, which is delivered here as real touches, until it is done.
// Answers its closing line and what it did.
async function autoplayByTouch(page, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  const done = { taps: 0, drags: 0, markersSeen: 0, controlsSeen: 0 };
  while (Date.now() < deadline) {
    const move = await page.evaluate(() => ({
      gesture: self.tower.autoplay(), markers: self.tower.markers(), controls: self.tower.controls(),
    }));
    for (const m of move.markers) {
      expect(Array.isArray(m.cell) && m.cell.length === 3 && ['plain', 'red', 'green'].includes(m.kind),
        `a marker reads ${JSON.stringify(m)}`);
      expect(m.x >= 0 && m.x < VIEWPORT.width && m.y >= 0 && m.y < VIEWPORT.height,
        `a marker lies off the page at (${m.x}, ${m.y})`);
    }
    done.markersSeen = Math.max(done.markersSeen, move.markers.length);
    done.controlsSeen = Math.max(done.controlsSeen, move.controls.length);
    const g = move.gesture;
    if (g.gesture === 'done') return { line: g.line, finished: g.finished, done };
    if (g.gesture === 'tap') {
      await page.touchscreen.tap(g.x, g.y);
      done.taps += 1;
    } else if (g.gesture === 'drag') {
      await drag(page, g.x, g.y, g.toX, g.toY, g.steps);
      done.drags += 1;
    } else {
      await page.waitForTimeout(50);
    }
  }
  throw new Error(`the player was not done within ${timeoutMs} ms: ${JSON.stringify(await gameState(page))}`);
}

// One finger dragged sideways across the middle of the canvas.
async function swipe(page) {
  const session = await page.context().newCDPSession(page);
  const y = VIEWPORT.height * 0.45;
  const at = (share) => [{ x: VIEWPORT.width * share, y, id: 1 }];
  await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(0.2) });
  await page.waitForTimeout(50);
  for (let step = 1; step <= 10; step += 1) {
    await session.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(0.2 + step * 0.06) });
    await page.waitForTimeout(30);
  }
  await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await session.detach();
}

// Two fingers moving apart around the canvas centre, through the DevTools
// protocol (Playwright's touchscreen has only single taps).
async function pinch(page) {
  const session = await page.context().newCDPSession(page);
  const cx = VIEWPORT.width / 2;
  const cy = VIEWPORT.height / 2;
  const fingers = (spread) => [
    { x: cx - spread, y: cy, id: 1 },
    { x: cx + spread, y: cy, id: 2 },
  ];
  await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(40) });
  for (let step = 1; step <= 8; step += 1) {
    await session.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers(40 + step * 15) });
    await page.waitForTimeout(20);
  }
  await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await session.detach();
}

// Raw bytes of the site's files and the bytes serve-web sends a browser that
// accepts gzip, grouped by what they are (web/tools/payload.js). Measured at
// a server of its own, so the browser's server logs the browser alone.
async function siteSizes(site) {
  const server = await startServeWeb(site);
  let measured;
  try {
    measured = await measurePayload(server.url, site);
  } finally {
    await server.stop();
  }
  const { groups, total } = measured;
  const asGzip = (size) => ({ raw: size.raw, gzip: size.sent });
  return {
    groups: Object.fromEntries(Object.entries(groups).map(([name, size]) => [name, asGzip(size)])),
    total: asGzip(total),
  };
}

// The answers of a visit: the bytes they moved, and how often each file's
// bytes were sent (a 200; the page's address, with or without its query, is
// index.html).
function firstVisitOf(answers) {
  const fileTimes = {};
  for (const answer of answers) {
    if (answer.status !== 200 || answer.method !== 'GET') continue;
    let file = answer.url.split('?')[0];
    if (file.endsWith('/')) file += 'index.html';
    fileTimes[file] = (fileTimes[file] || 0) + 1;
  }
  return { bytes: answers.reduce((sum, answer) => sum + answer.bytes, 0), requests: answers.length, fileTimes };
}

function kilobytes(bytes) {
  return `${(bytes / 1024).toFixed(0)} KiB`;
}

// The engine's own work per frame (wall time, without the wait for the
// display), the median over `frames` frames.
async function medianFrameMs(page, frames) {
  return page.evaluate((count) => new Promise((resolve) => {
    const seen = [];
    const look = () => {
      seen.push(self.tower.state().frameMs);
      if (seen.length < count) return requestAnimationFrame(look);
      seen.sort((a, b) => a - b);
      resolve(seen[Math.floor(seen.length / 2)]);
    };
    requestAnimationFrame(look);
  }), frames);
}

async function measureFramesPerSecond(page, seconds) {
  const before = await hook(page, 'frames');
  await page.waitForTimeout(seconds * 1000);
  const after = await hook(page, 'frames');
  return (after - before) / seconds;
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  expect(fs.existsSync(path.join(options.site, 'index.html')),
    `no site in ${options.site} (run scripts/build-web first)`);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tower-web-profile-'));
  const server = await startServeWeb(options.site, { log: true });
  const launch = (folder) => chromium.launchPersistentContext(folder, {
    executablePath: options.chromium,
    headless: true,
    hasTouch: true,
    isMobile: true,
    viewport: VIEWPORT,
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--disable-quic', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'],
  });
  const context = await launch(profile);
  const checks = new Checks();
  const problems = [];
  const figures = {};
  try {
    const page = context.pages()[0] || await context.newPage();
    page.on('console', (message) => {
      if (message.type() === 'error') problems.push(`console: ${message.text()}`);
    });
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));
    await runChecks(checks, page, context, server, figures, problems, options);
  } finally {
    await context.close();
    await server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  await runStorageChecks(checks, options.site, launch).catch((error) => {
    checks.failed += 1;
    console.log(`FAIL - the storage checks could not run: ${error.message.split('\n')[0]}`);
  });
  await runUpdateChecks(checks, options.site, launch).catch((error) => {
    checks.failed += 1;
    console.log(`FAIL - the update check could not run: ${error.message.split('\n')[0]}`);
  });
  await runStartHitchChecks(checks, options).catch((error) => {
    checks.failed += 1;
    console.log(`FAIL - the slow phone's start could not be measured: ${error.message.split('\n')[0]}`);
  });
  if (options.towerctl) {
    await standingMemoryCheck(checks, options, LEVEL_1000_MEMORY_MIB).catch((error) => {
      checks.failed += 1;
      console.log(`FAIL - level 1000's memory on a slow phone could not be measured: ${error.message.split('\n')[0]}`);
    });
  }
  printFigures(figures);
  console.log(`${checks.passed} passed, ${checks.failed} failed`);
  process.exit(checks.failed === 0 ? 0 : 1);
}

// The safe area the state hook reports once it has the given insets (CSS
// pixels: top, right, bottom, left) inside the page's viewport.
async function waitForSafeArea(page, insets) {
  const [top, right, bottom, left] = insets;
  const wanted = { x: left, y: top, w: VIEWPORT.width - left - right, h: VIEWPORT.height - top - bottom };
  try {
    await page.waitForFunction((w) => {
      const s = self.tower.state().safeArea;
      return ['x', 'y', 'w', 'h'].every((k) => Math.abs(s[k] - w[k]) < 0.5);
    }, wanted, { timeout: HOOK_TIMEOUT_MS });
  } catch (error) {
    throw new Error(`the safe area reads ${JSON.stringify((await gameState(page)).safeArea)}, not ${JSON.stringify(wanted)}`);
  }
  return wanted;
}

// Every button on screen lies inside the safe area; answers the top of the
// first one, to see the layout move.
async function expectButtonsInside(page, safe, what) {
  const shown = await controls(page);
  expect(shown.length > 0, `no buttons on screen ${what}`);
  for (const c of shown) {
    expect(c.x >= safe.x - 0.5 && c.y >= safe.y - 0.5 && c.x + c.w <= safe.x + safe.w + 0.5 &&
      c.y + c.h <= safe.y + safe.h + 0.5, `${c.name} at (${c.x}, ${c.y}) ${c.w} x ${c.h} lies outside ${JSON.stringify(safe)} ${what}`);
  }
  return shown[0].y;
}

// A notched phone's insets (47 px notch, 34 px home bar), then others of the
// same page size: first through the test page's stand-in for the inset
// probe, then, where the DevTools protocol can emulate them, through the
// browser's own env(safe-area-inset-*).
async function safeAreaChecks(page) {
  const notch = [47, 0, 34, 0];
  const other = [20, 0, 80, 0];
  await page.evaluate((i) => self.tower.setSafeAreaInsets(...i), notch);
  const notched = await expectButtonsInside(page, await waitForSafeArea(page, notch), 'with the notch');
  await page.evaluate((i) => self.tower.setSafeAreaInsets(...i), other);
  const moved = await expectButtonsInside(page, await waitForSafeArea(page, other), 'after the insets changed');
  expect(moved !== notched, 'the menu did not lay out again when the insets alone changed');
  await page.evaluate(() => self.tower.setSafeAreaInsets());
  await waitForSafeArea(page, [0, 0, 0, 0]);

  const session = await page.context().newCDPSession(page);
  const emulate = (i) => session.send('Emulation.setSafeAreaInsetsOverride',
    { insets: { top: i[0], right: i[1], bottom: i[2], left: i[3] } });
  let browsers = 'the browser emulates no insets';
  try {
    await emulate(notch);
    browsers = null;
  } catch (error) { /* an older browser: the stand-in alone */ }
  if (browsers === null) {
    await expectButtonsInside(page, await waitForSafeArea(page, notch), 'with the browser\'s notch');
    await emulate([0, 0, 0, 0]);
    await waitForSafeArea(page, [0, 0, 0, 0]);
    browsers = 'and the browser\'s own insets';
  }
  await session.detach();
  return `the stand-in insets ${browsers}`;
}

// The buttons a player can press now, by name (the "controls" hook).
function controls(page) {
  return page.evaluate(() => self.tower.controls());
}

async function waitForControl(page, name, timeout = HOOK_TIMEOUT_MS) {
  try {
    await page.waitForFunction((n) => self.tower.controls().some((c) => c.name === n), name, { timeout });
  } catch (error) {
    const shown = (await controls(page)).map((c) => c.name).join(', ');
    throw new Error(`no "${name}" button within ${timeout} ms (shown: ${shown || 'none'})`);
  }
  return (await controls(page)).find((c) => c.name === name);
}

// A finger's tap in the middle of the named button.
async function pressControl(page, name, timeout) {
  const c = await waitForControl(page, name, timeout);
  await page.touchscreen.tap(c.x + c.w / 2, c.y + c.h / 2);
}

async function waitForScene(page, scene, timeout = LEVEL_TIMEOUT_MS) {
  await page.waitForFunction((n) => self.tower.state().scene === n, scene, { timeout });
}

// Collects every text the loading screen's percentage shows, once a frame,
// until the play scene is there.
function watchLoadingPercent(page) {
  return page.evaluate((play) => {
    self.towerPercentsSeen = [];
    const look = () => {
      const state = self.tower.state();
      if (state.percent && !self.towerPercentsSeen.includes(state.percent)) self.towerPercentsSeen.push(state.percent);
      if (state.scene !== play) requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  }, PLAY_SCENE);
}

// Puts the three save files of a level made by towerctl into the page's
// data folder, each through a rename as the game saves (which writes the
// browser storage back).
async function installLevelFiles(page, folder) {
  const files = {};
  for (const name of ['pi.dat', 'sp.dat', 'hl.dat']) {
    files[name] = fs.readFileSync(path.join(folder, name)).toString('base64');
  }
  await page.evaluate((all) => {
    const target = self.Module.towerStorage.folder;
    for (const [name, base64] of Object.entries(all)) {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      self.Module.FS.writeFile(`${target}/${name}.incoming`, bytes);
      self.Module.FS.rename(`${target}/${name}.incoming`, `${target}/${name}`);
    }
  }, files);
}

// From the menu: a big level's files installed, resumed, timed from the
// press to the level standing; then its frames per second and memory.
async function measureBigLevel(page, options, level, heroFloor) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), `tower-web-level-${level}-`));
  try {
    const placed = heroFloor === undefined ? [] : ['--hero-floor', String(heroFloor)];
    const made = spawnSync(options.towerctl,
      ['new-level', '--level', String(level), '--seed', '1', '--data', folder, ...placed], { encoding: 'utf8' });
    expect(made.status === 0, `towerctl new-level failed: ${made.stderr}`);
    await waitForScene(page, MENU_SCENE);
    await installLevelFiles(page, folder);
    await waitForControl(page, 'ResumeGame');
    const started = Date.now();
    await pressControl(page, 'ResumeGame');
    const loadingMs = await msUntilLevelShown(page, started, BIG_LEVEL_TIMEOUT_MS);
    // From level 6 on the loading screen may have shown an interstitial.
    await closeAdvertisement(page);
    const state = await waitForLevel(page, BIG_LEVEL_TIMEOUT_MS);
    expect(state.level === level, `level ${state.level} stands instead of ${level}`);
    const framesPerSecond = await measureFramesPerSecond(page, 3);
    const frameMs = await medianFrameMs(page, 60);
    const memoryMiB = await page.evaluate(() => self.Module.HEAPU8.length / (1024 * 1024));
    // Back to the menu for the next one, as a player would.
    await pressControl(page, 'Customize');
    return { level, heroFloor, loadingMs, framesPerSecond, frameMs, memoryMiB, drawCalls: state.drawCalls };
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

async function runChecks(checks, page, context, server, figures, problems, options) {
  await checks.run('everything the page loads stays under 1.5 MiB gzip', async () => {
    figures.sizes = await siteSizes(options.site);
    const total = figures.sizes.total.gzip;
    expect(total < SITE_BUDGET_GZIP_BYTES, `${kilobytes(total)} gzip`);
    return `${kilobytes(total)} gzip`;
  });

  const firstVisitFrom = server.answers.length;
  const loaded = await checks.run('the page loads and draws the first frame of the menu', async () => {
    await page.goto(testUrl(server), { waitUntil: 'load' });
    figures.firstFrameMs = await waitForFirstFrame(page);
    return `${Math.round(figures.firstFrameMs)} ms after navigation`;
  });

  await checks.run('a first visit moves each file once, the offline cache\'s included', async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => !!navigator.serviceWorker.controller, null, { timeout: HOOK_TIMEOUT_MS });
    figures.firstVisit = firstVisitOf(server.answers.slice(firstVisitFrom));
    const { bytes, requests, fileTimes } = figures.firstVisit;
    const twice = Object.entries(fileTimes).filter(([, times]) => times > 1).map(([file, times]) => `${file} ${times}×`);
    expect(twice.length === 0, `sent more than once: ${twice.join(', ')}; ${kilobytes(bytes)} in all`);
    const site = figures.sizes ? figures.sizes.total.gzip : 0;
    expect(bytes <= site * (1 + FIRST_VISIT_OVERHEAD), `${kilobytes(bytes)} moved for a site of ${kilobytes(site)}`);
    return `${kilobytes(bytes)} in ${requests} requests, the site being ${kilobytes(site)}`;
  });
  if (!loaded) return;

  await checks.run('no console errors while loading', async () => {
    expect(problems.length === 0, problems.join('; '));
  });

  await checks.run('the canvas draws with WebGL 2', async () => {
    const webgl2 = await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      return !!canvas.getContext('webgl2') && canvas.width > 0 && canvas.height > 0;
    });
    expect(webgl2, 'the canvas has no WebGL 2 context');
  });

  const asked = await checks.run('a first visit asks the consent question before the menu and any advertisement',
    async () => {
      await waitForControl(page, 'yes');
      const state = await gameState(page);
      const names = (await controls(page)).map((c) => c.name);
      expect(state.scene === MENU_SCENE, `scene ${state.scene}`);
      expect(names.includes('no') && names.includes('link'), `buttons: ${names.join(', ')}`);
      expect(!names.includes('ResumeGame'), 'the menu shows behind the dialog');
      expect(!state.ads.initialized && !state.ads.consentAnswered, 'the advertising started before the answer');
      return names.join(', ');
    });

  await checks.run('a drawn frame is not blank', async () => {
    await page.waitForTimeout(300);
    const picture = await page.locator('#canvas').screenshot();
    if (options.screenshot) fs.writeFileSync(options.screenshot.replace(/\.png$/, '-consent.png'), picture);
    const variety = varietyOf(picture);
    expect(variety.otherShare > 0.01, `only ${(variety.otherShare * 100).toFixed(2)} % of the pixels differ`);
    return `${variety.colours} colours, ${(variety.otherShare * 100).toFixed(1)} % off the background`;
  });

  if (asked) {
    await checks.run('answering the question shows the menu and starts the advertising', async () => {
      await pressControl(page, 'yes');
      await waitForControl(page, 'ResumeGame');
      const state = await gameState(page);
      expect(state.ads.initialized && state.ads.consentAnswered, JSON.stringify(state.ads));
      const names = (await controls(page)).map((c) => c.name);
      expect(!names.includes('yes'), 'the dialog is still up');
      return names.join(', ');
    });
  }

  await checks.run('the menu keeps its buttons in the safe area and lays out again when the insets alone change',
    async () => safeAreaChecks(page));

  await checks.run('the sound switch on the settings page turns all sound off', async () => {
    await pressControl(page, 'Settings');
    await pressControl(page, 'Sound');
    await page.waitForFunction(() => self.tower.state().sound.off && self.tower.state().sound.paused, null,
      { timeout: HOOK_TIMEOUT_MS });
  });

  await checks.run('a new game through its confirmation dialog shows the loading percentage', async () => {
    await pressControl(page, 'NewGame');
    await waitForControl(page, 'NGyes');
    await watchLoadingPercent(page);
    const started = Date.now();
    await pressControl(page, 'NGyes');
    figures.loadingMs = { 1: await msUntilLevelShown(page, started, LEVEL_TIMEOUT_MS) };
    const state = await waitForLevel(page);
    const seen = await page.evaluate(() => self.towerPercentsSeen);
    expect(seen.length > 0 && seen.every((text) => /^\d{1,3}%$/.test(text)), `the percentage read ${JSON.stringify(seen)}`);
    expect(state.level === 1, `level ${state.level}`);
    return `${seen.join(' ')}, level 1 shown ${figures.loadingMs[1]} ms after the press`;
  });

  const standing = await checks.run('the play scene shows level 1 with the hero on the page', async () => {
    const state = await waitForLevel(page);
    expect(state.hero !== null && state.heroScreen !== null, 'no hero stands');
    const at = state.heroScreen;
    expect(at.x >= 0 && at.x < VIEWPORT.width && at.y >= 0 && at.y < VIEWPORT.height,
      `the hero is off the page at (${at.x}, ${at.y})`);
    figures.level = state;
    return `level ${state.level}, ${state.mergedGroups} of ${state.floorGroups} floor groups merged, ` +
      `${state.drawCalls} draw calls, hero in cell [${state.hero}] at (${Math.round(at.x)}, ${Math.round(at.y)})`;
  });

  if (standing) {
    await checks.run('the frame shows the tower\'s colours over a good part of the canvas', async () => {
      const picture = await page.locator('#canvas').screenshot();
      if (options.screenshot) fs.writeFileSync(options.screenshot, picture);
      const share = warmShareOf(picture);
      // Level 1's single floor, framed clear of the machine buttons' column
      // in this portrait page, covers a little under a tenth of it.
      expect(share > 0.05, `only ${(share * 100).toFixed(1)} % of the canvas in the tower's colours`);
      return `${(share * 100).toFixed(1)} % of the canvas`;
    });
    await checks.run('the in-game controls show their buttons', async () => {
      const names = (await controls(page)).map((c) => c.name);
      for (const wanted of ['Vision', 'Hint', 'Customize']) expect(names.includes(wanted), `no ${wanted}: ${names.join(', ')}`);
      return names.join(', ');
    });
  }

  await checks.run('a touch tap reaches the C++ side at its place', async () => {
    const starts = await hook(page, 'touch_starts');
    const ends = await hook(page, 'touch_ends');
    const tap = { x: 135, y: 720 };  // CSS pixels from the top-left corner
    await page.touchscreen.tap(tap.x, tap.y);
    await waitForHook(page, 'touch_starts', starts + 1);
    await waitForHook(page, 'touch_ends', ends + 1);
    // The engine counts drawing-buffer pixels from the lower-left corner.
    const ratio = await page.evaluate(() => document.getElementById('canvas').width / innerWidth);
    const seen = { x: await hook(page, 'last_touch_x'), y: await hook(page, 'last_touch_y') };
    const wanted = { x: tap.x * ratio, y: (VIEWPORT.height - tap.y) * ratio };
    expect(Math.abs(seen.x - wanted.x) <= 1 && Math.abs(seen.y - wanted.y) <= 1,
      `seen at (${seen.x}, ${seen.y}), wanted (${wanted.x}, ${wanted.y})`);
  });

  if (standing) {
    await checks.run('a one-finger drag turns the camera', async () => {
      const before = await gameState(page);
      const starts = await hook(page, 'touch_starts');
      await swipe(page);
      await waitForHook(page, 'touch_starts', starts + 1);
      await page.waitForTimeout(100);
      const after = await gameState(page);
      const turn = turnBetween(before.yaw, after.yaw);
      expect(turn > 10, `the camera turned ${turn.toFixed(1)} degrees (before ${JSON.stringify(before)}, after ${JSON.stringify(after)})`);
      return `turned ${turn.toFixed(0)} degrees`;
    });
  }

  await checks.run('a two-finger pinch reaches the C++ side and zooms in', async () => {
    const moves = await hook(page, 'multi_touch_moves');
    const before = standing ? await gameState(page) : null;
    await pinch(page);
    await waitForHook(page, 'max_fingers', 2);
    await waitForHook(page, 'multi_touch_moves', moves + 1);
    const down = await page.evaluate(() => self.Module._tower_web_fingers_down());
    expect(down === 0, `${down} fingers still down after the pinch ended`);
    if (!before) return 'no level to zoom';
    await page.waitForTimeout(100);
    const after = await gameState(page);
    expect(after.viewSize < before.viewSize - 0.5,
      `the view size went from ${before.viewSize.toFixed(2)} to ${after.viewSize.toFixed(2)}`);
    return `view size ${before.viewSize.toFixed(2)} to ${after.viewSize.toFixed(2)}`;
  });

  const finished = standing && await checks.run('the automatic player finishes level 1 by touch', async () => {
    const before = await waitForLevel(page);
    expect(before.level === 1, `level ${before.level} stands, not level 1`);
    const result = await autoplayByTouch(page, AUTOPLAY_TIMEOUT_MS);
    expect(result.finished, result.line);
    const after = await gameState(page);
    expect(after.targetsVisited === after.targetsALL && after.specialsVisited === after.specialsALL,
      `visited ${after.targetsVisited}/${after.targetsALL} targets, ${after.specialsVisited}/${after.specialsALL} specials`);
    expect(after.endPanel, 'the level-end panel is not due');
    expect(result.done.markersSeen > 0, 'the markers hook showed no marker');
    figures.autoplay = result.line;
    return `${result.done.taps} touch taps, ${result.done.drags} drags: ${result.line}`;
  });

  const second = finished && await checks.run('the level-end panel\'s next-level button builds level 2', async () => {
    const names = (await waitForControl(page, 'nextlevel'), (await controls(page)).map((c) => c.name));
    expect(names.includes('rankgame') && names.includes('facebookshare'), `buttons: ${names.join(', ')}`);
    await pressControl(page, 'nextlevel');
    await page.waitForFunction((play) => self.tower.state().scene !== play, PLAY_SCENE, { timeout: HOOK_TIMEOUT_MS });
    const state = await waitForLevel(page);
    expect(state.level === 2, `level ${state.level} stands`);
    return `level 2, hero in cell [${state.hero}]`;
  });

  if (second) {
    // Before anything else writes the browser storage back: the game's own
    // saves must reach it.
    await checks.run('a reload opens the menu, keeps the sound off and resumes level 2 at the same cell', async () => {
      const before = await gameState(page);
      const digest = await towerFileDigest(page);
      expect(digest !== '', 'no tower file was saved');
      await page.reload({ waitUntil: 'load' });
      figures.repeatFirstFrameMs = await waitForFirstFrame(page);
      await waitForControl(page, 'ResumeGame');
      const menu = await gameState(page);
      expect(menu.scene === MENU_SCENE, `scene ${menu.scene}`);
      expect(!(await controls(page)).some((c) => c.name === 'yes'), 'the consent question came again');
      expect(menu.sound.off && menu.sound.paused, `sound ${JSON.stringify(menu.sound)}`);
      await pressControl(page, 'ResumeGame');
      const after = await waitForLevel(page);
      expect(after.level === 2, `level ${after.level} instead of 2`);
      expect(JSON.stringify(after.hero) === JSON.stringify(before.hero), `hero in [${after.hero}], was [${before.hero}]`);
      expect((await towerFileDigest(page)) === digest, 'another tower was built');
      return `menu drawn ${Math.round(figures.repeatFirstFrameMs)} ms after navigation; level 2, cell [${after.hero}]`;
    });
  }

  await checks.run('a stored setting survives a page reload', async () => {
    const writes = await page.evaluate(() => self.Module.towerStorage.writes);
    const stored = await page.evaluate(() => self.Module._tower_web_test_store(4242));
    expect(stored === 1, 'the settings store could not write the setting');
    // The finished write alone must start the write-back (the store's
    // after-write hook, and the rename that ends every crash-safe write).
    await page.waitForFunction((before) => self.Module.towerStorage.writes > before &&
      !self.Module.towerStorage.writing, writes, { timeout: HOOK_TIMEOUT_MS });
    expect(!(await page.evaluate(() => self.Module.towerStorage.failed)), 'the browser storage write failed');
    await page.reload({ waitUntil: 'load' });
    await waitForFirstFrame(page);
    const value = await page.evaluate(() => self.Module._tower_web_test_load());
    expect(value === 4242, `read back ${value} instead of 4242`);
    const file = await page.evaluate(() => {
      const folder = self.Module.towerStorage.folder;
      try { return self.Module.FS.readFile(folder + '/settings.txt', { encoding: 'utf8' }); } catch (error) { return ''; }
    });
    expect(/^web-test-probe=4242$/m.test(file), 'the settings file does not hold the setting');
  });

  await checks.run('hiding the page writes the data folder back', async () => {
    const writes = await page.evaluate(() => self.Module.towerStorage.writes);
    // Headless pages are never hidden: pretend it, as a switch to another app would.
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await page.waitForFunction((before) => self.Module.towerStorage.writes > before, writes,
      { timeout: HOOK_TIMEOUT_MS });
    await page.evaluate(() => {
      delete document.hidden;
      delete document.visibilityState;
      document.dispatchEvent(new Event('visibilitychange'));
    });
  });

  await checks.run('a page opened without "?test" offers no test probes', async () => {
    const plain = await context.newPage();
    try {
      await plain.goto(server.url, { waitUntil: 'load' });
      await waitForFirstFrame(plain);
      const found = await plain.evaluate(() => {
        const names = Object.keys(self.Module).filter((name) => /tower_web/.test(name));
        const exports = Object.keys(self.Module.asm || {}).filter((name) => /tower_web/.test(name));
        return names.concat(exports).concat(typeof self.tower === 'undefined' ? [] : ['window.tower']);
      });
      expect(found.length === 0, `found ${found.join(', ')}`);
      // The same build offers them when asked, so the check above can fail.
      expect(await page.evaluate(() => typeof self.Module._tower_web_frames === 'function'),
        'the test page has no probes either');
    } finally {
      await plain.close();
    }
  });

  if (options.towerctl) {
    // Level 1000 with the hero on its lowest floor, in the middle and at the top.
    for (const [level, heroFloor] of [[100, undefined], [1000, 0], [1000, 500], [1000, 999]]) {
      const where = heroFloor === undefined ? '' : ` with the hero on floor ${heroFloor}`;
      await checks.run(`level ${level}${where} starts from the menu and plays`, async () => {
        await waitForScene(page, MENU_SCENE).catch(async () => {
          await pressControl(page, 'Customize');
          await waitForScene(page, MENU_SCENE);
        });
        const measured = await measureBigLevel(page, options, level, heroFloor);
        figures.big = figures.big || [];
        figures.big.push(measured);
        return `shown ${measured.loadingMs} ms after the press, ${measured.framesPerSecond.toFixed(1)} frames ` +
          `per second, frame ${measured.frameMs.toFixed(2)} ms, ${measured.drawCalls} draw calls, ` +
          `${measured.memoryMiB.toFixed(0)} MiB of WebAssembly memory`;
      });
    }
  }

  await checks.run('a browser without WebGL 2 gets a message, not a blank page', async () => {
    const browser = await chromium.launch({
      executablePath: options.chromium, headless: true, args: ['--disable-webgl', '--disable-quic'],
    });
    try {
      const plain = await browser.newPage();
      await plain.goto(server.url, { waitUntil: 'load' });
      const text = await plain.locator('#message-text').innerText({ timeout: HOOK_TIMEOUT_MS });
      expect(/WebGL 2/.test(text), `the message reads "${text}"`);
      expect(await plain.locator('#loading').isHidden(), 'the loading bar is still shown');
    } finally {
      await browser.close();
    }
  });

  await checks.run('the game starts offline after the first visit and resumes from the menu', async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => !!navigator.serviceWorker.controller, null, { timeout: HOOK_TIMEOUT_MS });
    await server.stop();
    await context.setOffline(true);
    problems.length = 0;
    await page.reload({ waitUntil: 'load' });
    figures.offlineFirstFrameMs = await waitForFirstFrame(page);
    await pressControl(page, 'ResumeGame');
    await msUntilLevelShown(page, Date.now(), BIG_LEVEL_TIMEOUT_MS);
    await closeAdvertisement(page);
    const state = await waitForLevel(page, BIG_LEVEL_TIMEOUT_MS);
    expect(problems.length === 0, problems.join('; '));
    return `menu drawn ${Math.round(figures.offlineFirstFrameMs)} ms after navigation, level ${state.level} stood`;
  });
}

function printFigures(figures) {
  if (figures.sizes) {
    for (const [group, size] of Object.entries(figures.sizes.groups)) {
      console.log(`figure: ${group} ${kilobytes(size.raw)} raw, ${kilobytes(size.gzip)} gzip`);
    }
    const total = figures.sizes.total;
    console.log(`figure: total ${kilobytes(total.raw)} raw, ${kilobytes(total.gzip)} gzip`);
  }
  if (figures.firstFrameMs !== undefined) {
    console.log(`figure: menu's first frame on a first visit ${Math.round(figures.firstFrameMs)} ms`);
  }
  if (figures.firstVisit) {
    console.log(`figure: a first visit moved ${kilobytes(figures.firstVisit.bytes)} in ` +
      `${figures.firstVisit.requests} requests`);
  }
  if (figures.repeatFirstFrameMs !== undefined) {
    console.log(`figure: menu's first frame on a repeat visit ${Math.round(figures.repeatFirstFrameMs)} ms`);
  }
  if (figures.loadingMs !== undefined) console.log(`figure: new game press to level 1 shown ${figures.loadingMs[1]} ms`);
  for (const big of figures.big || []) {
    const floor = big.heroFloor === undefined ? '' : ` (hero on floor ${big.heroFloor})`;
    console.log(`figure: level ${big.level}${floor} shown ${big.loadingMs} ms after the resume press, ` +
      `${big.framesPerSecond.toFixed(1)} frames per second, engine frame median ${big.frameMs.toFixed(2)} ms, ` +
      `${big.drawCalls} draw calls, ` +
      `${big.memoryMiB.toFixed(0)} MiB WebAssembly memory`);
  }
  if (figures.level) {
    console.log(`figure: level ${figures.level.level}, ${figures.level.drawCalls} draw calls per frame, ` +
      `${figures.level.mergedGroups} merged floor groups`);
  }
  if (figures.autoplay !== undefined) console.log(`figure: ${figures.autoplay}`);
  if (figures.offlineFirstFrameMs !== undefined) {
    console.log(`figure: first frame offline ${Math.round(figures.offlineFirstFrameMs)} ms`);
  }
}

main().catch((error) => {
  console.log(`FAIL - browser test could not run: ${error.message}`);
  console.log('0 passed, 1 failed');
  process.exit(1);
});
