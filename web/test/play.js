// The page in a real browser: headless Chromium (the system's, driven over its DevTools protocol
// by puppeteer-core) opens the built page, plays level 1 with the mouse to its win panel, checks
// the coins the win paid, reloads and checks the level and the coins stayed. Screenshots of the
// start, a drag and the win go to <build>/screenshots.
//   node web/test/play.js BUILD_DIR
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const build = path.resolve(process.argv[2] || 'build-web');
const shots = path.join(build, 'screenshots');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
// A phone's portrait screen.
const viewport = { width: 390, height: 844 };
// The game's picture, letterboxed into the viewport.
const screen = { width: 540, height: 960 };

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };

function serve(dir) {
  const server = http.createServer((request, response) => {
    const file = path.join(dir, path.normalize(decodeURIComponent(request.url.split('?')[0])));
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Where a point of the game's 540 x 960 screen (from the top left) is on the page.
function onPage(x, y) {
  const scale = Math.min(viewport.width / screen.width, viewport.height / screen.height);
  return { x: (viewport.width - screen.width * scale) / 2 + x * scale,
           y: (viewport.height - screen.height * scale) / 2 + y * scale };
}

const saved = {
  level: (page) => page.evaluate(() => Module.ccall('ringfall_saved_int', 'number', ['string'], ['currentLevel'])),
  coins: (page) => page.evaluate(() => Module.ccall('ringfall_saved_float', 'number', ['string'], ['Currency'])),
};

async function until(what, check, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`waited ${seconds} s for ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// Opens the page and waits for the game's first frame; the seconds it took.
async function open(page, url) {
  const start = Date.now();
  await page.goto(url);
  await until('the first frame', () => page.evaluate(() => typeof Module !== 'undefined' && Module.firstFrameAt), 30);
  return (Date.now() - start) / 1000;
}

// Presses over the container, drags the piece to `x` and lets it fall.
async function drop(page, x, shot) {
  const press = onPage(270, 600);
  const aim = onPage(x, 600);
  await page.mouse.move(press.x, press.y);
  await page.mouse.down();
  await page.mouse.move(aim.x, aim.y, { steps: 8 });
  if (shot) await page.screenshot({ path: shot });
  await page.mouse.up();
}

async function main() {
  fs.mkdirSync(shots, { recursive: true });
  const server = await serve(build);
  const url = `http://127.0.0.1:${server.address().port}/ringfall.html`;
  // A profile of its own, kept across the reload: the saved state lives in its storage.
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ringfall-web-'));
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: 'new',
    userDataDir: profile,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
  const problems = [];
  try {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
    page.on('pageerror', (e) => problems.push(String(e)));

    const firstFrame = await open(page, url);
    console.log(`first frame after ${firstFrame.toFixed(2)} s`);
    // Past the loading bar, on level 1 of a fresh install.
    await new Promise((r) => setTimeout(r, 2500));
    await page.screenshot({ path: path.join(shots, 'start.png') });
    if ((await saved.level(page)) !== 0) throw new Error('a fresh install is not on level 1');
    const coinsBefore = await saved.coins(page);

    const aims = [150, 390, 270, 110, 430, 200, 340];
    let drops = 0;
    for (; drops < 60 && (await saved.level(page)) === 0; ++drops) {
      await drop(page, aims[drops % aims.length], drops === 1 ? path.join(shots, 'drag.png') : null);
      await new Promise((r) => setTimeout(r, 1600));
    }
    if ((await saved.level(page)) !== 1) throw new Error(`level 1 not won after ${drops} drops`);
    const sound = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
    // The win panel, after its coins have flown.
    await new Promise((r) => setTimeout(r, 3000));
    await page.screenshot({ path: path.join(shots, 'win.png') });
    const coinsWon = await saved.coins(page);
    console.log(`level 1 won in ${drops} drops; coins ${coinsBefore} -> ${coinsWon}; sound ${sound}`);
    if (!(coinsWon > coinsBefore)) throw new Error('the win paid no coins');
    if (sound !== 'running') throw new Error(`sound did not start at the first touch (${sound})`);

    await until('the saved state in the browser', () =>
      page.evaluate(() => Module.savedState.written > 0 && !Module.savedState.busy && !Module.savedState.again), 10);
    await open(page, url);
    const level = await saved.level(page);
    const coins = await saved.coins(page);
    console.log(`after a reload: level ${level + 1}, coins ${coins}`);
    if (level !== 1 || coins !== coinsWon) throw new Error('the reload lost the saved progress');
    if (problems.length) throw new Error('the page reported errors:\n' + problems.join('\n'));
    console.log(`screenshots in ${shots}`);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`test-web: ${error.message}`);
  process.exit(1);
});
