// Reads the samples of a mono WAV file: 16-bit PCM as an Int16Array, 32-bit float as a
// Float32Array.
import { readFileSync } from 'node:fs';

export function readWav(path) {
  const bytes = readFileSync(path);
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  if (bytes.toString('latin1', 0, 4) !== 'RIFF' || bytes.toString('latin1', 8, 12) !== 'WAVE') {
    throw new Error(`${path} is not a WAV file`);
  }
  let format = 0;
  let bits = 0;
  for (let at = 12; at + 8 <= bytes.length;) {
    const id = bytes.toString('latin1', at, at + 4);
    const size = view.getUint32(at + 4, true);
    const body = at + 8;
    if (id === 'fmt ') {
      format = view.getUint16(body, true);
      bits = view.getUint16(body + 14, true);
      if (format === 0xfffe) format = view.getUint16(body + 24, true);
    } else if (id === 'data') {
      const data = bytes.buffer.slice(bytes.byteOffset + body, bytes.byteOffset + body + size);
      if (format === 1 && bits === 16) return new Int16Array(data);
      if (format === 3 && bits === 32) return new Float32Array(data);
      throw new Error(`${path}: format ${format} with ${bits} bits`);
    }
    at = body + size + (size & 1);
  }
  throw new Error(`${path} has no data chunk`);
}
