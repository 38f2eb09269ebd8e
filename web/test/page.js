// Driving the built page in headless Chromium: the system's browser over its DevTools protocol
// (puppeteer-core), the page served from 127.0.0.1. Shared by the browser test and the page's
// benchmark.
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

// A phone's portrait screen, touch included.
const viewport = { width: 390, height: 844, hasTouch: true };
// The game's picture, letterboxed into the viewport.
const screen = { width: 540, height: 960 };
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };

// Serves the build's files; a POST to /collect is an analytics collector's, its bodies kept in
// `posts`.
function serve(dir) {
  const posts = [];
  const server = http.createServer((request, response) => {
    if (request.method === 'POST' && request.url === '/collect') {
      let body = '';
      request.on('data', (chunk) => { body += chunk; });
      request.on('end', () => { posts.push(body); response.writeHead(200).end(); });
      return;
    }
    const file = path.join(dir, path.normalize(decodeURIComponent(request.url.split('?')[0])));
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  server.posts = posts;
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const sleep = (seconds) => new Promise((r) => setTimeout(r, seconds * 1000));

async function until(what, check, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`waited ${seconds} s for ${what}`);
    await sleep(0.1);
  }
}

// The browser on a profile of its own (kept across reloads: the saved state lives in it), the
// page's address and the collector's; `close` ends both and removes the profile.
async function start(build) {
  const server = await serve(path.resolve(build));
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ringfall-web-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: 'new',
    userDataDir: profile,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
  const origin = `http://127.0.0.1:${server.address().port}`;
  return {
    browser,
    url: `${origin}/ringfall.html`,
    collector: `${origin}/collect`,
    posts: server.posts,
    close: async () => {
      await browser.close();
      server.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Opens `url` and waits for the game's first frame; the seconds from the navigation to it.
async function open(page, url) {
  await page.goto(url);
  await until('the first frame', () => page.evaluate(() => typeof Module !== 'undefined' && Module.firstFrameAt), 30);
  return page.evaluate(() => Module.firstFrameAt / 1000);
}

// Where a point of the game's 540 x 960 screen (from the top left) is on the page.
function onPage(x, y) {
  const scale = Math.min(viewport.width / screen.width, viewport.height / screen.height);
  return { x: (viewport.width - screen.width * scale) / 2 + x * scale,
           y: (viewport.height - screen.height * scale) / 2 + y * scale };
}

// Presses over the container, drags the piece to `x` and lets it fall, with the mouse or a
// finger; `shot` is a screenshot taken before letting go.
async function drop(page, x, finger, shot) {
  const press = onPage(270, 600);
  const aim = onPage(x, 600);
  if (finger) {
    await page.touchscreen.touchStart(press.x, press.y);
    for (let step = 1; step <= 8; ++step) {
      await page.touchscreen.touchMove(press.x + ((aim.x - press.x) * step) / 8, aim.y);
    }
  } else {
    await page.mouse.move(press.x, press.y);
    await page.mouse.down();
    await page.mouse.move(aim.x, aim.y, { steps: 8 });
  }
  if (shot) await page.screenshot({ path: shot });
  if (finger) await page.touchscreen.touchEnd();
  else await page.mouse.up();
}

// What the page tells of the game (app/web_main.cpp).
const game = {
  level: (page) => page.evaluate(() => Module.ccall('ringfall_saved_int', 'number', ['string'], ['currentLevel'])),
  coins: (page) => page.evaluate(() => Module.ccall('ringfall_saved_float', 'number', ['string'], ['Currency'])),
  pieces: (page) => page.evaluate(() => Module.ccall('ringfall_pieces', 'number', [], [])),
};

module.exports = { viewport, sleep, until, start, open, onPage, drop, game };
