// Every expected file of tests/data through the page: the downloaded file has the same bytes.
import { expect, test } from '@playwright/test';
import fs from 'node:fs';
import path from 'node:path';
import { openPage, root, shown, smoothInPage } from './page.mjs';

const data = path.join(root, 'tests/data');
const expectedFiles = fs.readdirSync(data).filter((f) => /\.mode\d\.hrm$/.test(f)).sort();

test('there are expected files to check', () => {
  expect(expectedFiles.length).toBeGreaterThan(0);
});

// Each file in a page of its own: in one tab, Chromium stopped starting downloads after the
// tenth, and the test waited for the eleventh until it timed out.
test('every expected file of tests/data downloads with the same bytes', async ({ context }) => {
  for (const expected of expectedFiles) {
    await test.step(expected, async () => {
      const page = await context.newPage();
      await openPage(page);
      const [, name, mode] = expected.match(/^(.*)\.mode(\d)\.hrm$/);
      let input = path.join(data, `${name}.hrm`);
      if (!fs.existsSync(input)) input = path.join(root, 'examples', `${name}.hrm`);
      await smoothInPage(page, input, mode);
      expect(await shown(page)).toEqual({ status: 0, console: '' });
      const [download] = await Promise.all([
        page.waitForEvent('download'),
        page.getByRole('link', { name: 'Download the smoothed file' }).click(),
      ]);
      expect(download.suggestedFilename()).toBe(`${name}.mode${mode}.hrm`);
      const bytes = fs.readFileSync(await download.path());
      expect(bytes.equals(fs.readFileSync(path.join(data, expected)))).toBe(true);
      await page.close();
    });
  }
});
