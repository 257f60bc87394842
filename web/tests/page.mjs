// What the tests share: where the site, the sources and the native programs are, opening the page
// from file://, and running the native programs for what the page must show.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const site = path.resolve(process.env.HRM_WEB_SITE || path.join(root, 'build/web/site'));
const nativeBuild = process.env.HRM_NATIVE_BUILD || path.join(root, 'build/web/native');
export const pageUrl = pathToFileURL(path.join(site, 'index.html')).href;

export async function openPage(page) {
  await page.goto(pageUrl);
  await page.locator('body[data-ready="true"]').waitFor();
}

async function runCount(page) {
  return page.evaluate(() => Number(document.body.dataset.runs || 0));
}

// Does `action` and waits until the page has run hrsmooth once more.
export async function afterRun(page, action) {
  const before = await runCount(page);
  await action();
  await page.waitForFunction((n) => Number(document.body.dataset.runs || 0) > n, before,
                             { timeout: 90_000 });
}

// Chooses `mode`, then the file: the page smooths it. The file chooser is emptied first, so that
// choosing the file it holds again counts as a change.
export async function smoothInPage(page, file, mode) {
  await page.getByLabel('Filter mode').selectOption(String(mode));
  const chooser = page.getByLabel(/HRM file/);
  await chooser.setInputFiles([]);
  await afterRun(page, () => chooser.setInputFiles(file));
}

export async function shown(page) {
  return {
    status: Number(await page.getByLabel('hrsmooth exit status').textContent()),
    console: await page.locator('#smooth-console').textContent(),
  };
}

export function tempDir() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'hrm-web-'));
}

// A native program's run: its exit status and console bytes as text.
export function nativeRun(tool, args, cwd) {
  const folder = ['hrsmooth', 'watchsmooth'].includes(tool) ? tool : 'running';
  const result = spawnSync(path.join(nativeBuild, folder, tool), args, { cwd, encoding: 'buffer' });
  if (result.error) throw result.error;
  return { status: result.status, console: result.stdout.toString('utf8') };
}

// The native hrsmooth on a copy of `file` named as the page names it: status, console, output.
export function nativeSmooth(file, mode) {
  const dir = tempDir();
  try {
    const name = path.basename(file);
    const output = `${name.replace(/\.hrm$/i, '')}.mode${mode}.hrm`;
    fs.copyFileSync(file, path.join(dir, name));
    const run = nativeRun('hrsmooth', [String(mode), name, output], dir);
    const out = path.join(dir, output);
    return { ...run, output: fs.existsSync(out) ? fs.readFileSync(out) : null };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// The native watchsmooth on copies of `files` in one folder, as `watchsmooth MODE NAME...` there:
// its status and console, and the bytes of every file it wrote, by name.
export function nativeWatchsmooth(files, mode) {
  const dir = tempDir();
  try {
    const names = files.map((file) => path.basename(file));
    for (const file of files) fs.copyFileSync(file, path.join(dir, path.basename(file)));
    const run = nativeRun('watchsmooth', [String(mode), ...names], dir);
    const results = {};
    for (const name of fs.readdirSync(dir)) {
      if (!names.includes(name)) results[name] = fs.readFileSync(path.join(dir, name));
    }
    return { ...run, results };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// A file as watches write it, made here: `rows` sample rows of `columns` numbers, the heart rate
// first, with the Length line's hours as given ("00" or "0") and the rows' separator and line end.
export function watchFile({ hours = '00', columns = 4, rows = 61, sep = '\t', eol = '\r\n',
                            interval = 5 } = {}) {
  const seconds = (rows - 1) * interval;
  const two = (v) => String(v).padStart(2, '0');
  const length = `${hours}:${two(Math.floor(seconds / 60))}:${two(seconds % 60)}.0`;
  const smode = columns === 4 ? '111000000' : '0'.repeat(9);
  const lines = ['[Params]', 'Version=106', `SMode=${smode}`, `Length=${length}`,
                 `Interval=${interval}`, '[Note]', 'Hill repeats', '[HRData]'];
  for (let i = 0; i < rows; ++i) {
    // A heart rate that climbs and spikes now and then, then speed, cadence, altitude.
    const values = [120 + ((i * 7) % 31) + (i % 13 === 5 ? 60 : 0), 100 + (i % 9), 80 + (i % 5),
                    300 + i];
    lines.push(values.slice(0, columns).join(sep));
  }
  return lines.join(eol) + eol;
}
