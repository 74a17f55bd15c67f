#!/usr/bin/env node
// Assembles the installable web game: the page, manifest and service worker
// from web/, the icons drawn by icons.js, and the compiled program (NAME.js,
// NAME.wasm, NAME.data). Stamps the service worker and build-info.js with a
// version made from the contents of every file, so each different build gets
// its own offline cache. Must not change the compiled files.
//
//   node web/tools/build-site.js --program DIR/NAME.js --out SITE_DIR
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const icons = require('./icons');

const WEB_DIR = path.join(__dirname, '..');
const PAGE_FILES = ['index.html', 'loader.js', 'manifest.webmanifest'];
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

function writeIcons(out) {
  fs.writeFileSync(path.join(out, 'icon.svg'), icons.svg());
  for (const [name, size] of Object.entries(ICONS)) fs.writeFileSync(path.join(out, name), icons.png(size));
}

// The version depends on every file's bytes, not on the time of the build.
function versionOf(out, files) {
  const hash = crypto.createHash('sha256');
  for (const file of files) hash.update(file).update(fs.readFileSync(path.join(out, file)));
  return hash.digest('hex').slice(0, 16);
}

function main() {
  const options = parseArguments(process.argv.slice(2));
  const out = path.resolve(options.out);
  fs.rmSync(out, { recursive: true, force: true });
  fs.mkdirSync(out, { recursive: true });
  for (const file of PAGE_FILES) fs.copyFileSync(path.join(WEB_DIR, file), path.join(out, file));
  const program = programFiles(path.resolve(options.program));
  for (const file of program) fs.copyFileSync(file, path.join(out, path.basename(file)));
  writeIcons(out);

  const app = path.basename(options.program, '.js');
  const bytes = {};
  for (const file of program) bytes[path.basename(file)] = fs.statSync(file).size;
  const cached = [...PAGE_FILES, ...program.map((file) => path.basename(file)),
    'icon.svg', ...Object.keys(ICONS)].sort();
  const version = versionOf(out, cached);
  const info = { version, app, files: ['./', 'build-info.js', ...cached], bytes };
  fs.writeFileSync(path.join(out, 'build-info.js'),
    `// Written by the build: what the page loads and the service worker caches.\n` +
    `self.TOWER_BUILD = ${JSON.stringify(info, null, 2)};\n`);
  const worker = fs.readFileSync(path.join(WEB_DIR, 'sw.js'), 'utf8')
    .replace('@TOWER_BUILD_VERSION@', version)
    .replace('@TOWER_BUILD_FILES@', JSON.stringify(info.files));
  fs.writeFileSync(path.join(out, 'sw.js'), worker);
  process.stdout.write(`build-site: ${out} (version ${version})\n`);
}

main();
