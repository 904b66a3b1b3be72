// The page's entry, the one module that does something when it is loaded: it makes the state,
// the view, the client of the core and the commands, ties them to the page's events, brings back
// the last visit's work, and says when the page is ready.

import { CoreClient } from './core_client.js';
import { optionTable } from './option_table.js';
import { OptionModel } from './options.js';
import { PageCommands } from './page_commands.js';
import { wireEvents } from './page_events.js';
import { createState, keptHistory, keptWork } from './page_state.js';
import { PageView } from './page_view.js';
import { siteFiles } from './site_files.js';
import * as storage from './storage.js';

async function copyText(text) {
  try {
    await navigator.clipboard.writeText(text);
    return true;
  } catch {
    // Without the clipboard API (an insecure origin, a denied permission): a selected text area.
    const area = document.createElement('textarea');
    area.value = text;
    area.setAttribute('readonly', '');
    area.className = 'visually-hidden';
    document.body.append(area);
    area.select();
    const copied = document.execCommand('copy');
    area.remove();
    return copied;
  }
}

function download(bytes, fileName, type) {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const link = document.createElement('a');
  link.href = url;
  link.download = fileName;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60_000);
}

async function start() {
  const model = new OptionModel(optionTable);
  const defaults = model.initial();
  const state = createState(model.initial());
  let commands = null;
  const view = new PageView(document, {
    onInputChange: () => commands?.keepWork(),
    onWordsChange: () => {
      view.wordCount(view.words.count);
      commands?.keepWork();
    },
  });
  view.status('計算部を読み込み中...');
  view.startProgress();
  // The module (about 1.2 MB) is fetched once the page has painted: the page shows at once on a
  // slow line, and its progress bar tells the module's bytes as they come.
  await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  const core = new CoreClient({
    files: siteFiles,
    onLoad: (done, total) => view.progress('計算部を読み込み中...', done, total),
  });
  commands = new PageCommands({
    state,
    view,
    core,
    model,
    defaults,
    // body's data-keeping says whether work waits to be kept, for whoever waits for it (the tests).
    keeper: storage.workKeeper({
      waiting: (waiting) => {
        document.body.dataset.keeping = waiting ? 'waiting' : 'done';
      },
    }),
    location,
    history,
    clipboard: copyText,
    download,
  });
  wireEvents(document, view, commands);
  view.showRanges(model);
  commands.loadOptions();
  state.favourites = storage.storedFavourites();
  state.history = keptHistory(storage.storedHistory(), (options) => model.merge(defaults, options));
  view.renderFavourites(state.favourites);
  view.renderHistory(state.history);
  commands.restoreWork(keptWork(await storage.storedWork()));
  try {
    const [presets] = await Promise.all([core.presets(), core.ready]);
    view.renderPresets(presets, state.options.presets, () => commands.onFormChange());
    view.writeForm(state.options);
    commands.checkFields();
    view.stopProgress();
    document.body.dataset.ready = 'true';
    performance.mark('nanakamado-ready');
    view.status('準備ができました。文章を入れて「抽出」を押してください。', { keepError: true });
    // A copy of the site for offline use; where service workers are unavailable (file://, an
    // insecure origin) the page works online all the same.
    navigator.serviceWorker?.register(siteFiles.serviceWorker).catch(() => {});
  } catch (error) {
    view.stopProgress();
    view.status('');
    view.error(`計算部を読み込めません: ${error?.message || error}`);
  }
}

start();
