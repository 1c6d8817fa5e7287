// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's side of the DOM binding (web_window.cpp): the controls as elements, made and
// written by the C++ through Module.cv, and the user's keys and pointer, handed back to it.
// The scroll bar is built here: arrows step a small change, a press in the track pages a large
// one towards the pointer (repeating while held), the thumb drags, and the keys move it as on
// the desktop. A key with Ctrl or Alt goes to the C++ first, which takes the window's own
// (Ctrl+R reads the budget) from the browser. Nothing here knows a caption, a unit, a
// sentence, a font size, a slider's steps or the form's kinds by number: those come from the
// form, handed over as the C++ builds the page.

Module.cv = (() => {
  let max, small, large;
  const els = [];
  const installed = matchMedia('(display-mode: standalone), (display-mode: fullscreen),'
                               + ' (display-mode: window-controls-overlay)');
  // Every slider's size, read for all of them first, then their thumbs placed.
  const resized = new ResizeObserver((entries) => {
    const changed = entries.map((entry) => els.find((c) => c && c.e === entry.target));
    changed.forEach((c) => c.measure());
    changed.forEach((c) => c.place());
  });
  let form, live, settle = 0, due = 0;
  const call = (name, ...args) => Module['_cv_' + name](...args);
  const px = (n) => n + 'px';
  // The layout's pixels in the browser's text size: exactly those pixels at its default 16 px.
  const rem = (n) => n / 16 + 'rem';
  // In the narrow layout a box is as tall as its text: the stylesheet's field-sizing does
  // it where the browser has it; elsewhere (Firefox before it) each box written is measured
  // here, all of them once a frame, and its height handed to the stylesheet.
  const sizedByText = CSS.supports('field-sizing', 'content');
  const narrow = matchMedia('not all and (min-width: 49.4375em)');
  const unfitted = new Set();
  let fitting = 0;
  const fit = (e) => {
    if (sizedByText) return;
    unfitted.add(e);
    fitting = fitting || requestAnimationFrame(() => {
      const boxes = [...unfitted];
      unfitted.clear();
      fitting = 0;
      if (!narrow.matches) return;
      boxes.forEach((b) => b.style.setProperty('--fitted', 'auto'));
      const heights = boxes.map((b) => b.scrollHeight + b.offsetHeight - b.clientHeight);
      boxes.forEach((b, i) => b.style.setProperty('--fitted', px(heights[i])));
    });
  };
  const fitAll = () => els.forEach((c) => { if (c && c.kind === 'box') fit(c.e); });
  if (!sizedByText) {
    narrow.addEventListener('change', fitAll);
    addEventListener('resize', fitAll);
  }
  const make = (tag, cls, parent) => {
    const e = document.createElement(tag);
    if (cls) e.className = cls;
    if (parent) parent.appendChild(e);
    return e;
  };

  // A scroll bar's parts and position; its value is the C++'s, mirrored here. The thumb's
  // travel is measured whenever the bar's size changes (the narrow layout and the browser's
  // text size both change it), so a step writes the thumb's place and reads nothing.
  function slider(s, w, h) {
    const e = s.e;
    s.value = 0;
    const thumbW = Math.max(h, Math.round((w - 2 * h) * large / (max + large)));
    const left = make('div', 'arrow left', e), track = make('div', 'track', e);
    const thumb = make('div', 'thumb', track);
    make('div', 'arrow right', e);
    track.style.left = rem(h);
    track.style.width = rem(w - 2 * h);
    thumb.style.width = rem(thumbW);
    s.thumb = thumb;
    s.travel = w - 2 * h - thumbW;
    s.measure = () => { s.travel = track.clientWidth - thumb.offsetWidth; };
    s.span = () => s.travel;
    s.place = () => { thumb.style.left = px(Math.round(s.travel * s.value / max)); };
    resized.observe(e);
    const step = (by) => call('user_value', s.row, Math.min(max, Math.max(0, s.value + by)));
    let repeat = 0, dragFrom = null;
    const stop = () => { clearTimeout(repeat); repeat = 0; dragFrom = null; };
    // Pages or steps now, then again after half a second and every 50 ms while held, until
    // the thumb reaches the pointer.
    const hold = (act) => {
      const again = (delay) => { repeat = setTimeout(() => { if (act()) again(50); }, delay); };
      if (act()) again(500);
    };
    e.addEventListener('pointerdown', (ev) => {
      if (ev.button !== 0 || e.classList.contains('disabled')) return;
      ev.preventDefault();
      e.focus();
      e.setPointerCapture(ev.pointerId);
      const x = ev.clientX - e.getBoundingClientRect().left;
      if (ev.target === thumb) {
        dragFrom = x - thumb.offsetLeft;
      } else if (ev.target === left) {
        hold(() => { step(-small); return s.value > 0; });
      } else if (ev.target.classList.contains('right')) {
        hold(() => { step(small); return s.value < max; });
      } else {
        const at = x - track.offsetLeft;
        const towards = () => {
          const thumbAt = thumb.offsetLeft;
          if (at < thumbAt) { step(-large); return true; }
          if (at >= thumbAt + thumb.offsetWidth) { step(large); return true; }
          return false;
        };
        hold(towards);
      }
    });
    e.addEventListener('pointermove', (ev) => {
      if (dragFrom === null) return;
      const x = ev.clientX - e.getBoundingClientRect().left - dragFrom;
      const to = Math.round(x * max / s.span());
      call('user_value', s.row, Math.min(max, Math.max(0, to)));
    });
    e.addEventListener('pointerup', stop);
    e.addEventListener('pointercancel', stop);
    e.addEventListener('lostpointercapture', stop);
    e.addEventListener('keydown', (ev) => {
      if (e.classList.contains('disabled')) return;
      const by = {ArrowLeft: -small, ArrowUp: -small, ArrowRight: small, ArrowDown: small,
                  PageUp: -large, PageDown: large}[ev.key];
      if (by !== undefined) step(by);
      else if (ev.key === 'Home') call('user_value', s.row, 0);
      else if (ev.key === 'End') call('user_value', s.row, max);
      else return;
      ev.preventDefault();
    });
  }

  // The bandwidth list: a box that shows the chosen item, and a list that opens under it.
  function combo(c, row) {
    const e = c.e;
    const shown = make('span', 'shown', e);
    make('span', 'drop', e).setAttribute('aria-hidden', 'true');
    const list = make('div', 'list', form);
    list.setAttribute('role', 'listbox');
    list.id = 'list' + row;
    list.hidden = true;
    e.setAttribute('aria-controls', list.id);
    e.setAttribute('aria-expanded', 'false');
    e.setAttribute('aria-haspopup', 'listbox');
    Object.assign(c, {shown, list, items: [], active: -1});
    const open = (on) => {
      list.hidden = !on;
      e.setAttribute('aria-expanded', String(on));
      if (on) {
        const r = e.getBoundingClientRect(), f = form.getBoundingClientRect();
        list.style.left = px(r.left - f.left);
        list.style.width = px(r.width);
        // Under the box, or over it where the window ends first.
        const below = r.bottom - f.top;
        list.style.top = px(below + list.offsetHeight <= f.height ? below
                                                                  : r.top - f.top - list.offsetHeight);
        mark(c.current());
      } else {
        e.removeAttribute('aria-activedescendant');
      }
    };
    const mark = (i) => {
      c.active = i;
      c.items.forEach((o, k) => o.setAttribute('aria-selected', String(k === i)));
      if (i >= 0) e.setAttribute('aria-activedescendant', c.items[i].id);
    };
    const choose = (i) => { open(false); call('user_choose', row, i); };
    c.current = () => c.items.findIndex((o) => o.dataset.text === c.text);
    c.add = (text) => {
      const o = make('div', 'option', list);
      o.setAttribute('role', 'option');
      o.id = list.id + '-' + c.items.length;
      o.textContent = text;
      o.dataset.text = text;
      const i = c.items.length;
      o.addEventListener('pointerdown', (ev) => { ev.preventDefault(); choose(i); });
      c.items.push(o);
    };
    e.addEventListener('pointerdown', (ev) => {
      if (ev.button !== 0) return;
      ev.preventDefault();
      e.focus();
      open(list.hidden);
    });
    e.addEventListener('blur', () => open(false));
    e.addEventListener('keydown', (ev) => {
      const n = c.items.length, k = ev.key;
      if (list.hidden) {
        if (k === 'ArrowDown' && ev.altKey || k === 'F4') open(true);
        else if (k === 'ArrowDown' || k === 'ArrowUp') {
          const i = c.current() + (k === 'ArrowDown' ? 1 : -1);
          if (i >= 0 && i < n && c.current() >= 0) call('user_choose', row, i);
        } else return;
      } else if (k === 'ArrowDown' || k === 'ArrowUp') {
        mark(Math.min(n - 1, Math.max(0, c.active + (k === 'ArrowDown' ? 1 : -1))));
      } else if (k === 'Enter' || k === ' ') {
        if (c.active >= 0) choose(c.active);
      } else if (k === 'Escape' || k === 'Tab') {
        open(false);
        if (k === 'Tab') return;
      } else return;
      ev.preventDefault();
    });
  }

  // The element each kind of control is made of, by the class the C++ names the kind with.
  const tags = {frame: 'div', label: 'div', box: 'textarea', slider: 'div', check: 'div',
                combo: 'div', button: 'button'};
  // The window's own keys: a letter with Ctrl or Alt, handed to the C++, and kept from the
  // browser where the window took it.
  const key = (ev) => {
    if (!(ev.ctrlKey || ev.altKey) || ev.metaKey || !/^[a-z]$/i.test(ev.key)) return;
    if (call('user_key', ev.ctrlKey, ev.altKey, ev.shiftKey, ev.key.toUpperCase().charCodeAt(0))) {
      ev.preventDefault();
    }
  };
  return {
    start(caption, width, height, sliderMax, smallChange, largeChange) {
      // The page's own title is the caption already; a second write would make a screen
      // reader hear the title change as the page loads.
      const title = document.querySelector('title');
      if (title.textContent !== caption) title.textContent = caption;
      form = document.getElementById('Form1');
      form.setAttribute('aria-label', caption);
      // An installed page has no browser round it: Tab and Shift+Tab go round its controls,
      // from the last to the first and back, as in the desktop's window.
      form.addEventListener('keydown', (ev) => {
        if (ev.key !== 'Tab' || ev.altKey || ev.ctrlKey || ev.metaKey || !installed.matches) return;
        const stops = [...form.querySelectorAll('[tabindex]')].filter((e) => e.tabIndex > 0)
          .sort((a, b) => a.tabIndex - b.tabIndex);
        const to = ev.shiftKey ? stops[stops.length - 1] : stops[0];
        if (document.activeElement === (ev.shiftKey ? stops[0] : stops[stops.length - 1])) {
          ev.preventDefault();
          to.focus();
        }
      });
      form.style.width = rem(width);
      form.style.height = rem(height);
      [max, small, large] = [sliderMax, smallChange, largeChange];
      live = document.getElementById('said');
      window.addEventListener('keydown', key, true);
    },
    // A font setting of the form: its faces, its size in pixels and its weight, which the
    // stylesheet gives the controls of its class.
    font(setting, faces, pixels, bold) {
      form.style.setProperty('--' + setting + '-faces', faces);
      form.style.setProperty('--' + setting + '-size', rem(pixels));
      form.style.setProperty('--' + setting + '-weight', bold ? 'bold' : 'normal');
    },
    // kind and font: the classes of the control's kind and font setting (none for a control
    // that sets no font); align: a CSS text alignment; tab: the tab position, or -1 for a
    // control that takes no focus.
    create(row, kind, parent, id, l, t, w, h, text, font, align, tab) {
      const e = make(tags[kind], kind + (font ? ' ' + font : ''), parent < 0 ? form : els[parent].e);
      e.id = id;
      Object.assign(e.style, {left: rem(l), top: rem(t), width: rem(w), height: rem(h)});
      if (kind !== 'button') e.style.textAlign = align;
      const c = {e, kind, row};
      if (tab >= 0) e.tabIndex = tab + 1;
      if (kind === 'label') {
        // A caption or a readout in words: text that a screen reader reads in its place,
        // with what it is for in its description.
        e.setAttribute('role', 'paragraph');
      } else if (kind === 'frame') {
        e.setAttribute('role', 'group');
        c.caption = make('span', 'caption', e);
        c.caption.id = id + '-caption';
      } else if (kind === 'box') {
        // A text area: a long readout wraps in a narrow window (in the window it is one line),
        // and Tab leaves its text unselected, where an input's would be selected and a screen
        // reader would say so after every readout.
        e.readOnly = true;
        e.rows = 1;
      } else if (kind === 'slider') {
        e.setAttribute('role', 'slider');
        e.setAttribute('aria-orientation', 'horizontal');
        e.setAttribute('aria-valuemin', '0');
        e.setAttribute('aria-valuemax', String(max));
        slider(c, w, h);
      } else if (kind === 'check') {
        e.setAttribute('role', 'checkbox');
        e.setAttribute('aria-checked', 'false');
        make('span', 'tick', e).setAttribute('aria-hidden', 'true');
        c.caption = make('span', 'caption', e);
        const click = () => { if (!e.classList.contains('disabled')) call('user_click', row); };
        e.addEventListener('click', click);
        e.addEventListener('keydown', (ev) => {
          if (ev.key === ' ') { ev.preventDefault(); click(); }
        });
      } else if (kind === 'combo') {
        e.setAttribute('role', 'combobox');
        combo(c, row);
      } else if (kind === 'button') {
        e.type = 'button';
        e.addEventListener('click', () => call('user_click', row));
      }
      els[row] = c;
      this.text(row, text);
    },
    text(row, text) {
      const c = els[row];
      if (c.kind === 'box') { c.e.value = text; fit(c.e); }
      else if (c.kind === 'combo') { c.text = text; c.shown.textContent = text; }
      else if (c.caption) c.caption.textContent = text;
      else if (c.kind !== 'slider') c.e.textContent = text;
    },
    value(row, value, said) {
      const c = els[row];
      if (c.kind === 'slider') {
        c.value = value;
        c.place();
        c.e.setAttribute('aria-valuenow', String(value));
        c.e.setAttribute('aria-valuetext', said);
      } else {
        c.e.classList.toggle('checked', value !== 0);
        c.e.setAttribute('aria-checked', String(value !== 0));
      }
    },
    enabled(row, on) {
      const c = els[row];
      c.e.classList.toggle('disabled', !on);
      if (c.kind === 'button') c.e.disabled = !on;
      else c.e.setAttribute('aria-disabled', String(!on));
      if (c.e.tabIndex > 0 || c.tab) {
        c.tab = c.tab || c.e.tabIndex;
        if (on) c.e.tabIndex = c.tab; else c.e.removeAttribute('tabindex');
      }
    },
    bold(row, on) { els[row].e.style.fontWeight = on ? 'bold' : 'normal'; },
    warned(row, back, fore) {
      els[row].e.classList.toggle('warned', back);
      els[row].e.classList.toggle('swapped', fore);
    },
    align(row, align) { els[row].e.style.textAlign = align; },
    // Not before the page has loaded: a screen reader that hears the focus move into the
    // window once the page has loaded works its controls at once, where one that heard it
    // before reads the page as a document first. Where the user has put the focus by then,
    // it stays.
    focus(row) {
      const e = els[row].e;
      if (document.readyState === 'complete') e.focus();
      else addEventListener('load', () => { if (!form.contains(document.activeElement)) e.focus(); },
                            {once: true});
    },
    item(row, text) { els[row].add(text); },
    name(row, text) { els[row].e.setAttribute('aria-label', text); },
    describe(row, text) {
      if (text) els[row].e.setAttribute('aria-description', text);
      else els[row].e.removeAttribute('aria-description');
    },
    // The caption of a frame or check box names it; other captions point at what they caption.
    relate(label, target, names) {
      const t = els[target].e, id = els[label].e.id;
      const attribute = names ? 'aria-labelledby' : 'aria-describedby';
      const was = t.getAttribute(attribute);
      t.setAttribute(attribute, was ? was + ' ' + id : id);
    },
    namedByCaption(row) {
      const c = els[row];
      if (c.caption) c.e.setAttribute('aria-labelledby', c.caption.id);
    },
    // The results' sentence, once per change, after the changes have been quiet a while.
    settleAfter(ms) {
      due = performance.now() + ms;
      if (settle) return;
      const check = () => {
        const left = due - performance.now();
        settle = left > 0 ? setTimeout(check, left) : 0;
        if (!settle) call('settled');
      };
      settle = setTimeout(check, ms);
    },
    say(text) {
      // Emptied first, so that the same sentence twice is said twice.
      live.textContent = '';
      setTimeout(() => { live.textContent = text; }, 50);
    },
    // The clipboard's own call where the page is a secure context (HTTPS, or localhost);
    // elsewhere a selected copy of the text, which the browser's copy command takes.
    copy(text) {
      if (navigator.clipboard && window.isSecureContext) {
        navigator.clipboard.writeText(text).catch(() => {});
        return;
      }
      const was = document.activeElement, area = make('textarea', 'unseen', document.body);
      area.value = text;
      area.select();
      document.execCommand('copy');
      area.remove();
      if (was) was.focus();
    },
    // Quit: an installed app's window closes, as the desktop's does. A tab, which a page may
    // not close, says that the program has ended and offers to start it again, the focus on
    // that button; the same where the browser keeps an app's window open.
    close() {
      form.remove();
      if (matchMedia('(display-mode: standalone)').matches) window.close();
      const ended = document.getElementById('ended'), again = document.getElementById('again');
      again.addEventListener('click', () => location.reload());
      ended.hidden = false;
      again.focus();
    },
    // The row of the layout table that made the element with this id.
    row(id) { return els.findIndex((c) => c.e.id === id); },
  };
})();
