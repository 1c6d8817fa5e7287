// SPDX-FileCopyrightText: 2026 Corvatel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Registers the service worker (service_worker.js), which keeps the page working offline and
// makes it installable. A file of its own, so that the page needs no inline script and runs
// under a Content-Security-Policy of script-src 'self'.
if ('serviceWorker' in navigator) navigator.serviceWorker.register('service_worker.js');
