// The native command line, whose files the module's samples are checked against: YAMMLE_CLI, or
// build/default/cli/yammle of this checkout.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { readWav } from './wav.mjs';

export const nativeYammle =
  process.env.YAMMLE_CLI ?? fileURLToPath(new URL('../../build/default/cli/yammle', import.meta.url));

// Runs `yammle ARGS -o FILE.wav` (format "pcm16" or "float") and returns the file's samples.
export function nativeSamples(args, format) {
  const folder = mkdtempSync(join(tmpdir(), 'yammle-web-'));
  try {
    const output = join(folder, 'out.wav');
    execFileSync(nativeYammle, [...args, '--format', format, '-o', output], { stdio: 'pipe' });
    return readWav(output);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}
