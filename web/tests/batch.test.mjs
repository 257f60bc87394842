// Several files at once: watchsmooth on each, one list of what it printed for each, and one zip
// of the results it wrote, each member byte for byte the native program's file.
import { expect, test } from '@playwright/test';
import { unzipSync } from 'fflate';
import fs from 'node:fs';
import path from 'node:path';
import { afterRun, nativeWatchsmooth, openPage, tempDir, watchFile } from './page.mjs';

// Twenty files of a season: watch files of every shape, plain ones, and one whose rows change
// their number of columns halfway.
function season(dir) {
  const files = [];
  for (let i = 1; i <= 20; ++i) {
    const number = String(i).padStart(2, '0');
    let name = `run${number}.hrm`;
    let bytes;
    if (i === 13) {
      name = `run${number} broken.hrm`;
      bytes = watchFile({ rows: 30 }).replace(/\t300\r\n/, '\r\n');
    } else if (i % 4 === 0) {
      // A plain file: one-digit hours, the heart rate alone.
      bytes = watchFile({ hours: '0', columns: 1, rows: 40 + i });
    } else {
      bytes = watchFile({ hours: i % 3 === 0 ? '0' : '00', columns: 1 + (i % 4), rows: 30 + 7 * i,
                          sep: i % 2 ? '\t' : ' ', eol: i % 5 === 0 ? '\n' : '\r\n' });
    }
    files.push(path.join(dir, name));
    fs.writeFileSync(files.at(-1), bytes);
  }
  return files;
}

test('twenty files, one broken: a list of twenty lines and a zip of nineteen results', async ({ page }) => {
  const dir = tempDir();
  try {
    const files = season(dir);
    const native = nativeWatchsmooth(files, 3);
    const nativeLines = native.console.split('\r\n').slice(0, -1);
    expect(nativeLines).toHaveLength(20);
    expect(Object.keys(native.results)).toHaveLength(19);

    await openPage(page);
    await page.getByLabel('Filter mode').selectOption('3');
    await afterRun(page, () => page.getByLabel(/HRM files/).setInputFiles(files));
    const items = page.locator('#batch-list li');
    await expect(items).toHaveCount(20);
    expect(await items.allTextContents()).toEqual(nativeLines);
    // The broken file is named in its line, and in that line alone.
    const broken = page.locator('#batch-list li.failed');
    await expect(broken).toHaveCount(1);
    await expect(broken).toHaveText(/^run13 broken\.hrm: error: sample row 2 has 4 numbers, row 1 3;/);
    await expect(page.getByRole('img', { name: /Heart rate against time/ })).toBeHidden();
    await expect(page.getByLabel('hrsmooth exit status')).toBeHidden();

    const link = page.getByRole('link', { name: 'Download the results as one zip (19 of 20 files)' });
    const [download] = await Promise.all([page.waitForEvent('download'), link.click()]);
    expect(download.suggestedFilename()).toBe('smoothed-mode3.zip');
    const members = unzipSync(new Uint8Array(fs.readFileSync(await download.path())));
    expect(Object.keys(members).sort()).toEqual(Object.keys(native.results).sort());
    for (const [name, bytes] of Object.entries(members)) {
      expect(Buffer.from(bytes).equals(native.results[name]), name).toBe(true);
    }

    // Another mode runs them all again; one file afterwards is one file again.
    await afterRun(page, () => page.getByLabel('Filter mode').selectOption('6'));
    const mode6 = nativeWatchsmooth(files, 6).console.split('\r\n').slice(0, -1);
    expect(await items.allTextContents()).toEqual(mode6);
    await afterRun(page, () => page.getByLabel(/HRM files/).setInputFiles(files[0]));
    await expect(page.locator('#batch')).toBeHidden();
    await expect(page.getByLabel('watchsmooth console')).toBeVisible();
    await expect(page.getByLabel('hrsmooth exit status')).toHaveText('5');
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
