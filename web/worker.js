// The Web Worker that runs the core (nanakamado.js and nanakamado.wasm) for core_client.js, so
// that long work never holds up the page. One call at a time, in the order they come.
//
// Messages in:  {type: 'init', wasm: WebAssembly.Module, icuData: ArrayBuffer}
//               {type: 'call', id, method: 'run' | 'encodeWordFile' | 'sortLines', ...}
// Messages out: {type: 'ready'} or {type: 'failed', message}
//               {type: 'progress', id, label, done, total}
//               {type: 'result', id, value} or {type: 'error', id, message, fatal: true}
'use strict';

importScripts('nanakamado.js');

// Where a call's files are put, and its working folder: arguments name them as given.
const kInputFolder = '/in';
const kPresetFolder = '/presets';

let callId = 0; // the call under way, for its progress messages
let core = null;
let started = null;

function start(wasm, icuData) {
  return createNanakamado({
    // The module compiled once by the page, instantiated here: a fresh worker after 打ち切り
    // is ready at once.
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(wasm, imports).then(
        (instance) => receive(instance, wasm),
        (error) => postMessage({ type: 'failed', message: String(error?.message ?? error) }),
      );
      return {};
    },
    // ICU's data, fetched once by the page.
    getPreloadedPackage: () => icuData,
    locateFile: (path) => new URL(path, self.location.href).href,
    onProgress: (label, done, total) => postMessage({ type: 'progress', id: callId, label, done, total }),
    print: () => {},
    printErr: () => {},
  });
}

// Files and preset lists into the module's file system.
function writeFiles(folder, files) {
  for (const { name, bytes } of files) core.FS.writeFile(`${folder}/${name}`, bytes);
}

function removeFiles(folder, files) {
  for (const { name } of files) {
    try {
      core.FS.unlink(`${folder}/${name}`);
    } catch {
      // Already gone: nothing to free.
    }
  }
}

const methods = {
  run({ args, files, stdin, presets }) {
    writeFiles(kPresetFolder, presets);
    writeFiles(kInputFolder, files);
    core.FS.chdir(kInputFolder);
    try {
      const result = core.run(args, stdin ?? new Uint8Array(0));
      return { value: result, transfer: [result.out.buffer] };
    } finally {
      core.FS.chdir('/');
      removeFiles(kInputFolder, files); // their memory is the page's to use again
    }
  },
  encodeWordFile({ lines }) {
    const result = core.encodeWordFile(lines);
    return { value: result, transfer: result.ok ? [result.bytes.buffer] : [] };
  },
  sortLines({ lines }) {
    return { value: core.sortLines(lines) };
  },
};

self.onmessage = async (event) => {
  const message = event.data;
  if (message.type === 'init') {
    started = start(message.wasm, message.icuData).then(
      (module) => {
        core = module;
        core.FS.mkdirTree(kInputFolder);
        core.FS.mkdirTree(kPresetFolder);
        postMessage({ type: 'ready' });
      },
      (error) => postMessage({ type: 'failed', message: String(error?.message ?? error) }),
    );
    return;
  }
  await started;
  const { id, method } = message;
  callId = id;
  try {
    const { value, transfer = [] } = methods[method](message);
    postMessage({ type: 'result', id, value }, transfer);
  } catch (error) {
    // The module stopped (out of memory where nothing could catch it, say): this worker is done.
    postMessage({ type: 'error', id, message: String(error?.message ?? error), fatal: true });
  }
};
