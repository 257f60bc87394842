// The page as a whole: it works from file:// without asking the network for anything, every
// control can be reached and named from the keyboard, and a ride is plotted.
import AxeBuilder from '@axe-core/playwright';
import { expect, test } from '@playwright/test';
import fs from 'node:fs';
import path from 'node:path';
import { afterRun, openPage, root, site, smoothInPage, tempDir, watchFile } from './page.mjs';

const ride = path.join(root, 'examples/intervals.hrm');

test('no request leaves the page', async ({ page, context }) => {
  const requests = [];
  context.on('request', (request) => requests.push(request.url()));
  await openPage(page);
  await smoothInPage(page, ride, 3);
  await afterRun(page, () => page.getByLabel('Filter mode').selectOption('7'));
  await page.getByLabel(/Distance/).fill('m');
  await page.getByLabel(/Pace per mile/).fill('8:05');
  await page.getByLabel(/Total time/).fill('3:30:00');
  await Promise.all([
    page.waitForEvent('download'),
    page.getByRole('link', { name: 'Download the smoothed file' }).click(),
  ]);
  const own = (url) => url.startsWith(`file://${site}/`) || /^(data|blob):/.test(url);
  expect(requests.length).toBeGreaterThan(0);
  expect(requests.filter((url) => !own(url))).toEqual([]);
});

test('a ride is plotted as read and smoothed, and a new mode redraws it', async ({ page }) => {
  await openPage(page);
  await smoothInPage(page, ride, 3);
  const plot = page.getByRole('img', { name: /Heart rate against time/ });
  await expect(plot).toBeVisible();
  // examples/intervals.hrm: 20 minutes at 5 seconds.
  await expect(page.locator('body')).toHaveAttribute('data-plotted', '241');
  await expect(page.locator('.u-legend')).toContainText('As read');
  await expect(page.locator('.u-legend')).toContainText('Smoothed, mode 3');
  await afterRun(page, () => page.getByLabel('Filter mode').selectOption('6'));
  await expect(page.locator('.u-legend')).toContainText('Smoothed, mode 6');
  await expect(page.locator('.u-legend')).toContainText('As read');
  // The mode names come from the program's usage text.
  await expect(page.getByLabel('Filter mode').locator('option')).toHaveText([
    '0: pass-through', '1: 3 peak', '2: 3 even', '3: 5 peak', '4: 5 even', '5: 7 peak',
    '6: 7 soft peak', '7: 7 even']);
});

test('a long ride is drawn as the lowest and highest sample of each pixel column', async ({ page }) => {
  const dir = tempDir();
  try {
    // 24 hours at one second would need two-digit hours; 6 hours at 0.25 s is as many samples.
    const file = path.join(dir, 'day.hrm');
    const samples = Array.from({ length: 86_401 }, (_, i) => `${100 + (i % 61)}\r\n`).join('');
    fs.writeFileSync(file, '[Params]\r\nLength=6:00:00.0\r\nInterval=0.25\r\n[Note]\r\nDay\r\n' +
                           `[HRData]\r\n${samples}`);
    await openPage(page);
    await smoothInPage(page, file, 5);
    await expect(page.locator('body')).toHaveAttribute('data-plotted', '86401');
    const columns = await page.locator('.u-over').evaluate((e) => Math.round(e.getBoundingClientRect().width * devicePixelRatio));
    const points = async () => Number(await page.locator('body').getAttribute('data-points'));
    expect(await points()).toBeLessThanOrEqual(2 * columns + 2);
    // Zoomed in far enough, every sample in view is drawn.
    for (let i = 0; i < 10; ++i) await page.getByRole('button', { name: 'Zoom in' }).click();
    expect(await points()).toBeLessThan(2 * columns);
    expect(await points()).toBeGreaterThan(80);
    await page.getByRole('button', { name: 'Later' }).click();
    await page.getByRole('button', { name: 'Whole ride' }).click();
    expect(await points()).toBeLessThanOrEqual(2 * columns + 2);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('every control has a label and is reached with Tab', async ({ page }) => {
  await openPage(page);
  await smoothInPage(page, ride, 3);
  const controls = page.locator('input, select, button, a[href]');
  const ids = await controls.evaluateAll((list) =>
    list.filter((e) => e.offsetParent !== null).map((e) => e.id));
  expect(ids.length).toBeGreaterThan(8);
  for (const id of ids) {
    const name = await page.locator(`#${id}`).evaluate((e) =>
      (e.labels && e.labels.length ? e.labels[0].textContent : e.textContent).trim());
    expect(name, id).not.toBe('');
  }
  const reached = new Set();
  for (let i = 0; i < 3 * ids.length && reached.size < ids.length; ++i) {
    await page.keyboard.press('Tab');
    reached.add(await page.evaluate(() => document.activeElement.id));
  }
  expect([...reached]).toEqual(expect.arrayContaining(ids));
});

test('the accessibility check finds nothing serious', async ({ page }) => {
  const check = async (state) => {
    for (const scheme of ['light', 'dark']) {
      await page.emulateMedia({ colorScheme: scheme });
      const results = await new AxeBuilder({ page }).analyze();
      const serious = results.violations.filter((v) => ['serious', 'critical'].includes(v.impact));
      expect(serious.map((v) => `${state}, ${scheme}: ${v.id}: ${v.help}`)).toEqual([]);
    }
  };
  await openPage(page);
  const dir = tempDir();
  try {
    const watch = path.join(dir, 'hills.hrm');
    const broken = path.join(dir, 'broken.hrm');
    fs.writeFileSync(watch, watchFile());
    fs.writeFileSync(broken, watchFile().replace(/\t300\r\n/, '\r\n'));
    await smoothInPage(page, watch, 3);
    await afterRun(page, () => page.getByRole('button', { name: 'Smooth it as watchsmooth does' }).click());
    await expect(page.getByRole('link', { name: 'Download the watchsmooth result' })).toBeVisible();
    await page.getByLabel(/Distance/).fill('10k');
    await page.getByLabel(/Pace per mile/).fill('7:00');
    await check('a watch file');
    await afterRun(page, () => page.getByLabel(/HRM files/).setInputFiles([watch, broken]));
    await expect(page.getByRole('link', { name: /as one zip/ })).toBeVisible();
    await check('two files');
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('screenshot of a ride and its plot', async ({ page }, testInfo) => {
  await page.setViewportSize({ width: 1100, height: 1000 });
  await openPage(page);
  await smoothInPage(page, ride, 3);
  await page.getByLabel(/Distance/).fill('10k');
  await page.getByLabel(/Pace per mile/).fill('7:00');
  await expect(page.getByRole('img', { name: /Heart rate against time/ })).toBeVisible();
  const file = process.env.HRM_WEB_SCREENSHOT || testInfo.outputPath('web.png');
  await page.screenshot({ path: file, fullPage: true });
  expect(fs.statSync(file).size).toBeGreaterThan(10_000);
});
