// A static file server for the built page on a free local port, as any static server would serve
// it: the types a browser needs for modules and WebAssembly.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname } from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css',
  '.mjs': 'text/javascript',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.png': 'image/png',
};

// Serves the files of folder (a file: URL ending in '/'); resolves to { address, close() }.
export function serveFolder(folder) {
  const server = createServer(async (request, response) => {
    const path = new URL(`.${new URL(request.url, 'http://page').pathname}`, folder);
    if (!fileURLToPath(path).startsWith(fileURLToPath(folder))) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(path);
      response.writeHead(200, { 'Content-Type': TYPES[extname(path.pathname)] ?? 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({
      address: `http://127.0.0.1:${server.address().port}`,
      close: () => server.close(),
    }));
  });
}
