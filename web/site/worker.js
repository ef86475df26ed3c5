// Converts a report away from the page, so that the page never freezes: a file is read in
// pieces and handed to the core as it is read; the results come back as bytes, each format as
// the command line writes it.
const kPiece = 8 << 20;
const kFormats = ['text', 'tsv', 'csv', 'json', 'html', 'xlsx'];
const core = ZqvCore();

self.onmessage = async ({ data }) => {
  const module = await core;
  const report = new module.BrowserReport(data.name);
  try {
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
    const convertMs = performance.now() - started;  // for the benchmark
    report.release();
    if (!status.ok) {
      self.postMessage({ kind: 'failure', name: data.name, message: status.message,
                         line: status.line, lines: status.lines || null, failing: status.failing });
      return;
    }
    const results = {};
    for (const format of kFormats) results[format] = report.written(format);
    self.postMessage({ kind: 'result', name: data.name, results, convertMs,
                       memoryBytes: module.HEAP8 ? module.HEAP8.length : 0 },
                     kFormats.map((format) => results[format].buffer));
  } catch (error) {  // the module out of memory, and the like
    self.postMessage({ kind: 'failure', name: data.name, message: String(error.message || error),
                       line: 0, lines: null, failing: -1 });
  } finally {
    report.delete();
  }
};
