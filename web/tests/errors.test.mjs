// Files hrsmooth refuses: the page shows the native program's console text and exit status, and
// offers no smoothed file.
import { expect, test } from '@playwright/test';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { nativeSmooth, openPage, shown, smoothInPage, tempDir } from './page.mjs';

const header = (length, interval) =>
  `[Params]\r\nVersion=106\r\nLength=${length}\r\nInterval=${interval}\r\n[Note]\r\nEasy ride\r\n[HRData]\r\n`;
const samples = (n) => Array.from({ length: n }, (_, i) => `${100 + (i % 40)}\r\n`).join('');

// Each row: a file name, its bytes, and the status the native hrsmooth gives; `page` where the
// page must refuse what a 64-bit program can still allocate, with the message of that status.
const cases = [
  { name: 'no_hrdata.hrm', bytes: '[Params]\r\nLength=0:00:30.0\r\nInterval=5\r\n[Note]\r\nx\r\n', status: 5 },
  { name: 'too_few.hrm', bytes: header('0:00:29.9', '5') + samples(7), status: 7 },
  { name: 'no_interval.hrm', bytes: header('0:01:00.0', '0') + samples(13), status: 6 },
  // A header that claims more samples than the file holds, and ones that claim more than any
  // memory: beyond 2^31, and beyond what 32-bit sizes can count in bytes.
  { name: 'lying_short.hrm', bytes: header('1:00:00.0', '1') + samples(20), status: 9 },
  { name: 'lying_huge.hrm', bytes: header('9:59:59.9', '0.00001') + samples(20), status: 8 },
  { name: 'lying_wraps.hrm', bytes: header('9:59:59.9', '0.00002') + samples(20), status: 9, page: 8 },
  { name: 'word_in_samples.hrm', bytes: header('0:00:30.0', '5') + '100\r\n101\r\nabc\r\n', status: 9 },
  { name: 'binary.hrm', bytes: crypto.createHash('sha512').update('hrm').digest(), status: 5 },
];

test.describe('refused files', () => {
  let dir;
  test.beforeAll(() => {
    dir = tempDir();
  });
  test.afterAll(() => fs.rmSync(dir, { recursive: true, force: true }));

  test('show the console text and status of the command line', async ({ page }) => {
    await openPage(page);
    const nativeConsole = {};
    for (const c of cases) {
      await test.step(c.name, async () => {
        const file = path.join(dir, c.name);
        fs.writeFileSync(file, c.bytes);
        const native = nativeSmooth(file, 3);
        expect(native.status).toBe(c.status);
        nativeConsole[native.status] = native.console;
        await smoothInPage(page, file, 3);
        const status = c.page ?? native.status;
        expect(await shown(page)).toEqual({ status, console: nativeConsole[status] });
        await expect(page.getByRole('link', { name: 'Download the smoothed file' })).toBeHidden();
        await expect(page.getByRole('img', { name: /Heart rate against time/ })).toBeHidden();
      });
    }
  });

  test('a 100 MB ride gives the bytes of the command line', async ({ page }) => {
    test.setTimeout(300_000);
    // 20,000,000 samples of 5 bytes each with their CR LF, at 0.0018 s.
    const file = path.join(dir, 'long.hrm');
    const fd = fs.openSync(file, 'w');
    fs.writeSync(fd, header('9:59:59.9', '0.0018'));
    const block = samples(1_000_000);
    for (let i = 0; i < 20; ++i) fs.writeSync(fd, block);
    fs.closeSync(fd);
    expect(fs.statSync(file).size).toBeGreaterThan(100_000_000);
    const native = nativeSmooth(file, 5);
    await openPage(page);
    await smoothInPage(page, file, 5);
    expect(await shown(page)).toEqual({ status: native.status, console: native.console });
    const [download] = await Promise.all([
      page.waitForEvent('download'),
      page.getByRole('link', { name: 'Download the smoothed file' }).click(),
    ]);
    const digest = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');
    expect(digest(fs.readFileSync(await download.path()))).toBe(digest(native.output));
    await expect(page.getByRole('img', { name: /Heart rate against time/ })).toBeVisible();
  });
});
