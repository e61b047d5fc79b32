// Figures of the page in headless Chromium, to quote beside the native ones
// (tools/measure/startup.py, tools/measure/title_life_cost.sh):
//   time from opening the address to the title's start button shown in full (first visit with
//   a fresh profile, then a second visit from the cache), and the CPU of the whole browser
//   while the title moves (5-15 s) and at rest (45-55 s).
// The page opens as a parent opens it: sound on (the browser holds it until a touch), no test
// mode. --one-thread serves it without isolation and without the service worker.
//   node tests/web/measure.mjs --page build-web/page --chromium /usr/bin/chromium [--runs 3]
//        [--one-thread]
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { chromium } from 'playwright-core';

const { values: opt } = parseArgs({ options: {
  page: { type: 'string' }, chromium: { type: 'string' }, runs: { type: 'string', default: '3' },
  'one-thread': { type: 'boolean', default: false },
} });
const here = path.dirname(new URL(import.meta.url).pathname);
const flags = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
               '--disable-component-update', '--disable-sync'];
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const serveArgs = [path.join(here, '../../web/serve.py'), opt.page, '--port', '0'];
if (opt['one-thread']) serveArgs.push('--no-isolation');
const server = spawn('python3', serveArgs, { stdio: ['ignore', 'pipe', 'inherit'] });
const base = await new Promise((resolve) => server.stdout.on('data', (c) => {
  const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(c));
  if (m) resolve(`http://127.0.0.1:${m[1]}`);
}));

// Seconds from the navigation to the start button's orange, polled on every repaint.
async function timeToTitle(page) {
  const began = Date.now();
  await page.goto(`${base}/index.html?device=phone&language=English`);
  await page.waitForFunction(() => {
    const c = document.getElementById('canvas');
    if (!c || c.width < 100) return false;
    const g = c.getContext('2d');
    if (!g) return false;
    // The start button's orange across its row (the phone's screen), as startup.py looks.
    const row = g.getImageData(0, Math.round(c.height * 0.65), c.width, 1).data;
    let orange = 0;
    for (let i = 0; i < row.length; i += 4)
      orange += row[i] > 240 && row[i + 1] > 120 && row[i + 1] < 160 && row[i + 2] < 70;
    return orange > c.width * 0.3;
  }, null, { timeout: 60000, polling: 'raf' });
  return (Date.now() - began) / 1000;
}

// CPU seconds of every process of this browser profile.
function cpuSeconds(profile) {
  const tick = Number(execFileSync('getconf', ['CLK_TCK']).toString());
  let total = 0;
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const cmd = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      if (!cmd.includes(profile)) continue;
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      total += (Number(f[11]) + Number(f[12])) / tick;
    } catch { /* gone meanwhile */ }
  }
  return total;
}

const first = [], second = [];
let cost = null;
try {
  for (let i = 0; i < Number(opt.runs); ++i) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'q14-web-measure-'));
    const context = await chromium.launchPersistentContext(profile, {
      executablePath: opt.chromium, headless: true, args: flags, viewport: { width: 540, height: 960 },
      serviceWorkers: opt['one-thread'] ? 'block' : 'allow' });
    const page = context.pages()[0] || await context.newPage();
    first.push(await timeToTitle(page));
    second.push(await timeToTitle(page));
    if (i === 0) {
      // The second visit's title, from its start: moving, then at rest.
      const start = Date.now();
      const at = async (s) => { await sleep(start + s * 1000 - Date.now()); return cpuSeconds(profile); };
      const a = await at(5), b = await at(15), c = await at(45), d = await at(55);
      cost = { movingPercent: ((b - a) / 10) * 100, restPercent: ((d - c) / 10) * 100 };
    }
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
    console.log(`run ${i + 1}: title ${first[i].toFixed(2)} s first visit, ${second[i].toFixed(2)} s again`);
  }
  const size = (f) => fs.statSync(path.join(opt.page, f)).size;
  console.log(JSON.stringify({
    titleFirstVisitSeconds: median(first), titleAgainSeconds: median(second),
    build: opt['one-thread'] ? 'one-thread' : 'threads', cpuOfBrowser: cost,
    wasmBytes: size(opt['one-thread'] ? 'quillo14-st.wasm' : 'quillo14.wasm'),
    dataBytes: size('quillo14.data'),
    jsBytes: (opt['one-thread'] ? size('quillo14-st.js') : size('quillo14.js') + size('quillo14.worker.js')) +
        size('page.js') + size('quillo14-data.js'),
  }, null, 1));
} finally {
  server.kill();
}
