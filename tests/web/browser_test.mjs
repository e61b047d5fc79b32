// The page end to end in headless Chromium, each build (threads, one thread): the bot plays
// every game, the album fills, a reload in the same profile keeps the album and the
// preferences, the title matches the native capture, and the page opens offline from its
// service worker.
//   node tests/web/browser_test.mjs --page DIR --chromium PATH --native PNG --work DIR --out DIR
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { chromium } from 'playwright-core';

const { values: opt } = parseArgs({ options: {
  page: { type: 'string' }, chromium: { type: 'string' }, native: { type: 'string' },
  work: { type: 'string' }, out: { type: 'string' },
  'play-minutes': { type: 'string', default: '20' },
} });
const here = path.dirname(new URL(import.meta.url).pathname);
fs.mkdirSync(opt.out, { recursive: true });

// Images of the same scene agree when at most this share of pixels differs by more than
// kPixelDelta in some channel (anti-aliased edges round differently in another compiler).
const kPixelDelta = 24;
const kMaxDifferingShare = 0.01;

function serve(root, isolated) {
  const args = [path.join(here, '../../web/serve.py'), root, '--port', '0'];
  if (!isolated) args.push('--no-isolation');
  const server = spawn('python3', args, { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.stdout.on('data', (chunk) => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(chunk));
      if (m) resolve({ server, base: `http://127.0.0.1:${m[1]}` });
    });
    server.on('exit', (code) => reject(new Error(`server ended (${code})`)));
  });
}

async function runPage(page, url, minutes) {
  const began = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => document.title.startsWith('Quillo14: ended'), null,
                             { timeout: minutes * 60000, polling: 500 });
  const run = JSON.parse(await page.textContent('#q14-run'));
  run.wallSeconds = (Date.now() - began) / 1000;
  return run;
}

async function readFile(page, file) {
  return Buffer.from(await page.evaluate((f) => window.q14.readBase64(f), file), 'base64');
}

// Share of pixels that differ, and the mean difference, between two PNGs of the same size;
// plus how many colours the first shows (a blank picture has one or two).
async function compare(page, aPng, bPng) {
  return page.evaluate(async ([a, b]) => {
    const pixels = async (b64) => {
      const blob = await (await fetch('data:image/png;base64,' + b64)).blob();
      const bmp = await createImageBitmap(blob);
      const c = new OffscreenCanvas(bmp.width, bmp.height);
      const g = c.getContext('2d');
      g.drawImage(bmp, 0, 0);
      return { w: bmp.width, h: bmp.height, d: g.getImageData(0, 0, bmp.width, bmp.height).data };
    };
    const [p, q] = [await pixels(a), await pixels(b)];
    if (p.w !== q.w || p.h !== q.h) return { sizes: [p.w, p.h, q.w, q.h] };
    let differing = 0, sum = 0;
    const colours = new Set();
    for (let i = 0; i < p.d.length; i += 4) {
      let worst = 0;
      for (let k = 0; k < 3; ++k) {
        const d = Math.abs(p.d[i + k] - q.d[i + k]);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst > 24) ++differing;
      if (colours.size < 5000) colours.add((p.d[i] << 16) | (p.d[i + 1] << 8) | p.d[i + 2]);
    }
    const n = p.d.length / 4;
    return { size: [p.w, p.h], differingShare: differing / n, meanDiff: sum / (n * 3),
             colours: colours.size };
  }, [aPng.toString('base64'), bPng.toString('base64')]);
}

const flags = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
               '--disable-component-update', '--disable-sync'];

// One build end to end in a fresh profile: the title against the native capture, the bot's
// play, a reload that keeps the album and the preferences, and (threaded) the page offline.
// The one-thread build is served without isolation headers and with no service worker, which
// would isolate the page from its second visit on.
async function playThrough(label, isolated) {
  const { server, base } = await serve(opt.page, isolated);
  const profile = fs.mkdtempSync(path.join(opt.work, `profile-${label}-`));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: opt.chromium, headless: true, args: flags, viewport: { width: 540, height: 960 },
    serviceWorkers: isolated ? 'allow' : 'block',
  });
  const build = isolated ? 'threads' : 'one-thread';
  const summary = {};
  try {
    const page = context.pages()[0] || await context.newPage();
    page.on('pageerror', (e) => console.error(`${label} page error:`, e.message));

    // 1. The title of a first visit (an empty album, as the native capture has): not blank, and
    // what the native build captures of the same scene.
    const title = await runPage(page, `${base}/index.html?script=title&fast=1&device=phone&test-mode=1`, 3);
    assert.equal(title.exitCode, 0, JSON.stringify(title));
    assert.equal(title.build, build, `the ${build} build ran`);
    const webTitle = await readFile(page, '/tmp/title.png');
    fs.writeFileSync(path.join(opt.out, `web_title_${label}.png`), webTitle);
    const nativeTitle = fs.readFileSync(opt.native);
    const shot = await page.locator('#canvas').screenshot();
    fs.writeFileSync(path.join(opt.out, `web_title_page_${label}.png`), shot);
    const vsNative = await compare(page, webTitle, nativeTitle);
    summary.title = vsNative;
    assert.ok(vsNative.size, `sizes differ: ${vsNative.sizes}`);
    assert.ok(vsNative.colours > 50, `the title shows ${vsNative.colours} colours`);
    assert.ok(vsNative.differingShare <= kMaxDifferingShare, JSON.stringify(vsNative));
    const canvasPng = Buffer.from((await page.evaluate(() =>
        document.getElementById('canvas').toDataURL('image/png'))).split(',')[1], 'base64');
    const shown = await compare(page, canvasPng, webTitle);
    summary.canvas = shown;
    assert.ok(shown.colours > 50, `the canvas shows ${shown.colours} colours`);
    assert.ok(shown.differingShare <= kMaxDifferingShare, JSON.stringify(shown));

    // 2. The bot plays every game.
    const play = await runPage(page, `${base}/index.html?autoplay=1&fast=1&device=phone&test-mode=1`,
                               Number(opt['play-minutes']));
    summary.play = { exitCode: play.exitCode, pictures: play.pictures.length,
                     wallSeconds: play.wallSeconds, build: play.build };
    assert.equal(play.exitCode, 0, JSON.stringify(play));
    assert.equal(play.build, build, `the ${build} build ran`);
    assert.equal(play.crossOriginIsolated, isolated, 'isolation as served');
    assert.ok(play.autoplay.some((l) => l.includes('every game visited')), play.autoplay.join('\n'));
    for (const game of ['Game0101', 'Game0102', 'Game0201', 'Game0202', 'Game0301', 'Game0401'])
      assert.ok(play.autoplay.some((l) => l.includes('playing ' + game)), `${game} played`);
    assert.ok(play.pictures.length >= 6, `album pictures: ${play.pictures}`);
    const prefsBefore = JSON.parse(await readFile(page, '/data/prefs.json'));

    // 3. A reload in the same profile finds the album and the preferences as they were.
    const reload = await runPage(page, `${base}/index.html?script=quit&fast=1&device=phone&test-mode=1`, 3);
    assert.equal(reload.exitCode, 0, JSON.stringify(reload));
    for (const p of play.pictures) assert.ok(reload.pictures.includes(p), `${p} kept`);
    const prefsAfter = JSON.parse(await readFile(page, '/data/prefs.json'));
    const keys = Object.keys(prefsBefore.values);
    assert.ok(keys.length > 0, 'the run stored preferences');
    for (const k of keys) assert.ok(k in prefsAfter.values, `preference ${k} kept`);
    summary.reload = { pictures: reload.pictures.length, prefs: keys.length };

    // 4. Offline: the service worker serves the page and the app from its cache.
    if (isolated) {
      await context.setOffline(true);
      const offline = await runPage(page, `${base}/index.html?script=quit&fast=1&device=phone&test-mode=1`, 3);
      await context.setOffline(false);
      assert.equal(offline.exitCode, 0, JSON.stringify(offline));
      summary.offline = { exitCode: offline.exitCode, build: offline.build };
    }
    return summary;
  } finally {
    await context.close();
    server.kill();
  }
}

// A plain server: the first visit runs the one-thread build, the service worker then serves
// the page isolated and the next visit runs the threaded build.
async function upgrade() {
  const { server, base } = await serve(opt.page, false);
  const profile = fs.mkdtempSync(path.join(opt.work, 'profile-upgrade-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: opt.chromium, headless: true, args: flags, viewport: { width: 540, height: 960 } });
  try {
    const page = context.pages()[0] || await context.newPage();
    const url = `${base}/index.html?script=quit&fast=1&device=phone&test-mode=1`;
    const first = await runPage(page, url, 3);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const second = await runPage(page, url, 3);
    assert.deepEqual([first.exitCode, first.build, second.exitCode, second.build],
                     [0, 'one-thread', 0, 'threads']);
    return { first: first.build, second: second.build };
  } finally {
    await context.close();
    server.kill();
  }
}

const summary = {
  threads: await playThrough('threads', true),
  oneThread: await playThrough('one-thread', false),
  upgrade: await upgrade(),
};
console.log(JSON.stringify(summary, null, 1));
console.log('web test ok');
