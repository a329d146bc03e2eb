// A static server for the browser build: node web/serve.mjs FOLDER [HOST] [PORT].
// A browser that accepts gzip gets a file's precompressed copy (NAME.gz,
// which scripts/web.sh writes beside it) with Content-Encoding: gzip, unless
// the copy is older than the file. The
// browser tests serve through the same handler.
import { createReadStream, existsSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json', '.ogg': 'audio/ogg', '.plist': 'application/json',
};

const isFile = (file) => existsSync(file) && statSync(file).isFile();

// Answers one request from `folder`; `headers` are added to every answer.
export function answer(folder, request, response, headers = {}) {
  let path;
  try {
    path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
  } catch {
    response.writeHead(400).end();
    return;
  }
  const file = join(folder, path === '/' ? 'index.html' : path);
  if (!file.startsWith(folder) || !isFile(file)) {
    response.writeHead(404).end();
    return;
  }
  const type = TYPES[extname(file)] || 'application/octet-stream';
  // A copy older than its file is stale (the file was replaced without it):
  // never sent, so an update cannot mix builds.
  const gzip = /\bgzip\b/.test(request.headers['accept-encoding'] || '') && isFile(`${file}.gz`) &&
    statSync(`${file}.gz`).mtimeMs >= statSync(file).mtimeMs;
  const sent = gzip ? `${file}.gz` : file;
  response.writeHead(200, {
    'Content-Type': type, 'Content-Length': statSync(sent).size, Vary: 'Accept-Encoding',
    ...(gzip ? { 'Content-Encoding': 'gzip' } : {}), ...headers,
  });
  if (request.method === 'HEAD') response.end();
  else createReadStream(sent).pipe(response);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [dir, host = '127.0.0.1', port = '8080'] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: node web/serve.mjs FOLDER [HOST] [PORT]');
    process.exit(2);
  }
  const folder = resolve(dir);
  createServer((request, response) => answer(folder, request, response)).listen(Number(port), host);
}
