// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's side of the DOM binding (web_controls.cpp): the controls as elements, made and
// written by the C++ through Module.cv, and the user's keys and pointer, handed back to it.
// The scroll bar is built here: arrows step 20 positions, a press in the track pages 500
// towards the pointer (repeating while held), the thumb drags, and the keys move it as on the
// desktop. Nothing here knows a caption, a unit or a sentence: those come from the form.

Module.cv = (() => {
  const max = 32767, small = 20, large = 500;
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
    const step = (by) => call('user_value', s.slot, Math.min(max, Math.max(0, s.value + by)));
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
      call('user_value', s.slot, Math.min(max, Math.max(0, to)));
    });
    e.addEventListener('pointerup', stop);
    e.addEventListener('pointercancel', stop);
    e.addEventListener('lostpointercapture', stop);
    e.addEventListener('keydown', (ev) => {
      if (e.classList.contains('disabled')) return;
      const by = {ArrowLeft: -small, ArrowUp: -small, ArrowRight: small, ArrowDown: small,
                  PageUp: -large, PageDown: large}[ev.key];
      if (by !== undefined) step(by);
      else if (ev.key === 'Home') call('user_value', s.slot, 0);
      else if (ev.key === 'End') call('user_value', s.slot, max);
      else return;
      ev.preventDefault();
    });
  }

  // The bandwidth list: a box that shows the chosen item, and a list that opens under it.
  function combo(c, slot) {
    const e = c.e;
    const shown = make('span', 'shown', e);
    make('span', 'drop', e).setAttribute('aria-hidden', 'true');
    const list = make('div', 'list', form);
    list.setAttribute('role', 'listbox');
    list.id = 'list' + slot;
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
    const choose = (i) => { open(false); call('user_choose', slot, i); };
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
          if (i >= 0 && i < n && c.current() >= 0) call('user_choose', slot, i);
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

  const tags = ['div', 'div', 'textarea', 'div', 'div', 'div', 'button'];
  const classes = ['frame', 'label', 'box', 'slider', 'check', 'combo', 'button'];
  const fonts = ['', 'standard', 'banner', 'window'];
  const aligns = ['left', 'right', 'center'];
  return {
    start(caption, width, height, textFaces, bannerFaces) {
      // The page's own title is the caption already; a second write would make a screen
      // reader hear the title change as the page loads.
      const title = document.querySelector('title');
      if (title.textContent !== caption) title.textContent = caption;
      form = document.getElementById('Form1');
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
      form.style.setProperty('--text-faces', textFaces);
      form.style.setProperty('--banner-faces', bannerFaces);
      form.style.width = rem(width);
      form.style.height = rem(height);
      live = document.getElementById('said');
    },
    // kind: the layout's Kind; font: its FontSetting; tab: the tab position, or -1 for a
    // control that takes no focus.
    create(slot, kind, parent, id, l, t, w, h, text, font, align, tab) {
      const e = make(tags[kind], classes[kind] + ' ' + fonts[font], parent < 0 ? form : els[parent].e);
      e.id = id;
      Object.assign(e.style, {left: rem(l), top: rem(t), width: rem(w), height: rem(h)});
      if (kind !== 6) e.style.textAlign = aligns[align];
      const c = {e, kind, slot};
      if (tab >= 0) e.tabIndex = tab + 1;
      if (kind === 1) {
        // A caption or a readout in words: text that a screen reader reads in its place,
        // with what it is for in its description.
        e.setAttribute('role', 'paragraph');
      } else if (kind === 0) {
        e.setAttribute('role', 'group');
        c.caption = make('span', 'caption', e);
        c.caption.id = id + '-caption';
      } else if (kind === 2) {
        // A text area: a long readout wraps in a narrow window (in the window it is one line),
        // and Tab leaves its text unselected, where an input's would be selected and a screen
        // reader would say so after every readout.
        e.readOnly = true;
        e.rows = 1;
      } else if (kind === 3) {
        e.setAttribute('role', 'slider');
        e.setAttribute('aria-orientation', 'horizontal');
        e.setAttribute('aria-valuemin', '0');
        e.setAttribute('aria-valuemax', String(max));
        slider(c, w, h);
      } else if (kind === 4) {
        e.setAttribute('role', 'checkbox');
        e.setAttribute('aria-checked', 'false');
        make('span', 'tick', e).setAttribute('aria-hidden', 'true');
        c.caption = make('span', 'caption', e);
        const click = () => { if (!e.classList.contains('disabled')) call('user_click', slot); };
        e.addEventListener('click', click);
        e.addEventListener('keydown', (ev) => {
          if (ev.key === ' ') { ev.preventDefault(); click(); }
        });
      } else if (kind === 5) {
        e.setAttribute('role', 'combobox');
        combo(c, slot);
      } else if (kind === 6) {
        e.type = 'button';
        e.addEventListener('click', () => call('user_click', slot));
      }
      els[slot] = c;
      this.text(slot, text);
    },
    text(slot, text) {
      const c = els[slot];
      if (c.kind === 2) c.e.value = text;
      else if (c.kind === 5) { c.text = text; c.shown.textContent = text; }
      else if (c.caption) c.caption.textContent = text;
      else if (c.kind !== 3) c.e.textContent = text;
    },
    value(slot, value, said) {
      const c = els[slot];
      if (c.kind === 3) {
        c.value = value;
        c.place();
        c.e.setAttribute('aria-valuenow', String(value));
        c.e.setAttribute('aria-valuetext', said);
      } else {
        c.e.classList.toggle('checked', value !== 0);
        c.e.setAttribute('aria-checked', String(value !== 0));
      }
    },
    enabled(slot, on) {
      const c = els[slot];
      c.e.classList.toggle('disabled', !on);
      if (c.kind === 6) c.e.disabled = !on;
      else c.e.setAttribute('aria-disabled', String(!on));
      if (c.e.tabIndex > 0 || c.tab) {
        c.tab = c.tab || c.e.tabIndex;
        if (on) c.e.tabIndex = c.tab; else c.e.removeAttribute('tabindex');
      }
    },
    bold(slot, on) { els[slot].e.style.fontWeight = on ? 'bold' : 'normal'; },
    warned(slot, back, fore) {
      els[slot].e.classList.toggle('warned', back);
      els[slot].e.classList.toggle('swapped', fore);
    },
    align(slot, align) { els[slot].e.style.textAlign = aligns[align]; },
    // Not before the page has loaded: a screen reader that hears the focus move into the
    // window once the page has loaded works its controls at once, where one that heard it
    // before reads the page as a document first. Where the user has put the focus by then,
    // it stays.
    focus(slot) {
      const e = els[slot].e;
      if (document.readyState === 'complete') e.focus();
      else addEventListener('load', () => { if (!form.contains(document.activeElement)) e.focus(); },
                            {once: true});
    },
    item(slot, text) { els[slot].add(text); },
    name(slot, text) { els[slot].e.setAttribute('aria-label', text); },
    describe(slot, text) {
      if (text) els[slot].e.setAttribute('aria-description', text);
      else els[slot].e.removeAttribute('aria-description');
    },
    // The caption of a frame or check box names it; other captions point at what they caption.
    relate(label, target, names) {
      const t = els[target].e, id = els[label].e.id;
      const attribute = names ? 'aria-labelledby' : 'aria-describedby';
      const was = t.getAttribute(attribute);
      t.setAttribute(attribute, was ? was + ' ' + id : id);
    },
    namedByCaption(slot) {
      const c = els[slot];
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
    close() { form.remove(); },
    // The row of the layout table that made the element with this id.
    slot(id) { return els.findIndex((c) => c.e.id === id); },
  };
})();
