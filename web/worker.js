// The Web Worker that runs the core (nanakamado.js and its WebAssembly) for core_client.js, so
// that long work never holds up the page. The build bundles it into a classic worker script,
// which loads the module's script by the name the page gives.

import { workerHost } from './worker_host.js';

const receive = workerHost({
  load({ coreScript, wasm, icuData }, onProgress) {
    importScripts(coreScript);
    return createNanakamado({
      // The module compiled once by the page, instantiated here: a fresh worker is ready at once.
      instantiateWasm(imports, done) {
        WebAssembly.instantiate(wasm, imports).then((instance) => done(instance, wasm));
        return {};
      },
      getPreloadedPackage: () => icuData, // ICU's data, fetched once by the page
      onProgress,
      print: () => {},
      printErr: () => {},
    });
  },
  post: (message, transfer = []) => postMessage(message, transfer),
});

self.onmessage = (event) => receive(event.data);
