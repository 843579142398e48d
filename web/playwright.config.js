// Browser tests in Debian's Chromium, headless; no browser is ever downloaded.
const { defineConfig } = require('@playwright/test');

module.exports = defineConfig({
  testDir: './tests',
  timeout: 120000,
  workers: 1,
  reporter: [['list']],
  use: {
    viewport: { width: 1366, height: 768 },
    launchOptions: {
      executablePath: process.env.KELPRA_CHROMIUM || '/usr/bin/chromium',
      // As root Chromium runs only without its sandbox.
      args: process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [],
    },
  },
});
