// The game's icon, drawn in code: a sky square with a tower of three
// isometric cubes, written as SVG and as PNG files of any size (the PNGs
// for the home screens that take no SVG). The motif stays inside the middle
// 80 % so a round or squircle mask never cuts it. Must not read any image.
'use strict';

const zlib = require('zlib');

const SKY_TOP = [45, 108, 181];
const SKY_BOTTOM = [143, 201, 239];
const FACES = { top: [244, 211, 94], left: [238, 150, 75], right: [200, 84, 58] };

// Grid cells of the motif (x, floor, z): a two-by-two base, a second floor
// on three of its cells and a top cube, like a level seen from its corner.
const CUBES = [[0, 0, 0], [1, 0, 0], [0, 0, 1], [1, 0, 1], [0, 1, 0], [1, 1, 0], [0, 1, 1], [0, 2, 0]];

// Convex polygons in a unit square (y down), back to front.
function towerShapes() {
  const size = 0.07;                  // half the height of one cube's top face
  const width = size * Math.sqrt(3);  // half its width
  const order = [...CUBES].sort((a, b) => (a[0] + a[2]) - (b[0] + b[2]) || a[1] - b[1]);
  const shapes = [];
  for (const [gx, gy, gz] of order) {
    const cx = 0.5 + (gx - gz) * width;
    const cy = 0.66 + (gx + gz - 1) * size - gy * 2 * size;  // top face's lower corner
    const top = [[cx, cy - 2 * size], [cx + width, cy - size], [cx, cy], [cx - width, cy - size]];
    const left = [[cx - width, cy - size], [cx, cy], [cx, cy + 2 * size], [cx - width, cy + size]];
    const right = [[cx, cy], [cx + width, cy - size], [cx + width, cy + size], [cx, cy + 2 * size]];
    shapes.push({ points: left, color: FACES.left }, { points: right, color: FACES.right },
                { points: top, color: FACES.top });
  }
  return shapes;
}

function hex(color) {
  return '#' + color.map((c) => c.toString(16).padStart(2, '0')).join('');
}

function svg() {
  const polygons = towerShapes().map((shape) => {
    const points = shape.points.map(([x, y]) => `${(x * 512).toFixed(1)},${(y * 512).toFixed(1)}`);
    return `  <polygon points="${points.join(' ')}" fill="${hex(shape.color)}"/>`;
  });
  return [
    '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512" width="512" height="512">',
    '  <defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">',
    `    <stop offset="0" stop-color="${hex(SKY_TOP)}"/><stop offset="1" stop-color="${hex(SKY_BOTTOM)}"/>`,
    '  </linearGradient></defs>',
    '  <rect width="512" height="512" fill="url(#sky)"/>',
    ...polygons,
    '</svg>',
    '',
  ].join('\n');
}

function insideConvex(points, x, y) {
  let sign = 0;
  for (let i = 0; i < points.length; i += 1) {
    const [ax, ay] = points[i];
    const [bx, by] = points[(i + 1) % points.length];
    const cross = (bx - ax) * (y - ay) - (by - ay) * (x - ax);
    if (cross !== 0) {
      if (sign !== 0 && Math.sign(cross) !== sign) return false;
      sign = Math.sign(cross);
    }
  }
  return true;
}

// The colour of one sample point: the frontmost shape, else the sky.
function sampleColor(shapes, x, y) {
  for (let i = shapes.length - 1; i >= 0; i -= 1) {
    if (insideConvex(shapes[i].points, x, y)) return shapes[i].color;
  }
  return SKY_TOP.map((top, c) => top + (SKY_BOTTOM[c] - top) * y);
}

// RGB pixels of a size × size icon, 4 × 4 samples per pixel for smooth edges.
function rasterize(size) {
  const shapes = towerShapes();
  const pixels = Buffer.alloc(size * size * 3);
  const grid = 4;
  for (let py = 0; py < size; py += 1) {
    for (let px = 0; px < size; px += 1) {
      const sum = [0, 0, 0];
      for (let s = 0; s < grid * grid; s += 1) {
        const color = sampleColor(shapes, (px + ((s % grid) + 0.5) / grid) / size,
                                  (py + (Math.floor(s / grid) + 0.5) / grid) / size);
        for (let c = 0; c < 3; c += 1) sum[c] += color[c];
      }
      for (let c = 0; c < 3; c += 1) pixels[(py * size + px) * 3 + c] = Math.round(sum[c] / (grid * grid));
    }
  }
  return pixels;
}

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = CRC_TABLE[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

// An 8-bit RGB PNG of the icon at `size` pixels square.
function png(size) {
  const pixels = rasterize(size);
  const rows = Buffer.alloc(size * (size * 3 + 1));
  for (let y = 0; y < size; y += 1) {
    rows[y * (size * 3 + 1)] = 0;  // filter: none
    pixels.copy(rows, y * (size * 3 + 1) + 1, y * size * 3, (y + 1) * size * 3);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 2, 0, 0, 0], 8);  // 8 bits, RGB, deflate, no filter set, no interlace
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(rows, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

module.exports = { svg, png };
