'use strict';
// The phone remote: pairs with the code after '#', sends commands, shows the
// prompter's state, and mirrors the prompter's text line for line.
(() => {
  const $ = (id) => document.getElementById(id);
  let state = null;
  let script = null;
  let position = { line: 0 };
  let linePx = 0;
  const litWords = solvaneLitWords((i) => $('mirror-lines').children[i]);
  const newStats = () => ({ count: 0, sumMs: 0, maxMs: 0, frameMaxMs: 0, frames: 0, samples: [] });
  let stats = newStats();
  const modes = ['steady', 'voice', 'follow'];

  function setConnection(text, live) {
    $('connection').textContent = text;
    $('connection').classList.toggle('live', !!live);
  }

  function send(command, extra) {
    link.send(Object.assign({ command }, extra || {}));
  }

  function receive(message) {
    if (message.type === 'state') showState(message);
    else if (message.type === 'script') showScript(message);
    else if (message.type === 'position') showPosition(message);
  }

  function showState(s) {
    state = s;
    const counting = s.countdown > 0;
    const running = s.playing || counting;
    const name = running ? 'Pause' : 'Play';
    for (const id of ['play', 'prompter-play']) $(id).setAttribute('aria-label', name);
    $('play-face').textContent = counting ? String(s.countdown) : running ? '❚❚' : '▶';
    $('play-text').textContent = counting ? 'Starting…' : name;
    $('prompter-play').textContent = counting ? String(s.countdown) : running ? '❚❚' : '▶';
    $('play').classList.toggle('playing', s.playing);
    $('play').classList.toggle('counting', counting);
    $('speed-value').textContent = String(Math.round(s.speed));
    $('panel-text').textContent = s.panelVisible ? 'Hide the prompter' : 'Show the prompter';
    const mode = s.follow ? 'follow' : s.voice ? 'voice' : 'steady';
    for (const m of modes) $(`mode-${m}`).setAttribute('aria-pressed', String(m === mode));
    showProgress(s.progress);
    $('timer').textContent = s.timer ? s.timer.text : '';
    const list = $('scripts');
    list.replaceChildren(...s.scripts.map((entry) => {
      const item = document.createElement('li');
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = entry.title || 'Untitled';
      button.dataset.id = entry.id;
      if (entry.id === s.currentId) button.setAttribute('aria-current', 'true');
      button.addEventListener('click', () => send('select-script', { id: entry.id }));
      item.append(button);
      return item;
    }));
    showMarkers(s.markers || []);
    const current = s.scripts.find((entry) => entry.id === s.currentId);
    $('title').textContent = current ? current.title || 'Untitled' : 'Solvane';
  }

  // The current script's markers, by their place in the list: names may repeat.
  // Without any, neither they nor the buttons that step through them show.
  function showMarkers(markers) {
    const list = $('markers');
    list.replaceChildren(...markers.map((name, index) => {
      const item = document.createElement('li');
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = name;
      button.addEventListener('click', () => send('go-to-marker', { index }));
      item.append(button);
      return item;
    }));
    for (const id of ['markers', 'markers-heading', 'marker-buttons']) $(id).hidden = markers.length === 0;
  }

  function showProgress(progress) {
    const percent = Math.round((progress || 0) * 100);
    $('progress-bar').style.width = `${percent}%`;
    $('progress').setAttribute('aria-valuenow', String(percent));
  }

  function showScript(s) {
    script = s;
    const box = $('mirror-lines');
    box.replaceChildren(...s.lines.map(() => {
      const div = document.createElement('div');
      div.className = 'line';
      return div;
    }));
    litWords.load(s);
    $('mirror-box').classList.toggle('mirrored', s.mirror);
    $('mirror-box').classList.toggle('flipped', !!s.flip);
    box.classList.toggle('left', s.alignLeft);
    box.style.color = s.textColour;
    $('prompter').style.background = s.backColour;
    measure();
  }

  // The phone's width holds the panel's width: the same lines, scaled.
  function measure() {
    if (!script) return;
    const width = $('prompter').clientWidth || window.innerWidth;
    const scale = width / script.width;
    linePx = script.lineHeight * scale;
    const box = $('mirror-lines');
    // A little smaller than the panel's letters, so another font still fits each line.
    box.style.fontSize = `${script.fontSize * scale * 0.92}px`;
    box.style.lineHeight = `${linePx}px`;
    for (const div of box.children) div.style.height = `${linePx}px`;
    place();
  }

  function place() {
    $('mirror-lines').style.transform = `translateY(${-position.line * linePx}px)`;
  }

  function showPosition(p) {
    position = p;
    place();
    litWords.show(p);
    if (p.progress !== undefined) showProgress(p.progress);
    const late = Date.now() - p.sent;
    stats.count += 1;
    stats.sumMs += late;
    stats.maxMs = Math.max(stats.maxMs, late);
    if (stats.samples.length < 100000) stats.samples.push(late);
    const counted = stats;
    requestAnimationFrame(() => {
      counted.frames += 1;
      counted.frameMaxMs = Math.max(counted.frameMaxMs, Date.now() - p.sent);
    });
  }

  function showView(prompter) {
    $('prompter').hidden = !prompter;
    $('controls').hidden = prompter;
    $('show-prompter').setAttribute('aria-pressed', String(prompter));
    $('show-controls').setAttribute('aria-pressed', String(!prompter));
    if (prompter) measure();
  }

  $('play').addEventListener('click', () => send('play-pause'));
  $('prompter-play').addEventListener('click', () => send('play-pause'));
  $('faster').addEventListener('click', () => send('faster'));
  $('slower').addEventListener('click', () => send('slower'));
  $('back').addEventListener('click', () => send('back-to-start'));
  $('previous-paragraph').addEventListener('click', () => send('previous-paragraph'));
  $('next-paragraph').addEventListener('click', () => send('next-paragraph'));
  $('previous-marker').addEventListener('click', () => send('previous-marker'));
  $('next-marker').addEventListener('click', () => send('next-marker'));
  $('panel').addEventListener('click', () => send('toggle-panel'));
  for (const m of modes) $(`mode-${m}`).addEventListener('click', () => send('mode', { value: m }));
  $('show-prompter').addEventListener('click', () => showView(true));
  $('show-controls').addEventListener('click', () => showView(false));
  $('prompter-back').addEventListener('click', () => showView(false));
  window.addEventListener('resize', measure);

  // For tests and measurements: what the mirror shows right now.
  window.solvaneMirror = {
    line: () => position.line,
    firstVisibleLine: () => (script ? script.lines[Math.floor(position.line + 1e-6)] : undefined),
    lineCount: () => (script ? script.lines.length : 0),
    stats: () => Object.assign({}, stats),
    resetStats: () => { stats = newStats(); },
    connected: () => link.connected(),
  };

  const link = solvanePair(receive, (status) => {
    if (status === 'connecting') setConnection('Connecting…');
    else if (status === 'connected') setConnection('Connected', true);
    else if (status === 'reconnecting') setConnection('Reconnecting…');
    else if (status === 'pairing-again') $('unpaired').hidden = true;
    else if (status === 'unpaired') {
      setConnection('Not paired');
      $('unpaired').hidden = false;
    }
  });
})();
