// The npm package in Node: its samples against the native command line's files, its events
// against its samples and text, and freeing what it opens.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { loadYammle, YammleError } from '../dist/yammle.mjs';
import { nativeSamples } from './native.mjs';

const yammle = await loadYammle();

function readAllOf(line) {
  try {
    return line.readAll();
  } finally {
    line.free();
  }
}

function assertFloatsClose(actual, expected, tolerance) {
  assert.equal(actual.length, expected.length);
  let worst = 0;
  for (let i = 0; i < actual.length; i++) worst = Math.max(worst, Math.abs(actual[i] - expected[i]));
  assert.ok(worst <= tolerance, `largest difference ${worst}`);
}

// The command line's options for a built-in voice; "default" is its start settings, no option.
const voiceArgs = (name) => (name === 'default' ? [] : ['--voice', name]);

const LINES = [
  { voice: 'default', text: 'Hello there, how are you?', seed: 7 },
  { voice: 'robot', text: 'Systems nominal. {pause=300} Proceed!', seed: 123456 },
  { voice: 'old-wizard', text: 'Ah… the café, naïve 🧙‍♂️ friend.', seed: null },
  { voice: 'ghost', text: '{emph}Boo{/emph} [speed=1.5]who goes there?', seed: 4294967295 },
];

test('saying a line gives the samples of yammle say', async (t) => {
  for (const { voice: name, text, seed } of LINES) {
    await t.test(`${name}: ${text}`, () => {
      const voice = yammle.voiceFromName(name);
      const args = ['say', text, ...voiceArgs(name), ...(seed === null ? [] : ['--seed', String(seed)])];
      const options = seed === null ? {} : { seed };
      const int16 = readAllOf(voice.openLine(text, { ...options, format: 'int16' }));
      assert.deepEqual(int16, nativeSamples(args, 'pcm16'));
      const floats = readAllOf(voice.openLine(text, options));
      assertFloatsClose(floats, nativeSamples(args, 'float'), 1e-9);
      voice.free();
    });
  }
});

test('a babble gives the samples of yammle render', () => {
  const voice = yammle.voiceFromName('small-creature');
  const babble = voice.openBabble({ seed: 99, format: 'int16' });
  assert.equal(babble.seed, 99);
  const events = babble.events;
  assert.ok(events.length > 0 && events.every((event) => event.kind === 'syllable'));
  const samples = readAllOf(babble);
  assert.deepEqual(samples, nativeSamples(['render', '--voice', 'small-creature', '--seed', '99'], 'pcm16'));
  voice.free();
});

test('a voice from settings or a voice file speaks as yammle --voice with that file', async () => {
  const { writeFileSync, mkdtempSync } = await import('node:fs');
  const { join } = await import('node:path');
  const { tmpdir } = await import('node:os');
  const voice = yammle.voiceFromSettings({ freqFromHz: 90, freqToHz: 300, chorusOn: 1,
    syllablesPerSecond: 7.5, signatureEffect: 'chorus' });
  assert.equal(voice.settings.signatureEffect, 'chorus');
  assert.equal(voice.settings.syllablesPerSecond, 7.5);
  const file = join(mkdtempSync(join(tmpdir(), 'yammle-voice-')), 'made.json');
  writeFileSync(file, voice.toJson());
  const again = yammle.voiceFromJson(voice.toJson());
  assert.deepEqual(again.settings, voice.settings);
  const text = 'A voice of my own.';
  assert.deepEqual(readAllOf(again.openLine(text, { seed: 5, format: 'int16' })),
    nativeSamples(['say', text, '--voice', file, '--seed', '5'], 'pcm16'));
  voice.free();
  again.free();
});

test('the events reveal the text in order and lie within the line', () => {
  const text = 'Wait... is that 🐉 a dragon?';
  const voice = yammle.voiceFromName('child');
  const line = voice.openLine(text, { seed: 11 });
  const frames = line.frames;
  const events = line.events;
  const characters = events.filter((event) => event.kind === 'character');
  assert.equal(characters.map((event) => text.slice(event.utf16Begin, event.utf16End)).join(''), text);
  for (let i = 1; i < events.length; i++) assert.ok(events[i].frame >= events[i - 1].frame);
  assert.ok(events.every((event) => event.frame >= 0 && event.frame <= frames));
  const mouths = events.filter((event) => event.kind === 'mouth').map((event) => event.mouthShape);
  assert.ok(mouths.every((shape) => /^[A-HX]$/.test(shape)));
  assert.ok(new Set(mouths).size > 2, 'the mouth changes');
  const syllables = events.filter((event) => event.kind === 'syllable');
  assert.ok(syllables.every((event) => event.noteHz > 0 && event.presetNumber >= 1));
  const samples = line.readAll();
  assert.equal(samples.length, frames);
  const loudest = (event) => samples.subarray(event.frame, event.frame + event.lengthFrames)
    .reduce((peak, value) => Math.max(peak, Math.abs(value)), 0);
  assert.ok(syllables.every((event) => loudest(event) > 0.01), 'every syllable sounds');
  line.free();
  voice.free();
});

test('reading in blocks gives the whole line, and a stop fades it out where reading stands', () => {
  const voice = yammle.voiceFromName('giant');
  const whole = readAllOf(voice.openLine('One two three four five.', { seed: 3 }));
  const line = voice.openLine('One two three four five.', { seed: 3 });
  const blocks = [line.read(1000), line.read(1)];
  const target = new Float32Array(777);
  assert.equal(line.readInto(target), 777);
  blocks.push(target);
  const stoppedAt = line.stop();
  assert.equal(stoppedAt, line.frames);
  assert.ok(stoppedAt > 1778 && stoppedAt < whole.length);
  blocks.push(line.readAll());
  assert.equal(line.read().length, 0);
  const read = Float32Array.from(blocks.flatMap((block) => [...block]));
  assert.equal(read.length, stoppedAt);
  assert.deepEqual(read.subarray(0, 1778), whole.subarray(0, 1778));
  assert.ok(Math.abs(read[read.length - 1]) < 1e-4, 'faded out');
  line.free();
  voice.free();
});

test('failures throw a YammleError with the library status and message', () => {
  const cases = [
    [() => yammle.voiceFromName('nobody'), 5],
    [() => yammle.voiceFromJson('{"name": "x", "freqFromHz": 5}'), 4],
    [() => yammle.voiceFromJson('not json'), 4],
    [() => yammle.voiceFromSettings({ durationMs: 10 }), 2],
  ];
  for (const [call, status] of cases) {
    assert.throws(call, (error) => error instanceof YammleError && error.status === status &&
      error.message.length > 0);
  }
  const voice = yammle.voiceFromName('default');
  assert.throws(() => voice.openLine('   '), (error) => error.status === 6);
  assert.throws(() => voice.openLine('{pause=99999}hi'), (error) => error.status === 11);
  voice.free();
});

test('freed objects refuse use, free twice is harmless, and memory is given back', () => {
  const voice = yammle.voiceFromName('alien');
  const line = voice.openLine('Gone soon.');
  line.free();
  line.free();
  assert.throws(() => line.read(), YammleError);
  const heapBefore = yammle.module.HEAPU8.length;
  for (let i = 0; i < 300; i++) {
    const v = yammle.voiceFromName('alien');
    const l = v.openLine('A line that is opened and freed again and again.', { seed: i });
    l.read(512);
    v.free();
    l.free();
  }
  assert.equal(yammle.module.HEAPU8.length, heapBefore, 'the heap did not grow');
  voice.free();
  voice.free();
  assert.throws(() => voice.openLine('x'), YammleError);
});
