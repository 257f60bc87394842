// Times the page in headless Chromium: the site's size, from opening the page to ready, and from
// choosing a ride to its plot drawn at 720, 86,400 and 1,000,000 samples. Each figure is the
// median of several runs, each in a fresh page. A benchmark, not a test: it prints and checks
// nothing.
//   node web/bench/site_bench.mjs [SITE_DIR] [RUNS]
import { chromium } from '@playwright/test';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.resolve(process.argv[2] || path.join(root, 'build/web/site'));
const runs = Number(process.argv[3] || 9);
const pageUrl = pathToFileURL(path.join(site, 'index.html')).href;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

// A ride of `count` samples: a header whose length and interval give that count, then the
// samples one per line with CR LF.
function writeRide(dir, count, length, interval) {
  const file = path.join(dir, `ride_${count}.hrm`);
  const lines = ['[Params]', 'Version=106', `Length=${length}`, `Interval=${interval}`, '[Note]',
                 'Benchmark ride', '[HRData]'];
  for (let i = 0; i < count; ++i) lines.push(String(120 + Math.round(30 * Math.sin(i / 50)) + (i % 7)));
  fs.writeFileSync(file, lines.join('\r\n') + '\r\n');
  return file;
}

const loadBefore = fs.readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
const siteFiles = fs.readdirSync(site).map((f) => [f, fs.statSync(path.join(site, f)).size]);
const siteBytes = siteFiles.reduce((sum, [, size]) => sum + size, 0);

const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'hrm-bench-'));
const rides = [
  [720, writeRide(dir, 720, '0:59:55.0', '5')],
  [86_400, writeRide(dir, 86_401, '6:00:00.0', '0.25')],
  [1_000_000, writeRide(dir, 1_000_001, '2:46:40.0', '0.01')],
];

const browser = await chromium.launch({
  executablePath: process.env.HRM_CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-background-networking', '--disable-component-update',
         '--disable-sync', '--no-first-run', '--disable-quic'],
});

async function freshPage() {
  const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
  await page.goto(pageUrl);
  await page.locator('body[data-ready="true"]').waitFor();
  return page;
}

const ready = [];
for (let i = 0; i < runs; ++i) {
  const page = await freshPage();
  ready.push(await page.evaluate(() => performance.getEntriesByName('hrm-ready')[0].startTime));
  await page.close();
}

const plotted = [];
for (const [count, file] of rides) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const page = await freshPage();
    await page.getByLabel(/HRM file/).setInputFiles(file);
    await page.waitForFunction(() => performance.getEntriesByName('hrm-drawn').length > 0,
                               null, { timeout: 120_000 });
    times.push(await page.evaluate(() =>
      performance.getEntriesByName('hrm-drawn')[0].startTime -
      performance.getEntriesByName('hrm-file-chosen')[0].startTime));
    await page.close();
  }
  plotted.push([count, times]);
}
await browser.close();
fs.rmSync(dir, { recursive: true, force: true });

const ms = (v) => v.toFixed(1);
console.log(`site ${site}: ${siteFiles.length} files, ${siteBytes} bytes (${(siteBytes / 1024).toFixed(1)} KiB)`);
for (const [name, size] of siteFiles) console.log(`  ${name}: ${size}`);
const loadAfter = fs.readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
console.log(`load average (1, 5, 15 min): ${loadBefore} before, ${loadAfter} after; ${runs} runs each`);
console.log(`open to ready: median ${ms(median(ready))} ms (min ${ms(Math.min(...ready))}, max ${ms(Math.max(...ready))})`);
for (const [count, times] of plotted) {
  console.log(`file chosen to plot drawn, ${count.toLocaleString('en')} samples: median ${ms(median(times))} ms ` +
              `(min ${ms(Math.min(...times))}, max ${ms(Math.max(...times))})`);
}
