// Debian's Chromium, headless, as every page test starts it: in one
// language, every wait bounded, and downloads (where a test takes them)
// saved into a folder of the test's own.
'use strict';
const puppeteer = require('puppeteer-core');

const kChromium = process.env.LEDCODEGEN_CHROMIUM || '/usr/bin/chromium';

// language: 'ru-RU', 'en-US'...; waitMs bounds every call into the browser.
async function launchChromium(language, waitMs, downloadPath) {
  const browser = await puppeteer.launch({
    executablePath: kChromium,
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', `--lang=${language}`],
    protocolTimeout: waitMs,
  });
  if (downloadPath) {
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath });
  }
  return browser;
}

module.exports = { launchChromium };
