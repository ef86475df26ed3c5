// Converts reports away from the page, so that the page never freezes: the module reads a file
// slice by slice as it converts it, so that it never holds the whole report; the results come
// back as bytes, each format as the command line writes it. The report shown is kept, to
// compare another with it.
const kChunk = 16 << 20;  // bytes read from the file at once, and between progress messages
const core = ZqvCore();
let shown = null;  // the BrowserReport whose result the page shows

// The formats, as the core lists them, told to the page before any result.
core.then((module) => self.postMessage({ kind: 'formats', formats: module.formats() }));

// The slices of a file, as the module asks for them (null where the file cannot be read, as
// when it changed on the disk). The file is read a few megabytes at a time, each read told to
// the page: the browser's reads cost more by the call than by the byte. `spent` keeps the
// time the reads take, for the benchmark.
function sliceReader(file, name, spent) {
  const reader = new FileReaderSync();
  let chunk = new Uint8Array(0);
  let chunkStart = 0;
  return (offset, length) => {
    try {
      if (offset < chunkStart || offset + length > chunkStart + chunk.length) {
        const started = performance.now();
        const end = Math.min(file.size, offset + Math.max(length, kChunk));
        chunk = new Uint8Array(reader.readAsArrayBuffer(file.slice(offset, end)));
        chunkStart = offset;
        self.postMessage({ kind: 'progress', name, read: end, size: file.size });
        spent.readMs += performance.now() - started;
      }
      return chunk.subarray(offset - chunkStart, offset - chunkStart + length);
    } catch {
      return null;
    }
  };
}

// Converts a report (a file, or pasted text) as it reads it: the report, and its status.
function converted(module, data) {
  const report = new module.BrowserReport(data.name);
  const spent = { readMs: 0 };
  if (data.file) {
    report.setFile(sliceReader(data.file, data.name, spent));
  } else {
    report.addText(data.text);
  }
  const started = performance.now();
  const status = report.convert();
  status.convertMs = performance.now() - started;  // for the benchmark: reading included
  status.readMs = spent.readMs;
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
                       convertMs: status.convertMs, readMs: status.readMs,
                       memoryBytes: module.HEAP8 ? module.HEAP8.length : 0 },
                     formats.map((format) => results[format].buffer));
  } catch (error) {  // the module out of memory, and the like
    self.postMessage(failure(data.compare ? 'compare-failure' : 'failure', data.name,
                             { message: String(error.message || error), line: 0, failing: -1 }));
  } finally {
    report?.delete();
  }
};
