// Serves a folder of static files on 127.0.0.1 (this machine only):
//   node tools/web-serve.js DIR [PORT]
// Paths outside DIR are refused; types are the ones a browser needs for the game's files.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};

// Resolves with the listening server (port 0: any free port, see server.address().port).
function serve(dir, port) {
  const root = path.resolve(dir);
  const server = http.createServer((req, res) => {
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    let file = path.resolve(root, '.' + rel);
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    fs.stat(file, (statErr, stat) => {
      if (statErr || !stat.isFile()) {
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      // The service worker decides what stays; the browser's own cache always asks again, and
      // a file it already has is not sent twice (the worker's install asks for every file
      // the page has just loaded).
      const headers = { 'Cache-Control': 'no-cache', ETag: `"${stat.size}-${stat.mtimeMs}"` };
      if (req.headers['if-none-match'] === headers.ETag) {
        res.writeHead(304, headers).end();
        return;
      }
      fs.readFile(file, (err, body) => {
        if (err) {
          res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
          return;
        }
        headers['Content-Type'] = types[path.extname(file)] || 'application/octet-stream';
        res.writeHead(200, headers).end(body);
      });
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  const dir = process.argv[2] || '.';
  serve(dir, Number(process.argv[3] || 8080)).then((server) => {
    console.log(`Serving ${path.resolve(dir)} on http://localhost:${server.address().port}`);
  }, (err) => {
    console.error(`Cannot serve on port ${process.argv[3] || 8080}: ${err.message}`);
    process.exit(1);
  });
}
