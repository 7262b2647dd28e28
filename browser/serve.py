#!/usr/bin/env python3
"""Serves the browser game's folder on loopback, with the types browsers insist on for wasm.
Usage: serve.py FOLDER PORT  (prints the address once listening)."""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}

    def end_headers(self):
        # A rebuilt game must not mix with a cached older half.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, *args):
        pass


def serve(folder, port, ready=None):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=folder))
    if ready:
        ready(server)
    return server


def main():
    folder, port = sys.argv[1], int(sys.argv[2])
    try:
        server = serve(folder, port)
    except OSError as e:
        sys.exit(f"cannot serve on 127.0.0.1:{port}: {e.strerror}; pick another port with --port N")
    print(f"Jelly in the browser: http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
