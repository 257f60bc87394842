// Files as watches write them: the page tells what watchsmooth finds with the program's own line,
// and its button gives the program's result byte for byte; the plot shows the heart rate alone.
import { expect, test } from '@playwright/test';
import fs from 'node:fs';
import path from 'node:path';
import { afterRun, nativeSmooth, nativeWatchsmooth, openPage, shown, smoothInPage, tempDir,
         watchFile } from './page.mjs';

// Each row: a file name, its bytes, and the status native watchsmooth gives.
const cases = [
  { name: 'hills.hrm', bytes: watchFile(), status: 0 },
  { name: 'Track Session.HRM', bytes: watchFile({ hours: '0', columns: 3, sep: ' ', eol: '\n' }), status: 0 },
  { name: 'strap.hrm', bytes: watchFile({ columns: 1, rows: 13 }), status: 0 },
  { name: 'two columns.hrm', bytes: watchFile({ hours: '0', columns: 2, rows: 400, interval: 1 }), status: 0 },
  { name: 'ragged.hrm', bytes: watchFile({ rows: 20 }).replace(/\r\n(1[0-9]{2})\t[0-9]+\t/, '\r\n$1\t'), status: 3 },
  { name: 'beats.hrm', bytes: watchFile({ interval: 238, rows: 4 }), status: 3 },
];

test.describe('watch files', () => {
  let dir;
  test.beforeAll(() => {
    dir = tempDir();
  });
  test.afterAll(() => fs.rmSync(dir, { recursive: true, force: true }));

  test("show watchsmooth's line, and download its result byte for byte", async ({ context }) => {
    for (const c of cases) {
      await test.step(c.name, async () => {
        const file = path.join(dir, c.name);
        fs.writeFileSync(file, c.bytes);
        for (const mode of [3, 6]) {
          const page = await context.newPage();
          await openPage(page);
          await smoothInPage(page, file, mode);
          // hrsmooth's part stays the program's: its console, its status, its file when it writes one.
          const hrsmooth = nativeSmooth(file, mode);
          expect(await shown(page)).toEqual({ status: hrsmooth.status, console: hrsmooth.console });
          await expect(page.getByRole('link', { name: 'Download the smoothed file' }))
            .toBeVisible({ visible: hrsmooth.status === 0 });
          const native = nativeWatchsmooth([file], mode);
          expect(native.status).toBe(c.status);
          expect(await page.getByLabel('watchsmooth console').textContent()).toBe(native.console);
          await expect(page.getByLabel('watchsmooth exit status')).toHaveText(String(c.status));
          const button = page.getByRole('button', { name: 'Smooth it as watchsmooth does' });
          if (c.status !== 0) {
            await expect(button).toBeHidden();
            expect(native.results).toEqual({});
          } else {
            await afterRun(page, () => button.click());
            const [download] = await Promise.all([
              page.waitForEvent('download'),
              page.getByRole('link', { name: 'Download the watchsmooth result' }).click(),
            ]);
            const [resultName] = Object.keys(native.results);
            expect(download.suggestedFilename()).toBe(resultName);
            expect(fs.readFileSync(await download.path()).equals(native.results[resultName])).toBe(true);
          }
          await page.close();
        }
      });
    }
  });

  test("the plot of a watch file is its first column and watchsmooth's values", async ({ page }) => {
    const file = path.join(dir, 'plotted.hrm');
    fs.writeFileSync(file, watchFile({ columns: 4, rows: 121 }));
    const column = (bytes, at) => bytes.toString('latin1').split('[HRData]\r\n')[1].trim()
      .split('\r\n').map((row) => Number(row.split('\t')[at]));
    const native = nativeWatchsmooth([file], 5);
    const smoothed = column(native.results['plotted.smoothed.hrm'], 0);
    const read = column(fs.readFileSync(file), 0);
    // Averaging the four columns would give other values: the check tells them apart.
    expect(column(fs.readFileSync(file), 3)).not.toEqual(read);
    await openPage(page);
    await smoothInPage(page, file, 5);
    await expect(page.getByRole('img', { name: /Heart rate against time/ })).toBeVisible();
    await expect(page.locator('body')).toHaveAttribute('data-plotted', '121');
    const drawn = await page.evaluate(() => window.hrmPlotData().map((a) => Array.from(a)));
    expect(drawn[0]).toEqual(read.map((_, i) => i * 5));
    expect(drawn[1]).toEqual(read);
    expect(drawn[2]).toEqual(smoothed);
    expect(drawn[2]).not.toEqual(read);
  });
});
