#!/usr/bin/env node
// What a tall tower costs the game in a phone-like browser: headless
// Chromium at 390 x 844 CSS pixels, 3 device pixels to one, touch, its main
// thread slowed four times through the DevTools protocol (the phone of
// start-hitch.js), each run a first visit in a profile of its own, the
// level's three save files made by the native level tool (seed 1) put in
// the page's data folder while the consent question shows, at full speed.
//   - The climb: the automatic player plays a level (100 unless told) by
//     touch from its first floor on, its hook's gestures delivered as real
//     taps and drags; on every animation frame the page reads the engine's
//     own time for its last frame (Module._tower_web_frame_ms: the engine's
//     work, not the browser's frame interval) and files it under the floor
//     the hero stands on. Reported by tenth of the tower; the target is the
//     worst tenth within 10 % of the tenth the hero starts in (the mean of
//     each tenth's middle 80 % of frames).
//   - The memory: levels 1000, 3000 and 10000 (unless told) resumed from
//     the menu; the WebAssembly memory (its buffer's byteLength, which only
//     grows, so the peak) once the level stands and again after the
//     automatic player has played for a while, and the time from the
//     resume press to the level standing. Targets: level 1000 at most
//     64 MiB, level 3000 at most 128 MiB, level 10000 stands.
// Prints "figure:" lines, one "ok -" or "FAIL -" line per target and a
// closing "N passed, M failed"; exits non-zero when a target fails. The
// browser test runs the memory check of a standing level 1000 with a
// generous bound (standingMemoryCheck). Must not download a browser.
//
//   node tests/web/climb-memory.js <web build dir> [--towerctl PATH] [--chromium PATH]
//        [--climb LEVEL] [--floors N] [--no-climb] [--standing F1,F2,...] [--levels L1,L2,...] [--play-seconds S]
//
// e.g. `node tests/web/climb-memory.js build/web --towerctl build/rel/src/app/towerctl`
// (the site is <web build dir>/site; without --towerctl the native builds'
// usual folders are tried). --floors N stops the climb once the hero is N
// floors from where it started, and then compares the floor it stands on
// with the same floor of a fresh start; --standing F1,F2 measures the hero
// standing on those floors of fresh starts of the climb's level (the level
// tool puts it there); --levels with an empty list skips the memory runs. A
// full climb of level 100 takes the throttled page about as long as the
// game's own time for it (some 9 minutes here, 7 natively).
'use strict';

const { spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { startServeWeb } = require('../../web/tools/serve-process');
const { Checks, expect, findOnPath } = require('./checks');
const { CPU_SLOWDOWN, openPhone, tapWhenShown: tapShown, until } = require('./phone');

const ROOT = path.join(__dirname, '..', '..');
const MIB = 1024 * 1024;
const FIRST_FRAME_TIMEOUT_MS = 90000;
// The largest level's start (10,000 floors) is the slowest to stand.
const STAND_TIMEOUT_MS = 600000;
const CLIMB_TIMEOUT_MS = 90 * 60 * 1000;
// The memory targets by level (MiB); a level without one need only stand.
const MEMORY_TARGETS_MIB = { 1000: 64, 3000: 128 };
// The worst tenth's engine frame against the start's tenth's.
const CLIMB_GROWTH_LIMIT = 0.10;
// A tenth the hero only passed through (a ride, a stop's last steps) has too
// few frames to compare.
const TENTH_FRAMES_COMPARED = 100;
// Frames sampled of the hero standing still, for the same floor's cost on a
// fresh level and after the climb.
const STANDING_FRAMES = 300;
// How the save files travel into the page: in pieces, so that a big
// level's tower file (283 MB at level 10,000) fits the DevTools messages.
const INSTALL_PIECE_BYTES = 4 * MIB;
const TOWERCTL_CANDIDATES = ['build/rel', 'build/release', 'build/test']
  .map((dir) => path.join(ROOT, dir, 'src/app/towerctl'));

function findTowerctl() {
  return TOWERCTL_CANDIDATES.find((candidate) => fs.existsSync(candidate)) || null;
}

function parseArguments(argv) {
  const options = {
    chromium: findOnPath('chromium'), towerctl: findTowerctl(), climb: 100, climbing: true, floors: 0,
    levels: [1000, 3000, 10000], playSeconds: 30, standing: [],
  };
  const positional = [];
  for (let i = 0; i < argv.length; i += 1) {
    const value = () => { i += 1; expect(i < argv.length, `${argv[i - 1]} needs a value`); return argv[i]; };
    if (argv[i] === '--towerctl') options.towerctl = value();
    else if (argv[i] === '--chromium') options.chromium = value();
    else if (argv[i] === '--climb') options.climb = Number(value());
    else if (argv[i] === '--floors') options.floors = Number(value());
    else if (argv[i] === '--no-climb') options.climbing = false;
    else if (argv[i] === '--levels') options.levels = value().split(',').filter(Boolean).map(Number);
    else if (argv[i] === '--play-seconds') options.playSeconds = Number(value());
    else if (argv[i] === '--standing') options.standing = value().split(',').filter(Boolean).map(Number);
    else if (argv[i].startsWith('--')) throw new Error(`unknown argument "${argv[i]}"`);
    else positional.push(argv[i]);
  }
  expect(positional.length === 1, 'usage: node tests/web/climb-memory.js <web build dir> [options]');
  options.site = path.join(positional[0], 'site');
  expect(fs.existsSync(path.join(options.site, 'index.html')), `no site in ${options.site} (run scripts/build-web)`);
  expect(options.chromium, 'no chromium on PATH (Debian package "chromium")');
  expect(options.towerctl && fs.existsSync(options.towerctl), 'no native towerctl (build it, or pass --towerctl)');
  return options;
}

// A first visit in a profile of its own, closed whatever happens.
async function onPhone(options, body) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tower-climb-profile-'));
  let phone = null;
  try {
    phone = await openPhone(options.chromium, profile);
    return await body(phone);
  } finally {
    if (phone) await phone.context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

function tapWhenShown(page, name) { return tapShown(page, name, STAND_TIMEOUT_MS); }

// Until the play scene shows a level that stands (floors merged, the
// camera done with its opening turn); an interstitial on the way is closed.
function stands(state) {
  return !!state && state.scene === 2 && state.level >= 1 && state.mergedGroups > 0 && state.waitingGroups === 0 &&
    !state.localizing;
}

async function untilLevelStands(page) {
  for (;;) {
    await until(page, () => {
      const state = self.tower.state();
      return self.tower.controls().some((c) => c.name === 'adClose') || (!!state && state.scene === 2 &&
        state.level >= 1 && state.mergedGroups > 0 && state.waitingGroups === 0 && !state.localizing);
    }, null, 'no level stood', STAND_TIMEOUT_MS);
    const { state, ad } = await page.evaluate(() => ({
      state: self.tower.state(), ad: self.tower.controls().find((c) => c.name === 'adClose'),
    }));
    if (ad) {
      await page.touchscreen.tap(ad.x + ad.w / 2, ad.y + ad.h / 2);
      await page.waitForTimeout(500);
    } else if (stands(state)) return state;
  }
}

// The level's save files made by the native level tool, written into the
// page's data folder in pieces and renamed into place as the game saves
// (the rename starts the write-back to the browser storage). The test's
// own work: done at full speed.
async function installLevel(phone, towerctl, level, heroFloor) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), `tower-climb-level-${level}-`));
  try {
    const placed = heroFloor === undefined ? [] : ['--hero-floor', String(heroFloor)];
    const made = spawnSync(towerctl, ['new-level', '--level', String(level), '--seed', '1', '--data', folder, ...placed],
      { encoding: 'utf8' });
    expect(made.status === 0, `towerctl new-level failed: ${made.stderr}`);
    await phone.session.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    let bytes = 0;
    for (const name of ['pi.dat', 'sp.dat', 'hl.dat']) {
      const data = fs.readFileSync(path.join(folder, name));
      bytes += data.length;
      for (let at = 0; at === 0 || at < data.length; at += INSTALL_PIECE_BYTES) {
        const piece = data.subarray(at, at + INSTALL_PIECE_BYTES).toString('base64');
        await phone.page.evaluate(({ file, base64, first }) => {
          const text = atob(base64);
          const chunk = new Uint8Array(text.length);
          for (let i = 0; i < text.length; i += 1) chunk[i] = text.charCodeAt(i);
          const target = `${self.Module.towerStorage.folder}/${file}.incoming`;
          const stream = self.Module.FS.open(target, first ? 'w' : 'a');
          self.Module.FS.write(stream, chunk, 0, chunk.length);
          self.Module.FS.close(stream);
        }, { file: name, base64: piece, first: at === 0 });
      }
      await phone.page.evaluate((file) => {
        const target = self.Module.towerStorage.folder;
        self.Module.FS.rename(`${target}/${file}.incoming`, `${target}/${file}`);
      }, name);
    }
    await phone.session.send('Emulation.setCPUThrottlingRate', { rate: CPU_SLOWDOWN });
    return bytes;
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// The page opened, the level put in while the consent question shows (the
// hero at its start, or on `heroFloor`), and resumed from the menu as a
// player would; answers the time from the resume press to the level
// standing and the state then.
async function resumeLevel(phone, server, options, level, heroFloor) {
  const { page } = phone;
  await page.goto(`${server.url}?test`, { waitUntil: 'load', timeout: FIRST_FRAME_TIMEOUT_MS });
  await until(page, () => typeof self.towerFirstFrameMs === 'number', null, 'no first frame', FIRST_FRAME_TIMEOUT_MS);
  const fileBytes = await installLevel(phone, options.towerctl, level, heroFloor);
  await tapWhenShown(page, 'yes');
  await tapWhenShown(page, 'ResumeGame');
  const pressed = Date.now();
  const state = await untilLevelStands(page);
  expect(state.level === level, `level ${state.level} stands instead of ${level}`);
  return { standMs: Date.now() - pressed, state, fileBytes };
}

// The WebAssembly memory's size in bytes (Emscripten's handle on it, or the
// heap view over the same buffer), and the page's JavaScript heap in use
// (where the data folder's files are held).
async function memoryOf(phone) {
  const wasm = await phone.page.evaluate(() =>
    (self.wasmMemory ? self.wasmMemory.buffer : self.Module.HEAPU8.buffer).byteLength);
  const heap = await phone.session.send('Runtime.getHeapUsage');
  return { wasm, js: heap.usedSize };
}

// One finger down at (x, y), moved in `steps` steps to (toX, toY), lifted.
async function drag(session, g) {
  const at = (px, py) => [{ x: px, y: py, id: 1 }];
  await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(g.x, g.y) });
  for (let step = 1; step <= g.steps; step += 1) {
    const share = step / g.steps;
    await session.send('Input.dispatchTouchEvent',
      { type: 'touchMove', touchPoints: at(g.x + (g.toX - g.x) * share, g.y + (g.toY - g.y) * share) });
    await new Promise((done) => setTimeout(done, 20));
  }
  await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// The automatic player's gestures delivered as touches until it is done or
// `stop()` says so; answers its closing line (or null) and the counts.
async function autoplayByTouch(phone, stop, timeoutMs, onProgress) {
  const deadline = Date.now() + timeoutMs;
  const done = { taps: 0, drags: 0 };
  let lastProgress = Date.now();
  while (Date.now() < deadline) {
    const g = await phone.page.evaluate(() => self.tower.autoplay());
    if (g.gesture === 'done') return { line: g.line, finished: g.finished, ...done };
    if (await stop()) return { line: null, finished: false, ...done };
    if (g.gesture === 'tap') {
      await phone.page.touchscreen.tap(g.x, g.y);
      done.taps += 1;
    } else if (g.gesture === 'drag') {
      await drag(phone.session, g);
      done.drags += 1;
    } else {
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    if (onProgress && Date.now() - lastProgress > 30000) {
      lastProgress = Date.now();
      await onProgress(done);
    }
  }
  throw new Error(`the player was not done within ${timeoutMs} ms`);
}

// On every animation frame that follows a new engine frame, the engine's
// time for it filed under the hero's floor (read from the state hook four
// times a second, as are the draw calls).
function startFrameSampler() {
  const climb = { byFloor: {}, drawCalls: {}, floor: -1, missed: 0, sampled: 0, stopped: false };
  self.towerClimb = climb;
  let seenFrames = self.Module._tower_web_frames();
  let lastLook = -Infinity;
  const look = () => {
    const state = self.tower.state();
    if (!state || !state.hero) return;
    climb.floor = state.hero[0];
    (climb.drawCalls[climb.floor] = climb.drawCalls[climb.floor] || []).push(state.drawCalls);
  };
  const tick = (time) => {
    if (climb.stopped) return;
    const frames = self.Module._tower_web_frames();
    if (time - lastLook >= 250) {
      lastLook = time;
      look();
    }
    if (frames !== seenFrames) {
      climb.missed += frames - seenFrames - 1;
      seenFrames = frames;
      if (climb.floor >= 0) {
        (climb.byFloor[climb.floor] = climb.byFloor[climb.floor] || []).push(self.Module._tower_web_frame_ms());
        climb.sampled += 1;
      }
    }
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}

// The mean of the middle 80 % of the sorted values: the page's clock counts
// in steps of 0.1 ms, which a median keeps and a mean averages out, and the
// ends hold what other work on the machine added.
function trimmedMean(sorted) {
  const middle = sorted.slice(Math.floor(sorted.length * 0.1), Math.ceil(sorted.length * 0.9));
  return middle.reduce((sum, v) => sum + v, 0) / (middle.length || 1);
}

// The engine frames of the hero standing still, sampled afresh once no
// walk or camera turn is under way and the camera's glide has settled.
async function standingFrames(phone) {
  const { page } = phone;
  await until(page, () => {
    const state = self.tower.state();
    return !!state && !!state.hero && !state.moving && !state.localizing;
  }, null, 'the hero did not stand still', STAND_TIMEOUT_MS);
  await page.waitForTimeout(2000);
  await page.evaluate(startFrameSampler);
  await until(page, (n) => self.towerClimb.sampled >= n, STANDING_FRAMES, 'no standing frames', STAND_TIMEOUT_MS);
  const seen = await page.evaluate(() => {
    self.towerClimb.stopped = true;
    return self.towerClimb;
  });
  const ms = [].concat(...Object.values(seen.byFloor)).sort((a, b) => a - b);
  const calls = [].concat(...Object.values(seen.drawCalls)).sort((a, b) => a - b);
  return { floor: seen.floor, frames: ms.length, median: quantile(ms, 0.5), trimmed: trimmedMean(ms),
    drawCalls: quantile(calls, 0.5) };
}

function quantile(sorted, q) {
  if (!sorted.length) return NaN;
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}

// The frames by tenth of the tower: count, median, the mean of the middle
// 80 %, 90th percentile, mean, longest, and the draw calls' median.
function byTenth(samples, drawCalls, floors) {
  const tenths = [];
  for (let tenth = 0; tenth < 10; tenth += 1) {
    const from = Math.floor((tenth * floors) / 10);
    const to = Math.floor(((tenth + 1) * floors) / 10) - 1;
    const ms = [];
    const calls = [];
    for (let floor = from; floor <= to; floor += 1) {
      ms.push(...(samples[floor] || []));
      calls.push(...(drawCalls[floor] || []));
    }
    ms.sort((a, b) => a - b);
    calls.sort((a, b) => a - b);
    tenths.push({
      tenth, from, to, frames: ms.length, median: quantile(ms, 0.5), trimmed: trimmedMean(ms), p90: quantile(ms, 0.9),
      mean: ms.reduce((sum, v) => sum + v, 0) / (ms.length || 1), longest: ms.length ? ms[ms.length - 1] : NaN,
      drawCalls: quantile(calls, 0.5),
    });
  }
  return tenths;
}

async function climbLevel(options, server, level) {
  return onPhone(options, async (phone) => {
    const started = await resumeLevel(phone, server, options, level);
    const startFloor = started.state.hero[0];
    const standingAtStart = await standingFrames(phone);
    await phone.page.evaluate(startFrameSampler);
    const began = Date.now();
    // With --floors, done once the hero is that many floors from its start.
    const stop = options.floors > 0
      ? () => phone.page.evaluate(({ from, floors }) => self.towerClimb.floor >= 0 &&
        Math.abs(self.towerClimb.floor - from) >= floors, { from: startFloor, floors: options.floors })
      : async () => false;
    const result = await autoplayByTouch(phone, stop, CLIMB_TIMEOUT_MS, async (done) => {
      const at = await phone.page.evaluate(() => ({ floor: self.towerClimb.floor, sampled: self.towerClimb.sampled }));
      console.log(`# climb: floor ${at.floor}, ${at.sampled} frames, ${done.taps} taps, ` +
        `${Math.round((Date.now() - began) / 1000)} s`);
    });
    const climb = await phone.page.evaluate(() => {
      self.towerClimb.stopped = true;
      return self.towerClimb;
    });
    const seconds = (Date.now() - began) / 1000;
    // A climb stopped midway: the hero's floor standing, against the same
    // floor on a fresh level (a finished level's end panel would be in it).
    const standingAfter = options.floors > 0 ? await standingFrames(phone) : null;
    const memory = await memoryOf(phone);
    const visited = Object.keys(climb.byFloor).map(Number);
    return { level, started, startFloor, result, climb, memory, lowest: Math.min(...visited),
      highest: Math.max(...visited), seconds, standingAtStart, standingAfter };
  });
}

// The game played for `seconds` by plain taps, as a person might: with the
// hero still, a tap on the marked cell farthest from the hero's floor (the
// markers hook: the cells a tap selects now), then the walk waited out.
async function playByMarkers(phone, seconds) {
  const { page } = phone;
  const deadline = Date.now() + seconds * 1000;
  let taps = 0;
  const floors = new Set();
  while (Date.now() < deadline) {
    const { state, markers } = await page.evaluate(() => ({ state: self.tower.state(), markers: self.tower.markers() }));
    if (state.hero) floors.add(state.hero[0]);
    const plain = (markers || []).filter((m) => m.kind === 'plain');
    if (state.moving || state.localizing || !state.hero || !plain.length) {
      await page.waitForTimeout(200);
      continue;
    }
    const away = (m) => Math.abs(m.cell[0] - state.hero[0]) * 1000 + Math.abs(m.cell[1] - state.hero[1]) +
      Math.abs(m.cell[2] - state.hero[2]);
    const target = plain.reduce((a, b) => (away(b) > away(a) ? b : a));
    await page.touchscreen.tap(target.x, target.y);
    taps += 1;
    await page.waitForTimeout(500);
  }
  return { taps, floors: floors.size };
}

// A level stood up and its memory read; played by plain taps and read
// again (the game alone); then played by the automatic player, whose own
// copy of the level and plans live in the same memory, and read once more.
async function levelMemory(options, server, level, playSeconds) {
  return onPhone(options, async (phone) => {
    const started = await resumeLevel(phone, server, options, level);
    const standing = await memoryOf(phone);
    if (playSeconds <= 0) return { level, ...started, standing };
    const played = await playByMarkers(phone, playSeconds);
    const afterPlay = await memoryOf(phone);
    const until = Date.now() + playSeconds * 1000;
    const autoplayed = await autoplayByTouch(phone, async () => Date.now() > until, playSeconds * 1000 + 60000);
    const afterAutoplay = await memoryOf(phone);
    return { level, ...started, standing, played, afterPlay, autoplayed, afterAutoplay };
  });
}

function mib(bytes) {
  return `${(bytes / MIB).toFixed(0)} MiB`;
}

function fixed(value, digits = 2) {
  return Number.isFinite(value) ? value.toFixed(digits) : '-';
}

function printClimb(run) {
  const tenths = byTenth(run.climb.byFloor, run.climb.drawCalls, run.level);
  console.log(`figure: level ${run.level} played by touch from floor ${run.startFloor} in ${Math.round(run.seconds)} s ` +
    `(floors ${run.lowest}–${run.highest} visited, ${run.result.taps} taps, ${run.result.drags} drags), ` +
    `${run.climb.sampled} engine frames sampled, ${run.climb.missed} missed; ` +
    `${run.result.line || 'stopped at the floors asked for'}`);
  console.log('figure: | tenth | floors | frames | engine frame median | middle 80 % mean | 90th percentile | mean | ' +
    'longest | draw calls |');
  console.log('figure: |---|---|---|---|---|---|---|---|---|');
  for (const t of tenths) {
    if (!t.frames) continue;
    console.log(`figure: | ${t.tenth + 1} | ${t.from}–${t.to} | ${t.frames} | ${fixed(t.median, 3)} ms | ` +
      `${fixed(t.trimmed, 3)} ms | ${fixed(t.p90, 3)} ms | ${fixed(t.mean, 3)} ms | ${fixed(t.longest, 1)} ms | ` +
      `${fixed(t.drawCalls, 0)} |`);
  }
  console.log(`figure: level ${run.level} after the climb: ${mib(run.memory.wasm)} WebAssembly memory, ` +
    `${mib(run.memory.js)} JavaScript heap`);
  return tenths;
}

// The same floor standing on a fresh level, the hero put there by the level tool.
async function freshStanding(options, server, level, floor) {
  return onPhone(options, async (phone) => {
    await resumeLevel(phone, server, options, level, floor);
    return standingFrames(phone);
  });
}

function describeStanding(what, standing) {
  return `${what}: floor ${standing.floor}, ${standing.frames} frames, ` +
    `engine frame median ${fixed(standing.median, 3)} ms, middle 80 % mean ${fixed(standing.trimmed, 3)} ms, ` +
    `${fixed(standing.drawCalls, 0)} draw calls`;
}

async function runClimb(checks, options, server) {
  await checks.run(`level ${options.climb}'s engine frame stays within 10 % of the start's as the hero climbs`,
    async () => {
      const run = await climbLevel(options, server, options.climb);
      const tenths = printClimb(run).filter((t) => t.frames >= TENTH_FRAMES_COMPARED);
      console.log(`figure: level ${run.level} ${describeStanding('standing at the start', run.standingAtStart)}`);
      if (run.standingAfter) {
        console.log(`figure: level ${run.level} ${describeStanding('standing after the climb', run.standingAfter)}`);
        const fresh = await freshStanding(options, server, run.level, run.standingAfter.floor);
        console.log(`figure: level ${run.level} ${describeStanding('standing on a fresh level', fresh)}`);
      }
      expect(tenths.length > 1, `${TENTH_FRAMES_COMPARED} frames or more on ${tenths.length} tenth(s) of the tower only`);
      const start = tenths.find((t) => t.from <= run.startFloor && run.startFloor <= t.to);
      expect(start, `too few frames in the start's tenth`);
      const worst = tenths.reduce((a, b) => (b.trimmed > a.trimmed ? b : a));
      const growth = worst.trimmed / start.trimmed - 1;
      const line = `engine frame, the middle 80 % mean: start's tenth (${start.tenth + 1}) ${fixed(start.trimmed, 3)} ms, ` +
        `worst tenth (${worst.tenth + 1}, floors ${worst.from}–${worst.to}) ${fixed(worst.trimmed, 3)} ms: ` +
        `${growth >= 0 ? '+' : ''}${(growth * 100).toFixed(1)} %`;
      expect(growth <= CLIMB_GROWTH_LIMIT, line);
      return line;
    });
}

function describeMemory(run) {
  let text = `level ${run.level} stood ${(run.standMs / 1000).toFixed(1)} s after the resume press ` +
    `(hero on floor ${run.state.hero ? run.state.hero[0] : '-'}), ${mib(run.standing.wasm)} WebAssembly memory standing`;
  if (run.played) {
    text += `, ${mib(run.afterPlay.wasm)} after ${run.played.taps} taps of play over ${run.played.floors} floor(s), ` +
      `${mib(run.afterAutoplay.wasm)} after the automatic player's ${run.autoplayed.taps} taps`;
  }
  return `${text}; JavaScript heap ${mib((run.afterAutoplay || run.standing).js)} (the save files ${mib(run.fileBytes)})`;
}

// The climb's level on fresh starts with the hero put on each floor asked
// for: what a floor costs without the climb before it.
async function runStanding(options, server) {
  for (const floor of options.standing) {
    const fresh = await freshStanding(options, server, options.climb, floor);
    console.log(`figure: level ${options.climb} ${describeStanding('standing on a fresh level', fresh)}`);
  }
}

async function runMemory(checks, options, server) {
  for (const level of options.levels) {
    const target = MEMORY_TARGETS_MIB[level];
    const name = target ? `level ${level} stands and plays within ${target} MiB of WebAssembly memory`
      : `level ${level} stands`;
    await checks.run(name, async () => {
      const run = await levelMemory(options, server, level, options.playSeconds);
      console.log(`figure: ${describeMemory(run)}`);
      // The game's own peak: the automatic player is the test's, not a player's.
      const peak = run.afterPlay ? run.afterPlay.wasm : run.standing.wasm;
      if (target) expect(peak <= target * MIB, `${mib(peak)} of WebAssembly memory`);
      return describeMemory(run);
    });
  }
}

// For the browser test: level 1000 standing on the phone within a bound
// well above its target, so that only a real growth fails it.
async function standingMemoryCheck(checks, options, boundMiB) {
  const server = await startServeWeb(options.site);
  try {
    await checks.run(`level 1000 stands on a slow phone within ${boundMiB} MiB of WebAssembly memory`, async () => {
      const run = await levelMemory(options, server, 1000, 0);
      expect(run.standing.wasm <= boundMiB * MIB, describeMemory(run));
      console.log(`figure: on a slow phone, ${describeMemory(run)}`);
      return describeMemory(run);
    });
  } finally {
    await server.stop();
  }
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  const checks = new Checks();
  const server = await startServeWeb(options.site);
  try {
    if (options.climbing) await runClimb(checks, options, server);
    await runStanding(options, server);
    await runMemory(checks, options, server);
  } finally {
    await server.stop();
  }
  console.log(`${checks.passed} passed, ${checks.failed} failed`);
  process.exit(checks.failed === 0 ? 0 : 1);
}

if (require.main === module) {
  main().catch((error) => {
    console.log(`FAIL - the climb and memory could not be measured: ${error.message}`);
    console.log('0 passed, 1 failed');
    process.exit(1);
  });
}

module.exports = { standingMemoryCheck };
