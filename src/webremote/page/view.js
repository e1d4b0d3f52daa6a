'use strict';
// The prompter view for a streaming program's browser source: the prompter's
// text, moving with it, with no controls. The address gives the letter size and
// the width in pixels (?size=48&width=900), the background (background=solid for
// the script's own colour; transparent otherwise), mirror=1 for a beam-splitter
// glass in front of a camera (never otherwise: viewers read it unmirrored), and
// after '#' the pairing code.
// The browser wraps the text at that width itself; the prompter's place, which
// arrives in the prompter's own lines, is found again in the browser's lines.
(() => {
  const $ = (id) => document.getElementById(id);
  const params = new URLSearchParams(location.search);
  const number = (name, fallback, min, max) => {
    const v = Number(params.get(name));
    return params.has(name) && Number.isFinite(v) && v >= min && v <= max ? v : fallback;
  };
  const letterPx = number('size', 48, 8, 400);
  const widthPx = number('width', 0, 100, 10000); // 0: the whole width of the source
  const solid = params.get('background') === 'solid';
  const mirrored = params.get('mirror') === '1';
  let script = null;
  let position = { line: 0 };
  let spans = []; // one per line of the prompter's layout
  // The prompter view underlines from the end of the words said.
  const litWords = solvaneLitWords((i) => spans[i]);
  let placedY = 0;
  // How late positions arrive and what placing them costs, for measurements.
  const newStats = () => ({ count: 0, lateMs: [], workMaxMs: 0 });
  let stats = newStats();

  function note(text) {
    $('note').textContent = text || '';
    $('note').hidden = !text;
  }

  function receive(message) {
    if (message.type === 'script') showScript(message);
    else if (message.type === 'position') showPosition(message);
  }

  // The prompter's lines, joined into paragraphs again: a line that lost its
  // break (its text ends before the next line starts) ends its paragraph.
  function showScript(s) {
    script = s;
    const box = $('text');
    spans = [];
    const paragraphs = [];
    let paragraph = document.createElement('p');
    for (let i = 0; i < s.lines.length; ++i) {
      const span = document.createElement('span');
      spans.push(span);
      paragraph.append(span);
      const ends = i + 1 === s.lines.length || s.starts[i] + s.lines[i].length < s.starts[i + 1];
      if (ends) {
        paragraphs.push(paragraph);
        paragraph = document.createElement('p');
      }
    }
    box.replaceChildren(...paragraphs);
    litWords.load(s);
    box.classList.toggle('left', s.alignLeft);
    box.style.color = s.textColour;
    box.style.fontSize = `${letterPx}px`;
    box.style.lineHeight = `${letterPx * (s.lineHeight / s.fontSize)}px`;
    box.style.width = widthPx ? `${widthPx}px` : '100%';
    document.body.style.background = solid ? s.backColour : 'transparent';
    $('view').classList.toggle('mirrored', mirrored);
    place();
  }

  // The prompter's line `position.line` (with its fraction) goes to the top:
  // that far down the browser's rendering of the same text.
  function place() {
    if (!spans.length) return;
    const box = $('text');
    const i = Math.max(0, Math.min(spans.length - 1, Math.floor(position.line)));
    const fraction = Math.max(0, position.line - i);
    const rects = spans[i].getClientRects();
    if (!rects.length) return;
    const origin = box.getBoundingClientRect().top;
    const top = rects[0].top - origin;
    const bottom = rects[rects.length - 1].bottom - origin;
    placedY = top + fraction * (bottom - top);
    box.style.transform = `translateY(${-placedY}px)`;
  }

  function showPosition(p) {
    const started = performance.now();
    position = p;
    litWords.show({ said: p.said, nextEnd: p.nextEnd });
    place();
    stats.count += 1;
    if (stats.lateMs.length < 100000) stats.lateMs.push(Date.now() - p.sent);
    stats.workMaxMs = Math.max(stats.workMaxMs, performance.now() - started);
  }

  window.addEventListener('resize', place);

  // For tests: where the view is and what it shows.
  window.solvaneView = {
    connected: () => link.connected(),
    paired: () => link.paired(),
    line: () => position.line,
    placedY: () => placedY,
    topText: () => {
      const box = $('view').getBoundingClientRect();
      const hit = document.caretRangeFromPoint(box.left + box.width / 2, box.top + letterPx / 2);
      return hit ? hit.startContainer.textContent : '';
    },
    lineCount: () => spans.length,
    stats: () => Object.assign({}, stats),
    resetStats: () => { stats = newStats(); },
  };

  const link = solvanePair(receive, (status) => {
    if (status === 'unpaired')
      note('Not paired: copy the prompter view\'s address from Solvane\'s settings again.');
    else if (status === 'connected' || status === 'pairing-again') note('');
  });
})();
