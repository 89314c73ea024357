  // The book for a screen reader. The canvas is pixels only, so the page keeps a copy of what the
  // book shows in elements a reader can reach, all of them out of sight: the running scene's
  // name and words, the line being read (a polite live region, which says each new line once),
  // and the buttons on the screen as real buttons, each pressing the book's own button with the
  // touches a finger gives. The book tells the page (Module.storybookPage.mirror) whenever any of
  // it changes.
  (function () {
    const title = document.getElementById('book-scene');
    const words = document.getElementById('book-words');
    const reading = document.getElementById('book-reading');
    const list = document.getElementById('book-buttons');
    let last = { scene: null, lines: '', reading: '', buttons: '' };

    function press(field) {
      if (!Module.storybookPage.running) return;
      const size = lengthBytesUTF8(field) + 1, text = Module._malloc(size);
      stringToUTF8(field, text, size);
      Module._storybook_web_press(text);
      Module._free(text);
    }

    function showButtons(buttons) {
      // Focus stays on the button it was on, when that button is still there.
      const focused = document.activeElement && document.activeElement.dataset
        ? document.activeElement.dataset.field : null;
      list.textContent = '';
      buttons.forEach(function (b) {
        const item = document.createElement('li');
        const button = document.createElement('button');
        button.type = 'button';
        button.dataset.field = b[0];
        button.textContent = b[1];
        button.setAttribute('aria-label', b[1]);
        button.addEventListener('click', function () { press(b[0]); });
        item.appendChild(button);
        list.appendChild(item);
        if (b[0] === focused) button.focus();
      });
    }

    Module.storybookPage.mirror = function (json) {
      const m = JSON.parse(json);
      if (m.scene !== last.scene) title.textContent = m.title;
      const lines = JSON.stringify(m.lines);
      if (lines !== last.lines) {
        words.textContent = '';
        m.lines.forEach(function (line) {
          const p = document.createElement('p');
          p.textContent = line;
          words.appendChild(p);
        });
      }
      // A new paragraph for each line read: the reader says what is added, once.
      if (m.reading !== last.reading || m.scene !== last.scene) {
        reading.textContent = '';
        if (m.reading) {
          const p = document.createElement('p');
          p.textContent = m.reading;
          reading.appendChild(p);
        }
      }
      const buttons = JSON.stringify(m.buttons);
      if (buttons !== last.buttons) showButtons(m.buttons);
      last = { scene: m.scene, lines: lines, reading: m.reading, buttons: buttons };
    };
  })();
