#!/usr/bin/env python3
"""A small SMTP server for the e-mail tests, on 127.0.0.1 only.

Modes: plain (no TLS offered), starttls (STARTTLS offered), tls (TLS from the
first byte). AUTH LOGIN is offered once the line is encrypted, or at once in
plain mode. Every message received is written to the output folder as
mail-N.txt: a header of "FROM", "RCPT", "USER" and "TLS" lines, a blank line
and the data with the dot-stuffing undone. Prints "PORT n" when it listens.
"""
import argparse
import base64
import os
import socket
import socketserver
import ssl
import sys
import threading

counter_lock = threading.Lock()
counter = [0]


class Handler(socketserver.StreamRequestHandler):
    def setup(self):
        super().setup()
        self.tls = False
        if self.server.opts.mode == "tls":
            self.start_tls()

    def start_tls(self):
        self.request = self.server.context.wrap_socket(self.request, server_side=True)
        self.connection = self.request
        self.rfile = self.request.makefile("rb")
        self.wfile = self.request.makefile("wb", buffering=0)
        self.tls = True

    def send(self, line):
        self.wfile.write((line + "\r\n").encode())

    def readline(self):
        line = self.rfile.readline(65536)
        if not line:
            raise ConnectionError
        return line.decode("utf-8", "replace").rstrip("\r\n")

    def handle(self):
        opts = self.server.opts
        user = None
        sender = None
        rcpts = []
        try:
            self.send("220 127.0.0.1 ESMTP test")
            while True:
                line = self.readline()
                verb = line.split(" ", 1)[0].upper()
                if verb in ("EHLO", "HELO"):
                    caps = ["127.0.0.1"]
                    if opts.mode == "starttls" and not self.tls:
                        caps.append("STARTTLS")
                    if self.tls or opts.mode == "plain":
                        caps.append("AUTH LOGIN")
                    caps.append("8BITMIME")
                    for c in caps[:-1]:
                        self.send("250-" + c)
                    self.send("250 " + caps[-1])
                elif verb == "STARTTLS" and opts.mode == "starttls" and not self.tls:
                    self.send("220 go ahead")
                    self.start_tls()
                elif verb == "AUTH":
                    parts = line.split()
                    if len(parts) < 2 or parts[1].upper() != "LOGIN":
                        self.send("504 only LOGIN")
                        continue
                    if len(parts) > 2:
                        name = base64.b64decode(parts[2]).decode()
                    else:
                        self.send("334 VXNlcm5hbWU6")
                        name = base64.b64decode(self.readline()).decode()
                    self.send("334 UGFzc3dvcmQ6")
                    password = base64.b64decode(self.readline()).decode()
                    if name == opts.user and password == opts.password:
                        user = name
                        self.send("235 ok")
                    else:
                        self.send("535 authentication failed")
                elif verb == "MAIL":
                    if opts.user and user is None:
                        self.send("530 authentication required")
                        continue
                    sender = line.split(":", 1)[1].strip()
                    rcpts = []
                    self.send("250 ok")
                elif verb == "RCPT":
                    rcpts.append(line.split(":", 1)[1].strip())
                    self.send("250 ok")
                elif verb == "DATA":
                    self.send("354 end with .")
                    data = []
                    while True:
                        l = self.rfile.readline(1 << 20)
                        if not l:
                            raise ConnectionError
                        if l in (b".\r\n", b".\n"):
                            break
                        if l.startswith(b".."):
                            l = l[1:]
                        data.append(l)
                    self.store(sender, rcpts, user, b"".join(data))
                    self.send("250 queued")
                elif verb == "RSET":
                    sender, rcpts = None, []
                    self.send("250 ok")
                elif verb == "NOOP":
                    self.send("250 ok")
                elif verb == "QUIT":
                    self.send("221 bye")
                    return
                else:
                    self.send("502 unknown")
        except (ConnectionError, ssl.SSLError, OSError, ValueError):
            return

    def store(self, sender, rcpts, user, data):
        with counter_lock:
            counter[0] += 1
            n = counter[0]
        head = "FROM %s\n" % sender
        head += "".join("RCPT %s\n" % r for r in rcpts)
        head += "USER %s\nTLS %d\n\n" % (user or "", 1 if self.tls else 0)
        out = self.server.opts.out
        tmp = os.path.join(out, ".mail-%d.tmp" % n)
        with open(tmp, "wb") as f:
            f.write(head.encode() + data)
        os.rename(tmp, os.path.join(out, "mail-%d.txt" % n))


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--mode", choices=["plain", "starttls", "tls"], default="plain")
    p.add_argument("--cert")
    p.add_argument("--key")
    p.add_argument("--user", default="")
    p.add_argument("--password", default="")
    p.add_argument("--out", required=True)
    opts = p.parse_args()
    server = Server(("127.0.0.1", 0), Handler)
    server.opts = opts
    if opts.mode != "plain":
        ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        ctx.load_cert_chain(opts.cert, opts.key)
        server.context = ctx
    print("PORT %d" % server.server_address[1], flush=True)
    # Ends when the test closes our standard input.
    threading.Thread(target=server.serve_forever, daemon=True).start()
    sys.stdin.read()
    server.shutdown()


if __name__ == "__main__":
    main()
