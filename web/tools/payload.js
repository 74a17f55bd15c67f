#!/usr/bin/env node
// The web game's payload as a browser receives it: every file of the site
// asked of scripts/serve-web with "Accept-Encoding: gzip", its size on disk
// and the bytes sent (gzip where the server compresses it), and the totals.
// Also used by the browser test for its size figures. Must not change the
// site.
//
//   node web/tools/payload.js [--site DIR]     (default build/web/site)
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const { startServeWeb } = require('./serve-process');

const ROOT = path.join(__dirname, '..', '..');

// What a file is, for the grouped figures.
function groupOf(name) {
  const ext = path.extname(name);
  if (ext === '.wasm') return 'wasm';
  if (ext === '.data') return 'data';
  if (ext === '.js') return 'javascript';
  return 'page and icons';
}

function fetchSent(baseUrl, name) {
  return new Promise((resolve, reject) => {
    const url = new URL(encodeURIComponent(name), baseUrl);
    http.get(url, { headers: { 'Accept-Encoding': 'gzip' } }, (response) => {
      let sent = 0;
      response.on('data', (chunk) => { sent += chunk.length; });
      response.on('end', () => {
        if (response.statusCode !== 200) reject(new Error(`${name}: HTTP ${response.statusCode}`));
        else resolve({ sent, encoding: response.headers['content-encoding'] || 'identity' });
      });
    }).on('error', reject);
  });
}

// Every file of `site` as served at `baseUrl`: { files, groups, total }, each
// size { raw, sent }.
async function measurePayload(baseUrl, site) {
  const files = [];
  for (const name of fs.readdirSync(site).sort()) {
    const stats = fs.statSync(path.join(site, name));
    if (!stats.isFile()) continue;
    files.push({ name, raw: stats.size, ...(await fetchSent(baseUrl, name)) });
  }
  const groups = {};
  const total = { raw: 0, sent: 0 };
  for (const file of files) {
    const group = groups[groupOf(file.name)] = groups[groupOf(file.name)] || { raw: 0, sent: 0 };
    group.raw += file.raw;
    group.sent += file.sent;
    total.raw += file.raw;
    total.sent += file.sent;
  }
  return { files, groups, total };
}

function kib(bytes) {
  return `${(bytes / 1024).toFixed(1)} KiB`;
}

async function main() {
  const argv = process.argv.slice(2);
  let site = path.join(ROOT, 'build', 'web', 'site');
  if (argv[0] === '--site' && argv[1]) site = argv[1];
  else if (argv.length) {
    process.stderr.write('usage: node web/tools/payload.js [--site DIR]\n');
    process.exit(2);
  }
  const server = await startServeWeb(path.resolve(site));
  try {
    const payload = await measurePayload(server.url, site);
    const rows = payload.files.map((f) => [f.name, String(f.raw), String(f.sent), f.encoding]);
    rows.unshift(['file', 'raw bytes', 'sent bytes', 'encoding']);
    const widths = rows[0].map((_, i) => Math.max(...rows.map((row) => row[i].length)));
    for (const row of rows) {
      console.log(row.map((cell, i) => (i === 0 || i === 3 ? cell.padEnd(widths[i]) : cell.padStart(widths[i]))).join('  '));
    }
    for (const [group, size] of Object.entries(payload.groups)) {
      console.log(`${group}: ${kib(size.raw)} raw, ${kib(size.sent)} sent`);
    }
    console.log(`total: ${kib(payload.total.raw)} raw, ${kib(payload.total.sent)} sent ` +
      `(${payload.total.sent} bytes)`);
  } finally {
    await server.stop();
  }
}

module.exports = { measurePayload };

if (require.main === module) {
  main().catch((error) => {
    process.stderr.write(`payload: ${error.message}\n`);
    process.exit(1);
  });
}
