// The page around the WebAssembly module: it moves bytes between the page and the module's
// in-memory files, and draws. Every rule of the tools (reading, smoothing, rounding, messages)
// is the module's, which is the tools' own C++.
'use strict';

(async () => {
  const tools = await createHrmTools();
  const FS = tools.FS;
  const decoder = new TextDecoder();
  const $ = (id) => document.getElementById(id);

  // The files of a run live in /run under the names a user would type; the console is a file.
  const consoleFile = '/console.txt';
  FS.mkdir('/run');
  FS.chdir('/run');

  // Runs one of the module's tools and returns its console text and exit status.
  function runTool(name, args) {
    const types = args.map((arg) => (typeof arg === 'number' ? 'number' : 'string')).concat('string');
    const status = tools.ccall(name, 'number', types, args.concat(consoleFile));
    const text = decoder.decode(FS.readFile(consoleFile));
    FS.unlink(consoleFile);
    return { status, text };
  }

  function removeFile(name) {
    try {
      FS.unlink(name);
    } catch (e) {
      // not there: nothing to remove
    }
  }

  // ---- hrsmooth ----

  const modeSelect = $('mode');
  const modeMax = tools.ccall('web_mode_max', 'number', [], []);
  for (let mode = 0; mode <= modeMax; ++mode) {
    const option = document.createElement('option');
    option.value = String(mode);
    option.textContent = `${mode}: ${tools.UTF8ToString(tools.ccall('web_mode_name', 'number', ['number'], [mode]))}`;
    modeSelect.append(option);
  }
  modeSelect.value = '3';

  // The file being smoothed: its name in /run, and the name of the user's file it stands for.
  // `watch`: the file is as watches write it; `watchChosen`: its watchsmooth result is offered.
  const ride = { name: null, watch: false, watchChosen: false, downloadUrl: null, watchUrl: null,
                 batchUrl: null };

  function setLink(link, key, bytes, fileName) {
    if (ride[key]) URL.revokeObjectURL(ride[key]);
    ride[key] = null;
    link.hidden = bytes === null;
    if (bytes === null) {
      link.removeAttribute('href');
      return;
    }
    ride[key] = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.href = ride[key];
    link.download = fileName;
  }

  function outputName(inputName, mode) {
    const base = inputName.replace(/\.hrm$/i, '');
    return `${base}.mode${mode}.hrm`;
  }

  // A run that fails inside the module (it should not) leaves the module unusable: say so
  // rather than leave the last result standing.
  function smooth() {
    if (ride.name === null) return;
    $('failure').hidden = true;
    try {
      smoothNow();
    } catch (error) {
      $('smooth-console').textContent = '';
      $('smooth-status').textContent = '';
      setLink($('download'), 'downloadUrl', null);
      setLink($('watch-download'), 'watchUrl', null);
      $('watch').hidden = true;
      draw(null);
      $('failure').hidden = false;
      $('failure').textContent = `The page stopped working (${error}). Reload it to go on.`;
    }
    document.body.dataset.runs = String(Number(document.body.dataset.runs || 0) + 1);
  }

  function smoothNow() {
    const mode = modeSelect.value;
    const output = outputName(ride.name, mode);
    const run = runTool('web_hrsmooth', [mode, ride.name, output]);
    $('smooth-console').textContent = run.text;
    $('smooth-status').textContent = String(run.status);
    let smoothed = null;
    try {
      if (run.status === 0) smoothed = FS.readFile(output);
    } finally {
      removeFile(output);
    }
    setLink($('download'), 'downloadUrl', smoothed, output);
    showWatch(mode);
    if (ride.watch) draw(readSeries('web_watch_plot_series', mode));
    else draw(run.status === 0 ? readSeries('web_plot_series', mode) : null);
  }

  // ---- files as watches write them ----

  // watchsmooth on the file: its line, its status, and its result's name and bytes when it wrote one.
  // A result that was not written may be named as another file there: only a written one goes.
  function runWatchsmooth(name, mode) {
    const result = tools.UTF8ToString(tools.ccall('web_result_name', 'number', ['string'], [name]));
    const run = runTool('web_watchsmooth', [Number(mode), name]);
    let bytes = null;
    if (run.status === 0) {
      try {
        bytes = FS.readFile(result);
      } finally {
        removeFile(result);
      }
    }
    return { ...run, result, bytes };
  }

  function showWatch(mode) {
    $('watch').hidden = !ride.watch;
    setLink($('watch-download'), 'watchUrl', null);
    if (!ride.watch) return;
    const run = runWatchsmooth(ride.name, mode);
    $('watch-line').textContent = run.text;
    $('watch-status').textContent = String(run.status);
    $('watch-button').hidden = run.status !== 0;
    if (ride.watchChosen && run.status === 0) setLink($('watch-download'), 'watchUrl', run.bytes, run.result);
  }

  $('watch-button').addEventListener('click', () => {
    ride.watchChosen = true;
    smooth();
  });

  // ---- several files at once ----

  // The files of the last batch, to run again in another mode; null while one file is open.
  let batchFiles = null;
  const batchFolder = '/batch';

  // watchsmooth on each file, all of them in one folder as on the command line: the list says
  // what it printed for each, the zip holds the results it wrote.
  function runBatch() {
    const mode = Number(modeSelect.value);
    $('failure').hidden = true;
    const lines = [];
    const members = {};
    FS.mkdir(batchFolder);
    FS.chdir(batchFolder);
    try {
      for (const file of batchFiles) FS.writeFile(file.name, file.bytes);
      for (const file of batchFiles) {
        const run = runWatchsmooth(file.name, mode);
        lines.push({ text: run.text.replace(/\r?\n$/, ''), ok: run.status === 0 });
        if (run.bytes !== null) members[run.result] = run.bytes;
      }
    } catch (error) {
      $('failure').hidden = false;
      $('failure').textContent = `The page stopped working (${error}). Reload it to go on.`;
    } finally {
      for (const name of FS.readdir(batchFolder)) {
        if (name !== '.' && name !== '..') removeFile(`${batchFolder}/${name}`);
      }
      FS.chdir('/run');
      FS.rmdir(batchFolder);
    }
    const list = $('batch-list');
    list.replaceChildren(...lines.map((line) => {
      const item = document.createElement('li');
      item.textContent = line.text;
      if (!line.ok) item.className = 'failed';
      return item;
    }));
    const written = Object.keys(members).length;
    const zip = written > 0 ? fflate.zipSync(members) : null;
    setLink($('batch-download'), 'batchUrl', zip, `smoothed-mode${mode}.zip`);
    $('batch-download').textContent =
      `Download the results as one zip (${written} of ${batchFiles.length} files)`;
    document.body.dataset.runs = String(Number(document.body.dataset.runs || 0) + 1);
  }

  async function openFiles(files) {
    if (files.length === 1) return openFile(files[0]);
    batchFiles = await Promise.all([...files].map(async (file) => ({
      name: file.name.replace(/\//g, '_') || 'ride.hrm',
      bytes: new Uint8Array(await file.arrayBuffer()),
    })));
    if (ride.name !== null) removeFile(ride.name);
    ride.name = null;
    for (const id of ['watch', 'single', 'plot-figure']) $(id).hidden = true;
    $('smooth-console').textContent = '';
    $('smooth-status').textContent = '';
    setLink($('download'), 'downloadUrl', null);
    setLink($('watch-download'), 'watchUrl', null);
    draw(null);
    $('batch').hidden = false;
    runBatch();
  }

  async function openFile(file) {
    // Marks for the benchmark: from the file chosen to the plot drawn.
    performance.mark('hrm-file-chosen');
    const bytes = new Uint8Array(await file.arrayBuffer());
    if (ride.name !== null) removeFile(ride.name);
    batchFiles = null;
    $('batch').hidden = true;
    $('single').hidden = false;
    setLink($('batch-download'), 'batchUrl', null);
    ride.name = file.name.replace(/\//g, '_') || 'ride.hrm';
    FS.writeFile(ride.name, bytes);
    ride.watch = tools.ccall('web_watch_file', 'number', ['string'], [ride.name]) === 1;
    ride.watchChosen = false;
    plotState.range = null;
    smooth();
    requestAnimationFrame(() => performance.mark('hrm-drawn'));
  }

  $('hrm-file').addEventListener('change', (event) => {
    if (event.target.files.length > 0) openFiles(event.target.files);
  });
  modeSelect.addEventListener('change', () => (batchFiles ? runBatch() : smooth()));

  const dropZone = $('smooth');
  dropZone.addEventListener('dragover', (event) => {
    event.preventDefault();
    dropZone.classList.add('dragging');
  });
  dropZone.addEventListener('dragleave', () => dropZone.classList.remove('dragging'));
  dropZone.addEventListener('drop', (event) => {
    event.preventDefault();
    dropZone.classList.remove('dragging');
    if (event.dataTransfer.files.length > 0) openFiles(event.dataTransfer.files);
  });

  // ---- the plot ----

  // The series from the module: interval, count, samples as read, values of the smoothed file.
  function readSeries(exported, mode) {
    const pointer = tools.ccall(exported, 'number', ['string', 'number'],
                                [ride.name, Number(mode)]);
    if (pointer === 0) return null;
    const at = pointer / 8;
    const heap = tools.HEAPF64;
    const interval = heap[at];
    const count = heap[at + 1];
    const raw = heap.slice(at + 2, at + 2 + count);
    const smoothed = heap.slice(at + 2 + count, at + 2 + 2 * count);
    tools.ccall('web_free', null, ['number'], [pointer]);
    return { interval, count, raw, smoothed, mode };
  }

  const plotState = { plot: null, series: null, range: null, columns: 0 };

  // What uPlot draws for samples first to last: each sample while there are few per pixel
  // column, else the lowest and the highest of each column, so a long ride costs a bounded
  // number of points.
  function columns(series, first, last, width) {
    const n = last - first + 1;
    const { interval, raw, smoothed } = series;
    if (n <= 2 * width) {
      const x = new Float64Array(n);
      for (let i = 0; i < n; ++i) x[i] = (first + i) * interval;
      return [x, raw.subarray(first, last + 1), smoothed.subarray(first, last + 1)];
    }
    const x = new Float64Array(2 * width);
    const rawOut = new Float64Array(2 * width);
    const smoothOut = new Float64Array(2 * width);
    for (let c = 0; c < width; ++c) {
      const from = first + Math.floor((c * n) / width);
      const to = first + Math.floor(((c + 1) * n) / width);
      let rawLow = Infinity, rawHigh = -Infinity, smoothLow = Infinity, smoothHigh = -Infinity;
      for (let i = from; i < to; ++i) {
        const r = raw[i], s = smoothed[i];
        if (r < rawLow) rawLow = r;
        if (r > rawHigh) rawHigh = r;
        if (s < smoothLow) smoothLow = s;
        if (s > smoothHigh) smoothHigh = s;
      }
      x[2 * c] = x[2 * c + 1] = from * interval;
      rawOut[2 * c] = rawLow;
      rawOut[2 * c + 1] = rawHigh;
      smoothOut[2 * c] = smoothLow;
      smoothOut[2 * c + 1] = smoothHigh;
    }
    return [x, rawOut, smoothOut];
  }

  function clock(seconds) {
    const s = Math.round(seconds);
    const h = Math.floor(s / 3600), m = Math.floor((s % 3600) / 60), r = s % 60;
    const two = (v) => String(v).padStart(2, '0');
    return h > 0 ? `${h}:${two(m)}:${two(r)}` : `${m}:${two(r)}`;
  }

  function colour(name) {
    return getComputedStyle(document.documentElement).getPropertyValue(name).trim();
  }

  function plotWidth() {
    return Math.max(320, $('plot-figure').clientWidth || 800);
  }

  function makePlot(series) {
    const options = {
      width: plotWidth(),
      height: 320,
      scales: { x: { time: false } },
      cursor: { drag: { x: true, y: false, setScale: false } },
      series: [
        { label: 'Time', value: (u, v) => (v == null ? '' : clock(v)) },
        { label: 'As read', stroke: colour('--raw'), width: 1 },
        { label: `Smoothed, mode ${series.mode}`, stroke: colour('--accent'), width: 2 },
      ],
      axes: [
        { stroke: colour('--text'), values: (u, values) => values.map(clock) },
        { stroke: colour('--text'), label: 'Heart rate' },
      ],
      hooks: {
        // uPlot sizes its axes to their labels while drawing, which may narrow the plot: then
        // the columns are counted again.
        draw: [(u) => {
          if (Math.max(1, Math.round(u.bbox.width)) !== plotState.columns) queueMicrotask(render);
        }],
        setSelect: [(u) => {
          if (u.select.width > 2) {
            setRange(u.posToVal(u.select.left, 'x'), u.posToVal(u.select.left + u.select.width, 'x'));
          }
          u.setSelect({ left: 0, top: 0, width: 0, height: 0 }, false);
        }],
      },
    };
    const plot = new uPlot(options, [[], [], []], $('plot'));
    plot.over.addEventListener('dblclick', () => setRange(null));
    plot.over.addEventListener('wheel', (event) => {
      event.preventDefault();
      const at = plot.posToVal(event.offsetX, 'x');
      zoom(event.deltaY < 0 ? 0.8 : 1.25, at);
    }, { passive: false });
    return plot;
  }

  function fullRange(series) {
    return [0, (series.count - 1) * series.interval];
  }

  function render() {
    const { plot, series } = plotState;
    if (!plot || !series) return;
    const [lo, hi] = plotState.range || fullRange(series);
    const first = Math.max(0, Math.floor(lo / series.interval) - 1);
    const last = Math.min(series.count - 1, Math.ceil(hi / series.interval) + 1);
    plotState.columns = Math.max(1, Math.round(plot.bbox.width));
    const data = columns(series, first, last, plotState.columns);
    plot.setData(data, false);
    plot.setScale('x', { min: lo, max: hi });
    document.body.dataset.points = String(data[0].length);
  }

  function setRange(lo, hi) {
    if (!plotState.series) return;
    if (lo === null || lo === undefined) {
      plotState.range = null;
    } else {
      const [start, end] = fullRange(plotState.series);
      const span = Math.max(hi - lo, 4 * plotState.series.interval);
      lo = Math.max(start, Math.min(lo, end - span));
      plotState.range = [lo, Math.min(end, lo + span)];
    }
    render();
  }

  function zoom(factor, centre) {
    if (!plotState.series) return;
    const [lo, hi] = plotState.range || fullRange(plotState.series);
    const at = centre === undefined ? (lo + hi) / 2 : centre;
    setRange(at - (at - lo) * factor, at + (hi - at) * factor);
  }

  function pan(share) {
    if (!plotState.series) return;
    const [lo, hi] = plotState.range || fullRange(plotState.series);
    const step = (hi - lo) * share;
    setRange(lo + step, hi + step);
  }

  $('zoom-in').addEventListener('click', () => zoom(0.5));
  $('zoom-out').addEventListener('click', () => zoom(2));
  $('pan-left').addEventListener('click', () => pan(-0.5));
  $('pan-right').addEventListener('click', () => pan(0.5));
  $('zoom-all').addEventListener('click', () => setRange(null));

  function draw(series) {
    $('plot-figure').hidden = series === null;
    plotState.series = series;
    if (plotState.plot) plotState.plot.destroy();
    plotState.plot = null;
    if (series === null) return;
    plotState.plot = makePlot(series);
    render();
    document.body.dataset.plotted = String(series.count);
  }

  // What uPlot was last given to draw, [times, as read, smoothed], for the browser tests.
  window.hrmPlotData = () => (plotState.plot ? plotState.plot.data : []);

  window.addEventListener('resize', () => {
    if (plotState.plot) {
      plotState.plot.setSize({ width: plotWidth(), height: 320 });
      if (plotState.series) render();
    }
  });

  // ---- finishcalc and pacecalc ----

  function calculate(tool, timeField, consoleId, statusId) {
    const time = $(timeField).value;
    if (time === '') {
      $(consoleId).textContent = '';
      $(statusId).textContent = '';
      return;
    }
    const run = runTool(tool, [$('distance').value, time]);
    $(consoleId).textContent = run.text;
    $(statusId).textContent = String(run.status);
  }

  function calculateBoth() {
    calculate('web_finishcalc', 'pace', 'finish-console', 'finish-status');
    calculate('web_pacecalc', 'total-time', 'pace-console', 'pace-status');
  }

  for (const id of ['distance', 'pace', 'total-time']) $(id).addEventListener('input', calculateBoth);

  for (const id of ['hrm-file', 'mode', 'distance', 'pace', 'total-time']) $(id).disabled = false;
  $('app').setAttribute('aria-busy', 'false');
  document.body.dataset.ready = 'true';
  performance.mark('hrm-ready');
})();
