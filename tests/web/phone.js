// The phone-like browser the start and climb measurements share: headless
// Chromium at 390 x 844 CSS pixels, three device pixels to one, touch, with
// its CPU slowed four times through the DevTools protocol; and the page's
// hooks asked at a slow poll (asking them every frame would itself slow the
// slowed page).
const { chromium } = require('playwright-core');

const PHONE = { width: 390, height: 844 };
const PHONE_SCALE = 3;
const CPU_SLOWDOWN = 4;
const POLL_MS = 100;

// The phone in its own profile folder, its CPU slowed; `initScript` (a
// function) runs in the page before the game's scripts.
async function openPhone(chromiumPath, profile, initScript) {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    hasTouch: true,
    isMobile: true,
    viewport: PHONE,
    deviceScaleFactor: PHONE_SCALE,
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--disable-quic', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'],
  });
  if (initScript) await context.addInitScript(initScript);
  const page = context.pages()[0] || await context.newPage();
  const session = await context.newCDPSession(page);
  await session.send('Emulation.setCPUThrottlingRate', { rate: CPU_SLOWDOWN });
  return { context, page, session };
}

// Polls `probe` in the page every POLL_MS until it answers true.
async function until(page, probe, argument, what, timeout) {
  try {
    await page.waitForFunction(probe, argument, { timeout, polling: POLL_MS });
  } catch (error) {
    throw new Error(`${what} within ${timeout} ms`);
  }
}

// Taps the middle of the control named `name` once it is shown.
async function tapWhenShown(page, name, timeout) {
  await until(page, (n) => !!self.tower && !!self.tower.controls() && self.tower.controls().some((c) => c.name === n),
    name, `no "${name}" button`, timeout);
  const c = (await page.evaluate(() => self.tower.controls())).find((control) => control.name === name);
  await page.touchscreen.tap(c.x + c.w / 2, c.y + c.h / 2);
}

module.exports = { PHONE, PHONE_SCALE, CPU_SLOWDOWN, POLL_MS, openPhone, until, tapWhenShown };
