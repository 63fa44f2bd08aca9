'use strict';
// The page's front end: it shows the board the core keeps and reports clicks and keys to it,
// nothing more; where the keyboard is on the dice and the sheet, and what each control says to
// assistive technology, the module works out as the window does. The opening board is already in
// the HTML; what a person does before the module is ready is kept inside the page until it is.
(() => {
  const board = document.getElementById('board');
  const byIndex = [];
  for (const element of board.querySelectorAll('[data-i]')) byIndex[Number(element.dataset.i)] = element;
  // The module numbers keys in this order.
  const keyNumbers = new Map(board.dataset.keys.split(' ').map((name, number) => [name, number]));
  const input = window.dolmixInput;
  const news = document.getElementById('news');

  let core = null;
  let stopped = false;
  let region = 'controls'; // where the keyboard is: among the controls, on the dice or on the sheet
  let before = null; // the control that had the focus when the keyboard went to the board
  let opened = false; // whether Heitä has had its focus back after the load, or never gave it away
  const clickMilliseconds = [];
  // Long enough after the load for a screen reader to have taken the load in, and for it to have
  // taken in that Heitä gave the focus away (Orca, measured on reloads).
  const ANNOUNCE_AFTER_LOAD_MS = 1000;
  const ANNOUNCE_GAP_MS = 300;

  function stop(messageId, detail) {
    stopped = true;
    input.ready(() => {}); // what was kept is dropped: no game will take it
    board.inert = true;
    board.classList.add('ended');
    const message = document.getElementById(messageId);
    if (detail) message.textContent += ' ' + detail;
    message.hidden = false;
  }

  function applyControl([index, text, fore, back, visible, enabled, selected]) {
    const element = byIndex[index];
    element.hidden = !visible;
    element.style.color = fore;
    element.style.backgroundColor = back;
    switch (element.tagName) {
      case 'INPUT':
        element.value = text;
        break;
      case 'LABEL': {
        const radio = element.firstElementChild;
        radio.checked = selected === 1;
        radio.disabled = enabled === 0;
        element.lastChild.nodeValue = text;
        break;
      }
      case 'BUTTON':
        element.textContent = text;
        element.disabled = enabled === 0;
        break;
      default:
        if (enabled === 1) element.removeAttribute('aria-disabled');
        else element.setAttribute('aria-disabled', 'true');
        if (element.tagName === 'IMG') break;
        element.textContent = text;
    }
  }

  // What a control says to assistive technology. Only the dice and cells are named by their
  // words; a button or a box has its name from what it shows.
  function applyWords([index, name, description, checked, released, before]) {
    const element = byIndex[index];
    if (element.hasAttribute('aria-label')) element.setAttribute('aria-label', name);
    if (description) element.setAttribute('aria-description', description);
    else element.removeAttribute('aria-description');
    if (released !== null) element.setAttribute('aria-pressed', String(released));
    if (checked !== null) element.setAttribute('aria-readonly', String(checked));
    if (before !== undefined) element.dataset.before = before;
  }

  // The element under the keyboard takes the focus, and the one Tab stop of its group with it.
  function showKeyboardAt(element) {
    const group = element.closest('[role="toolbar"], [role="grid"]');
    for (const other of group.querySelectorAll('[tabindex="0"]')) other.tabIndex = -1;
    element.tabIndex = 0;
    element.focus();
  }

  function apply(reply) {
    if (reply.error !== undefined) {
      stop('core-error', reply.error);
      return;
    }
    for (const control of reply.changes) applyControl(control);
    for (const words of reply.words) applyWords(words);
    // A screen reader hears a live region when its text changes: the same news twice in a row
    // (Uusi peli pressed again) ends the second time in a no-break space, which is not spoken.
    const again = reply.news !== '' && news.textContent === reply.news;
    news.textContent = again ? reply.news + '\u00a0' : reply.news;
    const was = region;
    region = reply.region;
    if (region !== 'controls') {
      if (was === 'controls') before = document.activeElement;
      showKeyboardAt(byIndex[reply.focus]);
    } else if (was !== 'controls') {
      // Back to where the focus was before the board, or to the first control that can take it.
      // A die or a cell that browse mode had brought the focus to is no control Tab visits.
      const control = before && before.closest('[data-i]');
      const back = control && !control.closest('[role="toolbar"], [role="grid"]') ? focusable(control) : null;
      if (back) back.focus();
      else moveFocus(null, false);
    }
    if (reply.quit) stop('ended');
  }

  function play(index) {
    const started = performance.now();
    apply(JSON.parse(core.UTF8ToString(core._dolmix_click(index))));
    clickMilliseconds.push(performance.now() - started);
  }

  function pressKey(number) {
    apply(JSON.parse(core.UTF8ToString(core._dolmix_key(number))));
  }

  function onClick(event) {
    const element = event.target.closest && event.target.closest('#board [data-i]');
    if (!element) return;
    // A click on an option's caption is passed on to its radio mark; that second click counts.
    if (element.tagName === 'LABEL' && event.target !== element.firstElementChild) return;
    play(Number(element.dataset.i));
  }

  // The element a control takes the focus on, if it can now: of the options only the chosen one.
  function focusable(element) {
    if (element.tagName === 'LABEL') {
      element = element.firstElementChild;
      if (!element.checked) return null;
    }
    return element.isConnected && !element.disabled && !element.closest('[hidden]') ? element : null;
  }

  // Tab runs round the stops the module names, never out of the board.
  function moveFocus(from, backwards) {
    const control = from && from.closest('#board [data-i]');
    const next = core._dolmix_tab_stop(control ? Number(control.dataset.i) : -1, backwards ? 1 : 0);
    focusable(byIndex[next]).focus();
  }

  // What the browser does with Space or Enter on a button or an option, for a key that was kept
  // with its default prevented.
  function activate(element, name) {
    const button = element.tagName === 'BUTTON' && (name === 'space' || name === 'Enter');
    const option = element.type === 'radio' && name === 'space';
    if (button || option) element.click();
  }

  function onKey(event, replayed) {
    const name = input.keyName(event);
    if (name === null) return;
    // A screen reader's browse mode brings the focus to a die or a cell by its own moves, not by
    // the board's keys: there Space or Enter is the click on it, as for a button.
    const reached = region === 'controls' && event.target.closest && event.target.closest('[role="toolbar"] [data-i], [role="grid"] [data-i]');
    if (reached && (name === 'space' || name === 'Enter')) {
      event.preventDefault();
      play(Number(reached.dataset.i));
      return;
    }
    // Among the controls the browser's own keys work their buttons and options; only F6 and Esc
    // are the board's there, and Tab keeps to the board's stops.
    if (name === 'F6' || name === 'Shift+F6' || name === 'Escape' || region !== 'controls') {
      event.preventDefault();
      pressKey(keyNumbers.get(name));
    } else if (name === 'Tab' || name === 'Shift+Tab') {
      event.preventDefault();
      moveFocus(document.activeElement, name === 'Shift+Tab');
    } else if (replayed) {
      activate(document.activeElement, name);
    }
  }

  // The focus went to a button, an option or a box some other way, a mouse press for instance:
  // the keyboard has left the board, as in the window.
  board.addEventListener('focusin', (event) => {
    if (region === 'controls' || event.target.closest('[role="toolbar"], [role="grid"]')) return;
    region = 'controls';
    if (core) core._dolmix_leave_board();
  });

  // For tests and the benchmark: the draws a test decides, and the time each click took.
  window.dolmixPage = {
    ready: () => core !== null,
    opened: () => opened || stopped,
    stopped: () => stopped,
    clickMilliseconds,
    feed(draws) {
      core._dolmix_use_fed_draws();
      for (const r of draws) core._dolmix_feed(r);
    },
    feedFaces(faces) {
      this.feed(faces.map((face) => core._dolmix_draw_of_face(face)));
    },
    leftover() {
      const draws = [];
      while (core._dolmix_fed_left() > 0) draws.push(core._dolmix_take_fed());
      return { draws, exhausted: core._dolmix_take_exhausted() === 1 };
    },
  };

  if (typeof WebAssembly !== 'object') {
    stop('no-wasm');
    return;
  }
  // The script that loads the module, named by its content, and the manifest that lets the page
  // be installed are named on this script's own tag.
  const { core: coreScript, manifest } = document.currentScript.dataset;

  // Nothing but what the first frame shows is fetched before it: the module, the manifest and the
  // faces wait until the board has been painted, so that they do not share a slow link with it.
  // Painted means reported as painted, which on a busy device comes well after the load: the six,
  // the largest thing on the board; where the browser does not report that, the first paint; where
  // it reports no paints, the load.
  const loaded = new Promise((resolve) => {
    if (document.readyState === 'complete') resolve();
    else window.addEventListener('load', resolve, { once: true });
  });
  const supports = (type) =>
    typeof PerformanceObserver === 'function' && (PerformanceObserver.supportedEntryTypes || []).includes(type);
  const reported = (type, seen) =>
    new Promise((resolve) => {
      new PerformanceObserver((list, observer) => {
        if (!list.getEntries().some(seen)) return;
        observer.disconnect();
        resolve();
      }).observe({ type, buffered: true });
    });
  let painted = Promise.resolve();
  if (supports('largest-contentful-paint')) {
    painted = reported('largest-contentful-paint', (entry) => entry.element !== null && entry.element.classList.contains('face'));
  } else if (supports('paint')) {
    painted = reported('paint', (entry) => entry.name === 'first-contentful-paint');
  }
  const afterFrame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
  const boardShown = Promise.all([loaded, painted]).then(afterFrame);

  // Settles once the module is running or has failed to load.
  function startCore() {
    if (stopped) return Promise.resolve();
    return new Promise((settled) => {
      const failed = () => {
        stop('load-failed');
        settled();
      };
      const script = document.createElement('script');
      script.src = coreScript;
      script.addEventListener('error', failed, { once: true });
      script.addEventListener(
        'load',
        () => {
          if (typeof createDolmixCore !== 'function') {
            failed();
            return;
          }
          createDolmixCore().then((module) => {
            module._dolmix_start(crypto.getRandomValues(new Uint32Array(1))[0]);
            core = module;
            input.ready((event, replayed) => {
              if (stopped) return;
              if (event.type === 'click') onClick(event);
              else onKey(event, replayed);
            });
            settled();
          }, failed);
        },
        { once: true },
      );
      document.head.append(script);
    });
  }
  let coreStarting = null;
  function requestCore() {
    if (coreStarting === null) coreStarting = startCore();
    return coreStarting;
  }
  input.whenWaiting(requestCore);
  // A paint that is never reported (a page opened behind another tab) must not keep the game from
  // starting: the module waits for the board a few seconds at most, and not at all once a click or
  // a key wants it (browsers stop reporting the largest paint at the first input, too).
  const coreStarted = Promise.race([boardShown, new Promise((resolve) => setTimeout(resolve, 3000))]).then(requestCore);

  // A screen reader takes a focus given while the page loads as part of the load, and does not
  // speak it; nor a focus taken anew within one task, nor soon after, while it still catches up
  // with the load. So once the page has loaded, Heitä, which has had the focus from the first
  // frame, gives it to the page and takes it back a moment later, and is heard; not if the person
  // has moved it. A key in that moment is Heitä's, as it would have been.
  loaded.then(() =>
    setTimeout(() => {
      const heita = document.getElementById('Command1');
      if (stopped || document.activeElement !== heita) {
        opened = true;
        return;
      }
      const takeBack = () => {
        clearTimeout(timer);
        window.removeEventListener('keydown', keyMeantForHeita, true);
        if (!stopped && document.activeElement === document.body) heita.focus();
        opened = true;
      };
      const keyMeantForHeita = (event) => {
        takeBack();
        // The rest of the page sees the key with the focus on Heitä; only a press, which the
        // browser gives to the element the key went down on, is made here.
        const name = input.keyName(event);
        if (document.activeElement === heita && (name === 'space' || name === 'Enter')) {
          event.preventDefault();
          event.stopImmediatePropagation();
          heita.click();
        }
      };
      heita.blur();
      const timer = setTimeout(takeBack, ANNOUNCE_GAP_MS);
      window.addEventListener('keydown', keyMeantForHeita, true);
    }, ANNOUNCE_AFTER_LOAD_MS),
  );

  // A browser fetches the manifest as soon as it is named, to learn whether the page installs.
  boardShown.then(() => {
    const link = document.createElement('link');
    link.rel = 'manifest';
    link.href = manifest;
    document.head.append(link);
  });

  // The faces beneath the sixes show only after a throw, and the six inside the page is drawn at
  // 1x; each <picture> now picks the file of its format and the screen's density.
  const facesFetched = boardShown.then(() => {
    const pictures = new Set();
    for (const source of board.querySelectorAll('source[data-srcset]')) {
      source.srcset = source.dataset.srcset;
      pictures.add(source.parentElement.querySelector('img'));
    }
    for (const image of board.querySelectorAll('img[data-src]')) {
      image.srcset = image.dataset.srcset;
      image.src = image.dataset.src;
      pictures.add(image);
    }
    // Loaded, not decoded: decoding thirty pictures at once would hold up a click.
    const settled = (image) =>
      new Promise((done) => {
        image.addEventListener('load', done, { once: true });
        image.addEventListener('error', done, { once: true });
      });
    return Promise.all([...pictures].map(settled));
  });
  // The worker keeps what the page has already fetched, so it is registered last: before, its own
  // copies of the module and the page would share the link with the first frame.
  if ('serviceWorker' in navigator) {
    Promise.all([coreStarted, facesFetched])
      .then(() => navigator.serviceWorker.register('sw.js'))
      .then(() => navigator.serviceWorker.ready)
      .then((registration) => {
        const pictures = new Set([...document.images].map((image) => image.currentSrc).filter((url) => url));
        registration.active.postMessage({ keep: [...pictures] });
      })
      .catch(() => {});
  }
})();
