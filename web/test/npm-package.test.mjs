// The tarball npm pack makes installs into a fresh project and speaks there.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { test } from 'node:test';

const webFolder = fileURLToPath(new URL('..', import.meta.url));

test('npm pack gives a tarball that installs and imports', () => {
  const folder = mkdtempSync(join(tmpdir(), 'yammle-npm-'));
  try {
    const npm = (args, cwd) => execFileSync('npm', [...args, '--offline', '--no-audit', '--no-fund'],
      { cwd, encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
    const tarball = join(folder, npm(['pack', '--pack-destination', folder], webFolder).trim().split('\n').pop());
    writeFileSync(join(folder, 'package.json'), '{"name": "host", "private": true, "type": "module"}');
    npm(['install', tarball], folder);
    writeFileSync(join(folder, 'speak.mjs'), `
      import { loadYammle } from 'yammle';
      const yammle = await loadYammle();
      const voice = yammle.voiceFromName('robot');
      const line = voice.openLine('Installed.', { seed: 1 });
      console.log(JSON.stringify({ frames: line.frames, read: line.readAll().length }));
      line.free();
      voice.free();`);
    const { frames, read } = JSON.parse(execFileSync('node', ['speak.mjs'], { cwd: folder, encoding: 'utf8' }));
    assert.ok(frames > 0);
    assert.equal(read, frames);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});
