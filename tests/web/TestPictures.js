// Pictures for the import tests, drawn in code and written as plain 8-bit
// RGB PNG files (no palette, no alpha, one IDAT), so that the test shows
// what the picture holds. Each comes with its RGBA pixels, as a canvas holds
// them.
'use strict';
const zlib = require('node:zlib');

const kCrcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = kCrcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

// The PNG file of width × height pixels whose grey level greyAt(x, y) gives.
function greyPicture(width, height, greyAt) {
  const rgba = new Uint8Array(width * height * 4);
  const rows = Buffer.alloc(height * (1 + width * 3)); // each row after its filter byte (0, none)
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const grey = greyAt(x, y);
      rgba.set([grey, grey, grey, 255], (y * width + x) * 4);
      rows.fill(grey, y * (1 + width * 3) + 1 + x * 3, y * (1 + width * 3) + 1 + x * 3 + 3);
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8; // bits a sample
  header[9] = 2; // RGB
  const png = Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(rows)),
    chunk('IEND', Buffer.alloc(0)),
  ]);
  return { width, height, png, rgba };
}

const kWhite = 255;
const kBlack = 0;
const kGrey = 110;

// 400 × 160: white margins 40 px wide round a 320 × 80 drawing: a black
// frame 10 px thick, a black diagonal and a grey block that a threshold
// tells apart from the white.
const framedDrawing = greyPicture(400, 160, (x, y) => {
  const inside = x >= 40 && x < 360 && y >= 40 && y < 120;
  if (!inside) return kWhite;
  const frame = x < 50 || x >= 350 || y < 50 || y >= 110;
  const diagonal = Math.abs((x - 40) / 4 - (y - 40)) < 3;
  if (frame || diagonal) return kBlack;
  if (x >= 250 && x < 330 && y >= 60 && y < 100) return kGrey;
  return kWhite;
});

// 900 × 140: white margins round lines one pixel thin, which a shrink to
// 7 rows averages away: most of the ink is lost.
const thinLines = greyPicture(900, 140, (x, y) => {
  const inside = x >= 30 && x < 870 && y >= 20 && y < 120;
  return inside && (x % 12 === 0 || y % 12 === 0) ? kBlack : kWhite;
});

module.exports = { greyPicture, framedDrawing, thinLines };
