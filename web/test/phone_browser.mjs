// A phone's browser around the web build, for the browser test and the web bench: Debian's
// chromium through playwright-core, a 390 x 844 portrait screen at device scale 3 with touch,
// the build served on the loopback address, the app's automation language reached through the
// page, touches placed on the canvas where an element is drawn, and the level of the page's
// audio output read from an analyser teed into its Web Audio graph.
import path from 'node:path';
import { chromium } from 'playwright-core';
import { createStaticServer, listenOnLoopback } from '../serve.mjs';

export const STAGE = { width: 750, height: 1334 };
export const PHONE = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
};
// A level above this peak (about -40 dBFS) is a voice, not rounding noise or silence.
export const AUDIBLE_PEAK = 0.01;

// Runs in the page before any of its scripts.
//
// The audio tee: every node the program connects to the speakers is connected to an analyser
// too, so what the learner would hear can be measured; the graph's own path is left as it was.
//
// The mobile audio rule: phones' browsers keep an audio context suspended until it is resumed
// during a touch. Desktop chromium lets any page play, so the page gets the phone's rule here:
// contexts start suspended and resume() only takes effect while a user gesture is active.
function instrumentPage() {
  const analysers = [];
  const nativeConnect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    const result = nativeConnect.call(this, target, ...rest);
    if (target instanceof AudioDestinationNode) {
      const analyser = this.context.createAnalyser();
      analyser.fftSize = 256; // the last 5.8 ms at 44.1 kHz
      nativeConnect.call(this, analyser);
      analysers.push(analyser);
    }
    return result;
  };
  const samples = new Float32Array(256);
  window.__lumivaraAudio = {
    tees: () => analysers.length,
    peak: () => {
      let peak = 0;
      for (const analyser of analysers) {
        analyser.getFloatTimeDomainData(samples);
        for (const v of samples) peak = Math.max(peak, Math.abs(v));
      }
      return peak;
    },
    contexts: [],
  };

  const NativeContext = window.AudioContext;
  const nativeResume = NativeContext.prototype.resume;
  class PhoneAudioContext extends NativeContext {
    constructor(...args) {
      super(...args);
      window.__lumivaraAudio.contexts.push(this);
      if (!navigator.userActivation.isActive) this.suspend();
    }
    resume() {
      if (!navigator.userActivation.isActive) return Promise.resolve();
      return nativeResume.call(this);
    }
  }
  window.AudioContext = PhoneAudioContext;
  window.webkitAudioContext = PhoneAudioContext;

  window.__lumivaraTouches = [];
  window.addEventListener('touchend', (e) => window.__lumivaraTouches.push(e.timeStamp),
                          { capture: true });
}

// Serves `webDir` on 127.0.0.1; returns { url, close }.
export async function serveBuild(webDir) {
  const server = createStaticServer(path.resolve(webDir));
  const port = await listenOnLoopback(server, 0);
  return {
    url: `http://127.0.0.1:${port}/`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

// Debian's chromium, headless; a browser that cannot start throws with its first line.
export async function launchChromium() {
  const executablePath = process.env.LUMIVARA_CHROMIUM ?? '/usr/bin/chromium';
  try {
    return await chromium.launch({
      executablePath,
      headless: true,
      // --no-sandbox: the test runs as root in CI, where chromium's sandbox refuses to start.
      // No GPU here: WebGL, if the program asks for it, runs on SwiftShader.
      // The fake capture device is a microphone that beeps, answered without a prompt, so the
      // listen-and-repeat round can record through the browser's own getUserMedia.
      // LUMIVARA_CHROMIUM_ARGS adds flags of one's own (say, --disable-webgl to compare).
      args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-fake-device-for-media-stream',
             '--use-fake-ui-for-media-stream',
             ...(process.env.LUMIVARA_CHROMIUM_ARGS ?? '').split(' ').filter(Boolean)],
    });
  } catch (e) {
    // The browser's own complaint, when it printed one, says more than the driver's summary.
    const message = String(e.message ?? e);
    const said = /\[pid=\d+\]\[err\] (.+)/.exec(message)?.[1];
    const summary = message.split('\n')[0].replace(/^browserType\.launch: /, '');
    throw new Error(`chromium (${executablePath}) could not start: ${(said ?? summary).trim()}`);
  }
}

export async function openPhonePage(browser, { onConsole } = {}) {
  const context = await browser.newContext({ ...PHONE, permissions: ['microphone'] });
  await context.addInitScript(instrumentPage);
  const page = await context.newPage();
  if (onConsole) page.on('console', (m) => onConsole(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => onConsole?.(`page error: ${e.message}`));
  return { context, page };
}

// Polls `probe` (in node) until it returns a value that is not false/null/undefined; throws with
// `what` once `deadlineMs` has passed. The deadline only stops a wait that would never end.
export async function waitFor(what, probe, { deadlineMs = 60000, everyMs = 25 } = {}) {
  const end = Date.now() + deadlineMs;
  let last;
  for (;;) {
    last = await probe();
    if (last !== false && last !== null && last !== undefined) return last;
    if (Date.now() > end) throw new Error(`${what}: not seen within ${deadlineMs / 1000} s`);
    await new Promise((resolve) => setTimeout(resolve, everyMs));
  }
}

// Loads the page (or, without a url, reloads it) and waits for the program's first frame on
// the canvas and for its automation export.
export async function loadApp(page, url) {
  if (url) await page.goto(url, { waitUntil: 'load' });
  else await page.reload({ waitUntil: 'load' });
  await waitForApp(page);
}

// Waits for a page that is loading to show the program's first frame and its automation export.
export async function waitForApp(page) {
  await waitFor('the first frame on the canvas',
                () => page.evaluate(() => window.lumivaraFirstFrameAt !== undefined));
  await waitFor('the automation export',
                () => page.evaluate(() => typeof Module?.ccall === 'function' && Module.calledRun === true));
}

// One line of the automation language; returns what it printed, without the last line break.
export async function automation(page, line) {
  const out = await page.evaluate(
      (l) => Module.ccall('lumivara_automation', 'string', ['string'], [l]), line);
  return String(out ?? '').replace(/\n$/, '');
}

// The value of a `get PATH PROP` or `state NAME` single line, or null on an error line.
export async function value(page, line) {
  const out = await automation(page, line);
  const m = /^[^\n=]* = (.*)$/.exec(out);
  return m && !out.startsWith('error:') ? m[1] : null;
}

// The stage's place on the canvas: the stage keeps its shape, centred, with bars on the two
// sides it does not fill, as on the desktop.
export async function stageOnPage(page) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  const scale = Math.min(r.width / STAGE.width, r.height / STAGE.height);
  return {
    scale,
    left: r.left + (r.width - STAGE.width * scale) / 2,
    top: r.top + (r.height - STAGE.height * scale) / 2,
  };
}

// Where on the page (CSS pixels) the centre of the element at `elementPath` is drawn.
export async function pointOf(page, elementPath) {
  const bounds = await value(page, `get ${elementPath} bounds`);
  if (bounds === null) throw new Error(`no element to touch at ${elementPath}`);
  const [x, y, w, h] = bounds.split(' ').map(Number);
  if (!(w > 0 && h > 0)) throw new Error(`${elementPath} has no area to touch (${bounds})`);
  const stage = await stageOnPage(page);
  return { x: stage.left + (x + w / 2) * stage.scale, y: stage.top + (y + h / 2) * stage.scale };
}

// A finger's tap (touchstart, touchend) on the element, as the phone's screen delivers it.
export async function touch(page, elementPath) {
  const p = await pointOf(page, elementPath);
  await page.touchscreen.tap(p.x, p.y);
  return p;
}

// The primer's way in, as a learner takes it. The start screen wires its button 40 ms after it
// shows; a finger is never that quick.
export async function waitForStartButton(page) {
  await waitFor('the start button', async () => (await value(page, 'get btnPlay shown')) === 'true');
  await new Promise((resolve) => setTimeout(resolve, 250));
}

export const FIRST_CHAPTER_PAGE = 2;

// From the index page: the first chapter's button, once the book has faded in.
export async function openFirstChapter(page) {
  const button = 'mcCon.clip.mcChaptersBtn.btn1';
  await waitFor('the index page faded in', async () =>
      (await value(page, 'get mcCon alpha')) === '1' &&
      (await value(page, `get ${button} shown`)) === 'true');
  await touch(page, button);
  await waitFor(`page ${FIRST_CHAPTER_PAGE} from the first chapter's button`, async () =>
      (await value(page, 'state page')) === String(FIRST_CHAPTER_PAGE));
}

export function audioPeak(page) {
  return page.evaluate(() => window.__lumivaraAudio.peak());
}
