// The page as a player meets it, in headless Chromium (Debian's) driven by puppeteer-core: for
// a table of reports, the results the page gives in every format equal the command line's byte
// for byte, and its failures show the command line's messages and line numbers; a report can be
// chosen, dropped or pasted, by keyboard too; the comparison explains itself; long names fit a
// phone; the chart prints on one A4 page from anywhere; and the page fetches nothing outside its
// own folder and logs no error.
//   node --test page_test.mjs   (ZQV_SITE, ZQV_CLI and ZQV_SOURCE in the environment)
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { startFlow } from 'lighthouse';
import puppeteer from 'puppeteer-core';

const site = process.env.ZQV_SITE;
const cli = process.env.ZQV_CLI;
const source = process.env.ZQV_SOURCE;
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'zqv-page-'));
// The formats as the command line lists them in its unknown-format message: "... (text, tsv, ...)".
const formats = spawnSync(cli, ['--format', '?', '-'], { input: '' }).stderr.toString()
  .match(/unknown format .*\((.*)\)$/m)[1].split(', ');

// The reports, each written to a file of its own.
const reports = {
  'sample_report.txt': fs.readFileSync(path.join(source, 'examples/sample_report.txt')),
  'malformed.txt': fs.readFileSync(path.join(source, 'tests/fixtures/malformed_report.txt')),
  'warned.txt': fs.readFileSync(path.join(source, 'tests/fixtures/warned_report.txt')),
  'misspelled.txt':
    fs.readFileSync(path.join(source, 'tests/fixtures/misspelled_header_report.txt')),
  'outside.txt': Buffer.from('HARD STANDING 16 versus 5 up\r\n+1\r\nNever Surrender\r\n'),
  'soft_t.txt': Buffer.from('SOFT DOUBLING A,7 versus T up\n+1\n'),
  'nul.txt': Buffer.from('INSURANCE INDEX\n\0'),
  'empty.txt': Buffer.alloc(0),
  'line_ends.txt': Buffer.from('INSURANCE INDEX\r\n+3\rHARD DOUBLING 9 versus 2 up\n+1\r\n'),
  'high_bytes.txt': Buffer.concat([Buffer.from('INSURANCE INDEX\n'),
    Buffer.from(Array.from({ length: 128 }, (_, i) => 0x80 + i)),
    Buffer.from('\n')]),
  'long_line.txt': Buffer.concat([Buffer.from('INSURANCE INDEX\n'), Buffer.alloc(10_000_000, '7'),
    Buffer.from('\n')]),
  // As an editor saves it: UTF-8, a minus sign typed for "-", a half in a comment.
  'utf8.txt': Buffer.from('INSURANCE INDEX\nDetermined index(es): \u22121\n' +
    'HARD STANDING 16 versus T up\nDetermined index(es): +0 (\u00bd)\n', 'utf8'),
};
for (const [name, bytes] of Object.entries(reports)) fs.writeFileSync(path.join(work, name), bytes);

// Windows-1252, decoded here rather than by Node's TextDecoder, which reads it as Latin-1.
const kHigh = [0x20AC, 0x81, 0x201A, 0x192, 0x201E, 0x2026, 0x2020, 0x2021, 0x2C6, 0x2030, 0x160,
  0x2039, 0x152, 0x8D, 0x17D, 0x8F, 0x90, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
  0x2DC, 0x2122, 0x161, 0x203A, 0x153, 0x9D, 0x17E, 0x178];
function windows1252(bytes) {
  const codes = Uint16Array.from(bytes, (b) => (b >= 0x80 && b <= 0x9F ? kHigh[b - 0x80] : b));
  let text = '';
  for (let i = 0; i < codes.length; i += 0x8000) {
    text += String.fromCharCode.apply(null, codes.subarray(i, i + 0x8000));
  }
  return text;
}

// Report text as the page shows it: UTF-8 where it is well-formed UTF-8 beyond ASCII,
// Windows-1252 otherwise.
function reportText(bytes) {
  try {
    const text = new TextDecoder('utf-8', { fatal: true }).decode(bytes);
    if (/[^\x00-\x7f]/.test(text)) return text;
  } catch {}
  return windows1252(bytes);
}

// What the command line gives for a report: each format's bytes, or its one failure line.
function commandLine(name) {
  const outcome = {};
  for (const format of formats) {
    // Named as the page names it: by the file's name.
    const run = spawnSync(cli, ['--format', format, name], { cwd: work, maxBuffer: 1 << 30 });
    if (run.status !== 0) return { status: run.status, error: run.stderr.toString() };
    outcome[format] = run.stdout;
  }
  return { status: 0, results: outcome };
}

let browser;
let page;
const requests = [];
const consoleErrors = [];  // what the page logs as errors, as it is opened as a file

before(async () => {
  browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           `--user-data-dir=${path.join(work, 'profile')}`, '--allow-file-access-from-files'],
  });
  page = await browser.newPage();
  page.on('request', (request) => requests.push(request.url()));
  page.on('console', (message) => {
    if (message.type() === 'error') consoleErrors.push(message.text());
  });
  await page.goto(`file://${site}/index.html`);
});

after(async () => {
  await browser?.close();
  fs.rmSync(work, { recursive: true, force: true });
});

// Waits until the page has shown the outcome of the report named.
async function outcomeShown(name) {
  await page.waitForFunction(
    (shown) => {
      const status = document.getElementById('progress').textContent;
      return status === `${shown} converted.` || status.startsWith(`${shown} converted with `) ||
        status.startsWith(`${shown} could not be converted:`);
    },
    { timeout: 60_000 }, name);
}

async function resultBytes(format, hook = 'zqvResultBytes') {
  const base64 = await page.evaluate((wanted, from) => {
    const bytes = window[from](wanted);
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(binary);
  }, format, hook);
  return Buffer.from(base64, 'base64');
}

async function checkAgainstCommandLine(name) {
  const expected = commandLine(name);
  await outcomeShown(name);
  const shownError = await page.$eval('#error-message', (e) => (e.hidden ? null : e.textContent));
  const shownLine = await page.$eval('#error-line', (e) => (e.hidden ? null : e.textContent));
  if (expected.status === 0) {
    assert.equal(shownError, null, `${name}: no error shown`);
    for (const format of formats) {
      assert.ok((await resultBytes(format)).equals(expected.results[format]),
                `${name}: ${format} as the command line writes it`);
    }
    const text = await page.$eval('#result-text', (e) => e.textContent);
    assert.equal(text, reportText(expected.results.text));
  } else {
    const line = expected.error.split('\n')[0];  // the error; a note may follow
    const located = line.match(/^zqv2grid-cli: .*?:(\d+): (.*)$/);
    assert.equal(shownError, located ? located[2] : line.replace(/^zqv2grid-cli: /, ''), name);
    assert.equal(shownLine, located ? located[1] : null, `${name}: the line`);
  }
}

test('every report converts as on the command line, chosen in the file input', async () => {
  const input = await page.$('#report-file');
  for (const name of Object.keys(reports)) {
    await input.uploadFile(path.join(work, name));
    await checkAgainstCommandLine(name);
  }
});

// A report with more warnings than are listed: every count gives the whole, the list its first
// hundred, as the command line and the JSON download count them.
test('every count of warnings says the whole, and how many are listed', async () => {
  const entry = 'HARD DOUBLING 9 versus 2 up\n+1\n';
  fs.writeFileSync(path.join(work, 'many.txt'), entry.repeat(151));  // 150 given again
  await (await page.$('#report-file')).uploadFile(path.join(work, 'many.txt'));
  await outcomeShown('many.txt');
  assert.equal(await page.$eval('#warnings-title', (e) => e.textContent),
               '150 warnings in many.txt (the first 100 listed)');
  assert.equal(await page.$eval('#progress', (e) => e.textContent),
               'many.txt converted with 150 warnings.');
  assert.equal(await page.$$eval('#warnings li', (list) => list.length), 100);
  // The first few shown, the rest a fold away that the keyboard opens.
  assert.equal(await page.$$eval('#warnings-list li', (list) => list.length), 3);
  assert.equal(await page.$eval('#warnings-more summary', (e) => e.textContent),
               '97 more warnings listed');
  assert.equal(await page.$eval('#warnings-more', (e) => e.open), false);
  await page.focus('#warnings-more summary');
  await page.keyboard.press('Enter');
  assert.equal(await page.$eval('#warnings-more', (e) => e.open), true);

  const json = JSON.parse((await resultBytes('json')).toString());
  assert.equal(json.warnings.length + json.warningsNotListed, 150, 'as the JSON counts them');
  const more = spawnSync(cli, ['many.txt'], { cwd: work }).stderr.toString();
  assert.match(more, /many\.txt: warning: 50 more warnings not shown/, 'as the command line does');
  // On a phone the chart starts within a screen of the result's heading.
  await page.setViewport({ width: 360, height: 740, deviceScaleFactor: 1, isMobile: true });
  fs.copyFileSync(path.join(work, 'many.txt'), path.join(work, 'many-on-a-phone.txt'));
  await (await page.$('#report-file')).uploadFile(path.join(work, 'many-on-a-phone.txt'));
  await outcomeShown('many-on-a-phone.txt');
  const below = await page.evaluate(() => document.getElementById('result-chart')
    .getBoundingClientRect().top - document.getElementById('result-name')
    .getBoundingClientRect().top);
  assert.ok(below < 740, `the chart starts ${below} px below the heading`);
  await page.setViewport({ width: 800, height: 600, deviceScaleFactor: 1 });
});

// A download is named as the window names a saved result, so that it never takes the name of
// the report it came from; a comparison by both reports.
test('downloads are named REPORT-tables, a comparison by both reports', async () => {
  await (await page.$('#report-file')).uploadFile(path.join(work, 'sample_report.txt'));
  await outcomeShown('sample_report.txt');
  const names = await page.evaluate(async (wanted) => {
    const click = HTMLAnchorElement.prototype.click;
    const named = [];
    HTMLAnchorElement.prototype.click = function clicked() { named.push(this.download); };
    try {
      for (const format of wanted) {
        document.getElementById('download-format').value = format;
        document.getElementById('download').click();
      }
    } finally {
      HTMLAnchorElement.prototype.click = click;
    }
    return named;
  }, formats);
  assert.deepEqual(names, formats.map((format) =>
    `sample_report-tables.${format === 'text' ? 'txt' : format}`));
});

test('Download offers every format the command line writes, each with its extension', async () => {
  await page.waitForFunction(() => document.querySelectorAll('#download-format option').length > 0);
  const offered = await page.$$eval('#download-format option',
    (options) => options.map((option) => [option.value, option.textContent]));
  assert.deepEqual(offered.map(([value]) => value), formats);
  for (const [format, label] of offered) {
    assert.match(label, new RegExp(`^\\.${format === 'text' ? 'txt' : format} \\(.+\\)$`));
  }
});

test('a failure shows the cleaned lines around the failing one, that line marked', async () => {
  await (await page.$('#report-file')).uploadFile(path.join(work, 'malformed.txt'));
  await outcomeShown('malformed.txt');
  const marked = await page.$eval('#error-context .failing', (e) => e.textContent);
  assert.equal(marked, 'HARD STANDING');
});

test('the failure is found at once: numbered as in the report, announced, focused', async () => {
  // Noise lines above the failure: the cleaned lines are not numbered 1, 2, 3...
  const report = 'Number of hands: 5\nINSURANCE INDEX\nTC +1  Adv.: 1%\n+3\n\n' +
    'HARD STANDING 16 versus T up\nNumber of hands: 5\n0\nHARD STANDING\n+1\n';
  fs.writeFileSync(path.join(work, 'below_noise.txt'), report);
  await (await page.$('#report-file')).uploadFile(path.join(work, 'below_noise.txt'));
  await outcomeShown('below_noise.txt');
  const items = await page.$$eval('#error-context li', (list) => list.map((item) => ({
    number: item.value, text: item.textContent, current: item.getAttribute('aria-current') })));
  const lines = report.split('\n');
  for (const item of items) assert.equal(lines[item.number - 1], item.text, 'its own number');
  const failing = items.filter((item) => item.current === 'true');
  assert.equal(failing.length, 1);
  assert.equal(String(failing[0].number), await page.$eval('#error-line', (e) => e.textContent));
  assert.equal(failing[0].number, 9);
  assert.equal(await page.$eval('#progress', (e) => e.textContent),
               "below_noise.txt could not be converted: 'HA' is not a valid integer value (line 9).");
  assert.equal(await page.evaluate(() => document.activeElement.id), 'failure-title');
  assert.equal(await page.title(), 'below_noise.txt - Zqv2Grid');
});

test('an empty paste is refused, and a copy is confirmed', async () => {
  await page.$eval('#paste-text', (e) => { e.value = '  \n'; });
  await page.click('#convert-paste');
  assert.equal(await page.$eval('#progress', (e) => e.textContent),
               'Paste a report into the box first: it is empty.');
  await (await page.$('#report-file')).uploadFile(path.join(work, 'sample_report.txt'));
  await outcomeShown('sample_report.txt');
  assert.equal(await page.title(), 'sample_report.txt - Zqv2Grid');
  await page.click('#copy-table');
  await page.waitForFunction(() => /^(Copied|Could not copy) the tables/.test(
    document.getElementById('progress').textContent));
});

// Where the page has no clipboard (served over plain http from another machine), Copy says so
// and how to copy by hand, and throws nothing: the text selected in the Text view, the tables
// pointed to the download.
// Copy as table gives a spreadsheet text cells: pasted into LibreOffice (its HTML import, as a
// paste reads the clipboard's HTML), "+3" stays "+3" and "-0" stays "-0".
test('Copy as table keeps every sign where a spreadsheet takes it', async () => {
  await (await page.$('#report-file')).uploadFile(path.join(work, 'sample_report.txt'));
  await outcomeShown('sample_report.txt');
  await page.evaluate(() => {
    window.zqvRealClipboard = Object.getOwnPropertyDescriptor(Navigator.prototype, 'clipboard');
    const clipboard = { writeText: async () => {},
                        write: async (items) => { window.zqvCopied = items; } };
    Object.defineProperty(Navigator.prototype, 'clipboard', { get: () => clipboard,
                                                              configurable: true });
  });
  try {
    await page.click('#copy-table');
    await page.waitForFunction(() => document.getElementById('progress').textContent
      .startsWith('Copied the tables'));
    assert.match(await page.$eval('#progress', (e) => e.textContent),
                 /their cells as text so that a spreadsheet keeps every sign \(Download as \.xlsx/);
    const [plain, html] = await page.evaluate(async () => Promise.all(['text/plain', 'text/html']
      .map(async (type) => (await window.zqvCopied[0].getType(type)).text())));
    assert.equal(plain, (await resultBytes('tsv')).toString());
    const pasted = path.join(work, 'pasted.html');
    fs.writeFileSync(pasted, `<html><body>${html}</body></html>`);
    execFileSync('soffice', ['--headless', '--infilter=HTML (StarCalc)', '--convert-to', 'csv',
                             '--outdir', work, pasted],
                 { env: { ...process.env, HOME: work }, stdio: 'ignore' });
    const cells = fs.readFileSync(path.join(work, 'pasted.csv'), 'utf8');
    assert.match(cells, /^\+3,/m, 'the insurance index keeps its sign');
    assert.match(cells, /^12,\+3,\+2,0,-2,-1,H/m, 'hard standing keeps every sign');
  } finally {
    await page.evaluate(() => {
      Object.defineProperty(Navigator.prototype, 'clipboard', window.zqvRealClipboard);
    });
  }
});

test('a copy that cannot reach the clipboard says so and selects the text', async () => {
  await (await page.$('#report-file')).uploadFile(path.join(work, 'sample_report.txt'));
  await outcomeShown('sample_report.txt');
  const clipboard = await page.evaluate(() => {
    const had = Object.getOwnPropertyDescriptor(Navigator.prototype, 'clipboard');
    Object.defineProperty(Navigator.prototype, 'clipboard', { get: () => undefined,
                                                              configurable: true });
    window.zqvClipboard = had;
    return had !== undefined;
  });
  try {
    await page.click('#copy-text');
    assert.match(await page.$eval('#progress', (e) => e.textContent),
                 /^Could not copy the result text \(.*\); it is selected in the Text view: copy it with Ctrl\+C\.$/);
    assert.equal(await page.$eval('#result-text', (e) => e.hidden), false, 'the Text view shown');
    // The selection as the browser copies it, without the text's last line break.
    assert.equal(await page.evaluate(() => getSelection().toString()),
                 (await page.$eval('#result-text', (e) => e.textContent)).replace(/\n$/, ''),
                 'its text selected');
    await page.click('#copy-table');
    assert.match(await page.$eval('#progress', (e) => e.textContent),
                 /^Could not copy the tables \(.*\); download them instead \(Download as \.tsv\)\.$/);
  } finally {
    await page.evaluate((had) => {
      if (had) Object.defineProperty(Navigator.prototype, 'clipboard', window.zqvClipboard);
      else delete Navigator.prototype.clipboard;
    }, clipboard);
  }
});

// What the command line prints after the result: "REPORT:LINE: warning: TEXT" each.
// A warning as the page lists it, without the name of the cell it concerns, which the page
// puts after the line's number ("Line 5, INSURANCE INDEX: ..."): as the command line words it.
const withoutCell = (text) => text.replace(/^(Line \d+), [^:]+: /, '$1: ');

function commandLineWarnings(name) {
  const run = spawnSync(cli, [name], { cwd: work });
  return run.stderr.toString().split('\n').filter((line) => line !== '')
    .map((line) => line.match(/^[^:]*:(\d+): warning: (.*)$/).slice(1));
}

test('the warnings panel lists what the command line warns of, with each line\'s text', async () => {
  await (await page.$('#report-file')).uploadFile(path.join(work, 'warned.txt'));
  await outcomeShown('warned.txt');
  assert.equal(await page.$eval('#warnings', (e) => e.hidden), false);
  assert.equal(await page.$eval('#warnings-title', (e) => e.textContent), '2 warnings in warned.txt');
  assert.equal(await page.$eval('#progress', (e) => e.textContent),
               'warned.txt converted with 2 warnings.', 'the live status says so');
  const items = await page.$$eval('#warnings li', (list) => list.map((item) => ({
    text: item.firstChild.textContent, line: item.querySelector('code')?.textContent })));
  const expected = commandLineWarnings('warned.txt');
  assert.deepEqual(items.map((item) => withoutCell(item.text)),
                   expected.map(([line, message]) => `Line ${line}: ${message}`));
  assert.match(items[1].text, /^Line 5, INSURANCE INDEX: /, 'the cell is named');
  const lines = reports['warned.txt'].toString('latin1').split('\r\n');
  assert.deepEqual(items.map((item) => item.line), expected.map(([line]) => lines[line - 1]));
  // The entry given again is marked on the chart, its title naming the lines.
  await page.waitForFunction(() => document.getElementById('result-chart')
    .contentDocument?.querySelector('td.repeated'));
  const marked = await page.$eval('#result-chart', (frame) =>
    [...frame.contentDocument.querySelectorAll('td.repeated')].map((cell) => cell.title));
  assert.deepEqual(marked, [`Line ${expected[1][0]}: ${expected[1][1]}`]);

  await (await page.$('#report-file')).uploadFile(path.join(work, 'sample_report.txt'));
  await outcomeShown('sample_report.txt');
  assert.equal(await page.$eval('#warnings', (e) => e.hidden), true, 'a clean report: none');
});

test('a report saved as UTF-8 is shown so: its warnings, their lines, the chart', async () => {
  await (await page.$('#report-file')).uploadFile(path.join(work, 'utf8.txt'));
  await outcomeShown('utf8.txt');
  const items = await page.$$eval('#warnings li', (list) => list.map((item) => ({
    text: item.firstChild.textContent, line: item.querySelector('code')?.textContent })));
  assert.match(items[0].text, /^Line 2, INSURANCE INDEX: this value, "\u22121", holds a minus sign \(U\+2212\)/);
  assert.equal(items[0].line, 'Determined index(es): \u22121');
  await page.waitForFunction(() => document.getElementById('result-chart')
    .contentDocument?.querySelector('td.warned'));
  const cells = await page.$eval('#result-chart', (frame) =>
    [...frame.contentDocument.querySelectorAll('td')].map((cell) => cell.textContent));
  assert.ok(cells.includes('\u22121') && cells.includes('+0 (\u00bd)'), cells.join(' '));
});

test('lines read back from a long report are its own: its warnings\' and failure\'s', async () => {
  // Within the first 16 MiB, which the page keeps of a report as it reads it, and below them,
  // where it reads the file again.
  for (const fillers of [400_000, 1_000_000]) {
    const noise = Buffer.from('Number of hands: 5\n'.repeat(fillers));
    const late = { 'late_warned.txt': Buffer.concat([noise, reports['warned.txt']]),
                   'late_failure.txt': Buffer.concat([noise, reports['malformed.txt']]) };
    const linesOf = (name) => late[name].toString('latin1').split('\n')
      .map((line) => line.replace(/\r$/, ''));
    for (const [name, bytes] of Object.entries(late)) {
      fs.writeFileSync(path.join(work, name), bytes);
    }

    await (await page.$('#report-file')).uploadFile(path.join(work, 'late_warned.txt'));
    await outcomeShown('late_warned.txt');
    const warned = (await page.$$eval('#warnings li', (list) => list.map((item) => [
      item.firstChild.textContent, item.querySelector('code')?.textContent])))
      .map(([text, line]) => [withoutCell(text), line]);
    const lines = linesOf('late_warned.txt');
    assert.deepEqual(warned, commandLineWarnings('late_warned.txt').map(
      ([line, message]) => [`Line ${line}: ${message}`, lines[line - 1]]));

    await (await page.$('#report-file')).uploadFile(path.join(work, 'late_failure.txt'));
    await checkAgainstCommandLine('late_failure.txt');
    const context = await page.$$eval('#error-context li', (list) => list.map((item) => [
      item.value, item.textContent]));
    assert.ok(context.length > 1, 'lines around the failing one');
    const failureLines = linesOf('late_failure.txt');
    for (const [number, text] of context) {
      assert.equal(text, failureLines[number - 1], `${fillers} fillers: line ${number}`);
    }
    for (const name of Object.keys(late)) fs.rmSync(path.join(work, name));
  }
});

test('a failure that a finding explains shows its note', async () => {
  await (await page.$('#report-file')).uploadFile(path.join(work, 'misspelled.txt'));
  await outcomeShown('misspelled.txt');
  const note = await page.$eval('#error-note', (e) => (e.hidden ? null : {
    text: e.firstChild.textContent, line: e.querySelector('code').textContent }));
  const [, line, message] = spawnSync(cli, ['misspelled.txt'], { cwd: work }).stderr.toString()
    .split('\n')[1].match(/^[^:]*:(\d+): note: (.*)$/);
  assert.deepEqual(note, { text: `Note: Line ${line}: ${message}`,
                           line: 'HARD STANDNG 14 versus 7 up' });
});

test('a dropped report and a pasted one convert too', async () => {
  const sample = reports['sample_report.txt'].toString('latin1');
  await page.evaluate((text) => {
    const bytes = Uint8Array.from(text, (c) => c.charCodeAt(0));
    const transfer = new DataTransfer();
    transfer.items.add(new File([bytes], 'sample_report.txt'));
    document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true }));
  }, sample);
  await checkAgainstCommandLine('sample_report.txt');

  await page.$eval('#paste-text', (e) => { e.value = 'INSURANCE INDEX\n+3\n'; });
  await page.click('#convert-paste');
  await outcomeShown('pasted report');
  const text = await page.$eval('#result-text', (e) => e.textContent);
  assert.equal(text.split('\n')[1], '"+3"');
});

test('the keyboard alone opens a report and switches the views', async () => {
  await page.reload({ waitUntil: 'load' });
  const outline = () => page.$eval('label[for="report-file"]',
    (label) => getComputedStyle(label).outlineStyle);
  assert.equal(await outline(), 'none');
  await page.keyboard.press('Tab');  // the file input comes first
  assert.equal(await page.evaluate(() => document.activeElement.id), 'report-file');
  assert.equal(await outline(), 'solid', 'its label shows the focus');
  // Puppeteer turns the interception of file choosers on without waiting for Chromium to answer:
  // a round trip to the page first makes sure it is on before Enter opens one, since Chromium
  // answers a session's commands in turn.
  const chosen = page.waitForFileChooser({ timeout: 10_000 });
  await page.evaluate(() => true);
  await page.keyboard.press('Enter');
  const chooser = await chosen;
  await chooser.accept([path.join(work, 'sample_report.txt')]);
  await outcomeShown('sample_report.txt');
  await page.focus('#show-text');
  await page.keyboard.press('Enter');
  assert.equal(await page.$eval('#result-text', (e) => e.hidden), false);
  assert.equal(await page.$eval('#result-chart', (e) => e.hidden), true);
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  await page.keyboard.press('Enter');
  assert.equal(await page.$eval('#result-chart', (e) => e.hidden), false);
});

// Tab through the page with a result shown: each control, and the chart's frame, shows a focus
// ring (on its label, for a file input) that stands out from the page, in light and dark.
test('focus shows on every control and on the chart, light and dark', async () => {
  await (await page.$('#report-file')).uploadFile(path.join(work, 'sample_report.txt'));
  await outcomeShown('sample_report.txt');
  for (const scheme of ['light', 'dark']) {
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
    await page.evaluate(() => document.activeElement.blur());
    const rings = [];
    while (rings.length < 20 && rings.at(-1)?.id !== 'result-chart') {
      await page.keyboard.press('Tab');
      rings.push(await page.evaluate(() => {
        const focused = document.activeElement;
        const shown = focused.type === 'file' ? document.querySelector(`label[for="${focused.id}"]`)
                                              : focused;
        const ring = getComputedStyle(shown);
        return { id: focused.id, style: ring.outlineStyle, colour: ring.outlineColor,
                 page: getComputedStyle(document.body).backgroundColor };
      }));
    }
    assert.equal(rings.at(-1).id, 'result-chart', `${scheme}: Tab reaches the chart`);
    for (const ring of rings) {
      assert.equal(ring.style, 'solid', `${scheme}: ${ring.id} shows its focus`);
      assert.ok(contrast(ring.colour, ring.page) >= 3, `${scheme}: ${ring.id}'s ring stands out`);
    }
  }
  await page.emulateMediaFeatures([]);
});

test('Compare with... shows the comparison chart; a report that fails changes nothing', async () => {
  fs.copyFileSync(path.join(source, 'examples/h17_report.txt'), path.join(work, 'h17_report.txt'));
  await (await page.$('#report-file')).uploadFile(path.join(work, 'sample_report.txt'));
  await outcomeShown('sample_report.txt');
  const compare = await page.$('#compare-file');
  await compare.uploadFile(path.join(work, 'h17_report.txt'));
  // The status names the reports as the chart's title does.
  await page.waitForFunction(() => document.getElementById('progress').textContent ===
                             'h17_report.txt compared with sample_report.txt: 6 cells differ.');
  await page.waitForFunction(() => document.getElementById('comparison-chart')
    .contentDocument?.querySelector('h1'));
  const heading = await page.$eval('#comparison-chart',
                                    (frame) => frame.contentDocument.querySelector('h1').textContent);
  assert.equal(heading, 'h17_report.txt compared with sample_report.txt');
  assert.equal(await page.$eval('#comparison-chart', (e) => e.hidden), false);
  // Download offers the comparison in every format the command line compares in, its bytes.
  const offered = await page.$$eval('#download-format option:not([disabled])',
                                    (options) => options.map((option) => option.value));
  assert.deepEqual(offered, formats.filter((format) => format !== 'xlsx'));
  for (const format of offered) {
    const expected = spawnSync(cli, ['--compare', '--format', format, 'sample_report.txt',
                                     'h17_report.txt'], { cwd: work }).stdout;
    assert.ok((await resultBytes(format, 'zqvComparisonBytes')).equals(expected), format);
  }
  // Print prints the comparison, on one A4 page.
  const pdf = path.join(work, 'comparison.pdf');
  await page.pdf({ path: pdf, format: 'A4', printBackground: true });
  assert.match(execFileSync('pdfinfo', [pdf]).toString(), /^Pages:\s+1$/m);
  assert.match(execFileSync('pdftotext', [pdf, '-']).toString(), /cells? differs?/);

  await compare.uploadFile(path.join(work, 'malformed.txt'));
  await page.waitForFunction(() => document.getElementById('progress').textContent.startsWith(
    'malformed.txt could not be compared'));
  assert.equal(await page.$eval('#progress', (e) => e.textContent),
               "malformed.txt could not be compared: 'HA' is not a valid integer value (line 7).");
  assert.equal(await page.$eval('#result-name', (e) => e.textContent), 'sample_report.txt');
  assert.ok((await resultBytes('text')).equals(commandLine('sample_report.txt').results.text));
  await page.click('#show-chart');
});

// What the page copied last: the clipboard, as the page hands text to it.
async function catchCopies() {
  await page.evaluate(() => {
    window.zqvCopied = null;
    navigator.clipboard.writeText = async (text) => { window.zqvCopied = text; };
    navigator.clipboard.write = async (items) => {  // a table: its plain text
      window.zqvCopied = await (await items[0].getType('text/plain')).text();
    };
  });
}

// Resolves once the frame `id` holds a chart (its title) at the chart's own height, as the page
// fits it.
async function chartFitted(id) {
  await page.waitForFunction((frameId) => {
    const frame = document.getElementById(frameId);
    const chart = frame.contentDocument;
    return chart?.querySelector('h1') !== null &&
      frame.style.height === `${chart.documentElement.scrollHeight}px`;
  }, {}, id);
}

async function compareWith(name) {
  await (await page.$('#compare-file')).uploadFile(path.join(work, name));
  await page.waitForFunction((compared) => {
    const status = document.getElementById('progress').textContent;
    return status.startsWith(`${compared} compared with `) ||
      status.startsWith(`${compared} could not be compared:`);
  }, { timeout: 30_000 }, name);
}

test('the comparison explains itself: totals, marks, each side\'s warnings and failures', async () => {
  await (await page.$('#report-file')).uploadFile(path.join(work, 'sample_report.txt'));
  await outcomeShown('sample_report.txt');

  // The legend and the total stand under the chart's heading; Copy copies what is shown.
  await compareWith('h17_report.txt');
  await page.waitForFunction(() => document.getElementById('comparison-chart')
    .contentDocument?.querySelector('p.note'));
  assert.equal(await page.$eval('#comparison-chart',
                                (frame) => frame.contentDocument.querySelector('p.note').textContent),
               '6 cells differ. In a cell that differs, struck through: the value of ' +
               'sample_report.txt; in bold: the value of h17_report.txt.');
  await catchCopies();
  for (const [button, format] of [['#copy-text', 'text'], ['#copy-table', 'tsv']]) {
    await page.click(button);
    await page.waitForFunction(() => window.zqvCopied !== null);
    const expected = spawnSync(cli, ['--compare', '--format', format, 'sample_report.txt',
                                     'h17_report.txt'], { cwd: work }).stdout.toString('utf8');
    assert.equal(await page.evaluate(() => window.zqvCopied), expected, `${button}: the comparison`);
    await page.evaluate(() => { window.zqvCopied = null; });
  }
  assert.match(await page.$eval('#progress', (e) => e.textContent),
               /^Copied the comparison table, their cells as text /);
  await page.click('#show-chart');
  await page.click('#copy-text');
  await page.waitForFunction(() => window.zqvCopied !== null);
  assert.equal(await page.evaluate(() => window.zqvCopied),
               windows1252(commandLine('sample_report.txt').results.text), 'the result again');

  // A warned report's warnings stand under its name, beside the shown report's.
  await compareWith('warned.txt');
  assert.equal(await page.$eval('#comparison-warnings-title', (e) => e.textContent),
               '2 warnings in warned.txt');
  assert.deepEqual(
    (await page.$$eval('#comparison-warnings li', (list) =>
      list.map((item) => item.firstChild.textContent))).map(withoutCell),
    commandLineWarnings('warned.txt').map(([line, message]) => `Line ${line}: ${message}`));
  assert.equal(await page.$eval('#failure', (e) => e.hidden), true);

  // An empty report: every cell differs, and its warning says it has no entry.
  await compareWith('empty.txt');
  assert.match(await page.$eval('#progress', (e) => e.textContent),
               /^empty\.txt compared with sample_report\.txt: \d+ cells differ\.$/);
  assert.match(await page.$eval('#comparison-warnings', (e) => (e.hidden ? '' : e.textContent)),
               /1 warning in empty\.txt[\s\S]*no entry/);

  // A failing one shows its message, line, note and context, and the result stays.
  await compareWith('misspelled.txt');
  const failure = await page.evaluate(() => ({
    hidden: document.getElementById('failure').hidden,
    title: document.getElementById('failure-title').textContent,
    note: document.getElementById('error-note').hidden ? null
      : document.getElementById('error-note').textContent,
    marked: document.querySelector('#error-context .failing')?.textContent,
    focused: document.activeElement.id,
    result: document.getElementById('result').hidden }));
  assert.equal(failure.hidden, false);
  assert.equal(failure.title, 'The report to compare with could not be converted');
  assert.match(failure.note, /^Note: Line \d+: this looks like a header but is none/);
  assert.ok(failure.marked, 'the failing line is marked in its context');
  assert.equal(failure.focused, 'failure-title');
  assert.equal(failure.result, false, 'the result shown stays');
  await page.click('#show-chart');
});

// A failure with no cleaned line to show (a NUL byte at once) shows no empty context box.
test('a failure without cleaned lines shows no context box', async () => {
  fs.writeFileSync(path.join(work, 'nul_first.txt'), Buffer.from('\0INSURANCE INDEX\n'));
  await (await page.$('#report-file')).uploadFile(path.join(work, 'nul_first.txt'));
  await outcomeShown('nul_first.txt');
  assert.deepEqual(await page.evaluate(() => ['error-context-intro', 'error-context'].map(
    (id) => document.getElementById(id).hidden)), [true, true]);
  await (await page.$('#report-file')).uploadFile(path.join(work, 'malformed.txt'));
  await outcomeShown('malformed.txt');
  assert.deepEqual(await page.evaluate(() => ['error-context-intro', 'error-context'].map(
    (id) => document.getElementById(id).hidden)), [false, false]);
});

// Printing from anywhere: from the Text view the chart prints; a failure prints itself.
test('printing from the Text view or a failure is never blank', async () => {
  const printed = async (name) => {
    const pdf = path.join(work, name);
    await page.pdf({ path: pdf, format: 'A4', printBackground: true });
    return execFileSync('pdftotext', [pdf, '-']).toString();
  };
  await (await page.$('#report-file')).uploadFile(path.join(work, 'sample_report.txt'));
  await outcomeShown('sample_report.txt');
  await page.click('#show-text');
  assert.match(await printed('from_text.pdf'), /HARD STANDING/);
  assert.equal(await page.$eval('#result-text', (e) => e.hidden), false, 'the Text view is back');
  await (await page.$('#report-file')).uploadFile(path.join(work, 'malformed.txt'));
  await outcomeShown('malformed.txt');
  assert.match(await printed('failure.pdf'), /is not a valid integer value/);
});

test('dropped text converts; of dropped files the ones left out are named', async () => {
  await page.evaluate(() => {
    const transfer = new DataTransfer();
    transfer.setData('text/plain', 'INSURANCE INDEX\n+2\n');
    document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true }));
  });
  await outcomeShown('dropped text');
  assert.equal((await page.$eval('#result-text', (e) => e.textContent)).split('\n')[1], '"+2"');

  await page.evaluate(() => {
    const transfer = new DataTransfer();
    for (const name of ['first.txt', 'second.txt']) {
      transfer.items.add(new File(['INSURANCE INDEX\n+1\n'], name));
    }
    document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true }));
  });
  await page.waitForFunction(() =>
    document.getElementById('progress').textContent.startsWith('first.txt converted'));
  assert.equal(await page.$eval('#progress', (e) => e.textContent),
               'first.txt converted. Left out, one report at a time: second.txt.');
  assert.equal(await page.$eval('#paste-text', (e) => e.value), '',
               'a file opened empties the paste box');
});

// A long name, as generators write them, never makes the page or the chart's frame wider than
// the screen: it wraps, whole.
test('a long report name fits a phone, the chart\'s frame and 200 % zoom', async () => {
  const name = 'blackjack_6deck_S17_DAS_LS_pen83_hiloIndicesGenerated_2024-12-16_final_version_' +
    'really_final.txt';
  fs.copyFileSync(path.join(work, 'sample_report.txt'), path.join(work, name));
  const failing = `failing_${name}`;
  fs.copyFileSync(path.join(work, 'malformed.txt'), path.join(work, failing));
  for (const [width, height, scale] of [[320, 640, 1], [360, 740, 1], [384, 512, 2],
                                        [768, 1024, 1], [1280, 800, 1]]) {
    await page.setViewport({ width, height, deviceScaleFactor: scale });
    const at = `${width}x${height} at ${scale}`;
    const widths = async () => page.evaluate(() => {
      const chart = (id) => {
        const frame = document.getElementById(id);
        return frame.hidden || !frame.contentDocument?.body ? 0
          : frame.contentDocument.documentElement.scrollWidth - frame.clientWidth;
      };
      return { page: document.documentElement.scrollWidth - window.innerWidth,
               chart: chart('result-chart'), comparison: chart('comparison-chart') };
    });
    await (await page.$('#report-file')).uploadFile(path.join(work, name));
    await outcomeShown(name);
    await page.waitForFunction(() => parseFloat(
      document.getElementById('result-chart').style.height) > 100);
    assert.deepEqual(await widths(), { page: 0, chart: 0, comparison: 0 }, `${at}: the result`);
    await compareWith(name);
    await chartFitted('comparison-chart');
    const compared = await widths();
    assert.ok(compared.page <= 0 && compared.comparison <= 0, `${at}: the comparison`);
    await (await page.$('#report-file')).uploadFile(path.join(work, failing));
    await outcomeShown(failing);
    assert.ok((await widths()).page <= 0, `${at}: the failure`);
  }
  await page.setViewport({ width: 800, height: 600, deviceScaleFactor: 1 });
});

// On a phone the result's heading is in view once converted, after the chart's frame has
// taken its height.
test('after converting on a phone, the result is in view', async () => {
  await page.setViewport({ width: 360, height: 740, deviceScaleFactor: 1, isMobile: true,
                           hasTouch: true });
  await page.evaluate(() => window.scrollTo(0, 0));
  await (await page.$('#report-file')).uploadFile(path.join(work, 'sample_report.txt'));
  await outcomeShown('sample_report.txt');
  await chartFitted('result-chart');
  const top = await page.$eval('#result-name', (e) => e.getBoundingClientRect().top);
  assert.ok(top >= 0 && top < 200, `the result's heading is at ${top}`);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'result-name',
               'the keyboard goes on from the result');
  await page.setViewport({ width: 800, height: 600, deviceScaleFactor: 1 });
});

test('the chart prints on one A4 page with the eight titles', async () => {
  await (await page.$('#report-file')).uploadFile(path.join(work, 'sample_report.txt'));
  await outcomeShown('sample_report.txt');
  await chartFitted('result-chart');
  const pdf = path.join(work, 'page.pdf');
  await page.pdf({ path: pdf, format: 'A4', printBackground: true });
  const info = execFileSync('pdfinfo', [pdf]).toString();
  assert.match(info, /^Pages:\s+1$/m);
  const text = execFileSync('pdftotext', [pdf, '-']).toString();
  for (const title of ['INSURANCE INDEX', 'HARD STANDING', 'SURRENDER', 'SOFT STANDING',
                       'HARD DOUBLING', 'SOFT DOUBLING', 'SPLITTING (DAS)', 'SPLITTING (no DAS)']) {
    assert.ok(text.includes(title), title);
  }
});

// WCAG's contrast of two CSS colours "rgb(r, g, b)".
function contrast(first, second) {
  const luminance = (css) => {
    const [r, g, b] = css.match(/\d+/g).map(Number).map((v) => {
      const c = v / 255;
      return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [light, dark] = [luminance(first), luminance(second)].sort((a, b) => b - a);
  return (light + 0.05) / (dark + 0.05);
}

// A screen reader meets each control once, by its name, and each of the chart's tables by its
// title.
test('the accessibility tree names the file buttons once and the chart\'s eight tables', async () => {
  await (await page.$('#report-file')).uploadFile(path.join(work, 'sample_report.txt'));
  await outcomeShown('sample_report.txt');
  const names = [];
  const walk = (node) => {
    names.push(`${node.role}:${node.name}`);
    (node.children || []).forEach(walk);
  };
  walk(await page.accessibility.snapshot({ interestingOnly: true }));
  for (const name of ['Open ZQV file', 'Compare with...']) {
    assert.deepEqual(names.filter((entry) => entry.endsWith(`:${name}`)), [`button:${name}`]);
  }
  await chartFitted('result-chart');
  const tables = await page.$eval('#result-chart', (frame) =>
    [...frame.contentDocument.querySelectorAll('table.grid')].map((t) => t.getAttribute('aria-label')));
  assert.deepEqual(tables, ['INSURANCE INDEX', 'HARD STANDING', 'SURRENDER', 'SOFT STANDING',
                            'HARD DOUBLING', 'SOFT DOUBLING', 'SPLITTING (DAS)',
                            'SPLITTING (no DAS)']);
});

// The comparison's chart fits its frame at every phone's width, and the frame the page: nothing
// is cut off, nothing scrolls sideways.
test('the comparison chart fits its frame, and the controls the page, from 320 px on', async () => {
  fs.copyFileSync(path.join(source, 'examples/h17_report.txt'), path.join(work, 'h17_report.txt'));
  // A phone's viewport first: Chromium reloads the page when it becomes one.
  const phone = { height: 740, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
  await page.setViewport({ width: 320, ...phone });
  await (await page.$('#report-file')).uploadFile(path.join(work, 'sample_report.txt'));
  await outcomeShown('sample_report.txt');
  await compareWith('h17_report.txt');
  for (let width = 320; width <= 420; width += 4) {
    await page.setViewport({ width, ...phone });
    await chartFitted('comparison-chart');
    const over = await page.$eval('#comparison-chart', (frame) => ({
      chart: frame.contentDocument.documentElement.scrollWidth - frame.clientWidth,
      frame: Math.ceil(frame.getBoundingClientRect().right) - document.documentElement.clientWidth,
      page: document.documentElement.scrollWidth - document.documentElement.clientWidth }));
    assert.ok(over.chart <= 0, `at ${width} px the chart is ${over.chart} px wider than its frame`);
    assert.ok(over.frame <= 0, `at ${width} px the frame's right ${over.frame} px are cut off`);
    assert.equal(over.page, 0, `at ${width} px the page scrolls sideways`);
    const controlsOut = await page.$$eval('.actions > *', (controls) => controls
      .filter((c) => Math.ceil(c.getBoundingClientRect().right) >
                     c.parentElement.getBoundingClientRect().right)
      .map((c) => c.id || c.textContent));
    assert.deepEqual(controlsOut, [], `at ${width} px controls stick out`);
  }
  await page.setViewport({ width: 800, height: 600, deviceScaleFactor: 1 });
});

// Whatever the window's width, printing gives one A4 page: the chart, the comparison, the chart
// from the Text view, or the failure.
test('every print is one A4 page, from a phone to a desktop', async () => {
  // The number of pages, where the last of the chart's tables prints whole on them.
  const pages = async (what) => {
    const pdf = path.join(work, `print-${what}.pdf`);
    await page.pdf({ path: pdf, format: 'A4', printBackground: true });
    const text = execFileSync('pdftotext', [pdf, '-']).toString();
    if (what !== 'failure') assert.match(text, /SPLITTING \(no DAS\)[\s\S]*\n9,9\s/, what);
    return Number(execFileSync('pdfinfo', [pdf]).toString().match(/^Pages:\s+(\d+)$/m)[1]);
  };
  fs.copyFileSync(path.join(source, 'examples/h17_report.txt'), path.join(work, 'h17_report.txt'));
  for (const width of [320, 360, 768, 1280]) {
    await page.setViewport({ width, height: 740, deviceScaleFactor: 1, isMobile: width < 768 });
    await (await page.$('#report-file')).uploadFile(path.join(work, 'sample_report.txt'));
    await outcomeShown('sample_report.txt');
    await chartFitted('result-chart');
    assert.equal(await pages('result'), 1, `the chart at ${width} px`);
    await page.click('#show-text');
    assert.equal(await pages('text'), 1, `from the Text view at ${width} px`);
    await page.click('#show-chart');
    await compareWith('h17_report.txt');
    await chartFitted('comparison-chart');
    assert.equal(await pages('comparison'), 1, `the comparison at ${width} px`);
    await (await page.$('#report-file')).uploadFile(path.join(work, 'malformed.txt'));
    await outcomeShown('malformed.txt');
    assert.equal(await pages('failure'), 1, `the failure at ${width} px`);
  }
  await page.setViewport({ width: 800, height: 600, deviceScaleFactor: 1 });
});

test('readable on a 360-pixel-wide screen, light or dark', async () => {
  await page.setViewport({ width: 360, height: 740 });
  await (await page.$('#report-file')).uploadFile(path.join(work, 'sample_report.txt'));
  await outcomeShown('sample_report.txt');
  await chartFitted('result-chart');
  for (const scheme of ['light', 'dark']) {
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
    const looks = await page.evaluate(() => {
      const style = getComputedStyle(document.body);
      const button = getComputedStyle(document.getElementById('show-chart'));
      return { width: document.documentElement.scrollWidth, text: style.color,
               back: style.backgroundColor, buttonText: button.color,
               buttonBack: button.backgroundColor };
    });
    assert.ok(looks.width <= 360, `${scheme}: the page is ${looks.width} pixels wide`);
    assert.ok(contrast(looks.text, looks.back) >= 4.5, `${scheme}: text on the page`);
    assert.ok(contrast(looks.buttonText, looks.buttonBack) >= 4.5, `${scheme}: a pressed button`);
    // The chart as a sheet of the scheme: its text, headings and cells readable on it.
    const chart = await page.$eval('#result-chart', (frame) => {
      const document = frame.contentDocument;
      const backOf = (element) => {
        for (let at = element; at; at = at.parentElement) {
          const back = getComputedStyle(at).backgroundColor;
          if (back !== 'rgba(0, 0, 0, 0)') return back;
        }
        return 'rgb(255, 255, 255)';
      };
      return ['h1', 'h2', 'p', 'table.grid th', 'table.grid td', 'table.legend td:last-child']
        .map((selector) => {
          const element = document.querySelector(selector);
          return { selector, text: getComputedStyle(element).color, back: backOf(element) };
        }).concat([{ selector: 'sheet', back: backOf(document.body) }]);
    });
    for (const { selector, text, back } of chart.slice(0, -1)) {
      assert.ok(contrast(text, back) >= 4.5, `${scheme}: the chart's ${selector}`);
    }
    const sheet = chart.at(-1).back;
    assert.equal(sheet === 'rgb(255, 255, 255)', scheme === 'light', `${scheme}: a ${sheet} sheet`);
  }
  await page.emulateMediaFeatures([]);
  await page.setViewport({ width: 1000, height: 900 });
});

// The chart whole and readable on any screen: its frame as tall and as wide as the chart, so
// that only the page scrolls, and the page never sideways.
test('the chart is whole and readable at 360 pixels, at 200 % zoom and at 1280x800', async () => {
  for (const [width, height, scale] of [[360, 740, 1], [640, 400, 2], [1280, 800, 1]]) {
    await page.setViewport({ width, height, deviceScaleFactor: scale });
    await (await page.$('#report-file')).uploadFile(path.join(work, 'sample_report.txt'));
    await outcomeShown('sample_report.txt');
    await page.waitForFunction(() => {
      const frame = document.getElementById('result-chart');
      return frame.contentDocument?.body && parseFloat(frame.style.height) > 100;
    });
    const fit = await page.$eval('#result-chart', (frame) => {
      const chart = frame.contentDocument.documentElement;
      return { chartWidth: chart.scrollWidth, chartHeight: chart.scrollHeight,
               frameWidth: frame.clientWidth, frameHeight: frame.clientHeight,
               pageWidth: document.documentElement.scrollWidth, window: window.innerWidth,
               smallestText: Math.min(...[...chart.querySelectorAll('td, th, p, li')].map(
                 (e) => parseFloat(frame.contentWindow.getComputedStyle(e).fontSize))) };
    });
    const at = `${width}x${height} at ${scale}`;
    assert.ok(fit.smallestText >= 12, `${at}: the chart's text is ${fit.smallestText} pixels`);
    assert.ok(fit.chartWidth <= fit.frameWidth, `${at}: the chart is no wider than its frame`);
    assert.ok(fit.chartHeight <= fit.frameHeight, `${at}: nor taller`);
    assert.ok(fit.pageWidth <= fit.window, `${at}: the page never scrolls sideways`);
  }
  await page.setViewport({ width: 800, height: 600, deviceScaleFactor: 1 });
});

// The module reads a file as it converts it: however large the report, it holds a few
// megabytes, not the report (its memory only grows, so what it has at the end is its peak).
// A report chosen while another converts stops that one: only the one chosen last is shown. The
// progress is in view wherever the page is scrolled to.
test('choosing another report stops the conversion under way, its progress in view', async () => {
  const sample = fs.readFileSync(path.join(work, 'sample_report.txt'));
  const name = 'large_first.txt';
  fs.writeFileSync(path.join(work, name),
                   Buffer.concat(Array(Math.ceil((48 << 20) / sample.length)).fill(sample)));
  await (await page.$('#report-file')).uploadFile(path.join(work, 'sample_report.txt'));
  await outcomeShown('sample_report.txt');
  await chartFitted('result-chart');
  await page.evaluate(() => {
    window.zqvShownNames = [];
    new MutationObserver(() => window.zqvShownNames.push(
      document.getElementById('result-name').textContent))
      .observe(document.getElementById('result-name'), { childList: true, characterData: true });
  });
  const scrolled = await page.evaluate(() => {
    window.scrollTo(0, document.documentElement.scrollHeight);
    return window.scrollY;
  });
  assert.ok(scrolled > 0, 'the result shown, the page scrolls');
  await (await page.$('#report-file')).uploadFile(path.join(work, name));
  await page.waitForFunction((large) =>
    document.getElementById('progress').textContent.startsWith(`Converting ${large}`), {}, name);
  const { top, bottom } = await page.$eval('#progress', (e) => e.getBoundingClientRect().toJSON());
  assert.ok(top >= 0 && bottom <= await page.evaluate(() => window.innerHeight),
            `the progress is in view (${top} to ${bottom})`);
  fs.copyFileSync(path.join(work, 'sample_report.txt'), path.join(work, 'chosen_next.txt'));
  await (await page.$('#report-file')).uploadFile(path.join(work, 'chosen_next.txt'));
  await outcomeShown('chosen_next.txt');
  assert.deepEqual(await page.evaluate(() => window.zqvShownNames), ['chosen_next.txt']);
  fs.rmSync(path.join(work, name));
});

test('a large report converts as on the command line in a few megabytes of the module', async () => {
  const sample = fs.readFileSync(path.join(work, 'sample_report.txt'));
  const name = 'large_report.txt';
  const copies = Math.ceil((48 << 20) / sample.length);
  fs.writeFileSync(path.join(work, name), Buffer.concat(Array(copies).fill(sample)));
  await (await page.$('#report-file')).uploadFile(path.join(work, name));
  await checkAgainstCommandLine(name);
  const { memoryBytes } = await page.evaluate(() => window.zqvLastConversion());
  assert.ok(memoryBytes <= 32 << 20, `the module holds ${memoryBytes} bytes for 48 MB`);
  fs.rmSync(path.join(work, name));
});

test('Close report clears the result, the paste and the failure, and starts afresh', async () => {
  await (await page.$('#report-file')).uploadFile(path.join(work, 'malformed.txt'));
  await outcomeShown('malformed.txt');
  await page.$eval('#paste-text', (e) => { e.value = 'INSURANCE INDEX\n+3\n'; });
  await page.click('#close-report');
  const state = await page.evaluate(() => ({
    result: document.getElementById('result').hidden,
    failure: document.getElementById('failure').hidden,
    paste: document.getElementById('paste-text').value,
    button: document.getElementById('close-report').hidden,
    title: document.title }));
  assert.deepEqual(state, { result: true, failure: true, paste: '', button: true,
                            title: 'Zqv2Grid' });
  await (await page.$('#report-file')).uploadFile(path.join(work, 'sample_report.txt'));
  await checkAgainstCommandLine('sample_report.txt');  // a fresh worker converts as before
});

// The site served as a static web server serves it, on a port of its own: the server, and the
// page's address.
async function serve(folder = site) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                  '.svg': 'image/svg+xml', '.png': 'image/png',
                  '.webmanifest': 'application/manifest+json' };
  const server = http.createServer((request, response) => {
    const name = path.basename(new URL(request.url, 'http://localhost').pathname) || 'index.html';
    const file = path.join(folder, name);
    if (!fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(name)] || 'text/plain' });
    response.end(fs.readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, url: `http://127.0.0.1:${server.address().port}/index.html` };
}

// A new build served where an earlier one was kept: the page opened from the kept files says
// that a reload shows the new one.
test('served anew, the page says a new version is ready', async () => {
  const folder = path.join(work, 'site-served');
  fs.cpSync(site, folder, { recursive: true });
  const { server, url } = await serve(folder);
  const served = await browser.newPage();
  try {
    await served.goto(url);
    await served.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const worker = path.join(folder, 'service-worker.js');
    fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8')
      .replace(/const kCache = 'zqv2grid-([^']*)';/, "const kCache = 'zqv2grid-$1-next';"));
    await served.reload({ waitUntil: 'load' });
    await served.waitForFunction(() => document.getElementById('progress').textContent ===
      'A new version of this page is ready: reload the page to use it.', { timeout: 30_000 });
  } finally {
    await served.close();
    server.close();
  }
});

// Served as a web server serves it: installable, and once visited it opens and converts with
// the server gone and the browser offline.
test('served, the page is installable and works offline', async () => {
  const { server, url } = await serve();
  const served = await browser.newPage();
  try {
    await served.goto(url);
    await served.evaluate(() => navigator.serviceWorker.ready);
    const session = await served.createCDPSession();
    const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);

    // The server gone: nothing the page asks for can come from anywhere but its own cache.
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
    await served.reload({ waitUntil: 'load' });
    await served.$eval('#paste-text', (e) => { e.value = 'INSURANCE INDEX\n+3\n'; });
    await served.click('#convert-paste');
    await served.waitForFunction(() => document.getElementById('progress').textContent ===
                                 'pasted report converted.', { timeout: 30_000 });
  } finally {
    await served.close();
    if (server.listening) server.close();
  }
});

// Before the next test, which makes the page refuse a script of its own.
test('opened as a file, the page logs no error', () => {
  assert.deepEqual(consoleErrors, []);
});

test("no script runs but the page's own: no inline one, none in the chart frames", async () => {
  const ran = await page.evaluate(() => {
    const script = document.createElement('script');
    script.textContent = 'window.zqvInjected = true;';
    document.body.append(script);
    return window.zqvInjected === true;
  });
  assert.equal(ran, false, 'the Content-Security-Policy refuses an inline script');
  for (const frame of ['result-chart', 'comparison-chart']) {
    assert.equal(await page.$eval(`#${frame}`, (e) => e.getAttribute('sandbox')), 'allow-same-origin');
  }
});

// Measured as a player's browser measures it: Lighthouse's navigation (on its mobile setting)
// and a snapshot with a result shown.
// Performance depends on the machine's load: it is printed for the README, not checked.
test('Lighthouse: accessibility, best practices and SEO 100', async () => {
  const { server, url } = await serve();
  const measured = await browser.newPage();
  try {
    const flow = await startFlow(measured, { config: { extends: 'lighthouse:default', settings: {
      onlyCategories: ['performance', 'accessibility', 'best-practices', 'seo'] } } });
    await flow.navigate(url);
    await measured.$eval('#paste-text', (e) => { e.value = 'INSURANCE INDEX\n+3\n'; });
    await measured.click('#convert-paste');
    await measured.waitForFunction(() => document.getElementById('progress').textContent ===
                                   'pasted report converted.', { timeout: 30_000 });
    await flow.snapshot();
    const [navigation, shown] = (await flow.createFlowResult()).steps.map((step) => step.lhr);
    const scores = (lhr) => Object.fromEntries(
      Object.entries(lhr.categories).map(([name, category]) => [name, category.score]));
    const timing = (audit) => Math.round(navigation.audits[audit].numericValue);
    console.log('Lighthouse', JSON.stringify({ navigation: scores(navigation),
                                               resultShown: scores(shown),
                                               totalBlockingMs: timing('total-blocking-time'),
                                               largestPaintMs: timing('largest-contentful-paint'),
                                               mainThread: navigation.audits['bootup-time']
                                                 .details?.items?.map((item) => [
                                                   path.basename(item.url),
                                                   Math.round(item.total)]) }));
    for (const lhr of [navigation, shown]) {
      assert.equal(lhr.categories.accessibility.score, 1, `${lhr.gatherMode}: accessibility`);
      assert.equal(lhr.categories['best-practices'].score, 1, `${lhr.gatherMode}: practices`);
    }
    assert.equal(navigation.categories.seo.score, 1, 'navigation: SEO');
  } finally {
    await measured.close();
    server.closeAllConnections();
    server.close();
  }
});

test('the page fetches nothing outside its own folder', () => {
  const outside = requests.filter((url) => !url.startsWith(`file://${site}/`) &&
                                           !url.startsWith('blob:') && !url.startsWith('data:') &&
                                           !url.startsWith('about:'));
  assert.deepEqual(outside, []);
});
