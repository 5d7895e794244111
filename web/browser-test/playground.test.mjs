// The playground page as a user meets it, in headless Chromium: it loads without an error, Say
// gives the samples of the native `yammle say`, the typewriter and the mouth follow the line,
// its downloads are files the native program reads, and a shared address plays the same line.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

import { nativeSamples, nativeYammle } from '../test/native.mjs';
import { readWav } from '../test/wav.mjs';
import { serveFolder } from './static-server.mjs';

const DIST = new URL('../dist/', import.meta.url);
const CHROMIUM = process.env.CHROMIUM ?? '/usr/bin/chromium';
const TEXT = 'Hello there, traveller! Fancy a cup of tea?';
const VOICE = 'shopkeeper';
const SEED = '7';

let server;
let browser;
let downloads;

before(async () => {
  server = await serveFolder(DIST);
  downloads = mkdtempSync(join(tmpdir(), 'yammle-page-'));
  browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    // The tests run as root in CI, where Chromium's sandbox cannot start.
    args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required'],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
  rmSync(downloads, { recursive: true, force: true });
});

// A new page at the address, with every console error and page error collected.
async function openPage(hash = '') {
  const page = await browser.newPage();
  const errors = [];
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', (error) => errors.push(error.message));
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.goto(`${server.address}/index.html${hash}`, { waitUntil: 'load' });
  await page.waitForFunction(() => document.querySelectorAll('#voice option').length > 1);
  return { page, errors };
}

const lineAddress = `#${new URLSearchParams({ voice: VOICE, text: TEXT, seed: SEED })}`;

// Presses Say and waits until the typewriter has shown the whole line; returns what the user saw:
// every text the typewriter showed and every mouth shape, in order, and the line's samples.
async function say(page) {
  await page.evaluate(() => {
    window.seen = { texts: [], shapes: [] };
    const typewriter = document.getElementById('typewriter');
    const mouth = document.getElementById('mouth');
    new MutationObserver(() => window.seen.texts.push(typewriter.textContent))
      .observe(typewriter, { childList: true, characterData: true, subtree: true });
    new MutationObserver(() => window.seen.shapes.push(mouth.textContent))
      .observe(mouth, { childList: true, characterData: true, subtree: true });
  });
  await page.click('#say');
  await page.waitForFunction(() => document.getElementById('typewriter').dataset.done === 'true',
    { timeout: 30000 });
  return page.evaluate(() => ({
    ...window.seen,
    floats: Array.from(window.yammleLastSound.floats),
    status: document.getElementById('status').textContent,
  }));
}

// Clicks a download button and returns the path of the file it saved.
async function download(page, button, name) {
  const path = join(downloads, name);
  rmSync(path, { force: true });
  await page.click(button);
  for (let waited = 0; !existsSync(path); waited += 50) {
    assert.ok(waited < 10000, `${name} was not downloaded`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  await new Promise((resolve) => setTimeout(resolve, 200)); // let Chromium finish writing
  return path;
}

test('the page loads without a console error and lists the built-in voices', async () => {
  const { page, errors } = await openPage();
  const voices = await page.$$eval('#voice option', (options) => options.map((option) => option.value));
  assert.ok(voices.includes('default') && voices.includes('robot'), voices.join(' '));
  assert.deepEqual(errors, []);
  await page.close();
});

test('Say plays the samples of yammle say, typing the line as it goes and moving the mouth',
  async (t) => {
    const { page, errors } = await openPage(lineAddress);
    const heard = await say(page);
    const expected = nativeSamples(['say', TEXT, '--voice', VOICE, '--seed', SEED], 'float');
    assert.equal(heard.floats.length, expected.length);
    for (let i = 0; i < expected.length; i++) {
      assert.ok(Math.abs(heard.floats[i] - expected[i]) <= 1e-9, `sample ${i}`);
    }
    // Each text the typewriter showed is the one before with more of the line; it ends whole.
    const texts = heard.texts.filter((text, i) => i === 0 || text !== heard.texts[i - 1]);
    texts.forEach((text, i) => assert.ok(TEXT.startsWith(text) && (i === 0 || text.length > texts[i - 1].length),
      `typewriter step ${i}: "${text}"`));
    assert.equal(texts.at(-1), TEXT);
    assert.ok(texts.length > 10, `${texts.length} typewriter steps`);
    const open = new Set(heard.shapes.filter((shape) => shape !== 'X'));
    assert.ok(open.size >= 2, `mouth shapes ${[...heard.shapes].join('')}`);
    assert.equal(heard.shapes.at(-1), 'X');
    assert.deepEqual(errors, []);
    t.diagnostic(heard.status);
    await page.close();
  });

test('the downloads are files the native program reads: the WAV, the cues and the voice',
  async () => {
    const { page, errors } = await openPage(lineAddress);
    await say(page);

    const wav = await download(page, '#download-wav', 'yammle.wav');
    execFileSync(nativeYammle, ['info', wav], { stdio: 'pipe' });
    assert.deepEqual(readWav(wav), nativeSamples(['say', TEXT, '--voice', VOICE, '--seed', SEED], 'pcm16'));

    const cues = await download(page, '#download-cues', 'yammle-cues.tsv');
    const folder = mkdtempSync(join(tmpdir(), 'yammle-cues-'));
    try {
      execFileSync(nativeYammle, ['say', TEXT, '--voice', VOICE, '--seed', SEED, '-o', join(folder, 'a.wav'),
        '--mouth-cues', join(folder, 'a.tsv')], { stdio: 'pipe' });
      assert.equal(readFileSync(cues, 'utf8'), readFileSync(join(folder, 'a.tsv'), 'utf8'));
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }

    // The voice saved from the page speaks in the native program as the built-in voice does.
    const voice = await download(page, '#download-voice', 'voice.json');
    assert.deepEqual(nativeSamples(['say', 'Need a sword?', '--voice', voice, '--seed', '3'], 'pcm16'),
      nativeSamples(['say', 'Need a sword?', '--voice', VOICE, '--seed', '3'], 'pcm16'));
    assert.deepEqual(errors, []);
    await page.close();
  });

test('the address a user shares plays the same line again', async () => {
  const { page } = await openPage(`#${new URLSearchParams({ voice: 'robot', text: 'Beep. Boop?' })}`);
  // A voice of the user's own: a slider moved and an effect switched on.
  await page.evaluate(() => {
    const slider = document.getElementById('freqToHz');
    slider.value = String(Number(slider.value) * 2);
    slider.dispatchEvent(new Event('input'));
  });
  await page.click('#chorusOn');
  const first = await say(page);
  const shared = page.url();
  await page.close();

  const { page: again, errors } = await openPage(new URL(shared).hash);
  const second = await say(again);
  assert.deepEqual(second.floats, first.floats);
  assert.deepEqual(errors, []);
  await again.close();
});
