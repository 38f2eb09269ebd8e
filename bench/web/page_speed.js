// The page's size and speed in headless Chromium (software GL): the download of each file
// gzipped, against 3 MB in all; the first frame after opening, against 3 s; and, with a pile
// of PIECES pieces dropped with the mouse onto LEVEL, the frames the browser ran in 5 s and the
// game's own share of a frame (the wasm frame, drawing included), against 60 a second, beside
// the frames a blank page runs in the same browser. It prints the pieces counted on the board
// while it measures, and saves a screenshot of the pile (<build>/screenshots/pile.png).
//   NODE_PATH=... node bench/web/page_speed.js [BUILD_DIR] [PIECES] [LEVEL]
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { viewport, sleep, start, open, drop, game } = require('../../web/test/page');

const build = path.resolve(process.argv[2] || 'build-web');
const wanted = Number(process.argv[3] || 30);
const level = Number(process.argv[4] || 10);

async function main() {
  let total = 0;
  for (const name of ['ringfall.html', 'ringfall.js', 'ringfall.wasm', 'ringfall.data']) {
    const bytes = zlib.gzipSync(fs.readFileSync(path.join(build, name)), { level: 9 }).length;
    total += bytes;
    console.log(`${name}: ${(bytes / 1e6).toFixed(2)} MB gzipped`);
  }
  console.log(`download: ${(total / 1e6).toFixed(2)} MB gzipped (goal: under 3 MB)`);

  const run = await start(build);
  try {
    const page = await run.browser.newPage();
    await page.setViewport(viewport);
    const firstFrame = await open(page, `${run.url}?level=${level}`);
    console.log(`first frame: ${firstFrame.toFixed(2)} s after opening (goal: within 3 s)`);
    await sleep(2);

    // Rows of drops across the container, until the pile is as big as asked.
    const aims = [110, 190, 270, 350, 430];
    for (let drops = 0; drops < 3 * wanted && (await game.pieces(page)) < wanted; ++drops) {
      await drop(page, aims[drops % aims.length], false, null);
      await sleep(0.7);
    }
    await sleep(2);
    const measured = await page.evaluate((seconds) => new Promise((resolve) => {
      const costs = [];
      let began = 0;
      Module.preMainLoop = () => { began = performance.now(); };
      Module.postMainLoop = () => { costs.push(performance.now() - began); };
      setTimeout(() => {
        costs.sort((a, b) => a - b);
        resolve({ frames: costs.length / seconds, median: costs[costs.length >> 1],
                  p95: costs[Math.floor(costs.length * 0.95)] });
      }, seconds * 1000);
    }), 5);
    const pieces = await game.pieces(page);
    // The browser's own pace, for scale: a blank page's animation frames.
    const blank = await run.browser.newPage();
    const pace = await blank.evaluate((seconds) => new Promise((resolve) => {
      let frames = 0;
      const begin = performance.now();
      const tick = () => {
        ++frames;
        if (performance.now() - begin < seconds * 1000) requestAnimationFrame(tick);
        else resolve(frames / seconds);
      };
      requestAnimationFrame(tick);
    }), 3);
    console.log(`pieces on the board: ${pieces} (asked: ${wanted}, level ${level})`);
    console.log(`frames: ${measured.frames.toFixed(1)} a second (goal: 60); the game's frame: ` +
                `median ${measured.median.toFixed(2)} ms, 95th percentile ${measured.p95.toFixed(2)} ms ` +
                `(a 60 Hz frame lasts 16.7 ms); a blank page runs ${pace.toFixed(1)} frames a second`);
    await page.screenshot({ path: path.join(build, 'screenshots', 'pile.png') });
  } finally {
    await run.close();
  }
}

main().catch((error) => {
  console.error(`page_speed: ${error.message}`);
  process.exit(1);
});
