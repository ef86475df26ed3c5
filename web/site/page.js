'use strict';
// The page: it opens a report (chosen, dropped or pasted), has the worker convert it, and shows
// the result as the colour chart or as text, to copy, download and print; or the failure, with
// the cleaned report's lines around the one that stopped it.
(() => {
  const $ = (id) => document.getElementById(id);
  const workerSource = URL.createObjectURL(
    new Blob([self.ZQV_WORKER_SOURCE], { type: 'text/javascript' }));
  let worker = null;  // started below, and anew when a report is closed
  const reportText = new TextDecoder('windows-1252');  // the result text keeps the report's bytes
  const utf8 = new TextDecoder('utf-8');                // every other format is UTF-8
  const formats = {};  // by name: {extension, mediaType, description}, as the core lists them
  let shown = null;  // {name, results} of the result shown
  let comparison = null;  // {name, results} of its comparison with another report, while shown

  // An element's text, hidden while it has none.
  const setText = (element, text) => {
    element.textContent = text;
    element.hidden = text === '';
  };

  // A finding of the report: "Line 251: the sentence", and that line of the report.
  const findingItem = (element, finding, lead = '') => {
    element.replaceChildren(lead + (finding.line > 0 ? `Line ${finding.line}: ${finding.message}`
      : finding.message));
    if (finding.text) {
      const code = document.createElement('code');
      code.textContent = finding.text;
      element.append(document.createElement('br'), code);
    }
    return element;
  };

  const showWarnings = (warnings) => {
    const panel = $('warnings');
    panel.hidden = warnings.length === 0;
    $('warnings-title').textContent =
      warnings.length === 1 ? '1 warning' : `${warnings.length} warnings`;
    $('warnings-list').replaceChildren(
      ...warnings.map((finding) => findingItem(document.createElement('li'), finding)));
  };

  // A chart whole and readable in its frame, on any screen (in the frame only: the download
  // stays the command line's bytes, and print its 8-point A4 page): its text at 12 CSS pixels,
  // its tables in one column where two do not fit, and the frame at the chart's own height, so
  // that only the page scrolls.
  const kOnScreen = '@media screen { body { font-size: 12px; margin: 4px; } h1 { font-size: 18px; } ' +
    'h2 { font-size: 13px; } }\n@media screen and (max-width: 720px) { table.page, ' +
    'table.page > tbody, table.page > tbody > tr, table.page > tbody > tr > td ' +
    '{ display: block; padding: 0; } }';
  const fitChart = (frame) => {
    const chart = frame.contentDocument;
    if (!chart || !chart.body || frame.hidden) return;
    frame.style.height = '0';  // measured at the frame's width, not at its old height
    frame.style.height = `${chart.documentElement.scrollHeight}px`;
    if (frame.id === 'result-chart') {
      document.documentElement.style.setProperty('--chart-height', frame.style.height);
    }
  };
  const showChart = (frame, html) => {
    frame.onload = () => {
      const style = frame.contentDocument.createElement('style');
      style.textContent = kOnScreen;
      frame.contentDocument.head.append(style);
      frame.contentWindow.addEventListener('focus', () => frame.classList.add('focused'));
      frame.contentWindow.addEventListener('blur', () => frame.classList.remove('focused'));
      fitChart(frame);
    };
    frame.srcdoc = html;
  };
  window.addEventListener('resize', () => {
    fitChart($('result-chart'));
    fitChart($('comparison-chart'));
  });

  const convert = (message) => {
    $('progress').textContent = `Converting ${message.name}…`;
    worker.postMessage(message);
  };

  const showFailure = (data) => {
    shown = null;
    $('result').hidden = true;
    $('failure').hidden = false;
    $('failure-name').textContent = data.name;
    setText($('error-message'), data.message);
    setText($('error-line'), data.line > 0 ? String(data.line) : '');
    $('error-line-note').hidden = !(data.line > 0);
    const list = $('error-context');
    list.replaceChildren();
    const lines = data.lines && data.lines.length ? reportText.decode(data.lines).split('\n') : [];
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
    const note = $('error-note');
    note.hidden = !data.note;
    if (data.note) findingItem(note, data.note, 'Note: ');
    document.title = `${data.name} - Zqv2Grid`;
    $('progress').textContent = `${data.name} could not be converted: ${data.message}` +
      (data.line > 0 ? ` (line ${data.line}).` : '.');
    $('close-report').hidden = false;
    $('failure-title').focus();  // where a keyboard or screen reader user goes next
  };

  const showResult = (data) => {
    shown = data;
    comparison = null;
    $('show-comparison').hidden = true;
    $('comparison-chart').srcdoc = '';
    $('failure').hidden = true;
    setText($('error-message'), '');
    setText($('error-line'), '');
    $('result').hidden = false;
    $('result-name').textContent = data.name;
    document.title = `${data.name} - Zqv2Grid`;
    showView('chart');
    showWarnings(data.warnings || []);
    $('result-text').textContent = reportText.decode(data.results.text);
    showChart($('result-chart'), utf8.decode(data.results.html));
    $('close-report').hidden = false;
    $('progress').textContent = `${data.name} converted.`;
    $('result-name').scrollIntoView();
  };

  // A second report that fails says so, and changes nothing else.
  const showComparisonFailure = (data) => {
    $('progress').textContent = `${data.name} could not be compared: ${data.message}` +
      (data.line > 0 ? ` (line ${data.line}).` : '.');
  };

  // Named as its chart's title names them: the report compared with the one shown.
  const showComparison = (data) => {
    comparison = data;
    showChart($('comparison-chart'), utf8.decode(data.results.html));
    $('show-comparison').hidden = false;
    showView('comparison');
    $('progress').textContent = `${data.name} compared with ${shown.name}.`;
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
    if (data.kind === 'formats') {
      listFormats(data.formats);
    } else if (data.kind === 'progress') {
      $('progress').textContent =
        `Converting ${data.name}: ${Math.round((100 * data.read) / data.size)} % read…`;
    } else if (data.kind === 'failure') {
      showFailure(data);
    } else if (data.kind === 'compare-failure') {
      showComparisonFailure(data);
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
    $('result-chart').srcdoc = '';
    $('comparison-chart').srcdoc = '';
    $('result-text').textContent = '';
    document.title = 'Zqv2Grid';
    $('progress').textContent = 'Report closed.';
    $('report-file').focus();
  });

  const open = (file) => {
    if (file) convert({ name: file.name, file });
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
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    document.body.classList.remove('dropping');
    open(event.dataTransfer.files[0]);
  });

  // One of the views: 'chart', 'text' or 'comparison'.
  function showView(view) {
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
    if (view !== 'text') fitChart($(views[view]));  // the window may have changed meanwhile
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
  const copy = (text, what) => {
    navigator.clipboard.writeText(text).then(
      () => { $('progress').textContent = `Copied ${what}.`; },
      (error) => { $('progress').textContent = `Could not copy ${what}: ${error.message}`; });
  };
  $('copy-text').addEventListener('click', () => {
    if (shown) copy(reportText.decode(shown.results.text), 'the result text');
  });
  $('copy-table').addEventListener('click', () => {
    if (shown) copy(utf8.decode(shown.results.tsv), 'the tables');
  });
  // The comparison while it is shown, else the result.
  const comparing = () => comparison !== null && !$('comparison-chart').hidden;
  const baseName = (name) => name.replace(/\.[^.]*$/, '');
  $('download').addEventListener('click', () => {
    if (!shown) return;
    const format = $('download-format').value;
    const bytes = comparing() ? comparison.results[format] : shown.results[format];
    const blob = new Blob([bytes], { type: formats[format].mediaType });
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = (comparing()
      ? `${baseName(comparison.name)}-compared-with-${baseName(shown.name)}`
      : baseName(shown.name)) + formats[format].extension;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  });
  $('print').addEventListener('click', () => {
    if (!comparing()) showView('chart');
    window.print();
  });

  // For tests and scripts: a format's bytes of the result shown, as the command line writes them,
  // and how long its conversion took and how much memory the module held then.
  // Served over http(s), the page keeps its files for offline use; opened as a file it has them.
  if ('serviceWorker' in navigator && location.protocol.startsWith('http')) {
    navigator.serviceWorker.register('service-worker.js');
  }

  window.zqvResultBytes = (format) => (shown ? shown.results[format] : null);
  window.zqvComparisonBytes = (format) => (comparison ? comparison.results[format] : null);
  window.zqvLastConversion = () =>
    (shown ? { convertMs: shown.convertMs, readMs: shown.readMs, memoryBytes: shown.memoryBytes }
      : null);
})();
