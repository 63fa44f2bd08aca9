'use strict';
// The page's front end: it shows the board the core keeps and reports clicks to it, nothing more.
// The opening board is already in the HTML; clicks that come before the module is ready wait for it.
(() => {
  const board = document.getElementById('board');
  const byIndex = [];
  for (const element of board.querySelectorAll('[data-i]')) byIndex[Number(element.dataset.i)] = element;
  const indexOf = (name) => Number(document.getElementById(name).dataset.i);
  const released = board.dataset.released;
  const dice = [1, 2, 3, 4, 5].map((die) => ({
    label: document.getElementById('Label' + die),
    faces: [1, 2, 3, 4, 5, 6].map((face) => document.getElementById('Image' + (6 * (die - 1) + face))),
  }));
  const tabOrder = ['Command1', 'radio', 'Command2', 'Command3', 'Text1', 'Text2'];

  let core = null;
  let stopped = false;
  const waiting = [];
  const clickMilliseconds = [];

  function stop(messageId, detail) {
    stopped = true;
    waiting.length = 0;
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
        if (element.getAttribute('role') === 'button') element.setAttribute('aria-description', text);
    }
  }

  // A die's value for assistive technology is the face a person sees on it.
  function describeDice() {
    for (const die of dice) {
      let value = released;
      for (let face = 6; face >= 1; --face)
        if (!die.faces[face - 1].hidden) {
          value = String(face);
          break;
        }
      die.label.setAttribute('aria-description', value);
    }
  }

  function play(index) {
    const started = performance.now();
    const reply = JSON.parse(core.UTF8ToString(core._dolmix_click(index)));
    if (reply.error !== undefined) {
      stop('core-error', reply.error);
      return;
    }
    for (const control of reply.changes) applyControl(control);
    describeDice();
    clickMilliseconds.push(performance.now() - started);
    if (reply.quit) stop('ended');
  }

  function deliver(index) {
    if (stopped) return;
    if (core) play(index);
    else waiting.push(index);
  }

  // Labels never take the focus, as in the window: a press on one leaves it where it was.
  board.addEventListener('mousedown', (event) => {
    if (!event.target.closest('button, input')) event.preventDefault();
  });
  board.addEventListener('click', (event) => {
    const element = event.target.closest('[data-i]');
    if (!element) return;
    // A click on an option's caption is passed on to its radio mark; that second click counts.
    if (element.tagName === 'LABEL' && event.target !== element.firstElementChild) return;
    deliver(Number(element.dataset.i));
  });

  function focusable(name) {
    const element = name === 'radio' ? board.querySelector('[role="radiogroup"] input:checked') : document.getElementById(name);
    return element && !element.disabled && !element.closest('[hidden]') ? element : null;
  }

  // Tab runs round the same six stops as in the window, never out of the board.
  function moveFocus(backwards) {
    const stops = tabOrder.map(focusable).filter((element) => element);
    const at = stops.indexOf(document.activeElement);
    const step = backwards ? stops.length - 1 : 1;
    const next = at < 0 ? (backwards ? stops.length - 1 : 0) : (at + step) % stops.length;
    stops[next].focus();
  }

  document.addEventListener('keydown', (event) => {
    if (stopped) return;
    if (event.key === 'Escape') {
      event.preventDefault();
      deliver(indexOf('Command3'));
    } else if (event.key === 'Tab') {
      event.preventDefault();
      moveFocus(event.shiftKey);
    } else if ((event.key === 'Enter' || event.key === ' ') && event.target.getAttribute('role') === 'button') {
      event.preventDefault();
      deliver(Number(event.target.dataset.i));
    }
  });

  // For tests and the benchmark: the draws a test decides, and the time each click took.
  window.dolmixPage = {
    ready: () => core !== null,
    stopped: () => stopped,
    clickMilliseconds,
    feed(draws) {
      core._dolmix_use_fed_draws();
      for (const r of draws) core._dolmix_feed(r);
    },
    leftover() {
      const draws = [];
      while (core._dolmix_fed_left() > 0) draws.push(core._dolmix_take_fed());
      return { draws, exhausted: core._dolmix_take_exhausted() === 1 };
    },
  };

  describeDice();
  document.getElementById('Command1').focus();

  if (typeof WebAssembly !== 'object') {
    stop('no-wasm');
    return;
  }
  if (typeof createDolmixCore !== 'function') {
    stop('load-failed');
    return;
  }
  createDolmixCore().then(
    (module) => {
      module._dolmix_start(crypto.getRandomValues(new Uint32Array(1))[0]);
      core = module;
      while (waiting.length > 0 && !stopped) play(waiting.shift());
    },
    () => stop('load-failed'),
  );
  // The faces beneath the sixes show only after a throw. They are fetched once the loaded page has
  // been painted, so that nothing shares the link with what the first frame shows; each <picture>
  // picks the format and density.
  // Painted means reported as painted: on a busy device the frame reaches the screen well after
  // the page has loaded. Where the browser does not report paints, the frame after loading serves.
  const loaded = new Promise((resolve) => {
    if (document.readyState === 'complete') resolve();
    else window.addEventListener('load', resolve, { once: true });
  });
  const painted = new Promise((resolve) => {
    if (typeof PerformanceObserver !== 'function' || !(PerformanceObserver.supportedEntryTypes || []).includes('paint')) {
      resolve();
      return;
    }
    new PerformanceObserver((entries, observer) => {
      if (entries.getEntriesByName('first-contentful-paint').length === 0) return;
      observer.disconnect();
      resolve();
    }).observe({ type: 'paint', buffered: true });
  });
  const afterPaint = Promise.all([loaded, painted]).then(
    () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve))),
  );
  const facesFetched = afterPaint.then(() => {
    for (const source of board.querySelectorAll('source[data-srcset]')) source.srcset = source.dataset.srcset;
    for (const image of board.querySelectorAll('img[data-src]')) {
      image.srcset = image.dataset.srcset;
      image.src = image.dataset.src;
    }
    // Loaded, not decoded: decoding thirty pictures at once would hold up a click.
    const settled = (image) =>
      new Promise((done) => {
        image.addEventListener('load', done, { once: true });
        image.addEventListener('error', done, { once: true });
      });
    return Promise.all([...board.querySelectorAll('img[data-src]')].map(settled));
  });
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker
      .register('sw.js')
      .then(() => Promise.all([navigator.serviceWorker.ready, facesFetched]))
      .then(([registration]) => {
        const pictures = new Set([...document.images].map((image) => image.currentSrc).filter((url) => url));
        registration.active.postMessage({ keep: [...pictures] });
      })
      .catch(() => {});
  }
})();
