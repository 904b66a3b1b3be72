// foswig (npm, the version bench/foswig/package-lock.json pins) as a peer of the realism
// benchmark: new names from its Markov chain over a word list, and the chance that same chain
// gives other words.
//
//   node foswig_names.cjs names WORDS ORDER COUNT MIN MAX SEED RULE MAX_WALKS
//       new names, one a line in the order found, as `nanakamado-cli generate --words --names
//       COUNT --max-walks MAX_WALKS` finds them: one walk of the chain of ORDER characters each,
//       kept when its length is MIN–MAX characters, it is new and not found before; walking
//       until COUNT are found or MAX_WALKS walks were made. RULE says what "new" means: `exact`,
//       not a word of the list (the tool's rule); `substring`, not a word of the list nor any
//       part of one (foswig's own `allowDuplicates: false`).
//   node foswig_names.cjs score WORDS ORDER HELDOUT
//       for each line of HELDOUT, the natural log of the chance that a walk of the chain spells
//       it and ends (-Infinity where the chain cannot), read off the chain foswig walks.
//
// foswig's walks draw from `random`; here that is xoshiro128** (period 2^128 - 1), seeded
// through splitmix32, giving doubles of 53 random bits. Run with foswig where node finds it
// (NODE_PATH). Required as a module, it exports its parts for bench/foswig_names.test.cjs.
'use strict';
const fs = require('fs');

function splitmix32(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x9e3779b9) >>> 0;
    let z = state;
    z = Math.imul(z ^ (z >>> 16), 0x21f0aaad);
    z = Math.imul(z ^ (z >>> 15), 0x735a2d97);
    return (z ^ (z >>> 15)) >>> 0;
  };
}

// xoshiro128** over four 32-bit words of state (not all zero); each call gives the next output.
function xoshiro128(state) {
  const s = Uint32Array.from(state);
  const rotl = (x, k) => ((x << k) | (x >>> (32 - k))) >>> 0;
  return () => {
    const result = Math.imul(rotl(Math.imul(s[1], 5) >>> 0, 7), 9) >>> 0;
    const t = (s[1] << 9) >>> 0;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 11);
    return result;
  };
}

// Doubles in [0, 1) of 53 random bits, from two outputs of xoshiro128** seeded by SEED.
function seededRandom(seed) {
  const mix = splitmix32(seed);
  const next = xoshiro128([mix(), mix(), mix(), mix()]);
  return () => ((next() >>> 5) * 67108864 + (next() >>> 6)) / 9007199254740992;
}

function readLines(path) {
  return fs
    .readFileSync(path, 'utf8')
    .split('\n')
    .filter((line) => line.length > 0);
}

// New names of the chain: see `names` above. One call of generate is one walk (maxAttempts 1).
function newNames(chain, words, { count, minLength, maxLength, rule, maxWalks, random }) {
  const known = new Set(words);
  const names = new Set();
  const allowDuplicates = rule === 'exact';
  for (let walk = 0; walk < maxWalks && names.size < count; ++walk) {
    let name;
    try {
      name = chain.generate({ minLength, maxLength, allowDuplicates, maxAttempts: 1, random });
    } catch (e) {
      continue; // too short, too long, or (substring rule) part of a word of the list
    }
    if (!known.has(name)) names.add(name);
  }
  return [...names];
}

// The chain's chance of each next character: foswig links a node to the node of each character
// that followed its context once per time it did (null for a word's end), and a walk picks one
// of the links evenly. So a character's chance is its share of the links.
function linkCounts(node, cache) {
  let counts = cache.get(node);
  if (counts === undefined) {
    counts = { total: node.neighbors.length, ends: 0, next: new Map() };
    for (const neighbor of node.neighbors) {
      if (neighbor === null) {
        ++counts.ends;
        continue;
      }
      const seen = counts.next.get(neighbor.character);
      if (seen === undefined) {
        counts.next.set(neighbor.character, { node: neighbor, links: 1 });
      } else if (seen.node !== neighbor) {
        throw new Error('two nodes for one character after one context');
      } else {
        ++seen.links;
      }
    }
    cache.set(node, counts);
  }
  return counts;
}

function wordLogChance(chain, word, cache = new Map()) {
  let node = chain.start;
  let log = 0;
  for (const character of word) {
    const counts = linkCounts(node, cache);
    const step = counts.next.get(character);
    if (step === undefined) return -Infinity;
    log += Math.log(step.links / counts.total);
    node = step.node;
  }
  const counts = linkCounts(node, cache);
  return counts.ends === 0 ? -Infinity : log + Math.log(counts.ends / counts.total);
}

function main(argv) {
  const Foswig = require('foswig').default;
  const [command, file, order] = [argv[0], argv[1], Number(argv[2])];
  const words = readLines(file);
  const chain = new Foswig(order, words);
  let lines;
  if (command === 'names' && argv.length === 9) {
    const [count, minLength, maxLength, seed] = argv.slice(3, 7).map(Number);
    const rule = argv[7];
    if (rule !== 'exact' && rule !== 'substring') throw new Error(`unknown rule ${rule}`);
    lines = newNames(chain, words, {
      count,
      minLength,
      maxLength,
      rule,
      maxWalks: Number(argv[8]),
      random: seededRandom(seed),
    });
  } else if (command === 'score' && argv.length === 4) {
    const cache = new Map();
    lines = readLines(argv[3]).map((word) => String(wordLogChance(chain, word, cache)));
  } else {
    process.stderr.write(
      'usage: foswig_names.cjs names WORDS ORDER COUNT MIN MAX SEED exact|substring MAX_WALKS\n' +
        '       foswig_names.cjs score WORDS ORDER HELDOUT\n',
    );
    process.exit(2);
  }
  process.stdout.write(lines.map((line) => line + '\n').join(''));
}

if (require.main === module) main(process.argv.slice(2));

module.exports = { xoshiro128, seededRandom, newNames, wordLogChance };
