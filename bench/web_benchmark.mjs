// The page's speed, side by side with zqv2grid-cli on the same reports in one run: the time
// from a file chosen to the chart shown in headless Chromium, on a warm page (a file chosen a
// second after the last result), on a page just loaded (its first file, a second after it
// loaded, as a player meets it) and with the processor slowed four times, the conversion itself
// in the worker, the browser's reading of
// the file alone (its stream read to the end, nothing done with it), the longest task on the
// page's main thread while it converts (Long Tasks API), and the memory the module holds
// afterwards.
//   node bench/web_benchmark.mjs SITE_DIR CLI REPORT...   (puppeteer-core from tests/web)
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(new URL('../tests/web/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');
const [site, cli, ...reports] = process.argv.slice(2);
const runs = 5;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The command line converting into a pipe, as a script would use it.
function cliMs(report) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const started = process.hrtime.bigint();
    const run = spawnSync(cli, [report], { maxBuffer: 1 << 30 });
    if (run.status !== 0) throw new Error(run.stderr.toString());
    times.push(Number(process.hrtime.bigint() - started) / 1e6);
  }
  return median(times);
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zqv-bench-'));
const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync',
         `--user-data-dir=${profile}`],
});
// The chart shown before a file is chosen, so that the next one is told from it.
const chartBefore = (page) => page.evaluate(() => {
  window.zqvChartBefore = document.getElementById('result-chart').contentDocument?.documentElement;
});
// Waits until the page shows the chart of the report named: a new one.
const chartShown = (page, name) => page.waitForFunction(
  (shown) => {
    const chart = document.getElementById('result-chart').contentDocument?.documentElement;
    return /^converted[ .]/.test(
      document.getElementById('progress').textContent.slice(shown.length + 1)) &&
      chart && chart !== window.zqvChartBefore && chart.querySelector('h1');
  },
  { timeout: 600_000, polling: 10 }, name);

// The time from `report` chosen in the page's file input to its chart shown; the status is then
// cleared, so that the next report's is told from it.
async function chosenToChartMs(page, report) {
  await chartBefore(page);
  const input = await page.$('#report-file');
  const started = Date.now();
  await input.uploadFile(report);
  await chartShown(page, path.basename(report));
  const ms = Date.now() - started;
  await page.evaluate(() => { document.getElementById('progress').textContent = ''; });
  return ms;
}
// A player's second to choose a file: what the last result left to do (its memory collected,
// its frame's old document) is done by then.
const aSecond = () => new Promise((resolve) => setTimeout(resolve, 1000));

// File chosen to chart shown on a page just loaded, its first file, chosen a second after the
// page loaded: a player needs at least that to pick one in the file dialog.
async function justLoadedMs(report) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const fresh = await browser.newPage();
    await fresh.goto(`file://${site}/index.html`);
    await aSecond();
    times.push(await chosenToChartMs(fresh, report));
    await fresh.close();
  }
  return median(times);
}

// File chosen to chart shown on a warm page with the processor slowed four times, as
// Lighthouse's mobile setting slows it.
async function slowedMs(report) {
  const slowed = await browser.newPage();
  await slowed.goto(`file://${site}/index.html`);
  const session = await slowed.createCDPSession();
  await session.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  const times = [];
  for (let i = 0; i < runs; ++i) {
    await aSecond();
    times.push(await chosenToChartMs(slowed, report));
  }
  await slowed.close();
  return median(times);
}

// The browser's read of the file alone: its stream read to the end.
async function readAloneMs(report) {
  const reader = await browser.newPage();
  await reader.setContent('<input type="file" id="file">');
  const times = [];
  for (let i = 0; i < runs; ++i) {
    await (await reader.$('#file')).uploadFile(report);
    times.push(await reader.evaluate(async () => {
      const started = performance.now();
      const stream = document.getElementById('file').files[0].stream().getReader();
      while (!(await stream.read()).done);
      return performance.now() - started;
    }));
  }
  await reader.close();
  return median(times);
}

const page = await browser.newPage();
await page.goto(`file://${site}/index.html`);
await page.evaluate(() => {
  window.longestTask = 0;
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) window.longestTask = Math.max(window.longestTask, entry.duration);
  }).observe({ type: 'longtask' });
});

console.log('| report | zqv2grid-cli | page: reading and conversion | of which not waiting for reads | page: file to chart | page just loaded: file to chart | processor slowed 4 ×: file to chart | the browser\'s read alone | longest main-thread task | module memory |');
console.log('|---|---|---|---|---|---|---|---|---|---|');
for (const report of reports) {
  const name = path.basename(report);
  const size = fs.statSync(report).size;
  const whole = [];
  const conversion = [];
  const convertingOnly = [];  // the conversion less the time it waited for the browser's reads
  let memory = 0;
  for (let i = 0; i < runs; ++i) {
    await aSecond();
    await page.evaluate(() => { window.longestTask = 0; });
    whole.push(await chosenToChartMs(page, report));
    const last = await page.evaluate(() => window.zqvLastConversion());
    conversion.push(last.convertMs);
    convertingOnly.push(last.convertMs - last.readMs);
    memory = last.memoryBytes;
  }
  const longest = await page.evaluate(() => window.longestTask);
  const native = cliMs(report);
  const cold = await justLoadedMs(report);
  const slow = await slowedMs(report);
  const read = await readAloneMs(report);
  const mb = (bytes) => `${(bytes / 1e6).toFixed(0)} MB`;
  console.log(`| ${name}, ${mb(size)} | ${native.toFixed(0)} ms | ${median(conversion).toFixed(0)} ms ` +
              `(${(median(conversion) / native).toFixed(2)} ×) | ${median(convertingOnly).toFixed(0)} ms ` +
              `(${(median(convertingOnly) / native).toFixed(2)} ×) | ${median(whole)} ms ` +
              `(${(median(whole) / native).toFixed(2)} ×) | ${cold} ms (${(cold / native).toFixed(2)} ×) | ` +
              `${slow} ms (${(slow / native).toFixed(2)} ×) | ` +
              `${read.toFixed(0)} ms (${(read / native).toFixed(2)} ×) | ${longest.toFixed(0)} ms | ` +
              `${mb(memory)} (${(memory / size).toFixed(2)} × the report) |`);
}
await browser.close();
fs.rmSync(profile, { recursive: true, force: true });
