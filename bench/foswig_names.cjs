// New names from foswig (an npm Markov-chain word generator) over a word list, as
// `nanakamado-cli generate --words --names COUNT` finds them: a chain of the given order (each
// character drawn after the ORDER before it), names between the given lengths, none a word of the
// list and none twice, walking until COUNT are found or 100 walks for each name asked were made
// (the tool's default bound). Seeded, so every run draws the same walks.
//
//   node foswig_names.cjs WORDS.txt ORDER COUNT MIN MAX      (foswig installed where node finds it)
const fs = require('fs');
const Foswig = require('foswig').default;

const [file, order, count, minLength, maxLength] = [
  process.argv[2],
  Number(process.argv[3]),
  Number(process.argv[4]),
  Number(process.argv[5]),
  Number(process.argv[6]),
];
const words = fs
  .readFileSync(file, 'utf8')
  .split('\n')
  .filter((word) => word.length > 0);
let state = 1;
const random = () => {
  state = (state * 1103515245 + 12345) % 2147483648;
  return state / 2147483648;
};
const chain = new Foswig(order, words);
const names = new Set();
for (let walk = 0; walk < 100 * count && names.size < count; ++walk) {
  try {
    names.add(chain.generate({ minLength, maxLength, allowDuplicates: false, maxAttempts: 1, random }));
  } catch (e) {
    // the walk was too short, too long or a word of the list
  }
}
process.stdout.write([...names].join('\n') + (names.size > 0 ? '\n' : ''));
