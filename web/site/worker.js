// Converts reports away from the page, so that the page never freezes: a file is read in
// pieces straight into the module's memory; the results come back as bytes, each format as
// the command line writes it. The report shown is kept, to compare another with it.
const kPiece = 8 << 20;
const core = ZqvCore();
let shown = null;  // the BrowserReport whose result the page shows

// The formats, as the core lists them, told to the page before any result.
core.then((module) => self.postMessage({ kind: 'formats', formats: module.formats() }));

// Reads a report (a file, or pasted text) and converts it: the report, and its status.
function converted(module, data) {
  const report = new module.BrowserReport(data.name);
  if (data.file) {
    report.reserve(data.file.size);
    const reader = new FileReaderSync();
    for (let offset = 0; offset < data.file.size; offset += kPiece) {
      const piece = new Uint8Array(reader.readAsArrayBuffer(data.file.slice(offset, offset + kPiece)));
      module.HEAPU8.set(piece, report.room(piece.length));  // straight into the report
      self.postMessage({ kind: 'progress', name: data.name,
                         read: Math.min(offset + kPiece, data.file.size), size: data.file.size });
    }
  } else {
    report.addText(data.text);
  }
  const started = performance.now();
  const status = report.convert();
  status.convertMs = performance.now() - started;  // for the benchmark
  report.release();
  return { report, status };
}

function failure(kind, name, status) {
  return { kind, name, message: status.message, line: status.line, lines: status.lines || null,
           numbers: status.numbers || [], failing: status.failing, note: status.note || null };
}

self.onmessage = async ({ data }) => {
  const module = await core;
  let report = null;
  let status = null;
  try {
    ({ report, status } = converted(module, data));
    if (!status.ok) {
      self.postMessage(failure(data.compare ? 'compare-failure' : 'failure', data.name, status));
      return;
    }
    if (data.compare && shown) {
      // Every format the command line compares in, as its --compare writes it.
      const results = shown.comparisonResults(report);
      self.postMessage({ kind: 'comparison', name: data.name, results },
                       Object.values(results).map((bytes) => bytes.buffer));
      return;
    }
    const formats = module.formats().map((format) => format.name);
    const results = {};
    for (const format of formats) results[format] = report.written(format);
    shown?.delete();
    shown = report;
    report = null;
    self.postMessage({ kind: 'result', name: data.name, results, warnings: status.warnings,
                       convertMs: status.convertMs,
                       memoryBytes: module.HEAP8 ? module.HEAP8.length : 0 },
                     formats.map((format) => results[format].buffer));
  } catch (error) {  // the module out of memory, and the like
    self.postMessage(failure(data.compare ? 'compare-failure' : 'failure', data.name,
                             { message: String(error.message || error), line: 0, failing: -1 }));
  } finally {
    report?.delete();
  }
};
