// Converts reports away from the page, so that the page never freezes: the module converts a
// file as its chunks arrive from the browser, which reads on meanwhile, and never holds the
// whole report; the results come back as bytes, each format as the command line writes it. The
// report shown is kept, to compare another with it.

// The most bytes read back from the file at once, and the bytes read between progress messages.
const kChunk = 16 << 20;
const core = ZqvCore();
let shown = null;  // the BrowserReport whose result the page shows

// Gives the module a report's next chunk: false once the report has failed (a NUL byte, no
// memory), when it has no room and takes no more.
function fed(report, bytes) {
  const room = report.room(bytes.length);
  if (room === null) return false;
  room.set(bytes);
  return report.filled(bytes.length);
}

// The module's code starts unoptimised, and the browser optimises what has run often: a report
// of the module's own (warmUpReport), converted as a file is (in chunks of 64 KiB, as a file's
// stream gives them) and written in every format, before any file arrives, brings the first
// file the conversion's full speed. Should it fail, a file only converts more slowly.
const kWarmUpChunk = 64 << 10;
function warmUp(module) {
  const bytes = module.warmUpReport();
  const report = new module.BrowserReport('warm-up');
  try {
    report.begin(bytes.length);
    for (let at = 0; at < bytes.length; at += kWarmUpChunk) {
      fed(report, bytes.subarray(at, at + kWarmUpChunk));
    }
    report.finish(true);
    for (const format of module.formats()) report.written(format.name);
  } catch {
    // the warm-up only saves time
  } finally {
    report.delete();
  }
}

// The formats, as the core lists them, told to the page before any result; then the warm-up,
// which a conversion waits for.
core.then((module) => {
  self.postMessage({ kind: 'formats', formats: module.formats() });
  warmUp(module);
});

// The start of a file as the browser read it, kept for reading lines back: its chunks, as long
// as they are no more than 16 MiB in all. A read of the file costs several milliseconds by the
// call, and the lines read back are often all near the report's start.
const kKept = 16 << 20;
class KeptStart {
  constructor() {
    this.chunks = [];  // {start, bytes}, in the file's order
    this.size = 0;
    this.full = false;  // a chunk was left out: none after it is kept
  }

  keep(bytes) {
    this.full ||= this.size + bytes.length > kKept;
    if (this.full) return;
    this.chunks.push({ start: this.size, bytes });
    this.size += bytes.length;
  }

  // The file's bytes from `offset`, up to `length` and to the end of the chunk that holds
  // them; null beyond what is kept.
  slice(offset, length) {
    const held = this.chunks.find(
      ({ start, bytes }) => offset >= start && offset < start + bytes.length);
    if (!held) return null;
    const from = offset - held.start;
    return held.bytes.subarray(from, Math.min(from + length, held.bytes.length));
  }
}

// The slices of a file, as the module asks for them to read lines back after the conversion
// (null where the file cannot be read, as when it changed on the disk): from what is kept of
// its start, then from the file, a read at a time, the first of the 1 MiB the module asks for
// and each next one twice the last, up to 16 MiB: the browser's reads cost more by the call
// than by the byte, and the lines wanted may end soon after the kept start.
const kFirstSlice = 1 << 20;
function sliceReader(file, kept) {
  const reader = new FileReaderSync();
  let chunk = new Uint8Array(0);
  let chunkStart = 0;
  let ahead = kFirstSlice;
  return (offset, length) => {
    const held = kept.slice(offset, length);
    if (held) return held;
    try {
      if (offset < chunkStart || offset + length > chunkStart + chunk.length) {
        const end = Math.min(file.size, offset + Math.max(length, ahead));
        ahead = Math.min(2 * ahead, kChunk);
        chunk = new Uint8Array(reader.readAsArrayBuffer(file.slice(offset, end)));
        chunkStart = offset;
      }
      return chunk.subarray(offset - chunkStart, offset - chunkStart + length);
    } catch {
      return null;
    }
  };
}

// Feeds the chunks of the message's file to the module as the browser reads them: the browser
// goes on reading while the module converts. Its status, or null where a later message came
// meanwhile; `spent.readMs` keeps the time spent waiting for the browser's reads, for the
// benchmark. Each 16 MiB read is told to the page; the file's start is kept.
async function fedFile(report, data, spent, kept) {
  const { file, name, order } = data;
  report.begin(file.size);
  const reader = file.stream().getReader();
  let read = 0;
  let told = 0;
  let readable = true;
  try {
    for (;;) {
      const waited = performance.now();
      const { done, value } = await reader.read();
      spent.readMs += performance.now() - waited;
      if (order !== newestOrder) {  // another report was chosen meanwhile: this one stops
        reader.cancel();
        return null;
      }
      if (done) break;
      const more = fed(report, value);
      kept.keep(value);
      if (!more) {
        reader.cancel();
        break;
      }
      read += value.length;
      if (read - told >= kChunk || read === file.size) {
        told = read;
        self.postMessage({ kind: 'progress', name, order, read, size: file.size });
      }
    }
  } catch {
    readable = false;  // the file changed on the disk, or is gone
  }
  return report.finish(readable);
}

// Converts a report (a file, or pasted text): the report, and its status; null where another
// report was chosen before it was read.
async function converted(module, data) {
  const report = new module.BrowserReport(data.name);
  try {
    const spent = { readMs: 0 };
    const started = performance.now();
    let status;
    if (data.file) {
      const kept = new KeptStart();
      report.setFile(sliceReader(data.file, kept));
      status = await fedFile(report, data, spent, kept);
      if (status === null) {
        report.delete();
        return null;
      }
    } else {
      report.addText(data.text);
      status = report.convert();
    }
    status.convertMs = performance.now() - started;  // for the benchmark: reading included
    status.readMs = spent.readMs;
    report.release();
    return { report, status };
  } catch (error) {
    report.delete();
    throw error;
  }
}

function failure(kind, name, status) {
  return { kind, name, encoding: status.encoding, message: status.message, line: status.line,
           lines: status.lines || null,
           numbers: status.numbers || [], failing: status.failing, note: status.note || null };
}

// One report at a time, in the order the page sent them: a conversion waits for the file's
// chunks, and another message must not start meanwhile. Each is numbered by the page; a
// conversion under way stops once a later one arrives (newestOrder).
let queue = Promise.resolve();
let newestOrder = 0;
self.onmessage = ({ data }) => {
  newestOrder = Math.max(newestOrder, data.order || 0);
  queue = queue.then(() => handle(data));
};

async function handle(data) {
  const module = await core;
  let report = null;
  let status = null;
  try {
    const outcome = await converted(module, data);
    if (outcome === null) return;
    ({ report, status } = outcome);
    if (!status.ok) {
      self.postMessage(failure(data.compare ? 'compare-failure' : 'failure', data.name, status));
      return;
    }
    if (data.compare && shown) {
      // Every format the command line compares in, as its --compare writes it.
      const results = shown.comparisonResults(report);
      self.postMessage({ kind: 'comparison', name: data.name, results,
                         warnings: status.warnings, notListed: status.warningsNotListed },
                       Object.values(results).map((bytes) => bytes.buffer));
      return;
    }
    const formats = module.formats().map((format) => format.name);
    const results = {};
    for (const format of formats) results[format] = report.written(format);
    shown?.delete();
    shown = report;
    report = null;
    self.postMessage({ kind: 'result', name: data.name, encoding: status.encoding, results,
                       warnings: status.warnings,
                       notListed: status.warningsNotListed, convertMs: status.convertMs, readMs: status.readMs,
                       memoryBytes: module.HEAP8 ? module.HEAP8.length : 0 },
                     formats.map((format) => results[format].buffer));
  } catch (error) {  // the module out of memory, and the like
    self.postMessage(failure(data.compare ? 'compare-failure' : 'failure', data.name,
                             { message: String(error.message || error), line: 0, failing: -1 }));
  } finally {
    report?.delete();
  }
}
