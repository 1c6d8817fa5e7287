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
  let form, live, settle = 0, due = 0;
  const call = (name, ...args) => Module['_cv_' + name](...args);
  const px = (n) => n + 'px';
  const make = (tag, cls, parent) => {
    const e = document.createElement(tag);
    if (cls) e.className = cls;
    if (parent) parent.appendChild(e);
    return e;
  };

  // A scroll bar's parts and position; its value is the C++'s, mirrored here.
  function slider(s, w, h) {
    const e = s.e;
    s.value = 0;
    s.thumbW = Math.max(h, Math.round((w - 2 * h) * large / (max + large)));
    const left = make('div', 'arrow left', e), track = make('div', 'track', e);
    const thumb = make('div', 'thumb', track);
    make('div', 'arrow right', e);
    track.style.left = px(h);
    track.style.width = px(w - 2 * h);
    thumb.style.width = px(s.thumbW);
    s.thumb = thumb;
    s.span = () => w - 2 * h - s.thumbW;
    s.place = () => { thumb.style.left = px(Math.round(s.span() * s.value / max)); };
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
        const towards = () => {
          const at = x - h, thumbAt = thumb.offsetLeft;
          if (at < thumbAt) { step(-large); return true; }
          if (at >= thumbAt + s.thumbW) { step(large); return true; }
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
  const tags = {frame: 'div', label: 'div', box: 'input', slider: 'div', check: 'div',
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
      document.title = caption;
      form = document.getElementById('Form1');
      form.style.width = px(width);
      form.style.height = px(height);
      [max, small, large] = [sliderMax, smallChange, largeChange];
      live = document.getElementById('said');
      window.addEventListener('keydown', key, true);
    },
    // A font setting of the form: its faces, its size in pixels and its weight, which the
    // stylesheet gives the controls of its class.
    font(setting, faces, pixels, bold) {
      form.style.setProperty('--' + setting + '-faces', faces);
      form.style.setProperty('--' + setting + '-size', px(pixels));
      form.style.setProperty('--' + setting + '-weight', bold ? 'bold' : 'normal');
    },
    // kind and font: the classes of the control's kind and font setting (none for a control
    // that sets no font); align: a CSS text alignment; tab: the tab position, or -1 for a
    // control that takes no focus.
    create(row, kind, parent, id, l, t, w, h, text, font, align, tab) {
      const e = make(tags[kind], kind + (font ? ' ' + font : ''), parent < 0 ? form : els[parent].e);
      e.id = id;
      Object.assign(e.style, {left: px(l), top: px(t), width: px(w), height: px(h)});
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
        e.type = 'text';
        e.readOnly = true;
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
      if (c.kind === 'box') c.e.value = text;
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
    focus(row) { els[row].e.focus(); },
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
