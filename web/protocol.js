// The messages between the page's client (core_client.js) and its Web Worker (worker.js): their
// shapes and the worker's method names, written once for both sides.
//
//   page → worker   init      {coreScript, wasm: WebAssembly.Module, icuData: ArrayBuffer}
//                   call      {id, method, args}
//   worker → page   ready     {memory}               the module can take calls
//                   failed    {message}              it could not start
//                   progress  {id, label, done, total}
//                   result    {id, value, memory}
//                   error     {id, message}          the module stopped where nothing could catch
//                                                    it (its memory spent, say): this worker is done
//
// memory is the size of the module's memory in bytes after the call: the client replaces a worker
// whose memory grew far beyond what the page needs at rest, since WebAssembly memory never shrinks.

export const MessageType = Object.freeze({
  init: 'init',
  call: 'call',
  ready: 'ready',
  failed: 'failed',
  progress: 'progress',
  result: 'result',
  error: 'error',
});

// The worker's methods: run (nanakamado-cli's run), encodeWordFile and sortLines (the window's),
// encodingCandidates (the encodings a file's bytes might be in), fileText (a file's text as
// extraction reads it).
export const Method = Object.freeze({
  run: 'run',
  encodingCandidates: 'encodingCandidates',
  fileText: 'fileText',
  encodeWordFile: 'encodeWordFile',
  sortLines: 'sortLines',
});

export const initMessage = (coreScript, wasm, icuData) => ({ type: MessageType.init, coreScript, wasm, icuData });
export const callMessage = (id, method, args) => ({ type: MessageType.call, id, method, args });
export const readyMessage = (memory) => ({ type: MessageType.ready, memory });
export const failedMessage = (message) => ({ type: MessageType.failed, message });
export const progressMessage = (id, label, done, total) => ({ type: MessageType.progress, id, label, done, total });
export const resultMessage = (id, value, memory) => ({ type: MessageType.result, id, value, memory });
export const errorMessage = (id, message) => ({ type: MessageType.error, id, message });

// An error's text for a message (errors themselves do not cross to the other side whole).
export const errorText = (error) => String(error?.message ?? error ?? '');
