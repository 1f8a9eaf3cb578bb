// The web build in a phone's browser, by touch:
//   node web/test/browser_test.mjs [WEB_DIR] [ARTEFACT_DIR]
// WEB_DIR defaults to build-web/web, ARTEFACT_DIR to WEB_DIR/../browser-test, where the start
// screen, a lesson page, its measured take and the closed page are kept as start-screen.png,
// lesson-page.png, listen-repeat.png and closed.png (and, when a step fails, failure.png), with
// the page's console in console.txt.
//
// It starts the app, touches the start button, opens the first chapter, touches a letter and
// hears it (the engine's list of audible sounds, and a level above silence on the page's audio
// output, with the phone's rule that audio starts only from a touch), records the learner
// repeating it through the browser's microphone (chromium's fake one) and plays the take back,
// bookmarks the page,
// reloads, finds the bookmark in the store and in the bookmark list, and closes the primer with
// its own button, after which a touch on the page's note opens it again.
import { mkdir, writeFile } from 'node:fs/promises';
import path from 'node:path';
import {
  AUDIBLE_PEAK, FIRST_CHAPTER_PAGE, PHONE, STAGE, audioPeak, automation, launchChromium, loadApp,
  openFirstChapter, openPhonePage, serveBuild, stageOnPage, touch, value, waitFor, waitForApp,
  waitForStartButton,
} from './phone_browser.mjs';
import { decodePng } from './png_pixels.mjs';

const webDir = path.resolve(process.argv[2] ?? 'build-web/web');
const artefacts = path.resolve(process.argv[3] ?? path.join(webDir, '..', 'browser-test'));
const BOOKMARKED_PAGE = FIRST_CHAPTER_PAGE;
const LETTER = 'mcCon.clip.mcBtnCon.btn2';

// The store's flags as `state store` prints them: one for each page number, 0 to 64.
const flagsWith = (page) => `[${Array.from({ length: 65 }, (_, i) => String(i === page)).join(',')}]`;

// Log lines that mean part of the content did not reach the browser.
const MISSING_CONTENT = /cannot (open|be read|decode)|not found|stays silent/;
// The pack leaves out the bold faces of the Arabic and Urdu families on purpose.
const EXPECTED_ABSENCE = /fonts: (Amiri|Scheherazade|NotoNastaliqUrdu)-Bold\.ttf not found/;

async function stepStartScreen(page, url, consoleLines) {
  await loadApp(page, url);
  await waitForStartButton(page);
  const layout = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { width: b.width, height: b.height, innerWidth, innerHeight,
             scrolls: document.scrollingElement.scrollHeight > innerHeight ||
                      document.scrollingElement.scrollWidth > innerWidth };
  });
  if (layout.width !== layout.innerWidth || layout.height !== layout.innerHeight || layout.scrolls) {
    throw new Error(`the canvas does not fill the screen without scrolling: ${JSON.stringify(layout)}`);
  }
  // The debug log reaches the page's console, and `state log` where the app keeps it.
  const log = (await automation(page, 'state log')).split('\n').slice(1)
      .map((l) => l.replace(/^log\[\d+\] = /, ''));
  const missing = [...consoleLines, ...log]
      .filter((l) => MISSING_CONTENT.test(l) && !EXPECTED_ABSENCE.test(l));
  if (missing.length > 0) throw new Error(`content missing in the browser:\n  ${missing.join('\n  ')}`);
  const shot = decodePng(await page.screenshot({ path: path.join(artefacts, 'start-screen.png') }));
  await checkStageFillsScreen(page, shot);
}

// The picture itself, as the phone shows it: the stage's corners are drawn (none of them is
// black on the start screen), and the bars beside the stage are black, so the stage fills the
// screen's width or height at the screen's own pixels.
async function checkStageFillsScreen(page, shot) {
  const stage = await stageOnPage(page);
  const pixelsPerCss = shot.width / PHONE.viewport.width;
  const at = (x, y) => shot.rgbAt(x * pixelsPerCss, y * pixelsPerCss);
  const dark = ([r, g, b]) => r + g + b < 40;
  const inStage = (u, v) => at(stage.left + u * STAGE.width * stage.scale, stage.top + v * STAGE.height * stage.scale);
  const corners = { 'top left': [0.04, 0.04], 'top right': [0.96, 0.04], 'bottom left': [0.04, 0.96],
                    'bottom right': [0.96, 0.96] };
  for (const [name, [u, v]] of Object.entries(corners)) {
    if (dark(inStage(u, v))) throw new Error(`the stage's ${name} corner is not drawn (${inStage(u, v)})`);
  }
  if (stage.top >= 4 && !dark(at(PHONE.viewport.width / 2, stage.top / 2))) {
    throw new Error('the bar above the stage is not black');
  }
  if (stage.left >= 4 && !dark(at(stage.left / 2, PHONE.viewport.height / 2))) {
    throw new Error('the bar beside the stage is not black');
  }
}

async function stepStartButton(page) {
  await touch(page, 'btnPlay');
  await waitFor('the book after the start button', async () =>
      (await value(page, 'state page')) === '1');
}

async function stepLetterSpeaks(page) {
  await waitFor('the letter on the page', async () => (await value(page, `get ${LETTER} shown`)) === 'true');
  await touch(page, LETTER);
  await waitFor('the letter in the audible sounds', async () =>
      /sounds\[\d+\] = clip mcCon\.mcSound1 \d+ _2$/m.test(await automation(page, 'state sounds')));
  await waitFor(`a level above ${AUDIBLE_PEAK} on the audio output`, async () => {
    const audio = await page.evaluate(() => ({
      tees: window.__lumivaraAudio.tees(),
      states: window.__lumivaraAudio.contexts.map((c) => c.state),
    }));
    if (audio.tees === 0 || !audio.states.includes('running')) return false;
    return (await audioPeak(page)) > AUDIBLE_PEAK;
  }, { everyMs: 5, deadlineMs: 10000 });
  const highlighted = await value(page, 'get mcCon.clip highlighted');
  if (highlighted !== 'btn2') throw new Error(`the speaking letter is not highlighted (${highlighted})`);
  await page.screenshot({ path: path.join(artefacts, 'lesson-page.png') });
}

// The record control beside the pause button, after the letter has spoken: the learner's take
// through the browser's microphone, then the letter's model, then the take played back.
async function stepListenAndRepeat(page) {
  await waitFor('the record control', async () => (await value(page, 'get mcRepeat shown')) === 'true');
  await touch(page, 'mcRepeat');
  await waitFor('a take recording', async () => (await value(page, 'get mcRepeat round')) === 'recording');
  const model = await value(page, 'get mcRepeat item');
  // The fake microphone never pauses, so the take runs to its 6 s limit.
  await waitFor('the take played back after the model', async () =>
      (await value(page, 'get mcRepeat round')) === 'own' &&
      new RegExp(`= asset take:${model}$`, 'm').test(await automation(page, 'state sounds')),
      { everyMs: 50, deadlineMs: 20000 });
  await waitFor(`the take above ${AUDIBLE_PEAK} on the audio output`,
                async () => (await audioPeak(page)) > AUDIBLE_PEAK, { everyMs: 5, deadlineMs: 5000 });
  await waitFor('the round over', async () => (await value(page, 'get mcRepeat round')) === 'ready',
                { everyMs: 50, deadlineMs: 15000 });
  const measure = await value(page, 'get mcRepeat measure');
  if (measure !== 'fine') throw new Error(`the take's measure is '${measure}', not fine`);
  await page.screenshot({ path: path.join(artefacts, 'listen-repeat.png') });
}

async function stepBookmark(page) {
  await touch(page, 'mcCon.mcBookMe.mcBookMark');
  await waitFor('the bookmark in the store', async () =>
      (await value(page, 'state store')) === flagsWith(BOOKMARKED_PAGE));
  // The store's file reaches IndexedDB after the store's own write returns.
  await waitFor('the store written to IndexedDB', () =>
      page.evaluate(() => typeof Module.lumivaraStoreIdle !== 'function' || Module.lumivaraStoreIdle()));
}

async function stepReloadKeepsBookmark(page) {
  await loadApp(page);
  const stored = await value(page, 'state store');
  if (stored !== flagsWith(BOOKMARKED_PAGE)) throw new Error(`after the reload the store holds ${stored}`);
  // To the page after the bookmarked one, and back through the bookmark list.
  await waitForStartButton(page);
  await touch(page, 'btnPlay');
  await openFirstChapter(page);
  await touch(page, 'btnNext');
  await waitFor(`page ${BOOKMARKED_PAGE + 1}`, async () =>
      (await value(page, 'state page')) === String(BOOKMARKED_PAGE + 1) &&
      (await value(page, 'get mcCon.mcBookMe.btnBookmarks shown')) === 'true');
  await touch(page, 'mcCon.mcBookMe.btnBookmarks');
  const row = 'mcCon.mcBookMe.mcWinBookList.mcCon.#0';
  await waitFor('the bookmark list', async () => (await value(page, `get ${row} num`)) === String(BOOKMARKED_PAGE));
  await new Promise((resolve) => setTimeout(resolve, 250)); // the list's rows answer once it is open
  await touch(page, `${row}.btnOpen`);
  await waitFor(`page ${BOOKMARKED_PAGE} from the bookmark list, marked`, async () =>
      (await value(page, 'state page')) === String(BOOKMARKED_PAGE) &&
      (await value(page, 'get mcCon.mcBookMe marker')) === 'red');
}

async function stepCloseAndOpenAgain(page) {
  await loadApp(page);
  await waitForStartButton(page);
  await touch(page, 'btnClose');
  await waitFor('the note that the primer is closed', () =>
      page.evaluate(() => document.getElementById('closed').classList.contains('shown')));
  await page.screenshot({ path: path.join(artefacts, 'closed.png') });
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }),
                     page.touchscreen.tap(PHONE.viewport.width / 2, PHONE.viewport.height / 2)]);
  await waitForApp(page);
  await waitForStartButton(page);
}

const STEPS = [
  ['the start screen in a phone\'s browser, with all its content', stepStartScreen],
  ['the start button answers a touch', stepStartButton],
  ['the first chapter\'s button opens its page', openFirstChapter],
  ['a touched letter speaks, and its voice reaches the audio output', stepLetterSpeaks],
  ['listen and repeat records through the browser\'s microphone and plays the take back',
   stepListenAndRepeat],
  ['the page is bookmarked in the browser\'s storage', stepBookmark],
  ['after a reload the bookmark is still there', stepReloadKeepsBookmark],
  ['the close button leaves a note, and a touch opens the primer again', stepCloseAndOpenAgain],
];

async function main() {
  await mkdir(artefacts, { recursive: true });
  const server = await serveBuild(webDir);
  let browser;
  try {
    browser = await launchChromium();
  } catch (e) {
    console.log(`browser test: ${e.message}`);
    await server.close();
    return 1;
  }
  const consoleLines = [];
  const { page } = await openPhonePage(browser, { onConsole: (l) => consoleLines.push(l) });
  let failed = false;
  for (const [name, step] of STEPS) {
    try {
      await step(page, server.url, consoleLines);
      console.log(`browser test: ok: ${name}`);
    } catch (e) {
      console.log(`browser test: FAILED: ${name}: ${e.message}`);
      await page.screenshot({ path: path.join(artefacts, 'failure.png') }).catch(() => {});
      failed = true;
      break;
    }
  }
  await writeFile(path.join(artefacts, 'console.txt'), consoleLines.join('\n') + '\n');
  await browser.close();
  await server.close();
  console.log(failed ? `browser test: failed; the page's console is in ${artefacts}/console.txt`
                     : `browser test: every step passed; screenshots in ${artefacts}`);
  return failed ? 1 : 0;
}

process.exitCode = await main();
