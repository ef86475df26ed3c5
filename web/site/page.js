'use strict';
// The page: it opens a report (chosen, dropped or pasted), has the worker convert it, and shows
// the result as the colour chart or as text, to copy, download and print; or the failure, with
// the cleaned report's lines around the one that stopped it.
(() => {
  const $ = (id) => document.getElementById(id);
  const workerSource = URL.createObjectURL(
    new Blob([self.ZQV_WORKER_SOURCE], { type: 'text/javascript' }));
  let worker = null;  // started below, and anew when a report is closed
  // The result text keeps the report's bytes, which are read as the module tells: Windows-1252,
  // or UTF-8 for a report an editor saved so.
  const reportText = (data) => new TextDecoder(data.encoding || 'windows-1252');
  const utf8 = new TextDecoder('utf-8');                // every other format is UTF-8
  const formats = {};  // by name: {extension, mediaType, description}, as the core lists them
  let shown = null;  // {name, results} of the result shown
  let comparison = null;  // {name, results} of its comparison with another report, while shown
  let leftOut = '';  // what the status adds after the next outcome: dropped files left out
  let scrollToResult = false;  // once the result's chart has its height

  // An element's text, hidden while it has none.
  const setText = (element, text) => {
    element.textContent = text;
    element.hidden = text === '';
  };

  // A finding of the report as the module labels it ("Line 251, HARD STANDING 16 against T: the
  // sentence"), and that line of the report.
  const findingItem = (element, finding, lead = '') => {
    element.replaceChildren(lead + finding.label);
    if (finding.text) {
      const code = document.createElement('code');
      code.textContent = finding.text;
      element.append(document.createElement('br'), code);
    }
    return element;
  };

  const counted = (count, one, many) => `${count.toLocaleString('en')} ${count === 1 ? one : many}`;

  // How many warnings a result has: those listed and those found beyond them.
  const warningsOf = (data) => (data.warnings || []).length + (data.notListed || 0);

  // A report's warnings in its panel ('warnings', or 'comparison-warnings' for the report
  // compared), under its name: the whole count, and how many of them the list holds; the first
  // few shown, and the rest a fold away, so that the chart starts within a screen on a phone.
  const kWarningsShown = 3;
  const showWarnings = (panel, name, data) => {
    const warnings = data.warnings || [];
    const total = warningsOf(data);
    $(panel).hidden = total === 0;
    $(`${panel}-title`).textContent = `${counted(total, 'warning', 'warnings')} in ${name}` +
      (total > warnings.length ? ` (the first ${warnings.length} listed)` : '');
    const items = warnings.map((finding) => findingItem(document.createElement('li'), finding));
    $(`${panel}-list`).replaceChildren(...items.slice(0, kWarningsShown));
    const more = $(`${panel}-more`);
    const folded = items.slice(kWarningsShown);
    more.hidden = folded.length === 0;
    more.open = false;
    more.querySelector('summary').textContent =
      `${counted(folded.length, 'more warning', 'more warnings')} listed`;
    more.querySelector('ul').replaceChildren(...folded);
  };

  // The live status line, with what was left out of the last drop.
  const tell = (text) => {
    $('progress').textContent = text + leftOut;
    leftOut = '';
  };

  // A chart whole and readable in its frame, on any screen, light or dark (in the frame only:
  // the download stays the command line's bytes, and print its 8-point A4 page): its text at 12
  // CSS pixels, its tables in one column where two do not fit, its cells narrower where one does
  // not (a 320-pixel screen), and the frame at the chart's own height, so that only the page
  // scrolls.
  const kOnScreen = '@media screen { body { font-size: 12px; margin: 4px; } ' +
    'h1 { font-size: 18px; } h1, h2, p { overflow-wrap: anywhere; } ' +
    'h2 { font-size: 13px; } }\n@media screen and (max-width: 720px) { table.page, ' +
    'table.page > tbody, table.page > tbody > tr, table.page > tbody > tr > td ' +
    '{ display: block; padding: 0; } }\n@media screen and (max-width: 320px) { table.grid th, ' +
    'table.grid td { min-width: 0; padding: 1px 2px; } }\n' +
    // Dark in a dark scheme, the coloured cells keeping their black text; print stays white.
    '@media screen and (prefers-color-scheme: dark) { html { background: #1e1e1e; } ' +
    'body { color: #e8e8e8; } table.grid th, table.grid td, table.legend td[class] ' +
    '{ color: #000000; } }';
  const fitChart = (frame) => {
    const chart = frame.contentDocument;
    if (!chart || !chart.body || frame.hidden) return;
    frame.style.height = '0';  // measured at the frame's width, not at its old height
    frame.style.height = `${chart.documentElement.scrollHeight}px`;
    if (frame.id === 'result-chart') {
      // Brought into view once the chart has its height: before, the page may still shrink. The
      // keyboard goes on from there, not from a control scrolled out of view.
      if (scrollToResult) {
        $('result-name').scrollIntoView();
        $('result-name').focus({ preventScroll: true });
      }
      scrollToResult = false;
    }
  };
  // Each chart's frame loads one empty document, once; a chart then replaces its content. A new
  // document for each chart (srcdoc) cost a navigation, several times the chart's own layout.
  const kEmptyChart = '<!DOCTYPE html><title></title>';
  const chartParser = new DOMParser();
  const frameLoaded = (frame) => new Promise((resolve) => {
    // The empty document's load, not the initial blank page's, which a browser may tell late.
    const loaded = () => {
      if (frame.contentDocument?.URL !== 'about:srcdoc') return;
      frame.removeEventListener('load', loaded);
      frame.contentWindow.addEventListener('focus', () => frame.classList.add('focused'));
      frame.contentWindow.addEventListener('blur', () => frame.classList.remove('focused'));
      resolve();
    };
    frame.addEventListener('load', loaded);
    frame.srcdoc = kEmptyChart;
  });
  const framesLoaded = new Map(
    ['result-chart', 'comparison-chart'].map((id) => [id, frameLoaded($(id))]));
  const showChart = (frame, html) => framesLoaded.get(frame.id).then(() => {
    const chart = frame.contentDocument;
    const root = chart.importNode(
      chartParser.parseFromString(html, 'text/html').documentElement, true);
    const style = chart.createElement('style');
    style.textContent = kOnScreen;
    root.querySelector('head').append(style);
    chart.documentElement.replaceWith(root);
    fitChart(frame);
  });
  const clearChart = (frame) => showChart(frame, kEmptyChart);
  window.addEventListener('resize', () => {
    fitChart($('result-chart'));
    fitChart($('comparison-chart'));
  });

  // Each conversion numbered: the worker stops one under way when a later one comes, and the
  // page hears the progress of the newest alone.
  let newestOrder = 0;
  const convert = (message) => {
    $('progress').textContent = `Converting ${message.name}…`;
    newestOrder += 1;
    worker.postMessage({ ...message, order: newestOrder });
    document.body.classList.add('converting');
  };

  // What stopped a report: its message, line, note and the cleaned lines around it. For the
  // report to compare with, beside the result shown, which stays.
  const showFailure = (data, comparing = false) => {
    if (!comparing) {
      shown = null;
      $('result').hidden = true;
    }
    $('failure').hidden = false;
    $('failure-title').textContent = comparing
      ? 'The report to compare with could not be converted'
      : 'The report could not be converted';
    $('failure-name').textContent = data.name;
    setText($('error-message'), data.message);
    setText($('error-line'), data.line > 0 ? String(data.line) : '');
    $('error-line-note').hidden = !(data.line > 0);
    const list = $('error-context');
    list.replaceChildren();
    const lines = data.lines && data.lines.length ? reportText(data).decode(data.lines).split('\n') : [];
    // Numbered as in the report, not from 1: the failing line's number is the error's.
    lines.forEach((text, index) => {
      const item = document.createElement('li');
      item.textContent = text;
      if (data.numbers[index] !== undefined) item.value = data.numbers[index];
      if (index === data.failing) {
        item.className = 'failing';
        item.setAttribute('aria-current', 'true');
      }
      list.append(item);
    });
    // A report with no cleaned lines (a NUL byte, an unreadable file) has no context to show.
    list.hidden = lines.length === 0;
    $('error-context-intro').hidden = lines.length === 0;
    const note = $('error-note');
    note.hidden = !data.note;
    if (data.note) findingItem(note, data.note, 'Note: ');
    tell(`${data.name} could not be ${comparing ? 'compared' : 'converted'}: ${data.message}` +
      (data.line > 0 ? ` (line ${data.line}).` : '.'));
    if (!comparing) {
      document.title = `${data.name} - Zqv2Grid`;
      $('close-report').hidden = false;
    }
    $('failure-title').focus();  // where a keyboard or screen reader user goes next
  };

  const showResult = (data) => {
    shown = data;
    comparison = null;
    $('show-comparison').hidden = true;
    clearChart($('comparison-chart'));
    $('failure').hidden = true;
    setText($('error-message'), '');
    setText($('error-line'), '');
    $('result').hidden = false;
    $('result-name').textContent = data.name;
    document.title = `${data.name} - Zqv2Grid`;
    showView('chart', false);
    const warningCount = warningsOf(data);
    showWarnings('warnings', data.name, data);
    $('comparison-warnings').hidden = true;
    $('result-text').textContent = reportText(data).decode(data.results.text);
    scrollToResult = true;
    showChart($('result-chart'), utf8.decode(data.results.html));
    $('close-report').hidden = false;
    tell(warningCount === 0 ? `${data.name} converted.`
      : `${data.name} converted with ${counted(warningCount, 'warning', 'warnings')}.`);
  };

  // Named as its chart's title names them: the report compared with the one shown. Its
  // warnings stand under its name, beside the shown report's.
  const showComparison = (data) => {
    comparison = data;
    $('failure').hidden = true;
    showChart($('comparison-chart'), utf8.decode(data.results.html));
    $('show-comparison').hidden = false;
    showView('comparison', false);
    showWarnings('comparison-warnings', data.name, data);
    const { differences } = JSON.parse(utf8.decode(data.results.json));
    tell(`${data.name} compared with ${shown.name}: ` +
      `${counted(differences, 'cell differs', 'cells differ')}.`);
  };

  // The download offers every format the core writes, in its order.
  const listFormats = (listed) => {
    $('download-format').replaceChildren(...listed.map((format) => {
      formats[format.name] = format;
      const option = document.createElement('option');
      option.value = format.name;
      option.textContent = `${format.extension} (${format.description})`;
      return option;
    }));
  };

  const answer = ({ data }) => {
    if (!['formats', 'progress'].includes(data.kind)) document.body.classList.remove('converting');
    if (data.kind === 'formats') {
      listFormats(data.formats);
    } else if (data.kind === 'progress') {
      if (data.order !== newestOrder) return;
      $('progress').textContent =
        `Converting ${data.name}: ${Math.round((100 * data.read) / data.size)} % read…`;
    } else if (data.kind === 'failure') {
      showFailure(data);
    } else if (data.kind === 'compare-failure') {
      showFailure(data, true);
    } else if (data.kind === 'comparison') {
      showComparison(data);
    } else {
      showResult(data);
    }
  };
  const startWorker = () => {
    worker = new Worker(workerSource);
    worker.onmessage = answer;
  };
  startWorker();

  // Starting over: the result, the pasted text and the failure go, and so does the worker, with
  // all the memory its module took.
  $('close-report').addEventListener('click', () => {
    worker.terminate();
    startWorker();
    shown = null;
    comparison = null;
    for (const id of ['result', 'failure', 'close-report']) $(id).hidden = true;
    $('paste-text').value = '';
    clearChart($('result-chart'));
    clearChart($('comparison-chart'));
    $('result-text').textContent = '';
    document.title = 'Zqv2Grid';
    $('progress').textContent = 'Report closed.';
    $('report-file').focus();
  });

  const open = (file) => {
    if (!file) return;
    $('paste-text').value = '';  // the box holds the report shown, or nothing
    convert({ name: file.name, file });
  };
  $('report-file').addEventListener('change', (event) => {
    open(event.target.files[0]);
    event.target.value = '';  // the same file can be opened again
  });
  $('convert-paste').addEventListener('click', () => {
    const text = $('paste-text').value;
    if (text.trim() === '') {
      $('progress').textContent = 'Paste a report into the box first: it is empty.';
      return;
    }
    convert({ name: 'pasted report', text });
  });
  document.addEventListener('dragover', (event) => {
    event.preventDefault();
    document.body.classList.add('dropping');
  });
  document.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
  // A dropped file converts as a chosen one (one report at a time: the status names those left
  // out); dropped text as pasted text.
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    document.body.classList.remove('dropping');
    const [file, ...others] = event.dataTransfer.files;
    if (file) {
      leftOut = others.length === 0 ? ''
        : ` Left out, one report at a time: ${others.map((other) => other.name).join(', ')}.`;
      open(file);
      return;
    }
    const text = event.dataTransfer.getData('text/plain');
    if (text.trim() !== '') {
      $('paste-text').value = text;
      convert({ name: 'dropped text', text });
    }
  });

  // One of the views: 'chart', 'text' or 'comparison'; a chart about to be replaced is not
  // fitted (`fit` false): its replacement is.
  function showView(view, fit = true) {
    const views = { chart: 'result-chart', text: 'result-text', comparison: 'comparison-chart' };
    for (const [name, id] of Object.entries(views)) {
      $(id).hidden = name !== view;
      $(`show-${name}`).setAttribute('aria-pressed', String(name === view));
    }
    // Download offers what is shown: the comparison in the formats it is written in.
    const select = $('download-format');
    for (const option of select.options) {
      option.disabled = view === 'comparison' && !(option.value in comparison.results);
    }
    if (select.selectedOptions[0]?.disabled) {
      select.value = [...select.options].find((option) => !option.disabled).value;
    }
    if (fit && view !== 'text') fitChart($(views[view]));  // the window may have changed
  }
  $('show-chart').addEventListener('click', () => showView('chart'));
  $('show-text').addEventListener('click', () => showView('text'));
  $('show-comparison').addEventListener('click', () => showView('comparison'));
  $('compare-file').addEventListener('change', (event) => {
    const file = event.target.files[0];
    event.target.value = '';
    if (file && shown) convert({ name: file.name, file, compare: true });
  });

  // Copies, and says in the live status line whether it did.
  // Where the clipboard cannot be reached (a page served over plain http from another machine
  // has none; a browser may refuse), the status says so and how to copy by hand: the result's
  // text is shown selected, for Ctrl+C; the tables are in the download.
  const copyByHand = (what, why) => {
    let hand = 'download them instead (Download as .tsv)';
    if (what.endsWith('text') && !comparing()) {
      showView('text');
      const range = document.createRange();
      range.selectNodeContents($('result-text'));
      getSelection().removeAllRanges();
      getSelection().addRange(range);
      $('result-text').focus();
      hand = 'it is selected in the Text view: copy it with Ctrl+C';
    }
    $('progress').textContent = `Could not copy ${what} (${why}); ${hand}.`;
  };
  // A table for the clipboard: its tab-separated text, and as an HTML table whose cells are
  // text to a spreadsheet (LibreOffice's sdnum, Excel's mso-number-format), so that "+3" stays
  // "+3" and "-0" stays "-0" where pasted.
  const escaped = (field) => field.replace(/&/g, '&amp;').replace(/</g, '&lt;')
    .replace(/>/g, '&gt;').replace(/"/g, '&quot;');
  const asTextCells = (tsv) => '<table>' + tsv.replace(/\r?\n$/, '').split(/\r?\n/)
    .map((row) => '<tr>' + (row === '' ? '' : row.split('\t').map((field) =>
      `<td sdnum="1033;0;@" style="mso-number-format:'\\@'">${escaped(field)}</td>`).join(''))
      + '</tr>').join('') + '</table>';
  const tableItems = (tsv) => [new ClipboardItem({
    'text/plain': new Blob([tsv], { type: 'text/plain' }),
    'text/html': new Blob([asTextCells(tsv)], { type: 'text/html' }),
  })];
  const copy = (text, what, table = false) => {
    if (!navigator.clipboard?.writeText) {
      copyByHand(what, 'this browser gives the page no clipboard here');
      return;
    }
    const written = table && navigator.clipboard.write && window.ClipboardItem
      ? navigator.clipboard.write(tableItems(text))
      : navigator.clipboard.writeText(text);
    const kept = table ? ', their cells as text so that a spreadsheet keeps every sign ' +
      '(Download as .xlsx gives a workbook)' : '';
    written.then(
      () => { $('progress').textContent = `Copied ${what}${kept}.`; },
      (error) => copyByHand(what, error.message));
  };
  // The comparison while it is shown, else the result.
  const comparing = () => comparison !== null && !$('comparison-chart').hidden;
  // The comparison's text is UTF-8 (its arrows), the result's the report's own code page.
  $('copy-text').addEventListener('click', () => {
    if (!shown) return;
    if (comparing()) copy(utf8.decode(comparison.results.text), 'the comparison text');
    else copy(reportText(shown).decode(shown.results.text), 'the result text');
  });
  $('copy-table').addEventListener('click', () => {
    if (!shown) return;
    if (comparing()) copy(utf8.decode(comparison.results.tsv), 'the comparison table', true);
    else copy(utf8.decode(shown.results.tsv), 'the tables', true);
  });
  const baseName = (name) => name.replace(/\.[^.]*$/, '');
  $('download').addEventListener('click', () => {
    if (!shown) return;
    const format = $('download-format').value;
    const bytes = comparing() ? comparison.results[format] : shown.results[format];
    const blob = new Blob([bytes], { type: formats[format].mediaType });
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    // Named as the window names a saved result, never as the report itself.
    link.download = (comparing()
      ? `${baseName(comparison.name)}-compared-with-${baseName(shown.name)}`
      : `${baseName(shown.name)}-tables`) + formats[format].extension;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  });
  $('print').addEventListener('click', () => window.print());
  // However printing starts (the button, Ctrl+P, the browser's menu), a result prints as its
  // chart: from the Text view, the chart is shown while it prints. A failure prints as it is.
  let viewBeforePrint = null;
  window.addEventListener('beforeprint', () => {
    if (shown && !$('result-text').hidden) {
      viewBeforePrint = 'text';
      showView('chart');
    }
  });
  window.addEventListener('afterprint', () => {
    if (viewBeforePrint && shown) showView(viewBeforePrint);
    viewBeforePrint = null;
  });

  // For tests and scripts: a format's bytes of the result shown, as the command line writes them,
  // and how long its conversion took and how much memory the module held then.
  // Served over http(s), the page keeps its files for offline use; opened as a file it has them.
  // Linked here, not in the page: opened as a file, the browser could not fetch it (no CORS).
  if (location.protocol.startsWith('http')) {
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.append(manifest);
    if ('serviceWorker' in navigator) {
      // A page opened from the kept files of an earlier build: once the new build's service
      // worker takes over, the player is told that a reload shows it.
      const kept = navigator.serviceWorker.controller !== null;
      navigator.serviceWorker.addEventListener('controllerchange', () => {
        if (kept) tell('A new version of this page is ready: reload the page to use it.');
      });
      navigator.serviceWorker.register('service-worker.js');
    }
  }

  window.zqvResultBytes = (format) => (shown ? shown.results[format] : null);
  window.zqvComparisonBytes = (format) => (comparison ? comparison.results[format] : null);
  window.zqvLastConversion = () =>
    (shown ? { convertMs: shown.convertMs, readMs: shown.readMs, memoryBytes: shown.memoryBytes }
      : null);
})();
