// The peer's parts that its figures rest on: the random source, the rules for new names and
// the chance read off foswig's chain, on lists small enough to work out by hand.
//
//   NODE_PATH=FOLDER/node_modules node --test bench/foswig_names.test.cjs
//       (FOLDER holding `npm ci` of bench/foswig; bench/realism.sh --self-test does this)
'use strict';
const assert = require('node:assert/strict');
const test = require('node:test');
const Foswig = require('foswig').default;
const { xoshiro128, seededRandom, newNames, wordLogChance } = require('./foswig_names.cjs');

test('xoshiro128** gives the outputs worked out from the state 1, 2, 3, 4', () => {
  const next = xoshiro128([1, 2, 3, 4]);
  // rotl(2 * 5, 7) * 9; then s1 = 0; then s1 = 1029 (s2 = 2 ^ 1024 ^ 7, s0 = 1 ^ 6)
  assert.deepEqual([next(), next(), next()], [11520, 0, 5927040]);
});

test('the seeded doubles do not repeat within a million draws and fill [0, 1) evenly', () => {
  const random = seededRandom(1);
  const seen = new Set();
  const buckets = new Array(10).fill(0);
  for (let i = 0; i < 1000000; ++i) {
    const x = random();
    assert.ok(x >= 0 && x < 1);
    seen.add(x);
    ++buckets[Math.floor(x * 10)];
  }
  assert.equal(seen.size, 1000000);
  for (const bucket of buckets) assert.ok(Math.abs(bucket - 100000) < 1500, `bucket of ${bucket}`);
  assert.notEqual(seededRandom(2)(), seededRandom(1)());
});

test('the chain gives each word the chance worked out by hand', () => {
  // order 1 over アイ, アウ, イ: a walk opens with ア two times in three and イ once; after ア,
  // イ or ウ evenly; イ and ウ always end.
  const first = new Foswig(1, ['アイ', 'アウ', 'イ']);
  // order 2 over アイウ, イイ: after the opening イ comes イ, after イイ the end; ウ never follows.
  const second = new Foswig(2, ['アイウ', 'イイ']);
  const cases = [
    [first, 'アイ', Math.log(1 / 3)],
    [first, 'アウ', Math.log(1 / 3)],
    [first, 'イ', Math.log(1 / 3)],
    [first, 'ア', -Infinity], // ア never ends a word
    [first, 'ウ', -Infinity], // no word opens with ウ
    [first, 'イイ', -Infinity],
    [first, 'アイイ', -Infinity],
    [second, 'アイウ', Math.log(1 / 2)],
    [second, 'イイ', Math.log(1 / 2)],
    [second, 'イイウ', -Infinity],
    [second, 'イ', -Infinity],
  ];
  for (const [chain, word, expected] of cases) {
    const got = wordLogChance(chain, word);
    if (expected === -Infinity) assert.equal(got, -Infinity, word);
    else assert.ok(Math.abs(got - expected) < 1e-12, `${word}: ${got}`);
  }
});

test('new names keep each rule: never a word of the list (nor a part of one), never twice', () => {
  const words = ['アカサ', 'カサタ', 'サタナ', 'タナハ', 'アサタナ'];
  const parts = new Set();
  for (const word of words) {
    for (let i = 0; i < word.length; ++i) for (let j = i + 1; j <= word.length; ++j) parts.add(word.slice(i, j));
  }
  const chain = new Foswig(1, words);
  const options = { count: 1000, minLength: 2, maxLength: 6, maxWalks: 20000 };
  const exact = newNames(chain, words, { ...options, rule: 'exact', random: seededRandom(3) });
  const substring = newNames(chain, words, { ...options, rule: 'substring', random: seededRandom(3) });
  for (const names of [exact, substring]) {
    assert.ok(names.length > 5);
    assert.equal(new Set(names).size, names.length);
    for (const name of names) {
      assert.ok(!words.includes(name), name);
      assert.ok(name.length >= 2 && name.length <= 6, name);
    }
  }
  assert.ok(substring.every((name) => !parts.has(name)));
  // a part of a word is new under the tool's rule (カサ, サタ, タナ … are walks of this chain)
  assert.ok(exact.some((name) => parts.has(name)));
});
