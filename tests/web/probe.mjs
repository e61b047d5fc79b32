// Opens one address of the page in headless Chromium and prints the app's lines and when the
// canvas first shows a frame (for looking into a stall).
//   node tests/web/probe.mjs --page DIR --chromium PATH --query '?x=1' [--seconds 20] [--shot F.png]
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { chromium } from 'playwright-core';

const { values: opt } = parseArgs({ options: {
  page: { type: 'string' }, chromium: { type: 'string' }, query: { type: 'string', default: '' },
  seconds: { type: 'string', default: '20' }, shot: { type: 'string' },
  'no-isolation': { type: 'boolean', default: false }, 'no-service-worker': { type: 'boolean', default: false },
} });
const here = path.dirname(new URL(import.meta.url).pathname);
const args = [path.join(here, '../../web/serve.py'), opt.page, '--port', '0'];
if (opt['no-isolation']) args.push('--no-isolation');
const server = spawn('python3', args, { stdio: ['ignore', 'pipe', 'inherit'] });
const base = await new Promise((resolve) => server.stdout.on('data', (c) => {
  const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(c));
  if (m) resolve(`http://127.0.0.1:${m[1]}`);
}));
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'q14-web-probe-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: opt.chromium, headless: true, viewport: { width: 540, height: 960 },
  serviceWorkers: opt['no-service-worker'] ? 'block' : 'allow',
  args: ['--disable-gpu', '--no-first-run', '--disable-background-networking'] });
const began = Date.now();
const page = context.pages()[0] || await context.newPage();
page.on('console', (m) => console.log(`${((Date.now() - began) / 1000).toFixed(2)} ${m.text()}`));
page.on('pageerror', (e) => console.log('page error:', e.message));
try {
  await page.goto(`${base}/index.html${opt.query}`);
  await page.waitForTimeout(Number(opt.seconds) * 1000);
  console.log('title:', await page.title());
  if (opt.shot) await page.locator('#canvas').screenshot({ path: opt.shot });
} finally {
  await context.close();
  server.kill();
  fs.rmSync(profile, { recursive: true, force: true });
}
