// Draws the app's icons (a car jumping off a ramp against an evening sky) as PNG files:
//   node tools/web-icons.js OUT_DIR
// icon-180 (home screen on phones that ask for it), icon-192, icon-512, and icon-maskable-512
// whose picture keeps inside the safe circle that launchers crop to.
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const CRC_TABLE = new Uint32Array(256).map((_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(buf) {
  let c = 0xffffffff;
  for (const b of buf) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const len = Buffer.alloc(4);
  len.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([len, body, crc]);
}
function png(size, rgba) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bits per channel
  header[9] = 6;  // RGBA
  const rows = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; y++) {
    rows[y * (size * 4 + 1)] = 0;  // no filter
    rgba.copy(rows, y * (size * 4 + 1) + 1, y * size * 4, (y + 1) * size * 4);
  }
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(rows, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

const mix = (a, b, t) => a.map((v, i) => v + (b[i] - v) * t);
const clamp = (v) => Math.min(1, Math.max(0, v));

// The picture in unit coordinates (0..1, y down); returns [r, g, b] in 0..255.
function scene(u, v) {
  let c = mix([22, 30, 68], [242, 140, 60], clamp((v - 0.1) / 0.75));  // evening sky
  const sun = Math.hypot(u - 0.7, v - 0.62);
  if (sun < 0.16) c = mix(c, [255, 214, 110], clamp((0.16 - sun) / 0.02));
  // The ramp: a road rising to the left edge of the jump, seen from the side.
  const rampTop = 0.86 - 0.3 * clamp((u - 0.06) / 0.4);
  if (u < 0.46 && v > rampTop) c = v < rampTop + 0.035 ? [238, 240, 248] : [40, 46, 70];
  // The landing deck on the right.
  if (u > 0.62 && v > 0.8) c = v < 0.835 ? [238, 240, 248] : [40, 46, 70];
  // The car in the air, nose up: body, cabin and two wheels, in a frame turned by 14 degrees.
  const a = 0.24, cx = 0.55, cy = 0.42;
  const x = (u - cx) * Math.cos(a) - (v - cy) * Math.sin(a);
  const y = (u - cx) * Math.sin(a) + (v - cy) * Math.cos(a);
  const body = Math.abs(x) < 0.17 && Math.abs(y) < 0.045;
  const cabin = Math.abs(x + 0.01) < 0.085 && y > -0.1 && y < -0.04;
  if (body || cabin) c = cabin && y < -0.055 && Math.abs(x + 0.01) < 0.07 ? [150, 200, 240] : [226, 52, 48];
  for (const wx of [-0.1, 0.1]) {
    const d = Math.hypot(x - wx, y - 0.05);
    if (d < 0.045) c = d < 0.02 ? [200, 200, 210] : [18, 18, 24];
  }
  return c;
}

function draw(size, inset, rounded) {
  const out = Buffer.alloc(size * size * 4);
  const samples = 3;  // per axis, for smooth edges
  for (let py = 0; py < size; py++) {
    for (let px = 0; px < size; px++) {
      let r = 0, g = 0, b = 0, alpha = 0;
      for (let sy = 0; sy < samples; sy++) {
        for (let sx = 0; sx < samples; sx++) {
          const fx = (px + (sx + 0.5) / samples) / size, fy = (py + (sy + 0.5) / samples) / size;
          // Rounded square corners for the plain icons; a maskable icon fills the square.
          const qx = Math.max(0, Math.abs(fx - 0.5) - 0.5 + 0.18);
          const qy = Math.max(0, Math.abs(fy - 0.5) - 0.5 + 0.18);
          if (rounded && Math.hypot(qx, qy) > 0.18) continue;
          const [cr, cg, cb] = scene(0.5 + (fx - 0.5) / inset, 0.5 + (fy - 0.5) / inset);
          r += cr; g += cg; b += cb; alpha += 1;
        }
      }
      const i = (py * size + px) * 4;
      const n = samples * samples;
      if (alpha > 0) {
        out[i] = Math.round(r / alpha); out[i + 1] = Math.round(g / alpha);
        out[i + 2] = Math.round(b / alpha);
      }
      out[i + 3] = Math.round(255 * alpha / n);
    }
  }
  return png(size, out);
}

const dir = process.argv[2];
if (!dir) {
  console.error('usage: node tools/web-icons.js OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(dir, { recursive: true });
const icons = [['icon-180.png', 180, 1, false], ['icon-192.png', 192, 1, true],
  ['icon-512.png', 512, 1, true], ['icon-maskable-512.png', 512, 1.25, false]];
for (const [name, size, inset, rounded] of icons) {
  fs.writeFileSync(path.join(dir, name), draw(size, inset, rounded));
}
