// What the person does on the page, each tied to its command: clicks, the form, keys, drops.

export function wireEvents(doc, view, commands) {
  const $ = view.$;
  const run = (work) => () => commands.command(work);
  const on = (id, event, handler) => $(id).addEventListener(event, handler);

  on('open-button', 'click', () => $('file-input').click());
  on('file-input', 'change', (event) => {
    commands.addFiles(event.target.files);
    event.target.value = '';
  });
  on(
    'extract-button',
    'click',
    run(() => commands.extract()),
  );
  on('generate-form', 'submit', (event) => {
    event.preventDefault();
    commands.command(() => commands.generate());
  });
  on(
    'more-button',
    'click',
    run(() => commands.generate({ more: true })),
  );
  for (const event of ['input', 'change']) on('generate-form', event, () => commands.onFormChange());
  on('from-select', 'change', () => commands.onFormChange());
  on('stop-button', 'click', () => commands.core.stop());
  on('new-button', 'click', () => commands.newDocument());
  on('undo-button', 'click', () => commands.undoNew());
  on('close-preview-button', 'click', () => {
    view.hideFile();
    $('open-button').focus();
  });
  on('sort-words-button', 'click', () => commands.sortWords());
  on('save-words-button', 'click', () => commands.saveWordFile(view.words.text.split('\n'), 'words.dat'));
  on('save-words-utf8-button', 'click', () => commands.saveWordsUtf8());
  on('clear-words-button', 'click', () => commands.clearWords());
  on('reset-button', 'click', () => commands.resetOptions());
  on('share-button', 'click', () => commands.shareLink());
  on('copy-button', 'click', () => commands.copyResults());
  on('copy-command-button', 'click', async () => {
    const copied = await commands.clipboard($('command-line').textContent);
    view.status(copied ? 'コマンドをコピーしました。' : 'コピーできませんでした。');
  });
  on('save-dat-button', 'click', () => commands.saveNamesDat());
  on('save-text-button', 'click', () => commands.saveNamesText());
  on('save-json-button', 'click', () => commands.saveNamesJson());
  on('print-button', 'click', () => commands.printNames(() => doc.defaultView.print()));
  on('copy-favourites-button', 'click', () => commands.copyFavourites());
  on('save-favourites-button', 'click', () => commands.saveFavourites());
  on('clear-favourites-button', 'click', () => commands.clearFavourites());
  on('licence-details', 'toggle', (event) => commands.loadLicence(event.target.open));

  // The buttons of the names, the favourites and the history, by what they do.
  const byAction = (event) => {
    const button = event.target.closest('button[data-action]');
    if (!button) return;
    const { action, name, index } = button.dataset;
    if (action === 'favourite' || action === 'unfavourite') commands.toggleFavourite(name);
    if (action === 'copy') commands.copyName(name);
    if (action === 'rerun') commands.command(() => commands.rerun(Number(index)));
  };
  for (const id of ['results-body', 'favourite-list', 'history-list']) on(id, 'click', byAction);

  doc.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && commands.state.busy) commands.core.stop();
    if (event.key === 'Enter' && (event.ctrlKey || event.metaKey)) {
      if (event.target === $('input-text')) commands.command(() => commands.extract());
      if (event.target === $('word-list')) commands.command(() => commands.generate());
    }
  });
  // Focus never hides under the status bar at the bottom: the page scrolls it clear.
  doc.addEventListener('focusin', (event) => {
    const bar = doc.querySelector('.status-bar').getBoundingClientRect();
    const box = event.target.getBoundingClientRect?.();
    if (box && box.bottom > bar.top && box.top < bar.bottom) {
      doc.defaultView.scrollBy({ top: box.bottom - bar.top + 8, behavior: 'instant' });
    }
  });
  doc.defaultView.addEventListener('pagehide', () => commands.keeper.flush());
  wireDrops(doc, (files) => commands.addFiles(files));
}

function wireDrops(doc, addFiles) {
  let depth = 0;
  const hasFiles = (event) => [...(event.dataTransfer?.types ?? [])].includes('Files');
  doc.addEventListener('dragenter', (event) => {
    if (!hasFiles(event)) return;
    depth += 1;
    doc.body.classList.add('dragging');
  });
  doc.addEventListener('dragleave', () => {
    depth = Math.max(0, depth - 1);
    if (depth === 0) doc.body.classList.remove('dragging');
  });
  doc.addEventListener('dragover', (event) => {
    if (hasFiles(event)) event.preventDefault();
  });
  doc.addEventListener('drop', (event) => {
    if (!hasFiles(event)) return;
    event.preventDefault();
    depth = 0;
    doc.body.classList.remove('dragging');
    addFiles(event.dataTransfer.files);
  });
}
