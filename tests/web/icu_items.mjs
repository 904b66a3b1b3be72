// Lists the items of ICU's data that the module opens while it runs every case of
// module_cases.mjs and its own functions: what src/web/icu_data.txt must keep. The module is
// given the whole archive as separate files (ICU then opens each item as a file of its own).
//   node tests/web/icu_items.mjs [SITE_FOLDER] ICU_DATA_ARCHIVE
// (the archive: share/icu/icudtNNl.dat in the ICU folder scripts/web-deps.sh prints)
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { cases, fixtures, loadModule } from './module_cases.mjs';

const [site, archive] = process.argv.length > 3 ? process.argv.slice(2) : ['build/web', process.argv[2]];
const name = path.basename(archive, '.dat');
const items = fs.mkdtempSync(path.join(os.tmpdir(), 'nanakamado-icu-items-'));
try {
  const list = path.join(items, 'items.txt'); // icupkg reads a list from a file named .txt
  fs.mkdirSync(path.join(items, name));
  fs.writeFileSync(list, spawnSync('icupkg', ['--list', archive], { encoding: 'utf8' }).stdout);
  const extracted = spawnSync('icupkg', ['-d', path.join(items, name), '-x', list, archive], { stdio: 'inherit' });
  if (extracted.status !== 0) throw new Error(`icupkg cannot extract ${archive}`);

  const core = await loadModule(path.resolve(site));
  const { FS } = core;
  for (const file of FS.readdir('/icu')) if (file.endsWith('.dat')) FS.unlink(`/icu/${file}`);
  const copy = (from, to) => {
    FS.mkdirTree(to);
    for (const entry of fs.readdirSync(from, { withFileTypes: true })) {
      if (entry.isDirectory()) copy(path.join(from, entry.name), `${to}/${entry.name}`);
      else FS.writeFile(`${to}/${entry.name}`, fs.readFileSync(path.join(from, entry.name)));
    }
  };
  copy(path.join(items, name), `/icu/${name}`);

  const opened = new Set();
  const open = FS.open;
  FS.open = function openAndNote(file, ...rest) {
    if (String(file).startsWith(`/icu/${name}/`)) opened.add(String(file).slice(`/icu/${name}/`.length));
    return open.call(this, file, ...rest);
  };
  for (const [, args, stdinName] of cases) core.run(args, stdinName ? fixtures[stdinName] : new Uint8Array(0));
  core.sortLines(['b', 'ア', 'a']);
  core.encodeWordFile(['ア']);
  console.log([...opened].sort().join('\n'));
} finally {
  fs.rmSync(items, { recursive: true, force: true });
}
