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
      waiting: 'Waiting for the other tab to save its coins…',
      moved: 'The game moved to another tab, with all its coins.',
      playHere: 'Play here',
    },
    zh: {
      unkept: '這個瀏覽器沒有儲存遊戲：這次的金幣不會保留。',
      elsewhere: '遊戲已在另一個分頁開啟。',
      waiting: '正在等另一個分頁儲存金幣…',
      moved: '遊戲已帶著所有金幣移到另一個分頁。',
      playHere: '在這裡玩',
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
