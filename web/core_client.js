// The page's way to the core: a Web Worker (worker.js) running nanakamado-cli's code compiled to
// WebAssembly. The page stays responsive while it works, and 打ち切り ends a call at once.
//
//   const core = new CoreClient({ files: siteFiles });  // the site's file names (site_files.js)
//   await core.ready;
//   const { status, out, err } = await core.run(['extract', 'story.txt'], {
//     files: [{ name: 'story.txt', bytes }],  // the call's working folder holds them
//     stdin,                                   // Uint8Array, or nothing
//     presets: ['japanese-places'],            // the preset lists the arguments name
//     onProgress: (label, done, total) => {},  // total 0 when not known
//   });
//   core.stop();                               // the running call rejects with an AbortError
//   await core.encodeWordFile(lines);          // the window's word-file bytes, or throws
//   await core.sortLines(lines);               // the window's sort
//   await core.encodingCandidates(bytes);      // [{from, detected}]: encodings the bytes might be in
//   await core.fileText(bytes, 'auto');        // {text, from}: the file as extraction reads it
//   await core.presets();                      // [{name, words, description}]
//
// The files' bytes are handed to the worker, not copied: their Uint8Arrays are empty afterwards.

import { isPlainFileName } from './file_names.js';
import { MessageType, Method, callMessage, initMessage } from './protocol.js';

// WebAssembly memory only grows: a worker whose module took more than this for a large text is
// replaced once it is idle, so that the tab returns to its size at rest. At rest the module has
// 16 MiB, after the sample text about 30; extracting 40 MB of text takes it past 128 MiB.
export const kRestMemoryBytes = 128 * 1024 * 1024;

// The module stopped where nothing could catch it (its memory spent, say): the next call goes to a
// fresh one. The browser's reason ("memory access out of bounds") is in English and tells a
// person nothing to do: it goes with the error as its cause, not into the message.
function stoppedError(reason) {
  return new Error('計算部が止まりました。もう一度お試しください。大きな文章のときは、分けて入れてみてください。', {
    cause: reason,
  });
}

export function abortError() {
  const error = new Error('打ち切りました。');
  error.name = 'AbortError';
  return error;
}

async function fetchOk(url) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${url} を読み込めません（${response.status}）。`);
  return response;
}

// A response whose bytes are counted as they arrive (counted(n) for each piece).
function counting(response, counted) {
  if (!response.body) return response;
  const counter = new TransformStream({
    transform(chunk, controller) {
      counted(chunk.byteLength);
      controller.enqueue(chunk);
    },
  });
  return new Response(response.body.pipeThrough(counter), { headers: response.headers });
}

// The module compiled and ICU's data fetched, once for every worker to come; onBytes(done, total)
// as they arrive (total from the sizes the build wrote down; 0 when not known). The module is
// compiled while it arrives where the host names it application/wasm.
function fetchParts(url, files, onBytes) {
  let done = 0;
  const total = (files.sizes?.wasm ?? 0) + (files.sizes?.icuData ?? 0);
  const counted = (n) => {
    done += n;
    onBytes(done, total);
  };
  const compile = async () => {
    const response = counting(await fetchOk(url(files.wasm)), counted);
    if (response.headers.get('Content-Type')?.startsWith('application/wasm'))
      return WebAssembly.compileStreaming(response);
    return WebAssembly.compile(await response.arrayBuffer());
  };
  return Promise.all([compile(), fetchOk(url(files.icuData)).then((r) => counting(r, counted).arrayBuffer())]);
}

export class CoreClient {
  // files: the site's names (site_files.js); onLoad(done, total): the module's bytes as they come.
  // The rest is for tests: how a worker is made, how the module's parts are had, and the memory
  // a worker may keep.
  constructor({
    files,
    base = globalThis.document?.baseURI,
    makeWorker = (url) => new Worker(url),
    loadParts = fetchParts,
    restMemory = kRestMemoryBytes,
    onLoad = () => {},
  }) {
    this.files = files;
    this.url = (name) => new URL(name, base).href;
    this.makeWorker = makeWorker;
    this.restMemory = restMemory;
    this.nextId = 1;
    this.stops = 0; // how many times stop() was called: a call that sees it change was stopped
    this.pending = new Map(); // id → {resolve, reject, onProgress}
    this.presetFiles = new Map(); // name → bytes, fetched once
    this.presetList = null;
    this.workersStarted = 0;
    this.parts = loadParts(this.url, files, onLoad);
    this.parts.catch(() => {}); // a caller that awaits `ready` sees the failure
    this.startWorker();
  }

  // A fresh worker on the compiled module; `ready` resolves when it can take calls.
  startWorker() {
    this.workersStarted += 1;
    const worker = this.makeWorker(this.url(this.files.worker));
    this.worker = worker;
    this.workerPresets = new Set();
    this.replaceWhenIdle = false;
    let started = false;
    this.ready = new Promise((resolve, reject) => {
      const fail = (reason) => {
        const error = new Error(`計算部を起動できません: ${reason || '不明なエラー'}`);
        reject(error);
        if (worker === this.worker) this.failAll(error);
      };
      worker.onmessage = (event) => {
        if (worker !== this.worker) return;
        const message = event.data;
        if (message.type === MessageType.ready) {
          started = true;
          resolve();
        } else if (message.type === MessageType.failed) {
          fail(message.message);
        } else {
          this.receive(message);
        }
      };
      worker.onerror = (event) => {
        event.preventDefault?.();
        if (worker !== this.worker) return;
        if (!started) fail(event.message);
        else this.restart(stoppedError(event.message));
      };
      this.parts.then(
        ([wasm, icuData]) => worker.postMessage(initMessage(this.url(this.files.core), wasm, icuData.slice(0))),
        (error) => fail(error.message),
      );
    });
    this.ready.catch(() => {});
  }

  receive(message) {
    const call = this.pending.get(message.id);
    if (!call) return;
    if (message.type === MessageType.progress) {
      call.onProgress?.(message.label, message.done, message.total);
      return;
    }
    this.pending.delete(message.id);
    if (message.type === MessageType.result) {
      if (message.memory > this.restMemory) this.replaceWhenIdle = true;
      if (this.replaceWhenIdle && this.pending.size === 0) this.replace();
      call.resolve(message.value);
      return;
    }
    const error = stoppedError(message.message);
    call.reject(error);
    this.restart(error); // the calls queued behind it fail too
  }

  failAll(error) {
    for (const call of this.pending.values()) call.reject(error);
    this.pending.clear();
  }

  // A worker for one that holds no call: its memory goes back to the system.
  replace() {
    this.worker.terminate();
    this.startWorker();
  }

  // Ends the worker and every call it holds (rejected with `error`), and starts a fresh one.
  restart(error) {
    this.worker.terminate();
    this.failAll(error);
    this.startWorker();
  }

  call(method, args, { transfer = [], onProgress } = {}) {
    return this.ready.then(
      () =>
        new Promise((resolve, reject) => {
          const id = this.nextId++;
          this.pending.set(id, { resolve, reject, onProgress });
          this.worker.postMessage(callMessage(id, method, args), transfer);
        }),
    );
  }

  // Stops what the core is doing: the calls under way reject with an AbortError.
  stop() {
    this.stops += 1;
    this.restart(abortError());
  }

  async run(args, { files = [], stdin, presets = [], onProgress } = {}) {
    for (const file of files) {
      if (!isPlainFileName(file.name)) throw new TypeError(`使えないファイル名です: ${file.name}`);
    }
    const stops = this.stops;
    const presetFiles = await this.presetFilesFor(presets);
    await this.ready;
    // Stopped while its presets came: it never starts.
    if (this.stops !== stops) throw abortError();
    const fresh = presetFiles.filter((file) => !this.workerPresets.has(file.name));
    for (const file of fresh) this.workerPresets.add(file.name);
    const transfer = [];
    const whole = (bytes) => {
      // Transferred when the array is the whole of its buffer; a view of a larger one is copied.
      const own = bytes.byteOffset === 0 && bytes.byteLength === bytes.buffer.byteLength ? bytes : bytes.slice();
      transfer.push(own.buffer);
      return own;
    };
    const fields = {
      args: [...args],
      files: files.map(({ name, bytes }) => ({ name, bytes: whole(bytes) })),
      stdin: stdin === undefined ? undefined : whole(stdin),
      presets: fresh.map(({ name, bytes }) => ({ name, bytes: bytes.slice() })),
    };
    return this.call(Method.run, fields, { transfer, onProgress });
  }

  async encodeWordFile(lines) {
    const result = await this.call(Method.encodeWordFile, { lines: lines.map(wellFormed) });
    if (!result.ok) throw Object.assign(new Error(result.error), { line: result.line, character: result.character });
    return result.bytes;
  }

  sortLines(lines) {
    return this.call(Method.sortLines, { lines: lines.map(wellFormed) });
  }

  // A file's text as extraction reads it, in the encoding a word of --from names ('auto'
  // detects it): {text, from (the encoding read)}.
  fileText(bytes, from) {
    return this.call(Method.fileText, { bytes, from }, { transfer: [bytes.buffer] });
  }

  // The encodings a file's bytes decode cleanly in: [{from (a word of --from), detected}].
  encodingCandidates(bytes) {
    return this.call(Method.encodingCandidates, { bytes }, { transfer: [bytes.buffer] });
  }

  // The site's preset lists, as `nanakamado-cli presets --format json` gives them (made when the
  // site was built, so that none of the lists is fetched for it).
  presets() {
    this.presetList ??= fetchOk(this.url(this.files.presets))
      .then((response) => response.json())
      .catch((error) => {
        this.presetList = null; // tried again next time
        throw error;
      });
    return this.presetList;
  }

  // The files a run with these presets needs: the lists and their index. A name the site does not
  // have brings all of its lists, so that the tool's message names every one there is.
  async presetFilesFor(names) {
    if (names.length === 0) return [];
    const known = (await this.presets()).map((preset) => preset.name);
    const wanted = names.every((name) => known.includes(name)) ? names : known;
    const files = ['index.tsv', ...wanted.map((name) => `${name}.txt`)];
    return Promise.all(
      files.map(async (name) => {
        if (!this.presetFiles.has(name)) {
          const fetched = fetchOk(this.url(`${this.files.presetFolder}${name}`)).then(
            async (r) => new Uint8Array(await r.arrayBuffer()),
          );
          this.presetFiles.set(name, fetched);
          fetched.catch(() => this.presetFiles.delete(name)); // tried again next time
        }
        return { name, bytes: await this.presetFiles.get(name) };
      }),
    );
  }
}

// Text for the module, which takes UTF-8: a lone surrogate, which UTF-8 cannot carry, becomes U+FFFD.
function wellFormed(line) {
  return typeof line.toWellFormed === 'function' ? line.toWellFormed() : line.replace(/\p{Cs}/gu, '\uFFFD');
}
