'use strict';
// Inside the page, before the board is shown: the board's clicks and keys come through here. Until
// the page's script and the game's module are ready, what a person does is kept, and played once
// they are, in order, each once; nothing done on a board that is already painted is lost.
(() => {
  const kept = [];
  let play = null; // the page's own handler, once the game can take input
  let wanted = () => {}; // asks for the module at once when input is waiting for it
  let keptAKey = false;

  // A key by the name the module gives it ("Shift+Tab", "space", "Left"), or null for one that is
  // not the board's, or that has a modifier other than Shift on F6 and Tab. WebKitGTK tells
  // Shift+Tab as "Unidentified"; the key's code still says which it is.
  function keyName(event) {
    if (event.ctrlKey || event.altKey || event.metaKey) return null;
    const key = event.key === 'Unidentified' ? event.code : event.key;
    const names = document.getElementById('board').dataset.keys.split(' ');
    if (key === 'F6' || key === 'Tab') return event.shiftKey ? 'Shift+' + key : key;
    if (event.shiftKey) return null;
    const name = key === ' ' || key === 'Space' ? 'space' : key.replace(/^Arrow/, '');
    return names.includes(name) ? name : null;
  }

  function keep(event) {
    kept.push(event);
    wanted();
  }

  document.addEventListener('click', (event) => {
    if (play) play(event, false);
    else if (event.target.closest && event.target.closest('#board')) keep(event);
  });
  // Early, the keys that move the focus or end the game wait, and so does every key after one of
  // them, and a key on a die or a cell that a screen reader's browse mode brought the focus to.
  // Otherwise Space or Enter on a button is the browser's, and comes as its click.
  document.addEventListener('keydown', (event) => {
    if (play) {
      play(event, false);
      return;
    }
    const name = keyName(event);
    if (name === null) return;
    const onTheBoard = event.target.closest && event.target.closest('[role="toolbar"], [role="grid"]');
    if (!keptAKey && !onTheBoard && !['F6', 'Shift+F6', 'Tab', 'Shift+Tab', 'Escape'].includes(name)) return;
    event.preventDefault();
    keptAKey = true;
    keep(event);
  });
  // Labels never take the focus, as in the window: a press on one leaves it where it was.
  document.addEventListener('mousedown', (event) => {
    if (event.target.closest && event.target.closest('#board') && !event.target.closest('button, input')) event.preventDefault();
  });

  window.dolmixInput = {
    keyName,
    // Called with each click or key event; `replayed` says it was kept and its default prevented.
    ready(handler) {
      play = handler;
      for (const event of kept.splice(0)) handler(event, true);
    },
    whenWaiting(callback) {
      wanted = callback;
      if (kept.length > 0) callback();
    },
  };
})();
