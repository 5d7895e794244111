// The browser build in headless Chromium: how long a 20-syllable line takes from open to its
// last sample, and how many times faster than real time it renders (`make web-bench`).
import { createRequire } from 'node:module';

import { serveFolder } from '../web/browser-test/static-server.mjs';

// puppeteer-core is installed beside the browser tests (web/browser-test).
const require = createRequire(new URL('../web/browser-test/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');

const TWENTY_SYLLABLES = 'The merchant said the road to the city is long and dangerous now.';
const RUNS = 50;

const server = await serveFolder(new URL('../web/dist/', import.meta.url));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox'],
});
try {
  const page = await browser.newPage();
  await page.goto(`${server.address}/index.html`, { waitUntil: 'load' });
  const figures = await page.evaluate(async (text, runs) => {
    const { loadYammle } = await import('./yammle.mjs');
    const yammle = await loadYammle();
    const voice = yammle.voiceFromName('default');
    const times = [];
    let frames = 0;
    for (let run = 0; run < runs + 5; run++) {
      const started = performance.now();
      const line = voice.openLine(text);
      frames = line.readAll().length;
      line.free();
      if (run >= 5) times.push(performance.now() - started); // the first runs warm the engine
    }
    voice.free();
    times.sort((a, b) => a - b);
    return { median: times[Math.floor(times.length / 2)], best: times[0], seconds: frames / yammle.sampleRate };
  }, TWENTY_SYLLABLES, RUNS);
  console.log(`20-syllable line (${figures.seconds.toFixed(2)} s of sound), open to last sample: ` +
    `median ${figures.median.toFixed(1)} ms, best ${figures.best.toFixed(1)} ms, ` +
    `${(figures.seconds * 1000 / figures.median).toFixed(0)}x real time`);
} finally {
  await browser.close();
  server.close();
}
