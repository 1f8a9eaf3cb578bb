// The web build's figures in a phone's browser (Debian's chromium, 390 x 844 at scale 3):
//   node web/bench/web_bench.mjs [WEB_DIR] [LOADS] [TAPS]
// - the download: each file the page fetches, as it lies and gzip-compressed as the server sends it;
// - the first frame: from the start of a page load to the program's first frame on the canvas,
//   once with nothing cached, then with the content in the browser's cache over LOADS loads;
// - a tap until it speaks: from the touchend event of a touch on a letter to the engine listing
//   its voice as audible, and to a level above silence on the page's audio output (an analyser
//   teed into its Web Audio graph), over TAPS taps, each from silence.
// Prints median, lowest and highest of each.
import { readFile, stat } from 'node:fs/promises';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import {
  AUDIBLE_PEAK, audioPeak, launchChromium, loadApp, openFirstChapter, openPhonePage, pointOf,
  serveBuild, touch, value, waitFor, waitForStartButton,
} from '../test/phone_browser.mjs';

const webDir = path.resolve(process.argv[2] ?? 'build-web/web');
const LOADS = Number(process.argv[3] ?? 10);
const TAPS = Number(process.argv[4] ?? 20);
const LETTER = 'mcCon.clip.mcBtnCon.btn2';
const DOWNLOAD = ['index.html', 'lumivara.js', 'lumivara.wasm', 'lumivara.data.js', 'lumivara.data'];

function spread(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const median = sorted.length % 2 ? sorted[(sorted.length - 1) / 2]
      : (sorted[sorted.length / 2 - 1] + sorted[sorted.length / 2]) / 2;
  const f = (v) => v.toFixed(1);
  return `median ${f(median)} ms (lowest ${f(sorted[0])}, highest ${f(sorted.at(-1))}; ${values.length} runs)`;
}

async function reportDownload() {
  let raw = 0;
  let gz = 0;
  for (const name of DOWNLOAD) {
    const file = path.join(webDir, name);
    const size = (await stat(file)).size;
    const zipped = gzipSync(await readFile(file), { level: 6 }).length;
    raw += size;
    gz += zipped;
    console.log(`web bench: ${name.padEnd(17)} ${(size / 1024).toFixed(0).padStart(7)} KiB, gzip ${(zipped / 1024).toFixed(0).padStart(7)} KiB`);
  }
  console.log(`web bench: the whole download     ${(raw / 1048576).toFixed(2)} MiB, gzip ${(gz / 1048576).toFixed(2)} MiB`);
}

// In the page: from the next touchend, polls as often as the page's event loop lets it for the
// engine's audible list to name the letter and for the output level to rise.
function watchTapInPage({ label, audible }) {
  return new Promise((resolve) => {
    const seen = window.__lumivaraTouches.length;
    const started = performance.now();
    let engineAt = null;
    let levelAt = null;
    const pattern = new RegExp(`clip mcCon\\.mcSound1 \\d+ ${label}$`, 'm');
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      const now = performance.now();
      if (window.__lumivaraTouches.length > seen) {
        if (engineAt === null &&
            pattern.test(Module.ccall('lumivara_automation', 'string', ['string'], ['state sounds']))) {
          engineAt = now;
        }
        if (levelAt === null && window.__lumivaraAudio.peak() > audible) levelAt = now;
        if (engineAt !== null && levelAt !== null) {
          resolve({ touchAt: window.__lumivaraTouches[seen], engineAt, levelAt });
          return;
        }
      }
      if (now - started > 10000) {
        resolve(null);
        return;
      }
      channel.port2.postMessage(0);
    };
    channel.port2.postMessage(0);
  });
}

async function untilSilent(page) {
  await touch(page, 'btnPause').catch(() => {});
  await waitFor('silence', async () => (await value(page, 'state sounds')) === '0' &&
      (await audioPeak(page)) <= AUDIBLE_PEAK, { everyMs: 20, deadlineMs: 15000 })
      .catch(async () => {
        // The pause button hides once nothing plays; a long recording is let run out.
        await waitFor('silence', async () => (await audioPeak(page)) <= AUDIBLE_PEAK, { deadlineMs: 30000 });
      });
  await new Promise((resolve) => setTimeout(resolve, 150));
}

async function main() {
  await reportDownload();
  const server = await serveBuild(webDir);
  const browser = await launchChromium();
  const { page } = await openPhonePage(browser);

  await loadApp(page, server.url);
  console.log(`web bench: first frame, first visit (nothing cached, loopback): ${
      (await page.evaluate(() => window.lumivaraFirstFrameAt)).toFixed(1)} ms`);
  const firstFrames = [];
  for (let i = 0; i < LOADS; ++i) {
    await loadApp(page);
    firstFrames.push(await page.evaluate(() => window.lumivaraFirstFrameAt));
  }
  console.log(`web bench: first frame, content cached: ${spread(firstFrames)}`);

  await waitForStartButton(page);
  await touch(page, 'btnPlay');
  await openFirstChapter(page);
  await waitFor('the letter', async () => (await value(page, `get ${LETTER} shown`)) === 'true');

  const toEngine = [];
  const toLevel = [];
  const letter = await pointOf(page, LETTER);
  for (let i = 0; i < TAPS; ++i) {
    await untilSilent(page);
    await page.evaluate(`void (window.__tapWatch = (${watchTapInPage})(${JSON.stringify({ label: '_2', audible: AUDIBLE_PEAK })}))`);
    await page.touchscreen.tap(letter.x, letter.y);
    const r = await page.evaluate(() => window.__tapWatch);
    if (r === null) throw new Error(`tap ${i + 1}: the letter did not speak`);
    toEngine.push(r.engineAt - r.touchAt);
    toLevel.push(r.levelAt - r.touchAt);
  }
  console.log(`web bench: tap to the engine's audible voice: ${spread(toEngine)}`);
  console.log(`web bench: tap to a level above silence at the output: ${spread(toLevel)}`);
  await browser.close();
  await server.close();
}

await main();
