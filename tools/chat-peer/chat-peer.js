#!/usr/bin/env node
// A scriptable socket.io 0.9 chat service for the chat client's interop tests.
//
// Listens on 127.0.0.1 only. Prints one JSON object per line on stdout: first
// {"event":"listening","port":N}, then what the clients do ("connection", "received",
// "disconnect"). Takes one JSON command per line on stdin:
//   {"cmd":"emit","name":"msg","args":[...]}      event to every connected client; with
//                                                 "ack":true it asks for an acknowledgement,
//                                                 each one reported as "acked"
//   {"cmd":"deep","name":"msg","depth":N}         event whose arguments nest N lists deep
//   {"cmd":"error","reason":R,"advice":A}         error packet ("unauthorized", "reconnect" ...)
//   {"cmd":"ack","name":"bind","args":[...]}      what the acknowledgement of an event carries
//                                                 (by default {"success":1}, and for
//                                                 "create_group" also a new group "id")
//   {"cmd":"drop"}                                cuts every connection without a goodbye
//   {"cmd":"disconnect"}                          closes every session with a disconnect packet
//   {"cmd":"stale"}                               forgets the next handshake's session id
//   {"cmd":"silent","on":true}                    accepts WebSockets and says nothing on them
//   {"cmd":"cut"}                                 sends half a frame to every client, then closes
//   {"cmd":"ping"}                                event "ping" to every client, asking for an
//                                                 acknowledgement; each one is reported as "pong"
//   {"cmd":"hold","name":"create_group"}          acknowledges events of that name only at the
//                                                 next "release" (they are reported at once)
//   {"cmd":"release","name":"create_group"}       sends the held acknowledgements, holds no more
// Options: --port N (0: ephemeral), --heartbeat-interval S, --heartbeat-timeout S,
//          --close-timeout S, --conversations FILE (sample messages a user receives once, after
//          the first "bind" with that user id: {"USERID": [{"event": "msg" | "group_msg",
//          "from_user_id", "fun", "to_group_id", "minutes_ago", "body": {"mt", "rt", "mi", "du"}}]};
//          an entry {"event": "force_off_line"} signs that user off as if signed in elsewhere)
'use strict';

const crypto = require('crypto');
const http = require('http');
const readline = require('readline');
const socketio = require('socket.io');

function option(name, fallback) {
    const i = process.argv.indexOf('--' + name);
    return i > 0 && i + 1 < process.argv.length ? Number(process.argv[i + 1]) : fallback;
}

function report(object) {
    process.stdout.write(JSON.stringify(object) + '\n');
}

// What an event is acknowledged with unless an "ack" command said otherwise.
function defaultAck(name) {
    return name === 'create_group' ? [{ success: 1, id: nextGroupId++ }] : [{ success: 1 }];
}

function textOption(name) {
    const i = process.argv.indexOf('--' + name);
    return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : null;
}

const acks = { bind: [{ success: 1 }] };
const held = {}; // event name -> acknowledgements waiting for "release"
const conversationsFile = textOption('conversations');
const conversations = conversationsFile
    ? JSON.parse(require('fs').readFileSync(conversationsFile, 'utf8')) : {};
const greeted = new Set();
const clients = new Map(); // session id -> socket
const rawSockets = new Set();
let nextGroupId = 900;
let staleNext = false;
let silent = false;

const server = http.createServer();
server.on('connection', (s) => {
    rawSockets.add(s);
    s.on('close', () => rawSockets.delete(s));
    s.on('error', (e) => report({ event: 'socket-error', error: String(e) }));
});

const io = socketio.listen(server, {
    'log level': 0,
    'log colors': false,
    'browser client': false,
    'flash policy server': false,
    'heartbeat interval': option('heartbeat-interval', 25),
    'heartbeat timeout': option('heartbeat-timeout', 60),
    'close timeout': option('close-timeout', 60),
});

// "stale": the next handshake answers a session id the server does not keep.
const onHandshake = io.onHandshake;
io.onHandshake = function (id, data) {
    if (staleNext && data && 'issued' in data) {
        staleNext = false;
        report({ event: 'forgot', sid: id });
        return;
    }
    return onHandshake.call(this, id, data);
};

// "silent": WebSocket upgrades are accepted by hand and never spoken to.
const upgradeListeners = server.listeners('upgrade').splice(0);
server.removeAllListeners('upgrade');
server.on('upgrade', (req, socket, head) => {
    if (!silent) {
        upgradeListeners.forEach((l) => l.call(server, req, socket, head));
        return;
    }
    const accept = crypto.createHash('sha1')
        .update(req.headers['sec-websocket-key'] + '258EAFA5-E914-47DA-95CA-C5AB0DC85B11')
        .digest('base64');
    socket.write('HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n'
        + 'Connection: Upgrade\r\nSec-WebSocket-Accept: ' + accept + '\r\n\r\n');
    report({ event: 'silent-upgrade' });
});

io.sockets.on('connection', (socket) => {
    clients.set(socket.id, socket);
    report({ event: 'connection', sid: socket.id });
    socket.on('disconnect', (reason) => {
        clients.delete(socket.id);
        report({ event: 'disconnect', sid: socket.id, reason: String(reason) });
    });
    // Every event the client sends is reported; acknowledged when the client asks.
    const $emit = socket.$emit;
    socket.$emit = function (name, ...args) {
        if (name !== 'disconnect') {
            const ack = typeof args[args.length - 1] === 'function' ? args.pop() : null;
            report({ event: 'received', sid: socket.id, name, args, ack: !!ack });
            if (ack) {
                const reply = acks[name] || defaultAck(name);
                if (held[name])
                    held[name].push(() => ack(...reply));
                else
                    ack(...reply);
            }
            if (name === 'bind')
                greet(socket, args[0]);
        }
        return $emit.call(this, name, ...args);
    };
});

// "yyyy-MM-dd HH:mm:ss" in the local time zone, minutes ago.
function chatTime(minutesAgo) {
    const d = new Date(Date.now() - minutesAgo * 60000);
    const two = (n) => String(n).padStart(2, '0');
    return d.getFullYear() + '-' + two(d.getMonth() + 1) + '-' + two(d.getDate()) + ' '
        + two(d.getHours()) + ':' + two(d.getMinutes()) + ':' + two(d.getSeconds());
}

// The sample messages of a user who binds for the first time, as the service pushes them.
function greet(socket, bind) {
    const userId = bind && String(bind.user_id);
    const list = conversations[userId];
    if (!Array.isArray(list) || greeted.has(userId))
        return;
    greeted.add(userId);
    for (const event of ['msg', 'group_msg']) {
        const messages = list.filter((m) => (m.event || 'msg') === event).map((m) => {
            const message = {
                from_user_id: m.from_user_id, fun: m.fun, in_time: chatTime(m.minutes_ago || 0),
                msg: JSON.stringify(m.body),
            };
            if (event === 'msg')
                message.to_user_id = userId;
            else
                message.to_group_id = m.to_group_id;
            return message;
        });
        if (messages.length)
            socket.emit(event, messages, () => report({ event: 'acked', sid: socket.id, name: event }));
    }
    if (list.some((m) => m.event === 'force_off_line'))
        socket.emit('force_off_line', {});
}

function rawSocketOf(client) {
    const transport = io.transports[client.id];
    return transport && transport.socket;
}

const commands = {
    emit: (c) => clients.forEach((s) => {
        const args = Array.isArray(c.args) ? c.args : [];
        if (c.ack)
            s.emit(c.name, ...args, () => report({ event: 'acked', sid: s.id, name: c.name }));
        else
            s.emit(c.name, ...args);
    }),
    deep: (c) => clients.forEach((s) => s.dispatch('5:::{"name":' + JSON.stringify(c.name)
        + ',"args":[' + '['.repeat(c.depth) + ']'.repeat(c.depth) + ']}')),
    error: (c) => clients.forEach((s) => s.packet({ type: 'error', reason: c.reason, advice: c.advice })),
    ack: (c) => { acks[c.name] = Array.isArray(c.args) ? c.args : []; },
    hold: (c) => { held[c.name] = held[c.name] || []; },
    release: (c) => {
        const waiting = held[c.name] || [];
        delete held[c.name];
        waiting.forEach((send) => send());
    },
    drop: () => rawSockets.forEach((s) => s.destroy()),
    disconnect: () => clients.forEach((s) => s.disconnect()),
    stale: () => { staleNext = true; },
    silent: (c) => { silent = !!c.on; },
    ping: () => clients.forEach((s) => s.emit('ping', () => report({ event: 'pong', sid: s.id }))),
    cut: () => clients.forEach((s) => {
        const raw = rawSocketOf(s);
        if (raw) {
            raw.write(Buffer.from([0x81, 0x7e, 0x01]));
            raw.destroy();
        }
    }),
};

readline.createInterface({ input: process.stdin }).on('line', (line) => {
    let command;
    try {
        command = JSON.parse(line);
    } catch (e) {
        report({ event: 'error', error: 'not JSON: ' + line });
        return;
    }
    const run = commands[command.cmd];
    if (!run) {
        report({ event: 'error', error: 'unknown command: ' + command.cmd });
        return;
    }
    run(command);
    report({ event: 'done', cmd: command.cmd });
}).on('close', () => process.exit(0));

server.listen(option('port', 0), '127.0.0.1', () => {
    report({ event: 'listening', port: server.address().port });
});
