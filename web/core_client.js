// The page's way to the core: a Web Worker (worker.js) running nanakamado-cli's code compiled to
// WebAssembly. The page stays responsive while it works, and 打ち切り ends a call at once.
//
//   const core = new CoreClient({ base: './' });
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
//   await core.presets();                      // [{name, words, description}]
//
// The files' bytes are handed to the worker, not copied: their Uint8Arrays are empty afterwards.

const kModuleFiles = { wasm: 'nanakamado.wasm', icuData: 'nanakamado.data', worker: 'worker.js' };

// A name for the call's working folder: a plain file name, nothing that reaches outside it.
function checkFileName(name) {
  if (
    typeof name !== 'string' ||
    name === '' ||
    name === '.' ||
    name === '..' ||
    /[/\0]/.test(name) ||
    name.startsWith('-')
  ) {
    throw new TypeError(`使えないファイル名です: ${name}`);
  }
}

// The module stopped where nothing could catch it (its memory spent, say): the next call goes to a
// fresh one.
function stoppedError(reason) {
  return new Error(`計算部が止まりました（${reason || '不明なエラー'}）。もう一度お試しください。`);
}

function abortError() {
  const error = new Error('打ち切りました。');
  error.name = 'AbortError';
  return error;
}

async function fetchOk(url) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${url} を読み込めません（${response.status}）。`);
  return response;
}

// Compiled while it arrives where the host names it application/wasm; any other host's bytes are
// compiled once they are all there.
async function compileModule(url) {
  const response = await fetchOk(url);
  if (response.headers.get('Content-Type')?.startsWith('application/wasm'))
    return WebAssembly.compileStreaming(response);
  return WebAssembly.compile(await response.arrayBuffer());
}

export class CoreClient {
  constructor({ base = './' } = {}) {
    this.base = new URL(base, document.baseURI);
    this.nextId = 1;
    this.stops = 0; // how many times stop() was called: a call that sees it change was stopped
    this.pending = new Map(); // id → {resolve, reject, onProgress}
    this.presetFiles = new Map(); // name → bytes, fetched once
    this.presetList = null;
    // The module compiled once, and ICU's data fetched once, for every worker to come.
    const url = (name) => new URL(name, this.base).href;
    this.parts = Promise.all([
      compileModule(url(kModuleFiles.wasm)),
      fetchOk(url(kModuleFiles.icuData)).then((response) => response.arrayBuffer()),
    ]);
    this.startWorker();
  }

  // A fresh worker on the compiled module; `ready` resolves when it can take calls.
  startWorker() {
    this.worker = new Worker(new URL(kModuleFiles.worker, this.base));
    this.workerPresets = new Set();
    const worker = this.worker;
    let started = false;
    this.ready = new Promise((resolve, reject) => {
      const fail = (reason) => {
        const error = new Error(`計算部を起動できません: ${reason || '不明なエラー'}`);
        reject(error);
        if (worker === this.worker) this.failAll(error);
      };
      const ready = () => {
        started = true;
        resolve();
      };
      worker.onmessage = (event) => this.receive(event.data, ready, fail);
      worker.onerror = (event) => {
        event.preventDefault();
        if (!started) fail(event.message);
        else if (worker === this.worker) this.restart(stoppedError(event.message));
      };
      this.parts.then(
        ([wasm, icuData]) => worker.postMessage({ type: 'init', wasm, icuData: icuData.slice(0) }),
        (error) => fail(error.message),
      );
    });
    this.ready.catch(() => {}); // a caller that awaits it sees the failure
  }

  receive(message, resolve, reject) {
    switch (message.type) {
      case 'ready':
        resolve();
        return;
      case 'failed':
        reject(message.message);
        return;
      case 'progress':
        this.pending.get(message.id)?.onProgress?.(message.label, message.done, message.total);
        return;
      default:
        break;
    }
    const call = this.pending.get(message.id);
    if (!call) return;
    this.pending.delete(message.id);
    if (message.type === 'result') {
      call.resolve(message.value);
      return;
    }
    const error = stoppedError(message.message);
    call.reject(error);
    if (message.fatal) this.restart(error); // the calls queued behind it fail too
  }

  failAll(error) {
    for (const call of this.pending.values()) call.reject(error);
    this.pending.clear();
  }

  // Ends the worker and every call it holds (rejected with `error`), and starts a fresh one.
  restart(error) {
    this.worker.terminate();
    this.failAll(error);
    this.startWorker();
  }

  call(method, fields, { transfer = [], onProgress } = {}) {
    return this.ready.then(
      () =>
        new Promise((resolve, reject) => {
          const id = this.nextId++;
          this.pending.set(id, { resolve, reject, onProgress });
          this.worker.postMessage({ type: 'call', id, method, ...fields }, transfer);
        }),
    );
  }

  // Stops what the core is doing: the calls under way reject with an AbortError.
  stop() {
    this.stops += 1;
    this.restart(abortError());
  }

  async run(args, { files = [], stdin, presets = [], onProgress } = {}) {
    for (const file of files) checkFileName(file.name);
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
    const sent = files.map(({ name, bytes }) => ({ name, bytes: whole(bytes) }));
    const input = stdin === undefined ? undefined : whole(stdin);
    return this.call(
      'run',
      {
        args: [...args],
        files: sent,
        stdin: input,
        presets: fresh.map(({ name, bytes }) => ({ name, bytes: bytes.slice() })),
      },
      { transfer, onProgress },
    );
  }

  async encodeWordFile(lines) {
    const result = await this.call('encodeWordFile', { lines: lines.map(wellFormed) });
    if (!result.ok) throw Object.assign(new Error(result.error), { line: result.line, character: result.character });
    return result.bytes;
  }

  sortLines(lines) {
    return this.call('sortLines', { lines: lines.map(wellFormed) });
  }

  // The site's preset lists, as `nanakamado-cli presets --format json` gives them (made when the
  // site was built, so that none of the lists is fetched for it).
  presets() {
    this.presetList ??= fetchOk(new URL('presets/presets.json', this.base))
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
          const fetched = fetchOk(new URL(`presets/${name}`, this.base)).then(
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
