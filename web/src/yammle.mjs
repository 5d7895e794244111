// libyammle for JavaScript: voices, lines (samples read in blocks, their events) and babble, over
// the WebAssembly module. Every object that holds the module's memory has free(); a line or babble
// may be freed while its voice lives on, and the other way round.
import createYammleModule from './yammle-module.mjs';

const EFFECT_NAMES = ['none', 'distort', 'filter', 'metallic', 'chorus', 'wobble'];
const EVENT_KINDS = ['character', 'syllable', 'pause', 'mouth'];
const PAUSE_KINDS = ['none', 'word-gap', 'short', 'long'];
const FORMATS = { float32: 0, int16: 1 };
const SAMPLE_RATE = 44100;
const BLOCK_FRAMES = 4096;

// The fields of yammle_voice_settings after struct_size, in order, by their voice-file keys.
const SETTING_FIELDS = [
  ['durationMs', 'i32'], ['freqFromHz', 'i32'], ['freqToHz', 'i32'],
  ['segmentCountSetting', 'i32'], ['minSegmentPercent', 'i32'], ['envelopeWidth', 'i32'],
  ['distortOn', 'i32'], ['filterOn', 'i32'], ['metallicOn', 'i32'], ['chorusOn', 'i32'],
  ['wobbleOn', 'i32'], ['chorusAmount', 'i32'], ['wobbleRate', 'i32'],
  ['syllablesPerSecond', 'f64'], ['wordGapMs', 'i32'], ['pauseMs', 'i32'], ['longPauseMs', 'i32'],
  ['statementFallSemitones', 'i32'], ['signatureEffect', 'u32'],
];

// The names of the sizes and offsets yammle_web_struct_layout() gives, in its order.
const LAYOUT_NAMES = [
  'eventSize', 'eventKind', 'eventFrame', 'eventLength', 'eventByteBegin', 'eventByteEnd',
  'eventCharBegin', 'eventCharEnd', 'eventUtf16Begin', 'eventUtf16End', 'eventMouth',
  'eventPause', 'eventNote', 'eventPreset', 'eventEffects', 'settingsSize', 'lineOptionsSize',
  'lineUseSeed', 'lineSeed', 'lineRate', 'lineFormat', 'lineGain', 'lineMarkup',
  'babbleOptionsSize', 'babbleSeed', 'babbleRate', 'babbleFormat', 'babbleGain',
];

/** A failure of the library: `status` is the C library's yammle_status. */
export class YammleError extends Error {
  constructor(status, message) {
    super(message);
    this.name = 'YammleError';
    this.status = status;
  }
}

function isNode() {
  return typeof process === 'object' && typeof process.versions?.node === 'string';
}

async function nodeWasmBinary() {
  const { readFile } = await import('node:fs/promises');
  return readFile(new URL('./yammle-module.wasm', import.meta.url));
}

/**
 * Loads the module and returns the library. options.wasmBinary (an ArrayBuffer or typed array)
 * skips fetching yammle-module.wasm, as in an AudioWorklet; options.locateFile as emscripten's.
 */
export async function loadYammle(options = {}) {
  const moduleOptions = { ...options };
  if (!moduleOptions.wasmBinary && isNode()) {
    moduleOptions.wasmBinary = await nodeWasmBinary();
  }
  return new Yammle(await createYammleModule(moduleOptions));
}

export class Yammle {
  constructor(module) {
    this.module = module;
    const layoutAt = module._yammle_web_struct_layout() >> 2;
    this.layout = Object.fromEntries(
      LAYOUT_NAMES.map((name, i) => [name, module.HEAP32[layoutAt + i]]));
    this.settingOffsets = settingOffsets();
  }

  /** The library's version, "MAJOR.MINOR.PATCH". */
  get version() {
    return this.module.UTF8ToString(this.module._yammle_version());
  }

  /** The only output rate of the WebAssembly build, in Hz. */
  get sampleRate() {
    return SAMPLE_RATE;
  }

  /** The built-in voices' names, "default" first. */
  get voiceNames() {
    const m = this.module;
    const names = [];
    for (let at = m._yammle_voice_names() >> 2; m.HEAPU32[at] !== 0; at++) {
      names.push(m.UTF8ToString(m.HEAPU32[at]));
    }
    return names;
  }

  /** The generator's settings with their ranges: { sliders: [...], switches: [...] }. */
  get settingTable() {
    return JSON.parse(this.module.UTF8ToString(this.module._yammle_web_settings_json()));
  }

  /** The start settings, keyed as in voice files. */
  defaultSettings() {
    return this.withScratch(this.layout.settingsSize, (at) => {
      this.module._yammle_voice_settings_default(at);
      return this.readSettings(at);
    });
  }

  voiceFromName(name) {
    return this.withString(name, (text) =>
      this.openVoice((out) => this.module._yammle_voice_from_name(text, out)));
  }

  /** A voice from the text of a voice file. */
  voiceFromJson(json) {
    return this.withString(json, (text, length) =>
      this.openVoice((out) => this.module._yammle_voice_from_json(text, length, out)));
  }

  /** A voice "custom" from settings; keys left out keep their start values. */
  voiceFromSettings(settings) {
    const full = { ...this.defaultSettings(), ...settings };
    return this.withScratch(this.layout.settingsSize, (at) => {
      this.module._yammle_voice_settings_default(at);
      this.writeSettings(at, full);
      return this.openVoice((out) => this.module._yammle_voice_from_settings(at, out));
    });
  }

  openVoice(open) {
    return new Voice(this, this.openHandle(open));
  }

  // Calls open with a place for a handle; the handle, or a YammleError.
  openHandle(open) {
    return this.withScratch(4, (out) => {
      this.check(open(out));
      return this.module.HEAPU32[out >> 2];
    });
  }

  check(status) {
    if (status !== 0) {
      throw new YammleError(status, this.module.UTF8ToString(this.module._yammle_error_message()));
    }
  }

  withScratch(bytes, use) {
    const at = this.module._malloc(Math.max(bytes, 8));
    try {
      this.module.HEAPU8.fill(0, at, at + bytes);
      return use(at);
    } finally {
      this.module._free(at);
    }
  }

  withString(text, use) {
    const m = this.module;
    const length = m.lengthBytesUTF8(text);
    return this.withScratch(length + 1, (at) => {
      m.stringToUTF8(text, at, length + 1);
      return use(at, length);
    });
  }

  readSettings(at) {
    const view = new DataView(this.module.HEAPU8.buffer);
    const settings = {};
    for (const [key, type] of SETTING_FIELDS) {
      const offset = at + this.settingOffsets[key];
      settings[key] = type === 'f64' ? view.getFloat64(offset, true)
        : type === 'u32' ? effectName(view.getUint32(offset, true)) : view.getInt32(offset, true);
    }
    return settings;
  }

  writeSettings(at, settings) {
    const view = new DataView(this.module.HEAPU8.buffer);
    for (const [key, type] of SETTING_FIELDS) {
      const offset = at + this.settingOffsets[key];
      const value = settings[key];
      if (type === 'f64') view.setFloat64(offset, Number(value), true);
      else if (type === 'u32') view.setUint32(offset, effectBit(value), true);
      else view.setInt32(offset, Number(value), true);
    }
  }

  // The events at pointer, count of them, as objects.
  readEvents(pointer, count) {
    const L = this.layout;
    const view = new DataView(this.module.HEAPU8.buffer);
    const events = [];
    for (let i = 0; i < count; i++) {
      const at = pointer + i * L.eventSize;
      const u32 = (offset) => view.getUint32(at + offset, true);
      const kind = EVENT_KINDS[view.getInt32(at + L.eventKind, true)];
      const event = {
        kind,
        frame: Number(view.getBigInt64(at + L.eventFrame, true)),
        lengthFrames: Number(view.getBigInt64(at + L.eventLength, true)),
      };
      if (kind === 'character' || kind === 'syllable' || kind === 'pause') {
        Object.assign(event, {
          byteBegin: u32(L.eventByteBegin), byteEnd: u32(L.eventByteEnd),
          charBegin: u32(L.eventCharBegin), charEnd: u32(L.eventCharEnd),
          utf16Begin: u32(L.eventUtf16Begin), utf16End: u32(L.eventUtf16End),
        });
      }
      if (kind === 'mouth') event.mouthShape = String.fromCharCode(view.getUint8(at + L.eventMouth));
      if (kind === 'pause') event.pause = PAUSE_KINDS[view.getInt32(at + L.eventPause, true)];
      if (kind === 'syllable') {
        event.noteHz = view.getFloat64(at + L.eventNote, true);
        event.presetNumber = view.getInt32(at + L.eventPreset, true);
        event.effects = effectList(u32(L.eventEffects));
      }
      events.push(event);
    }
    return events;
  }
}

function settingOffsets() {
  const offsets = {};
  let at = 4; // struct_size: a size_t of wasm32
  for (const [key, type] of SETTING_FIELDS) {
    const size = type === 'f64' ? 8 : 4;
    at = Math.ceil(at / size) * size;
    offsets[key] = at;
    at += size;
  }
  return offsets;
}

function effectName(bit) {
  return bit === 0 ? 'none' : EFFECT_NAMES[Math.log2(bit) + 1] ?? 'none';
}

function effectBit(name) {
  const index = EFFECT_NAMES.indexOf(name ?? 'none');
  if (index < 0) throw new YammleError(2, `signatureEffect must be one of ${EFFECT_NAMES.join(', ')}.`);
  return index === 0 ? 0 : 1 << (index - 1);
}

function effectList(bits) {
  return EFFECT_NAMES.slice(1).filter((_, i) => bits & (1 << i));
}

function formatCode(format = 'float32') {
  if (!(format in FORMATS)) throw new YammleError(2, 'format must be "float32" or "int16".');
  return FORMATS[format];
}

export class Voice {
  constructor(yammle, handle) {
    this.yammle = yammle;
    this.handle = handle;
  }

  get settings() {
    const y = this.yammle;
    return y.withScratch(y.layout.settingsSize, (at) => {
      y.module._yammle_voice_settings_default(at);
      y.check(y.module._yammle_voice_get_settings(this.live(), at));
      return y.readSettings(at);
    });
  }

  /** The voice as the text of a voice file. */
  toJson() {
    const y = this.yammle;
    const m = y.module;
    return y.withScratch(4, (lengthAt) => {
      m._yammle_voice_to_json(this.live(), 0, 0, lengthAt);
      const length = m.HEAPU32[lengthAt >> 2];
      return y.withScratch(length + 1, (text) => {
        y.check(m._yammle_voice_to_json(this.handle, text, length + 1, lengthAt));
        return m.UTF8ToString(text, length);
      });
    });
  }

  /**
   * Opens a line of text. options: seed (a whole number, else the one derived from text and
   * voice), format ("float32" or "int16"), gainDb, markup (false speaks tags as text).
   */
  openLine(text, options = {}) {
    const y = this.yammle;
    const L = y.layout;
    return y.withScratch(L.lineOptionsSize, (at) => {
      y.module._yammle_line_options_default(at);
      const view = new DataView(y.module.HEAPU8.buffer);
      if (options.seed !== undefined && options.seed !== null) {
        view.setInt32(at + L.lineUseSeed, 1, true);
        view.setUint32(at + L.lineSeed, Number(options.seed) >>> 0, true);
      }
      view.setInt32(at + L.lineFormat, formatCode(options.format), true);
      view.setFloat64(at + L.lineGain, options.gainDb ?? 0, true);
      view.setInt32(at + L.lineMarkup, options.markup === false ? 1 : 0, true);
      const handle = y.withString(text, (textAt, length) =>
        y.openHandle((out) => y.module._yammle_line_open(this.live(), textAt, length, at, out)));
      return new Line(y, handle, options.format ?? 'float32', LINE_CALLS);
    });
  }

  /** Opens the voice's babble. options: seed (default 0), format, gainDb. */
  openBabble(options = {}) {
    const y = this.yammle;
    const L = y.layout;
    return y.withScratch(L.babbleOptionsSize, (at) => {
      y.module._yammle_babble_options_default(at);
      const view = new DataView(y.module.HEAPU8.buffer);
      view.setUint32(at + L.babbleSeed, Number(options.seed ?? 0) >>> 0, true);
      view.setInt32(at + L.babbleFormat, formatCode(options.format), true);
      view.setFloat64(at + L.babbleGain, options.gainDb ?? 0, true);
      const handle = y.openHandle((out) => y.module._yammle_babble_open(this.live(), at, out));
      const babble = new Line(y, handle, options.format ?? 'float32', BABBLE_CALLS);
      babble.seed = Number(options.seed ?? 0) >>> 0;
      return babble;
    });
  }

  live() {
    if (!this.handle) throw new YammleError(1, 'The voice has been freed.');
    return this.handle;
  }

  free() {
    if (this.handle) this.yammle.module._yammle_voice_free(this.handle);
    this.handle = 0;
  }
}

const LINE_CALLS = {
  frames: '_yammle_line_frames', read: '_yammle_line_read', events: '_yammle_line_events',
  free: '_yammle_line_free', seed: '_yammle_line_seed',
};
const BABBLE_CALLS = {
  frames: '_yammle_babble_frames', read: '_yammle_babble_read', events: '_yammle_babble_events',
  free: '_yammle_babble_free',
};

/** A line or a babble: samples read block by block, and its events. */
export class Line {
  constructor(yammle, handle, format, calls) {
    this.yammle = yammle;
    this.handle = handle;
    this.format = format;
    this.calls = calls;
    this.sampleRate = SAMPLE_RATE;
    this.bytesPerFrame = format === 'int16' ? 2 : 4;
    this.buffer = yammle.module._malloc(BLOCK_FRAMES * this.bytesPerFrame);
    if (calls.seed) this.seed = yammle.module[calls.seed](handle) >>> 0;
  }

  /** Its length in frames. */
  get frames() {
    return Number(this.yammle.module[this.calls.frames](this.live()));
  }

  /** Its events, in order of frame. */
  get events() {
    const y = this.yammle;
    return y.withScratch(4, (countAt) => {
      const pointer = y.module[this.calls.events](this.live(), countAt);
      return y.readEvents(pointer, y.module.HEAPU32[countAt >> 2]);
    });
  }

  /** The next frames, at most maxFrames, as a new Float32Array or Int16Array; empty at the end. */
  read(maxFrames = BLOCK_FRAMES) {
    const out = this.format === 'int16' ? new Int16Array(maxFrames) : new Float32Array(maxFrames);
    return out.subarray(0, this.readInto(out));
  }

  /** Fills the typed array target (of the line's format) from the start; returns the frames read. */
  readInto(target) {
    const m = this.yammle.module;
    let done = 0;
    while (done < target.length) {
      const want = Math.min(BLOCK_FRAMES, target.length - done);
      const got = m[this.calls.read](this.live(), this.buffer, want);
      if (got === 0) break;
      const heap = this.format === 'int16' ? m.HEAP16 : m.HEAPF32;
      const first = this.buffer / this.bytesPerFrame;
      target.set(heap.subarray(first, first + got), done);
      done += got;
    }
    return done;
  }

  /** Every frame not yet read. */
  readAll() {
    const rest = this.read(Math.max(this.frames, 0));
    return rest;
  }

  /** Ends a line early with a 5 ms fade from where reading stands; its new length in frames. */
  stop() {
    if (!this.calls.seed) throw new YammleError(1, 'Only a line can be stopped.');
    return Number(this.yammle.module._yammle_line_stop(this.live()));
  }

  live() {
    if (!this.handle) throw new YammleError(1, 'The line has been freed.');
    return this.handle;
  }

  free() {
    if (this.handle) {
      this.yammle.module[this.calls.free](this.handle);
      this.yammle.module._free(this.buffer);
    }
    this.handle = 0;
    this.buffer = 0;
  }
}
