// What the worker does with the page's messages (protocol.js), apart from the worker itself so
// that node can test it with a module of its own: it starts the module once, then runs one call
// at a time, in the order they come.

import {
  MessageType,
  Method,
  errorMessage,
  errorText,
  failedMessage,
  progressMessage,
  readyMessage,
  resultMessage,
} from './protocol.js';

// The methods on a started module. A call's files go into the module's input folder, its working
// folder, so that arguments name them as given; preset lists into the module's preset folder.
export function moduleMethods(core) {
  const writeFiles = (folder, files) => {
    for (const { name, bytes } of files) core.FS.writeFile(`${folder}/${name}`, bytes);
  };
  const removeFiles = (folder, files) => {
    for (const { name } of files) {
      try {
        core.FS.unlink(`${folder}/${name}`);
      } catch {
        // Already gone: nothing to free.
      }
    }
  };
  return {
    [Method.run]({ args, files = [], stdin, presets = [] }) {
      writeFiles(core.presetFolder, presets);
      writeFiles(core.inputFolder, files);
      core.FS.chdir(core.inputFolder);
      try {
        const result = core.run(args, stdin ?? new Uint8Array(0));
        return { value: result, transfer: [result.out.buffer] };
      } finally {
        core.FS.chdir('/');
        removeFiles(core.inputFolder, files); // their memory is the page's to use again
      }
    },
    [Method.encodeWordFile]({ lines }) {
      const result = core.encodeWordFile(lines);
      return { value: result, transfer: result.ok ? [result.bytes.buffer] : [] };
    },
    [Method.sortLines]({ lines }) {
      return { value: core.sortLines(lines) };
    },
    [Method.encodingCandidates]({ bytes }) {
      return { value: core.encodingCandidates(bytes) };
    },
    [Method.fileText]({ bytes, from }) {
      return { value: core.fileText(bytes, from) };
    },
  };
}

// A handler of the worker's messages. load(init, onProgress) resolves to the started module;
// post(message, transfer) answers the page.
export function workerHost({ load, post }) {
  let core = null;
  let methods = null;
  let started = null;
  let callId = 0; // the call under way, for its progress messages
  const memory = () => core?.HEAPU8?.length ?? 0;
  return async function receive(message) {
    if (message.type === MessageType.init) {
      const onProgress = (label, done, total) => post(progressMessage(callId, label, done, total));
      started = Promise.resolve()
        .then(() => load(message, onProgress))
        .then(
          (module) => {
            core = module;
            core.FS.mkdirTree(core.inputFolder);
            core.FS.mkdirTree(core.presetFolder);
            methods = moduleMethods(core);
            post(readyMessage(memory()));
          },
          (error) => post(failedMessage(errorText(error))),
        );
      return started;
    }
    if (message.type !== MessageType.call) return;
    await started;
    const { id, method, args } = message;
    callId = id;
    try {
      if (!methods || !Object.hasOwn(methods, method)) throw new Error(`no method ${method} in a started module`);
      const { value, transfer = [] } = methods[method](args);
      post(resultMessage(id, value, memory()), transfer);
    } catch (error) {
      post(errorMessage(id, errorText(error)));
    }
  };
}
