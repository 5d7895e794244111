// The playground: a voice's settings as controls, a line spoken with its typewriter and mouth,
// seeded babble, downloads, and the whole state in the page's address so a link plays the same.
import { loadYammle } from './yammle.mjs';
import { wavFile } from './wav-file.mjs';

const $ = (id) => document.getElementById(id);
const yammle = await loadYammle();
const table = yammle.settingTable;
const controls = {};
let baseVoice = { name: 'default', json: null, settings: yammle.defaultSettings() };
let lastSound = null; // { kind, text, seed, events, floats, voice settings } of the last Say or Babble
let audio = null;

function buildControls() {
  $('version').textContent = `libyammle ${yammle.version}`;
  for (const name of yammle.voiceNames) $('voice').append(new Option(name, name));
  $('voice').append(new Option('(from file)', '', false, false));
  for (const row of table.sliders) {
    const label = document.createElement('label');
    label.className = 'slider';
    const input = Object.assign(document.createElement('input'),
      { type: 'range', id: row.key, min: row.min, max: row.max, step: row.step, value: row.start });
    const output = document.createElement('output');
    input.addEventListener('input', () => { output.value = input.value; settingsChanged(); });
    label.append(`${row.name} `, output, input);
    $('sliders').append(label);
    controls[row.key] = { input, set: (v) => { input.value = v; output.value = input.value; }, get: () => Number(input.value) };
  }
  for (const row of table.switches) {
    const label = document.createElement('label');
    const input = Object.assign(document.createElement('input'), { type: 'checkbox', id: row.key });
    input.addEventListener('change', settingsChanged);
    label.append(input, ` ${row.name}`);
    $('switches').append(label);
    controls[row.key] = { input, set: (v) => { input.checked = Number(v) === 1; }, get: () => (input.checked ? 1 : 0) };
  }
  const effect = $('signatureEffect');
  for (const name of ['none', 'distort', 'filter', 'metallic', 'chorus', 'wobble']) effect.append(new Option(name, name));
  effect.addEventListener('change', settingsChanged);
  controls.signatureEffect = { input: effect, set: (v) => { effect.value = v; }, get: () => effect.value };
}

const currentSettings = () => Object.fromEntries(Object.entries(controls).map(([key, c]) => [key, c.get()]));
const showSettings = (settings) => { for (const [key, value] of Object.entries(settings)) controls[key]?.set(value); };
const sameSettings = (a, b) => Object.keys(a).every((key) => String(a[key]) === String(b[key]));

// The voice the controls describe: the chosen one itself while unchanged, so that the seed
// derived from text and voice is the command line's for that voice.
function openCurrentVoice() {
  const settings = currentSettings();
  if (sameSettings(settings, baseVoice.settings)) {
    return baseVoice.json ? yammle.voiceFromJson(baseVoice.json) : yammle.voiceFromName(baseVoice.name);
  }
  return yammle.voiceFromSettings(settings);
}

function chooseVoice(name, json = null) {
  const voice = json ? yammle.voiceFromJson(json) : yammle.voiceFromName(name);
  try {
    baseVoice = { name, json, settings: voice.settings };
  } finally {
    voice.free();
  }
  $('voice').value = json ? '' : name;
  showSettings(baseVoice.settings);
}

function seedOption() {
  const text = $('seed').value.trim();
  if (text === '') return {};
  if (!/^\d+$/.test(text) || Number(text) > 4294967295) throw new Error('The seed is a whole number from 0 to 4294967295.');
  return { seed: Number(text) };
}

function settingsChanged() {
  writeAddress();
}

function writeAddress() {
  const params = new URLSearchParams();
  if (!baseVoice.json) params.set('voice', baseVoice.name);
  const settings = currentSettings();
  for (const [key, value] of Object.entries(settings)) {
    if (baseVoice.json || String(value) !== String(baseVoice.settings[key])) params.set(key, value);
  }
  params.set('text', $('text').value);
  if ($('seed').value.trim() !== '') params.set('seed', $('seed').value.trim());
  history.replaceState(null, '', `#${params}`);
}

function readAddress() {
  const params = new URLSearchParams(location.hash.slice(1));
  chooseVoice(yammle.voiceNames.includes(params.get('voice')) ? params.get('voice') : 'default');
  const settings = {};
  for (const key of Object.keys(controls)) if (params.has(key)) settings[key] = params.get(key);
  showSettings(settings);
  if (params.has('text')) $('text').value = params.get('text');
  if (params.has('seed')) $('seed').value = params.get('seed');
}

function render(kind) {
  const voice = openCurrentVoice();
  try {
    const options = seedOption();
    const text = $('text').value;
    const started = performance.now();
    const sound = kind === 'say' ? voice.openLine(text, options) : voice.openBabble({ seed: options.seed ?? 0 });
    try {
      const floats = sound.readAll();
      const milliseconds = performance.now() - started;
      return { kind, text, seed: sound.seed, events: sound.events, floats, settings: currentSettings(),
        json: voice.toJson(), milliseconds };
    } finally {
      sound.free();
    }
  } finally {
    voice.free();
  }
}

async function play(kind) {
  try {
    lastSound = render(kind);
  } catch (error) {
    $('status').textContent = error.message;
    return;
  }
  $('seed').value = String(lastSound.seed);
  writeAddress();
  for (const id of ['download-wav', 'download-timeline', 'download-cues']) $(id).disabled = false;
  const seconds = lastSound.floats.length / yammle.sampleRate;
  $('status').textContent = `${seconds.toFixed(2)} s of sound, seed ${lastSound.seed}, ready in ${lastSound.milliseconds.toFixed(1)} ms`;
  window.yammleLastSound = lastSound;
  audio?.close();
  audio = new AudioContext({ sampleRate: yammle.sampleRate });
  const buffer = audio.createBuffer(1, Math.max(lastSound.floats.length, 1), yammle.sampleRate);
  buffer.copyToChannel(lastSound.floats, 0);
  const source = new AudioBufferSourceNode(audio, { buffer });
  source.connect(audio.destination);
  const startTime = audio.currentTime + 0.05;
  source.start(startTime);
  animate(lastSound, audio, startTime);
}

// Reveals the text and moves the mouth as the events' frames are reached. Without a running
// clock (no audio device) the events' own times drive it.
function animate(sound, context, startTime) {
  const shown = $('typewriter');
  const mouth = $('mouth');
  shown.textContent = '';
  const visible = sound.kind === 'say' ? sound.text : '';
  const began = performance.now();
  let next = 0;
  const step = () => {
    const clock = context.state === 'running' ? (context.currentTime - startTime) : (performance.now() - began) / 1000;
    const now = clock * yammle.sampleRate;
    for (; next < sound.events.length && sound.events[next].frame <= now; next++) {
      const event = sound.events[next];
      if (event.kind === 'character') shown.textContent += visible.slice(event.utf16Begin, event.utf16End);
      if (event.kind === 'mouth') { mouth.dataset.shape = event.mouthShape; mouth.textContent = event.mouthShape; }
    }
    if (next < sound.events.length) requestAnimationFrame(step);
    else { mouth.dataset.shape = 'X'; mouth.textContent = 'X'; shown.dataset.done = 'true'; }
  };
  delete shown.dataset.done;
  requestAnimationFrame(step);
}

function download(name, type, contents) {
  const link = Object.assign(document.createElement('a'),
    { href: URL.createObjectURL(new Blob([contents], { type })), download: name });
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

function int16Samples(sound) {
  const voice = yammle.voiceFromJson(sound.json);
  try {
    const opened = sound.kind === 'say' ? voice.openLine(sound.text, { seed: sound.seed, format: 'int16' })
      : voice.openBabble({ seed: sound.seed, format: 'int16' });
    try { return opened.readAll(); } finally { opened.free(); }
  } finally {
    voice.free();
  }
}

// The cues as `yammle say --mouth-cues FILE.tsv` writes them: each cue's start in seconds and its
// shape, then the sound's exact length with X.
function cueText(events, frames) {
  const starts = events.filter((event) => event.kind === 'mouth')
    .map((event) => `${(event.frame / yammle.sampleRate).toFixed(2)}\t${event.mouthShape}\n`);
  return `${starts.join('')}${String(frames / yammle.sampleRate)}\tX\n`;
}

function wireUp() {
  $('voice').addEventListener('change', () => { if ($('voice').value) { chooseVoice($('voice').value); writeAddress(); } });
  $('voice-file').addEventListener('change', async () => {
    const file = $('voice-file').files[0];
    if (!file) return;
    try {
      chooseVoice(file.name.replace(/\.json$/, ''), await file.text());
      writeAddress();
      $('status').textContent = `Loaded ${file.name}`;
    } catch (error) {
      $('status').textContent = error.message;
    }
  });
  $('text').addEventListener('input', writeAddress);
  $('seed').addEventListener('input', writeAddress);
  $('say').addEventListener('click', () => play('say'));
  $('babble').addEventListener('click', () => play('babble'));
  $('download-wav').addEventListener('click', () => download('yammle.wav', 'audio/wav', wavFile(int16Samples(lastSound), yammle.sampleRate)));
  $('download-timeline').addEventListener('click', () => download('yammle-timeline.json', 'application/json',
    JSON.stringify({ sampleRate: yammle.sampleRate, seed: lastSound.seed, text: lastSound.text, events: lastSound.events }, null, 2)));
  $('download-cues').addEventListener('click', () => download('yammle-cues.tsv', 'text/tab-separated-values', cueText(lastSound.events, lastSound.floats.length)));
  $('download-voice').addEventListener('click', () => {
    const voice = openCurrentVoice();
    try { download('voice.json', 'application/json', voice.toJson()); } finally { voice.free(); }
  });
}

buildControls();
readAddress();
wireUp();
document.body.dataset.ready = 'true';
