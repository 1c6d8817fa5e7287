// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's side of the web binding, for its tests under node: every call is taken and
// counted by name, and does nothing.
Module.cv = new Proxy({calls: {}}, {
  get: (stub, name) => name === 'calls' ? stub.calls
    : () => { stub.calls[name] = (stub.calls[name] || 0) + 1; return 0; },
});
