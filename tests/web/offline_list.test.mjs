// The list of files the service worker keeps for offline use, made from the built site itself
// (scripts/web_site_files.mjs), and the names with hashes a host may keep for long.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';

import { hashedName, isHashedName, offlineList } from '../../scripts/web_site_files.mjs';

describe('the offline list', () => {
  test('every file of the site, in its folders, less the service worker and the compressed copies', () => {
    const site = fs.mkdtempSync(path.join(os.tmpdir(), 'nanakamado-site-'));
    try {
      for (const name of [
        'index.html',
        'index.html.gz',
        'main.0123456789.js',
        'main.0123456789.js.br',
        'sw.js',
        'sw.js.gz',
        'word_list.js',
        'presets/index.tsv',
        'presets/japanese-given.txt',
        'licenses/ICU.txt',
      ]) {
        fs.mkdirSync(path.dirname(path.join(site, name)), { recursive: true });
        fs.writeFileSync(path.join(site, name), 'x');
      }
      assert.deepEqual(offlineList(site), [
        './',
        'index.html',
        'licenses/ICU.txt',
        'main.0123456789.js',
        'presets/index.tsv',
        'presets/japanese-given.txt',
        'word_list.js',
      ]);
    } finally {
      fs.rmSync(site, { recursive: true, force: true });
    }
  });

  test('a hash of the bytes in the name, before the extension', () => {
    // The SHA-256 of "abc" begins ba7816bf8f01cfea.
    assert.equal(hashedName('main.js', Buffer.from('abc')), 'main.ba7816bf8f.js');
    assert.equal(hashedName('nanakamado.data', Buffer.from('abc')), 'nanakamado.ba7816bf8f.data');
    assert.notEqual(hashedName('main.js', Buffer.from('abd')), 'main.ba7816bf8f.js');
    for (const [name, hashed] of [
      ['main.ba7816bf8f.js', true],
      ['presets/x.ba7816bf8f.txt', true],
      ['index.html', false],
      ['sw.js', false],
      ['main.ba7816bf8.js', false],
    ]) {
      assert.equal(isHashedName(name), hashed, name);
    }
  });
});
