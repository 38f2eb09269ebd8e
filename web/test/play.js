// The page in a real browser: headless Chromium opens the built page, plays level 1 to its win
// panel (dragging with the mouse and a finger in turn), checks the coins the win paid, reloads
// and checks the level and the coins stayed, its analytics having reached a collector through
// the page's fetch. Screenshots of the start, a drag, the win, the page reloaded (the home
// screen) and level 2 opened from it go to <build>/screenshots.
//   node web/test/play.js BUILD_DIR
'use strict';

const fs = require('fs');
const path = require('path');
const { viewport, sleep, until, start, open, onPage, drop, game } = require('./page');

const build = path.resolve(process.argv[2] || 'build-web');
const shots = path.join(build, 'screenshots');

async function main() {
  fs.mkdirSync(shots, { recursive: true });
  const run = await start(build);
  const problems = [];
  try {
    const page = await run.browser.newPage();
    await page.setViewport(viewport);
    page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
    page.on('pageerror', (e) => problems.push(String(e)));

    // The analytics go to the test's collector, through the page's fetch.
    const firstFrame = await open(page, `${run.url}?analytics=${encodeURIComponent(run.collector)}`);
    console.log(`first frame ${firstFrame.toFixed(2)} s after opening`);
    // Past the loading bar, on level 1 of a fresh install.
    await sleep(2.5);
    await page.screenshot({ path: path.join(shots, 'start.png') });
    if ((await game.level(page)) !== 0) throw new Error('a fresh install is not on level 1');
    const coinsBefore = await game.coins(page);
    const soundState = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
    // Browsers keep a page's sound off until the first touch (headless Chromium not always).
    const silent = await soundState();

    const aims = [150, 390, 270, 110, 430, 200, 340];
    let drops = 0;
    for (; drops < 60 && (await game.level(page)) === 0; ++drops) {
      await drop(page, aims[drops % aims.length], drops % 2 === 1,
                 drops === 1 ? path.join(shots, 'drag.png') : null);
      await sleep(1.6);
    }
    if ((await game.level(page)) !== 1) throw new Error(`level 1 not won after ${drops} drops`);
    const sound = await soundState();
    // The win panel, after its coins have flown.
    await sleep(3);
    await page.screenshot({ path: path.join(shots, 'win.png') });
    const coinsWon = await game.coins(page);
    console.log(`level 1 won in ${drops} drops; coins ${coinsBefore} -> ${coinsWon}; sound ${silent} -> ${sound}`);
    if (!(coinsWon > coinsBefore)) throw new Error('the win paid no coins');
    if (sound !== 'running') throw new Error(`sound was ${silent} before the first touch and ${sound} after it`);

    await until('the saved state in the browser', () =>
      page.evaluate(() => Module.savedState.written > 0 && !Module.savedState.busy && !Module.savedState.again), 10);
    await open(page, run.url);
    await sleep(2.5);
    await page.screenshot({ path: path.join(shots, 'reload.png') });
    const level = await game.level(page);
    const coins = await game.coins(page);
    console.log(`after a reload: level ${level + 1}, coins ${coins}`);
    if (level !== 1 || coins !== coinsWon) throw new Error('the reload lost the saved progress');
    // The home screen's start button opens level 2.
    const startButton = onPage(270, 775);
    await page.mouse.click(startButton.x, startButton.y);
    await sleep(2.5);
    await page.screenshot({ path: path.join(shots, 'level2.png') });
    const events = run.posts.flatMap((body) => JSON.parse(body));
    console.log(`analytics: ${events.length} events in ${run.posts.length} posts`);
    if (!events.length) throw new Error('no analytics event reached the collector');
    if (problems.length) throw new Error('the page reported errors:\n' + problems.join('\n'));
    console.log(`screenshots in ${shots}`);
  } finally {
    await run.close();
  }
}

main().catch((error) => {
  console.error(`test-web: ${error.message}`);
  process.exit(1);
});
