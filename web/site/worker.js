// Converts a report away from the page, so that the page never freezes: a file is read in
// pieces and handed to the core as it is read; the results come back as bytes, each format as
// the command line writes it.
const kPiece = 1 << 20;
const kFormats = ['text', 'tsv', 'csv', 'json', 'html', 'xlsx'];
const core = ZqvCore();

self.onmessage = async ({ data }) => {
  const module = await core;
  const report = new module.BrowserReport(data.name);
  try {
    if (data.file) {
      for (let offset = 0; offset < data.file.size; offset += kPiece) {
        report.add(new Uint8Array(await data.file.slice(offset, offset + kPiece).arrayBuffer()));
        self.postMessage({ kind: 'progress', name: data.name,
                           read: Math.min(offset + kPiece, data.file.size), size: data.file.size });
      }
    } else {
      report.addText(data.text);
    }
    const status = report.convert();
    report.release();
    if (!status.ok) {
      self.postMessage({ kind: 'failure', name: data.name, message: status.message,
                         line: status.line, lines: status.lines || null, failing: status.failing });
      return;
    }
    const results = {};
    for (const format of kFormats) results[format] = report.written(format);
    self.postMessage({ kind: 'result', name: data.name, results },
                     kFormats.map((format) => results[format].buffer));
  } catch (error) {  // the module out of memory, and the like
    self.postMessage({ kind: 'failure', name: data.name, message: String(error.message || error),
                       line: 0, lines: null, failing: -1 });
  } finally {
    report.delete();
  }
};
