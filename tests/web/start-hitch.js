// The browser test's measurements of the start on a phone-like browser:
// headless Chromium at 390 x 844 CSS pixels, 3 device pixels to one, touch,
// its main thread slowed four times through the DevTools protocol, each run
// in a profile of its own (a first visit):
//   - the cold first visit over a 9 Mbit/s link with 150 ms of latency: how
//     long after navigation the menu's first frame is drawn, and that the
//     program's WebAssembly was downloaded exactly once (the page's preload
//     and the loader's fetch are one download);
//   - the longest frame from the first screen (the consent question) to a
//     standing level, the player as fast as can be (each button tapped as
//     soon as it shows, so the loading screen waits longest for the sounds):
//     level 1 built anew, and with the native level tool levels 100 and 1000
//     from their files (put in while the consent question shows, at full
//     speed, the frames until then not counted). A frame is the time
//     between two animation frames.
// The program's work in any one frame must stay under a generous bound that
// only a frame stalled on a whole job (the sounds once took 0.6 s in one)
// exceeds. Prints its figures as "figure:" lines. Must not download a
// browser.
'use strict';

const { spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { startServeWeb } = require('../../web/tools/serve-process');
const { expect } = require('./checks');
const { CPU_SLOWDOWN, openPhone: openSlowPhone, tapWhenShown: tapShown, until } = require('./phone');

// 9 Mbit/s down and up, 150 ms each way's latency (DevTools' units: bytes
// per second and milliseconds).
const LINK = { offline: false, latency: 150, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 };
const FIRST_FRAME_TIMEOUT_MS = 90000;
const STAND_TIMEOUT_MS = 180000;
// A frame whose program work takes longer than this fails the check:
// twice the longest a run shows now, well below the 0.6 s a frame took when
// it made the sounds. The program's time, not the whole frame's: the
// software GPU's share of a frame swings with the machine's load.
const PROGRAM_FRAME_BOUND_MS = 400;
const SCENE_NAMES = { 0: 'menu', 1: 'loading screen', 2: 'play' };

// Each animation frame's time, from the page's start: the frames a player
// sees, whatever the program does in them; and, of each frame longer than
// 50 ms, the time the program's own frame callbacks took (the browser's
// long animation frame entries), which leaves out the browser's drawing of
// the page (here a software GPU at three device pixels to one).
function recordFrames() {
  self.towerFrameTimes = [];
  self.towerLongFrames = [];
  const tick = (time) => {
    self.towerFrameTimes.push(time);
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
  if (!self.PerformanceObserver || !PerformanceObserver.supportedEntryTypes.includes('long-animation-frame')) return;
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      const program = entry.scripts.filter((script) => script.invoker === 'FrameRequestCallback')
        .reduce((sum, script) => sum + script.duration, 0);
      self.towerLongFrames.push({ start: entry.startTime, program });
    }
  }).observe({ type: 'long-animation-frame', buffered: true });
}

// Until the play scene shows a level that stands (floors merged, the camera
// done with its opening turn), with an interstitial closed if one came up;
// the scenes met on the way go to self.towerScenes as [time, scene].
// The phone with the frames recorded from the page's start.
function openPhone(chromiumPath, profile) { return openSlowPhone(chromiumPath, profile, recordFrames); }

function tapWhenShown(page, name) { return tapShown(page, name, STAND_TIMEOUT_MS); }

async function untilLevelStands(page) {
  await until(page, () => {
    const state = self.tower.state();
    if (!state) return false;
    const scenes = self.towerScenes || (self.towerScenes = []);
    if (!scenes.length || scenes[scenes.length - 1][1] !== state.scene) scenes.push([performance.now(), state.scene]);
    const ad = self.tower.controls().find((c) => c.name === 'adClose');
    if (ad) self.towerAdToClose = ad;
    const stood = state.scene === 2 && state.level >= 1 && state.mergedGroups > 0 && state.waitingGroups === 0 &&
      !state.localizing;
    if (stood && !self.towerStoodAt) self.towerStoodAt = performance.now();
    return stood || !!ad;
  }, null, 'no level stood', STAND_TIMEOUT_MS);
  const ad = await page.evaluate(() => {
    const found = self.towerAdToClose;
    self.towerAdToClose = null;
    return self.towerStoodAt ? null : found;
  });
  if (!ad) return;
  await page.touchscreen.tap(ad.x + ad.w / 2, ad.y + ad.h / 2);
  await untilLevelStands(page);
}

// The longest gap between two animation frames from the first frame the
// program drew to the level standing, and the scene shown when it began.
async function longestFrame(page) {
  return page.evaluate(() => {
    const from = Math.max(self.towerFirstFrameMs, self.towerCountFrom || 0);
    const times = self.towerFrameTimes.filter((t) => t >= from && t <= self.towerStoodAt);
    const scenes = self.towerScenes || [];
    let longest = { ms: 0, at: 0 };
    let over = 0;
    for (let i = 1; i < times.length; i += 1) {
      const gap = times[i] - times[i - 1];
      if (gap > 100) over += 1;
      if (gap > longest.ms) longest = { ms: gap, at: times[i - 1] };
    }
    const sceneAt = (at) => {
      let scene = scenes.length ? scenes[0][1] : -1;
      for (const [time, shown] of scenes) if (time <= at) scene = shown;
      return scene;
    };
    let program = { ms: 0, at: 0 };
    for (const frame of self.towerLongFrames) {
      if (frame.start >= from && frame.start <= self.towerStoodAt && frame.program > program.ms) {
        program = { ms: frame.program, at: frame.start };
      }
    }
    return { ms: longest.ms, scene: sceneAt(longest.at), over100: over, frames: times.length,
      programMs: program.ms, programScene: sceneAt(program.at), standMs: self.towerStoodAt - from,
      programSeen: PerformanceObserver.supportedEntryTypes.includes('long-animation-frame') };
  });
}

// The files of a level made by the native level tool, put in the page's
// data folder as the game saves them (a rename writes them back).
async function installLevel(page, towerctl, level) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), `tower-hitch-level-${level}-`));
  try {
    const made = spawnSync(towerctl, ['new-level', '--level', String(level), '--seed', '1', '--data', folder],
      { encoding: 'utf8' });
    expect(made.status === 0, `towerctl new-level failed: ${made.stderr}`);
    const files = {};
    for (const name of ['pi.dat', 'sp.dat', 'hl.dat']) files[name] = fs.readFileSync(path.join(folder, name)).toString('base64');
    await page.evaluate((all) => {
      const target = self.Module.towerStorage.folder;
      for (const [name, base64] of Object.entries(all)) {
        const text = atob(base64);
        const bytes = new Uint8Array(text.length);
        for (let i = 0; i < text.length; i += 1) bytes[i] = text.charCodeAt(i);
        self.Module.FS.writeFile(`${target}/${name}.incoming`, bytes);
        self.Module.FS.rename(`${target}/${name}.incoming`, `${target}/${name}`);
      }
    }, files);
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

async function inProfile(body) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tower-hitch-profile-'));
  try {
    return await body(profile);
  } finally {
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

async function coldVisit(options) {
  return inProfile(async (profile) => {
    const server = await startServeWeb(options.site, { log: true });
    const phone = await openPhone(options.chromium, profile);
    try {
      await phone.session.send('Network.enable');
      await phone.session.send('Network.emulateNetworkConditions', LINK);
      await phone.page.goto(`${server.url}?test`, { waitUntil: 'load', timeout: FIRST_FRAME_TIMEOUT_MS });
      await until(phone.page, () => typeof self.towerFirstFrameMs === 'number', null, 'no first frame',
        FIRST_FRAME_TIMEOUT_MS);
      const firstFrameMs = await phone.page.evaluate(() => self.towerFirstFrameMs);
      const wasm = server.answers.filter((a) => a.method === 'GET' && a.status === 200 && /\/tower\.wasm$/.test(a.url));
      return { firstFrameMs, wasmDownloads: wasm.length };
    } finally {
      await phone.context.close();
      await server.stop();
    }
  });
}

// A first visit to a standing level, the player tapping "yes" and then
// "ResumeGame" as soon as each shows.
async function firstScreenToLevel(options, server, level) {
  return inProfile(async (profile) => {
    const phone = await openPhone(options.chromium, profile);
    try {
      const { page } = phone;
      await page.goto(`${server.url}?test`, { waitUntil: 'load', timeout: FIRST_FRAME_TIMEOUT_MS });
      await until(page, () => typeof self.towerFirstFrameMs === 'number', null, 'no first frame', FIRST_FRAME_TIMEOUT_MS);
      if (level > 1) {
        // The test's own work, not the game's: done at full speed, and the
        // frames until it is over are not counted.
        await phone.session.send('Emulation.setCPUThrottlingRate', { rate: 1 });
        await installLevel(page, options.towerctl, level);
        await page.evaluate(() => { self.towerCountFrom = performance.now(); });
        await phone.session.send('Emulation.setCPUThrottlingRate', { rate: CPU_SLOWDOWN });
      }
      await tapWhenShown(page, 'yes');
      await tapWhenShown(page, 'ResumeGame');
      await untilLevelStands(page);
      const state = await page.evaluate(() => self.tower.state());
      expect(state.level === level, `level ${state.level} stands instead of ${level}`);
      return { level, ...(await longestFrame(page)) };
    } finally {
      await phone.context.close();
    }
  });
}

function sceneName(scene) {
  return SCENE_NAMES[scene] || String(scene);
}

function describe(run) {
  const program = run.programMs > 0
    ? `the program's longest ${Math.round(run.programMs)} ms (${sceneName(run.programScene)})`
    : 'the program\'s own work under 50 ms in every frame';
  return `level ${run.level}: longest frame ${Math.round(run.ms)} ms (${sceneName(run.scene)}), ${program}, ` +
    `${run.over100} frames over 100 ms of ${run.frames}, standing ${(run.standMs / 1000).toFixed(1)} s after the first frame`;
}

async function runStartHitchChecks(checks, options) {
  const figures = [];
  await checks.run('a cold first visit on a slow phone and link downloads the program once and draws the menu',
    async () => {
      const cold = await coldVisit(options);
      figures.push(`cold first visit (${CPU_SLOWDOWN}x CPU, 9 Mbit/s, 150 ms): menu's first frame ` +
        `${Math.round(cold.firstFrameMs)} ms after navigation, tower.wasm downloaded ${cold.wasmDownloads} time(s)`);
      expect(cold.wasmDownloads === 1, `tower.wasm was downloaded ${cold.wasmDownloads} times`);
      return `menu drawn ${Math.round(cold.firstFrameMs)} ms after navigation`;
    });

  const server = await startServeWeb(options.site);
  try {
    const levels = options.towerctl ? [1, 100, 1000] : [1];
    for (const level of levels) {
      await checks.run(`from the first screen to level ${level} standing on a slow phone, no frame stalls`, async () => {
        const run = await firstScreenToLevel(options, server, level);
        figures.push(`${CPU_SLOWDOWN}x CPU, first screen to a standing ${describe(run)}`);
        // Without long animation frame entries, the whole frame stands in.
        const [ms, scene] = run.programSeen ? [run.programMs, run.programScene] : [run.ms, run.scene];
        expect(ms < PROGRAM_FRAME_BOUND_MS, `the program worked ${Math.round(ms)} ms in one frame (${sceneName(scene)})`);
        return describe(run);
      });
    }
  } finally {
    await server.stop();
  }
  for (const line of figures) console.log(`figure: ${line}`);
}

module.exports = { runStartHitchChecks };
