// 10,000 walks of foswig (an npm Markov-chain word generator) over a word list, as
// `nanakamado-cli generate --words --count 10000` makes them: a chain of order 1 (each character
// drawn after the one before it), names between the given lengths, none of them a word of the
// list nor a part of one (foswig's own rule, allowDuplicates: false). A walk that fails is not
// tried again. Seeded (foswig_names.cjs's generator), so every run draws the same walks.
//
//   node foswig_walks.cjs WORDS.txt MIN MAX      (foswig installed where node finds it: NODE_PATH)
const fs = require('fs');
const Foswig = require('foswig').default;
const { seededRandom } = require('./foswig_names.cjs');

const [file, minLength, maxLength] = [process.argv[2], Number(process.argv[3]), Number(process.argv[4])];
const words = fs
  .readFileSync(file, 'utf8')
  .split('\n')
  .filter((word) => word.length > 0);
const random = seededRandom(1);
const chain = new Foswig(1, words);
const names = [];
for (let walk = 0; walk < 10000; ++walk) {
  try {
    names.push(chain.generate({ minLength, maxLength, allowDuplicates: false, maxAttempts: 1, random }));
  } catch (e) {
    // the walk was too short, too long or a word of the list
  }
}
process.stdout.write(names.join('\n') + '\n');
