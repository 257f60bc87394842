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
  const folder = tool === 'hrsmooth' ? 'hrsmooth' : 'running';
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
