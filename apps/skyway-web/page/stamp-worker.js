// Writes the service worker into the site folder: the list of its files and a hash of them.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const [template, site] = process.argv.slice(2);
const files = [];
const walk = (dir) => {
  for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) walk(full);
    else if (entry.name !== 'sw.js') files.push(path.relative(site, full).split(path.sep).join('/'));
  }
};
walk(site);
files.sort();
const hash = crypto.createHash('sha256');
for (const f of files) hash.update(f).update(fs.readFileSync(path.join(site, f)));
// './' is the page itself as the browser asks for it.
const list = ['./'].concat(files);
const text = fs.readFileSync(template, 'utf8')
  .replace('@BUILD@', hash.digest('hex').slice(0, 16))
  .replace('@FILES@', JSON.stringify(list));
fs.writeFileSync(path.join(site, 'sw.js'), text);
