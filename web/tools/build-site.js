#!/usr/bin/env node
// Assembles the installable web game: the page, manifest and service worker
// from web/, the icons drawn by icons.js, and the compiled program (NAME.js,
// NAME.wasm, NAME.data). The page gets a preload link for each program file
// (in place of its @TOWER_PRELOADS@ comment), so the browser fetches them
// all at once with the page's own scripts; the loader and the generated
// code then take those very downloads. Stamps the service worker and
// build-info.js with a version made from the contents of every file, so
// each different build gets its own offline cache, and the service worker
// with each file's integrity hash, so that cache takes no other build's
// bytes. Must not change the compiled files. stampSite() stamps a site folder anew (the browser test
// makes "another build" of a copy with it).
//
//   node web/tools/build-site.js --program DIR/NAME.js --out SITE_DIR
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const icons = require('./icons');

const WEB_DIR = path.join(__dirname, '..');
const PAGE_FILES = ['loader.js', 'manifest.webmanifest'];
const ICONS = { 'icon-192.png': 192, 'icon-512.png': 512, 'apple-touch-icon.png': 180 };

function fail(message) {
  process.stderr.write(`build-site: ${message}\n`);
  process.exit(1);
}

function parseArguments(argv) {
  const options = {};
  for (let i = 0; i < argv.length; i += 2) {
    if (argv[i] === '--program') options.program = argv[i + 1];
    else if (argv[i] === '--out') options.out = argv[i + 1];
    else fail(`unknown argument "${argv[i]}"`);
  }
  if (!options.program || !options.out) fail('usage: build-site.js --program DIR/NAME.js --out SITE_DIR');
  return options;
}

function programFiles(programJs) {
  const base = programJs.replace(/\.js$/, '');
  const files = [programJs, base + '.wasm'];
  if (fs.existsSync(base + '.data')) files.push(base + '.data');
  for (const file of files) if (!fs.existsSync(file)) fail(`missing ${file}`);
  return files;
}

// The page's preload links for the program's files: the WebAssembly and the
// data as the fetches the loader and the generated code make (same-origin
// CORS requests, hence "crossorigin"), the script as the loader's script tag.
function preloadLinks(programFiles) {
  return programFiles.map((file) => {
    const name = path.basename(file);
    return name.endsWith('.js')
      ? `<link rel="preload" href="${name}" as="script">`
      : `<link rel="preload" href="${name}" as="fetch" type="${name.endsWith('.wasm') ? 'application/wasm' : 'application/octet-stream'}" crossorigin>`;
  }).join('\n');
}

function writePage(out, programFiles) {
  const page = fs.readFileSync(path.join(WEB_DIR, 'index.html'), 'utf8');
  const marker = /<!-- @TOWER_PRELOADS@[\s\S]*?-->/;
  if (!marker.test(page)) fail('web/index.html has no @TOWER_PRELOADS@ comment');
  // The WebAssembly first: it is the largest and the first the start needs.
  const ordered = [...programFiles].sort((a, b) => Number(b.endsWith('.wasm')) - Number(a.endsWith('.wasm')));
  fs.writeFileSync(path.join(out, 'index.html'), page.replace(marker, preloadLinks(ordered)));
}

function writeIcons(out) {
  fs.writeFileSync(path.join(out, 'icon.svg'), icons.svg());
  for (const [name, size] of Object.entries(ICONS)) fs.writeFileSync(path.join(out, name), icons.png(size));
}

// A file's Subresource Integrity value: "sha256-" and the base64 digest.
function integrityOf(out, file) {
  return 'sha256-' + crypto.createHash('sha256').update(fs.readFileSync(path.join(out, file))).digest('base64');
}

// The version depends on every file's bytes, not on the time of the build.
function versionOf(out, files) {
  const hash = crypto.createHash('sha256');
  for (const file of files) hash.update(file).update(fs.readFileSync(path.join(out, file)));
  return hash.digest('hex').slice(0, 16);
}

// Writes build-info.js and sw.js for the files of the site folder `out`, the
// program being APP.js, APP.wasm and APP.data; answers the version.
function stampSite(out, app) {
  const stamped = ['build-info.js', 'sw.js'];
  const cached = fs.readdirSync(out).filter((file) => !stamped.includes(file)).sort();
  const bytes = {};
  for (const file of [`${app}.js`, `${app}.wasm`, `${app}.data`]) {
    if (cached.includes(file)) bytes[file] = fs.statSync(path.join(out, file)).size;
  }
  const version = versionOf(out, cached);
  const info = { version, app, files: ['build-info.js', ...cached], bytes };
  fs.writeFileSync(path.join(out, 'build-info.js'),
    `// Written by the build: what the page loads and the service worker caches.\n` +
    `self.TOWER_BUILD = ${JSON.stringify(info, null, 2)};\n`);
  const integrity = Object.fromEntries(info.files.map((file) => [file, integrityOf(out, file)]));
  const worker = fs.readFileSync(path.join(WEB_DIR, 'sw.js'), 'utf8')
    .replace('@TOWER_BUILD_VERSION@', version)
    .replace('@TOWER_BUILD_FILES@', JSON.stringify(integrity, null, 2));
  fs.writeFileSync(path.join(out, 'sw.js'), worker);
  return version;
}

function main() {
  const options = parseArguments(process.argv.slice(2));
  const out = path.resolve(options.out);
  fs.rmSync(out, { recursive: true, force: true });
  fs.mkdirSync(out, { recursive: true });
  for (const file of PAGE_FILES) fs.copyFileSync(path.join(WEB_DIR, file), path.join(out, file));
  const program = programFiles(path.resolve(options.program));
  for (const file of program) fs.copyFileSync(file, path.join(out, path.basename(file)));
  writePage(out, program);
  writeIcons(out);
  const version = stampSite(out, path.basename(options.program, '.js'));
  process.stdout.write(`build-site: ${out} (version ${version})\n`);
}

module.exports = { stampSite };

if (require.main === module) main();
