// What the worker does with the page's messages (web/worker_host.js), with a module of the test's
// own: it starts once, puts a call's files in the module's input folder and takes them away
// again, answers by id with the module's memory, sends progress under the call's id, and says when
// the module stopped.

import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { MessageType, Method, callMessage, initMessage } from '../../web/protocol.js';
import { workerHost } from '../../web/worker_host.js';

// A module with a file system of names, as much of emscripten's FS as the worker uses.
function fakeModule() {
  const files = new Map();
  const core = {
    inputFolder: '/in',
    presetFolder: '/presets',
    HEAPU8: { length: 32 << 20 },
    cwd: '/',
    FS: {
      mkdirTree: () => {},
      writeFile: (path, bytes) => files.set(path, bytes),
      unlink: (path) => {
        if (!files.delete(path)) throw new Error('ENOENT');
      },
      chdir: (path) => {
        core.cwd = path;
      },
    },
    files,
    run(args, stdin) {
      core.seen = { args, stdin, cwd: core.cwd, files: [...files.keys()] };
      core.onProgress?.('生成中...', 1, 2);
      if (args[0] === 'crash') throw new Error('memory access out of bounds');
      return { status: 0, out: new Uint8Array([0x41]), err: '' };
    },
    sortLines: (lines) => [...lines].sort(),
  };
  return core;
}

function host() {
  const posted = [];
  const core = fakeModule();
  const receive = workerHost({
    load: async (init, onProgress) => {
      core.init = init;
      core.onProgress = onProgress;
      return core;
    },
    post: (message, transfer = []) => posted.push({ message, transfer }),
  });
  return { receive, posted, core };
}

describe('the worker', () => {
  test('starts the module once, then runs a call in its input folder and takes its files away', async () => {
    const { receive, posted, core } = host();
    await receive(initMessage('nanakamado.js', 'module', new ArrayBuffer(4)));
    assert.deepEqual(posted.shift().message, { type: MessageType.ready, memory: 32 << 20 });
    assert.equal(core.init.coreScript, 'nanakamado.js');
    const bytes = new Uint8Array([1, 2, 3]);
    await receive(
      callMessage(7, Method.run, {
        args: ['extract', 'a.txt'],
        files: [{ name: 'a.txt', bytes }],
        presets: [{ name: 'index.tsv', bytes: new Uint8Array(1) }],
      }),
    );
    assert.deepEqual(core.seen.args, ['extract', 'a.txt']);
    assert.equal(core.seen.cwd, '/in');
    assert.deepEqual(core.seen.files.sort(), ['/in/a.txt', '/presets/index.tsv']);
    assert.deepEqual([...core.files.keys()], ['/presets/index.tsv'], 'the input is freed, the presets kept');
    assert.equal(core.cwd, '/');
    const [progress, result] = posted.map(({ message }) => message);
    assert.deepEqual(progress, { type: MessageType.progress, id: 7, label: '生成中...', done: 1, total: 2 });
    assert.equal(result.type, MessageType.result);
    assert.equal(result.id, 7);
    assert.equal(result.memory, 32 << 20);
    assert.equal(posted[1].transfer[0], result.value.out.buffer, 'the output is handed over, not copied');
  });

  test('a call that throws is the module stopped: an error under its id', async () => {
    const { receive, posted } = host();
    await receive(initMessage('nanakamado.js', 'module', new ArrayBuffer(4)));
    await receive(
      callMessage(3, Method.run, { args: ['crash'], files: [{ name: 'b.txt', bytes: new Uint8Array(1) }] }),
    );
    await receive(callMessage(4, 'noSuchMethod', {}));
    const errors = posted.map(({ message }) => message).filter((message) => message.type === MessageType.error);
    assert.deepEqual(errors[0], { type: MessageType.error, id: 3, message: 'memory access out of bounds' });
    assert.equal(errors[1].id, 4);
  });

  test('a module that cannot start says why', async () => {
    const posted = [];
    const receive = workerHost({
      load: async () => {
        throw new Error('CompileError: wasm validation error');
      },
      post: (message) => posted.push(message),
    });
    await receive(initMessage('nanakamado.js', 'module', new ArrayBuffer(4)));
    assert.deepEqual(posted, [{ type: MessageType.failed, message: 'CompileError: wasm validation error' }]);
  });
});
