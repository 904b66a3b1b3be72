// Prints the site's preset lists as a JSON array of {name, words, description}: the lines of
// `nanakamado-cli presets --format json`, run by the site's own module over its presets/ folder.
//   node scripts/web-presets.mjs SITE_FOLDER > SITE_FOLDER/presets/presets.json
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

const site = path.resolve(process.argv[2] ?? 'build/web');
const createNanakamado = createRequire(import.meta.url)(path.join(site, 'nanakamado.js'));
// The module's bytes given, not fetched (node's fetch takes no file path); its data found beside it.
const wasmBinary = fs.readFileSync(path.join(site, 'nanakamado.wasm'));
const locateFile = (file) => path.join(site, file);
const core = await createNanakamado({ wasmBinary, locateFile, print: () => {}, printErr: () => {} });
core.FS.mkdirTree('/presets');
for (const name of fs.readdirSync(path.join(site, 'presets'))) {
  core.FS.writeFile(`/presets/${name}`, fs.readFileSync(path.join(site, 'presets', name)));
}
const result = core.run(['presets', '--format', 'json'], new Uint8Array(0));
if (result.status !== 0) {
  process.stderr.write(result.err);
  process.exit(1);
}
const lines = new TextDecoder()
  .decode(result.out)
  .split('\n')
  .filter((line) => line !== '');
process.stdout.write(`[\n${lines.join(',\n')}\n]\n`);
