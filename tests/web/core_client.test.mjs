// The page's client of the core (web/core_client.js) against a fake worker that answers as the
// worker does (web/protocol.js): calls and their answers, progress, 打ち切り, a module that
// stopped, and a worker replaced once its memory grew far beyond the page's at rest.

import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { CoreClient } from '../../web/core_client.js';
import { MessageType, Method, errorMessage, progressMessage, readyMessage, resultMessage } from '../../web/protocol.js';
import { kPlainSiteFiles } from '../../web/site_files.js';

const kMB = 1024 * 1024;

// A worker that keeps what it is sent; the test answers for it.
class FakeWorker {
  constructor(url) {
    this.url = url;
    this.sent = [];
    this.terminated = false;
  }
  postMessage(message, transfer = []) {
    this.sent.push({ message, transfer });
    if (message.type === MessageType.init) queueMicrotask(() => this.answer(readyMessage(16 * kMB)));
  }
  terminate() {
    this.terminated = true;
  }
  answer(message) {
    this.onmessage?.({ data: message });
  }
  calls() {
    return this.sent.filter(({ message }) => message.type === MessageType.call).map(({ message }) => message);
  }
}

function client(options = {}) {
  const workers = [];
  const core = new CoreClient({
    files: kPlainSiteFiles,
    base: 'https://example.test/site/',
    makeWorker: (url) => {
      const worker = new FakeWorker(url);
      workers.push(worker);
      return worker;
    },
    loadParts: async () => ['the compiled module', new ArrayBuffer(8)],
    ...options,
  });
  return { core, workers };
}

// Lets the client's promises settle.
const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

describe('the client of the core', () => {
  test('a worker of the site, started with the module, answers a call by its id', async () => {
    const { core, workers } = client();
    await core.ready;
    const [worker] = workers;
    assert.equal(worker.url, 'https://example.test/site/worker.js');
    const init = worker.sent[0].message;
    assert.deepEqual(
      [init.type, init.coreScript, init.wasm],
      [MessageType.init, 'https://example.test/site/nanakamado.js', 'the compiled module'],
    );
    const bytes = new Uint8Array([0xe3, 0x82, 0xa2]);
    const progress = [];
    const running = core.run(['extract', 'a.txt'], {
      files: [{ name: 'a.txt', bytes }],
      onProgress: (...each) => progress.push(each),
    });
    await settle();
    const [call] = worker.calls();
    assert.equal(call.method, Method.run);
    assert.deepEqual(call.args.args, ['extract', 'a.txt']);
    // The file's bytes are handed over, not copied.
    assert.equal(worker.sent.at(-1).transfer[0], bytes.buffer);
    worker.answer(progressMessage(call.id, '抽出中...', 5, 10));
    worker.answer(resultMessage(call.id, { status: 0 }, 20 * kMB));
    assert.deepEqual(await running, { status: 0 });
    assert.deepEqual(progress, [['抽出中...', 5, 10]]);
    assert.equal(workers.length, 1, 'a worker within its memory is kept');
  });

  test('a file name that reaches outside the working folder is refused before it is sent', async () => {
    const { core, workers } = client();
    await core.ready;
    for (const name of ['../x', 'a/b', '-v', '.', '']) {
      await assert.rejects(core.run(['extract', name], { files: [{ name, bytes: new Uint8Array(1) }] }), TypeError);
    }
    assert.deepEqual(workers[0].calls(), []);
  });

  test('打ち切り rejects the call under way and starts a fresh worker', async () => {
    const { core, workers } = client();
    await core.ready;
    const running = core.run(['generate'], {});
    await settle();
    core.stop();
    await assert.rejects(running, { name: 'AbortError' });
    assert.equal(workers[0].terminated, true);
    assert.equal(workers.length, 2);
    await core.ready;
    const next = core.sortLines(['イ', 'ア']);
    await settle();
    const [call] = workers[1].calls();
    workers[1].answer(resultMessage(call.id, ['ア', 'イ'], 16 * kMB));
    assert.deepEqual(await next, ['ア', 'イ']);
  });

  test('a module that stopped fails its call and those behind it; the next call goes to a fresh worker', async () => {
    const { core, workers } = client();
    await core.ready;
    const first = core.sortLines(['ア']);
    const second = core.sortLines(['イ']);
    await settle();
    const [call] = workers[0].calls();
    workers[0].answer(errorMessage(call.id, 'memory access out of bounds'));
    // In Japanese alone: the browser's English reason is kept as the cause.
    await assert.rejects(first, {
      message: '計算部が止まりました。もう一度お試しください。大きな文章のときは、分けて入れてみてください。',
      cause: 'memory access out of bounds',
    });
    await assert.rejects(second, /計算部が止まりました。/);
    assert.equal(workers[0].terminated, true);
    assert.equal(workers.length, 2);
  });

  test('a worker whose memory grew past the bound is replaced once it holds no call', async () => {
    const { core, workers } = client({ restMemory: 64 * kMB });
    await core.ready;
    const big = core.sortLines(['ア']);
    const after = core.sortLines(['イ']);
    await settle();
    const [bigCall, afterCall] = workers[0].calls();
    workers[0].answer(resultMessage(bigCall.id, ['ア'], 900 * kMB));
    assert.deepEqual(await big, ['ア']);
    assert.equal(workers.length, 1, 'not while a call waits on it');
    workers[0].answer(resultMessage(afterCall.id, ['イ'], 900 * kMB));
    assert.deepEqual(await after, ['イ']);
    assert.equal(workers[0].terminated, true);
    assert.equal(workers.length, 2);
    await core.ready;
    // The fresh worker has its presets to learn again, and takes calls.
    const next = core.sortLines(['ウ']);
    await settle();
    workers[1].answer(resultMessage(workers[1].calls()[0].id, ['ウ'], 16 * kMB));
    assert.deepEqual(await next, ['ウ']);
  });

  test('a worker that cannot start fails ready with the reason', async () => {
    const { core } = client({
      loadParts: async () => Promise.reject(new Error('nanakamado.wasm を読み込めません（404）。')),
    });
    await assert.rejects(core.ready, /計算部を起動できません: nanakamado.wasm を読み込めません（404）。/);
  });
});
