'use strict';
// Pairs a page with the app: the code after '#' opens a WebSocket at
// /socket?token=…, opened again after a drop (backing off up to 5 s) and after
// a silence longer than the app's heartbeat allows (a phone that slept, a Wi-Fi
// that dropped: the socket can look open and be dead). A code the app refuses
// (close code 1008) stops it until another code is put after '#'.
// `onStatus` hears 'connecting', 'connected', 'reconnecting', 'unpaired' and
// 'pairing-again'; `onMessage` every message, parsed.
window.solvanePair = (onMessage, onStatus) => {
  const silenceMs = 12000; // the app speaks at least every 5 s while a page is paired
  let token = decodeURIComponent(location.hash.slice(1));
  let socket = null;
  let retryMs = 500;
  let retryTimer = 0;
  let lastHeard = 0;
  let paired = true;

  function unpaired() {
    paired = false;
    onStatus('unpaired');
  }

  function connect() {
    clearTimeout(retryTimer);
    retryTimer = 0;
    if (!paired || (socket && socket.readyState <= WebSocket.OPEN)) return;
    if (!/^[0-9a-f]{32}$/.test(token)) { unpaired(); return; }
    onStatus('connecting');
    const ws = new WebSocket(`ws://${location.host}/socket?token=${token}`);
    socket = ws;
    ws.onopen = () => { retryMs = 500; lastHeard = Date.now(); onStatus('connected'); };
    ws.onmessage = (event) => { lastHeard = Date.now(); onMessage(JSON.parse(event.data)); };
    ws.onclose = (event) => {
      if (socket !== ws) return;
      socket = null;
      if (event.code === 1008) { unpaired(); return; }
      onStatus('reconnecting');
      retryTimer = setTimeout(connect, retryMs);
      retryMs = Math.min(retryMs * 2, 5000);
    };
  }

  function checkAlive() {
    if (socket && socket.readyState === WebSocket.OPEN && Date.now() - lastHeard > silenceMs)
      socket.close();
    if (!socket) connect();
  }
  // A new code opened in the same tab changes only the part after '#', which
  // reloads nothing: pair again with it.
  window.addEventListener('hashchange', () => {
    const next = decodeURIComponent(location.hash.slice(1));
    if (next === token && paired) return;
    token = next;
    paired = true;
    onStatus('pairing-again');
    const old = socket;
    socket = null;
    if (old) old.close();
    retryMs = 500;
    connect();
  });
  document.addEventListener('visibilitychange', () => { if (!document.hidden) checkAlive(); });
  window.addEventListener('online', checkAlive);
  window.addEventListener('pageshow', checkAlive);
  setInterval(checkAlive, 3000);
  connect();

  return {
    send: (message) => {
      if (socket && socket.readyState === WebSocket.OPEN) socket.send(JSON.stringify(message));
    },
    connected: () => !!socket && socket.readyState === WebSocket.OPEN,
    paired: () => paired,
  };
};
