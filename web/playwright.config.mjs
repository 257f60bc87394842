// The page's tests in Debian's Chromium, headless, with nothing downloaded and no network: the
// flags keep Chromium from calling its vendor's services.
import { defineConfig } from '@playwright/test';

export default defineConfig({
  testDir: 'tests',
  testMatch: '*.test.mjs',
  // Kept out of web/, whose sources are checked for the tools' texts.
  outputDir: process.env.HRM_WEB_TEST_OUTPUT || '../build/web/playwright',
  timeout: 120_000,
  workers: 1,
  reporter: [['list']],
  use: {
    browserName: 'chromium',
    headless: true,
    acceptDownloads: true,
    launchOptions: {
      executablePath: process.env.HRM_CHROMIUM || '/usr/bin/chromium',
      args: ['--no-sandbox', '--disable-background-networking', '--disable-component-update',
             '--disable-sync', '--no-first-run', '--disable-quic'],
    },
  },
});
