// What the page tells the player about where the game's progress is kept; the store
// (engine/platform/web_prefs.js) says when, through Module.pachinkoNotice. A line at the top
// when this visit's coins will not be kept, which leaves the game playable under it; a panel
// over the game while it plays in another tab. Every word of it is here, in the game's two
// languages, chosen as the game's own questions choose (?lang=, else the browser's language).
'use strict';

(function () {
  const kTexts = {
    en: {
      unkept: 'This browser is not saving the game: coins from this visit will not be kept.',
      elsewhere: 'The game is open in another tab.',
      waiting: 'Waiting for the other tab to save its coins\u2026',
      moved: 'The game went on in another tab, with the coins of this one.',
      playHere: 'Play here',
    },
    zh: {
      unkept: '\u9019\u500b\u700f\u89bd\u5668\u6c92\u6709\u5132\u5b58\u904a\u6232\uff1a\u9019\u6b21\u7684\u91d1\u5e63\u4e0d\u6703\u4fdd\u7559\u3002',
      elsewhere: '\u904a\u6232\u5df2\u5728\u53e6\u4e00\u500b\u5206\u9801\u958b\u555f\u3002',
      waiting: '\u6b63\u5728\u7b49\u53e6\u4e00\u500b\u5206\u9801\u5132\u5b58\u91d1\u5e63\u2026',
      moved: '\u904a\u6232\u5df2\u5e36\u8457\u9019\u88e1\u7684\u91d1\u5e63\u5728\u53e6\u4e00\u500b\u5206\u9801\u7e7c\u7e8c\u3002',
      playHere: '\u5728\u9019\u88e1\u73a9',
    },
  };
  const tag = new URLSearchParams(window.location.search).get('lang') || navigator.language || '';
  const texts = kTexts[tag.toLowerCase().startsWith('zh') ? 'zh' : 'en'];

  function element(kind, id, parent) {
    const e = document.createElement(kind);
    if (id) e.id = id;
    parent.appendChild(e);
    return e;
  }

  const line = element('p', 'notice-line', document.body);
  line.setAttribute('role', 'status');
  line.hidden = true;

  const panel = element('div', 'notice-panel', document.body);
  panel.setAttribute('role', 'alertdialog');
  panel.setAttribute('aria-labelledby', 'notice-text');
  panel.hidden = true;
  const box = element('div', 'notice-box', panel);
  const text = element('p', 'notice-text', box);
  const button = element('button', 'notice-play', box);
  button.type = 'button';
  button.textContent = texts.playHere;
  let act = null;
  button.addEventListener('click', () => {
    if (act) act();
  });

  // kind: 'unkept' for the line (it stays for the visit); for the panel 'elsewhere',
  // 'waiting', 'moved', each with `then` for its button, or '' to take the panel away.
  window.Module.pachinkoNotice = function (kind, then) {
    if (kind === 'unkept') {
      line.textContent = texts.unkept;
      line.hidden = false;
      return;
    }
    panel.hidden = !kind;
    text.textContent = kind ? texts[kind] : '';
    act = then || null;
    button.hidden = !act;
    if (act) button.focus();
  };
})();
