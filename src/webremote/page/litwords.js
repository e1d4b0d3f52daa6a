'use strict';
// How both pages show the reader's place in the prompter's lines: the words
// said in the lit colour and the next word underlined. A position gives, as
// offsets into the script's text, `said` (the end of the words said), `next`
// (where the underline starts; `said` when left out) and `nextEnd`; the
// script's `starts` gives each line's first offset. `lineElement(i)` is the
// element that shows line i.
window.solvaneLitWords = (lineElement) => {
  const none = { said: -1, next: -1, nextEnd: -1 };
  let script = null;
  let shown = none;

  function lineOf(pos) {
    let lo = 0;
    let hi = script.starts.length - 1;
    while (lo < hi) {
      const mid = (lo + hi + 1) >> 1;
      if (script.starts[mid] <= pos) lo = mid; else hi = mid - 1;
    }
    return lo;
  }

  function paint(i, cuts) {
    const element = lineElement(i);
    if (!element) return;
    const text = script.lines[i];
    const start = script.starts[i];
    if (!cuts || cuts.nextEnd <= start) { element.textContent = text || '\u00a0'; return; }
    const said = Math.max(0, Math.min(text.length, cuts.said - start));
    const from = Math.max(said, Math.min(text.length, cuts.next - start));
    const next = Math.max(from, Math.min(text.length, cuts.nextEnd - start));
    const lit = document.createElement('span');
    lit.style.color = script.litColour;
    lit.textContent = text.slice(0, said);
    const under = document.createElement('span');
    under.className = 'next';
    under.style.textDecorationColor = script.litColour;
    under.textContent = text.slice(from, next);
    // An empty line keeps its height.
    const rest = text ? text.slice(next) : '\u00a0';
    element.replaceChildren(lit, document.createTextNode(text.slice(said, from)), under,
                            document.createTextNode(rest));
  }

  return {
    // A new script, its line elements made: every line drawn without a place.
    load(s) {
      script = s;
      shown = none;
      for (let i = 0; i < s.lines.length; ++i) paint(i, null);
    },
    // Draws the position's place, repainting only the lines between the old
    // place and the new one.
    show(p) {
      if (!script || !script.lines.length) return;
      const cuts = p.said === undefined ? null
        : { said: p.said, next: p.next === undefined ? p.said : p.next, nextEnd: p.nextEnd };
      const old = shown;
      if (cuts && cuts.said === old.said && cuts.next === old.next && cuts.nextEnd === old.nextEnd)
        return;
      if (!cuts && old.said < 0) return;
      const from = lineOf(Math.min(cuts ? cuts.said : 0, old.said < 0 ? 0 : old.said));
      const to = lineOf(Math.max(cuts ? cuts.nextEnd : 0, old.nextEnd < 0 ? 0 : old.nextEnd));
      for (let i = from; i <= to; ++i) paint(i, cuts);
      shown = cuts || none;
    },
  };
};
