// Starts scripts/serve-web as a child process on a free port of 127.0.0.1
// for the tools and tests that need the site served as a browser gets it.
// Resolves with { url, port, stop } once the server prints its address;
// stop() ends it and resolves when it has exited. With descriptorLimit the
// server may open that many files and sockets at most (as a small host's
// limit would allow); with log, `answers` fills with every answer the
// server sends, as { method, url, status, bytes } (see serve-web --log).
'use strict';

const { spawn } = require('child_process');
const path = require('path');

const SERVE_WEB = path.join(__dirname, '..', '..', 'scripts', 'serve-web');

function startServeWeb(root, { descriptorLimit, log } = {}) {
  return new Promise((resolve, reject) => {
    const args = [SERVE_WEB, '--root', root, '--port', '0', '--host', '127.0.0.1', ...(log ? ['--log'] : [])];
    const answers = [];
    let pending = '';
    const server = descriptorLimit === undefined
      ? spawn(process.execPath, args, { stdio: ['ignore', 'pipe', 'inherit'] })
      : spawn('/bin/sh', ['-c', `ulimit -n ${Number(descriptorLimit)} && exec "$0" "$@"`, process.execPath, ...args],
        { stdio: ['ignore', 'pipe', 'inherit'] });
    let output = '';
    const stop = () => new Promise((done) => {
      if (server.exitCode !== null) return done();
      server.removeAllListeners('exit');
      server.on('exit', () => done());
      server.kill('SIGTERM');
      // A server that does not stop when asked is ended.
      setTimeout(() => server.exitCode === null && server.kill('SIGKILL'), 5000).unref();
    });
    let started = false;
    server.stdout.on('data', (data) => {
      if (!started) {
        output += data;
        const match = /at (http:\/\/127\.0\.0\.1:(\d+)\/?)/.exec(output);
        if (match) resolve({ url: match[1], port: Number(match[2]), stop, answers });
        started = !!match;
      }
      pending += data;
      const lines = pending.split('\n');
      pending = lines.pop();
      for (const line of lines) {
        const answer = /^answer: (\S+) (\S+) (\d+) (\d+)$/.exec(line);
        if (answer) answers.push({ method: answer[1], url: answer[2], status: Number(answer[3]), bytes: Number(answer[4]) });
      }
    });
    server.on('exit', (code) => reject(new Error(`serve-web exited with ${code}`)));
  });
}

module.exports = { startServeWeb };
