// What the browser-side test scripts share: named checks that print
// "ok - ..." / "FAIL - ..." lines and count both, a thrown expectation, and
// finding a program on PATH.
const fs = require('fs');
const path = require('path');

class Checks {
  constructor() {
    this.passed = 0;
    this.failed = 0;
  }

  // Runs one check; its body's answer, if any, is shown after the name.
  async run(name, body) {
    try {
      const detail = await body();
      this.passed += 1;
      console.log(`ok - ${name}${detail ? ` (${detail})` : ''}`);
      return true;
    } catch (error) {
      this.failed += 1;
      console.log(`FAIL - ${name}: ${error.message.split('\n')[0]}`);
      return false;
    }
  }
}

function expect(condition, message) {
  if (!condition) throw new Error(message);
}

function findOnPath(name) {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(dir, name);
    try {
      fs.accessSync(candidate, fs.constants.X_OK);
      return candidate;
    } catch (error) { /* keep looking */ }
  }
  return null;
}

module.exports = { Checks, expect, findOnPath };
