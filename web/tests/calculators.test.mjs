// The rows of the calculators' command-line tables, typed into the page: each shows the line and
// status the native program prints for the same arguments. The rows are read from the C++ test
// tables; their expected texts come from the native programs, never copied here.
import { expect, test } from '@playwright/test';
import fs from 'node:fs';
import path from 'node:path';
import { nativeRun, openPage, root } from './page.mjs';

// Rows {{"DISTANCE", "TIME"}, STATUS, ...} of a table, two arguments only, and only text a person
// can type: no escapes, and a time to type (the page runs nothing while the time is empty).
function tableRows(file) {
  const text = fs.readFileSync(path.join(root, 'tests/running', file), 'utf8');
  const row = /\{\{"([^"\\]*)", "([^"\\]+)"\}, \d+,/g;
  return [...text.matchAll(row)].map((m) => [m[1], m[2]]);
}

const calculators = [
  { tool: 'finishcalc', rows: tableRows('finishcalc_test.cpp'), field: /Pace per mile/,
    console: '#finish-console', status: 'finishcalc exit status' },
  { tool: 'pacecalc', rows: tableRows('pacecalc_test.cpp'), field: /Total time/,
    console: '#pace-console', status: 'pacecalc exit status' },
];

for (const c of calculators) {
  test(`${c.tool}: the table rows give the command line's line and status`, async ({ page }) => {
    expect(c.rows.length).toBeGreaterThan(10);
    await openPage(page);
    for (const [distance, time] of c.rows) {
      await test.step(`${c.tool} ${distance} ${time}`, async () => {
        await page.getByLabel(/Distance/).fill(distance);
        await page.getByLabel(c.field).fill(time);
        const native = nativeRun(c.tool, [distance, time]);
        expect(await page.locator(c.console).textContent()).toBe(native.console);
        expect(await page.getByLabel(c.status).textContent()).toBe(String(native.status));
      });
    }
  });
}

test('the result follows each key typed', async ({ page }) => {
  await openPage(page);
  await page.getByLabel(/Distance/).fill('5k');
  const pace = page.getByLabel(/Pace per mile/);
  let typed = '';
  for (const key of '7:30') {
    await pace.press(key);
    typed += key;
    const native = nativeRun('finishcalc', ['5k', typed]);
    expect(await page.locator('#finish-console').textContent()).toBe(native.console);
  }
  await pace.press('Backspace');
  await pace.press('Backspace');
  await pace.press('Backspace');
  await pace.press('Backspace');
  await expect(page.locator('#finish-console')).toHaveText('');
});
