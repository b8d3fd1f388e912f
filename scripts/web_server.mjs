// Serves a folder (the browser build, build-web/) on the loopback only, for
// playing and testing the page:
//
//   node scripts/web_server.mjs DIR [PORT]     prints the address; Ctrl+C ends it
//
// Tests import startServer() and give it extra files (a replay) by name.
// Only GET and HEAD; only files inside DIR.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.txt': 'text/plain; charset=utf-8',
};

// Starts serving root on 127.0.0.1 (port 0: any free port). extra maps a
// file name at the top of the site to its bytes. Resolves to
// {url, close()} once it listens.
export function startServer({ root, port = 0, extra = {} }) {
  const base = path.resolve(root);
  const server = http.createServer((request, response) => {
    const fail = (code, text) => {
      response.writeHead(code, { 'Content-Type': 'text/plain; charset=utf-8' });
      response.end(text + '\n');
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') return fail(405, 'Only GET and HEAD');
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    } catch {
      return fail(400, 'Bad address');
    }
    if (name === '/') name = '/index.html';
    const send = (bytes, type) => {
      response.writeHead(200, { 'Content-Type': type, 'Content-Length': bytes.length, 'Cache-Control': 'no-store' });
      response.end(request.method === 'HEAD' ? undefined : bytes);
    };
    const type = TYPES[path.extname(name)] || 'application/octet-stream';
    if (Object.hasOwn(extra, name.slice(1))) return send(Buffer.from(extra[name.slice(1)]), type);
    const file = path.resolve(base, '.' + name);
    if (file !== base && !file.startsWith(base + path.sep)) return fail(403, 'Outside the site');
    fs.readFile(file, (error, bytes) => (error ? fail(404, 'Not found') : send(bytes, type)));
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      const { port: bound } = server.address();
      resolve({
        url: `http://127.0.0.1:${bound}/`,
        close: () => new Promise((done) => { server.closeAllConnections?.(); server.close(() => done()); }),
      });
    });
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [root, port] = process.argv.slice(2);
  if (!root || !fs.existsSync(path.join(root, 'index.html'))) {
    console.error(`web_server: no page in '${root ?? ''}' (build it with scripts/web)`);
    process.exit(1);
  }
  const wanted = port === undefined ? 8080 : Number(port);
  if (!Number.isInteger(wanted) || wanted < 0 || wanted > 65535) {
    console.error(`web_server: '${port}' is no port number`);
    process.exit(1);
  }
  startServer({ root, port: wanted }).then((site) => {
    console.log(`Serving ${path.resolve(root)} at ${site.url} (Ctrl+C ends it)`);
    const end = () => site.close().then(() => process.exit(0));
    process.on('SIGINT', end);
    process.on('SIGTERM', end);
  }, (error) => {
    console.error(`web_server: cannot listen on 127.0.0.1:${wanted} (${error.message})`);
    process.exit(1);
  });
}
