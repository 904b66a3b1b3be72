// The JavaScript linter's rules: eslint's recommended ones, which catch real faults (a name never
// defined, a variable never used, a case that falls through, an unreachable line), with each
// file's globals: the page's in the browser, its workers', and node's for tests, benchmarks and
// build scripts.
import js from '@eslint/js';
import globals from 'globals';

export default [
  { ignores: ['build*/**', 'node_modules/**'] },
  js.configs.recommended,
  {
    rules: {
      'no-unused-vars': ['error', { args: 'after-used', caughtErrors: 'none' }],
      eqeqeq: ['error', 'always'],
    },
  },
  { files: ['web/**/*.js'], languageOptions: { globals: globals.browser } },
  {
    files: ['web/worker.js'],
    languageOptions: { globals: { ...globals.worker, createNanakamado: 'readonly' } },
  },
  { files: ['web/sw.js'], languageOptions: { globals: globals.serviceworker } },
  { files: ['**/*.mjs', '**/*.cjs', 'eslint.config.mjs'], languageOptions: { globals: globals.node } },
  { files: ['**/*.cjs'], languageOptions: { sourceType: 'commonjs' } },
  // What the page's tests and benchmarks hand to page.evaluate runs in the browser.
  { files: ['tests/web/*.mjs', 'bench/*.mjs'], languageOptions: { globals: { ...globals.node, ...globals.browser } } },
];
