#!/usr/bin/python3
"""A real HTTP server on 127.0.0.1 for the fetch tests: serves a folder on
a free port (files keep their times as Last-Modified) and answers a few
routes of its own. It prints "port N" once it listens and ends by itself
after --lifetime seconds.

Routes: /redirect/PATH answers 302 to /PATH; /redirect2/PATH answers 302
to /redirect/PATH (two redirects in a row); /elsewhere/PORT/PATH answers
302 to http://127.0.0.1:PORT/PATH (another site); /nolocation answers 302
without a Location; /slow/PATH sends PATH's first byte, then waits;
/endless/PATH answers 200 and sends a body that never ends, a piece
every few milliseconds, until the client goes;
/private/PATH serves PATH to a request that logs in as "vivadov" with the
password "secret" (basic authentication) and answers 401 to any other.
With --log FILE every GET's path is appended to FILE."""
import argparse
import base64
import functools
import http.server
import sys
import threading
import time


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def redirect(self, target):
        self.send_response(302)
        if target is not None:
            self.send_header("Location", target)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def do_GET(self):
        if self.server.request_log:
            with open(self.server.request_log, "a") as log:
                log.write(self.path + "\n")
        if self.path.startswith("/redirect2/"):
            return self.redirect("/redirect/" + self.path[len("/redirect2/"):])
        if self.path.startswith("/redirect/"):
            return self.redirect("/" + self.path[len("/redirect/"):])
        if self.path.startswith("/elsewhere/"):
            port, _, rest = self.path[len("/elsewhere/"):].partition("/")
            return self.redirect("http://127.0.0.1:%s/%s" % (port, rest))
        if self.path == "/nolocation":
            return self.redirect(None)
        if self.path.startswith("/private/"):
            login = "Basic " + base64.b64encode(b"vivadov:secret").decode()
            if self.headers.get("Authorization") != login:
                self.send_response(401)
                self.send_header("WWW-Authenticate", 'Basic realm="private"')
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            self.path = self.path[len("/private"):]
        if self.path.startswith("/endless/"):
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            self.end_headers()
            piece = b"<p>more</p>" * 1000
            try:
                while True:
                    self.wfile.write(piece)
                    time.sleep(0.005)
            except OSError:
                return
        if self.path.startswith("/slow/"):
            self.send_response(200)
            self.send_header("Content-Length", "1000000")
            self.end_headers()
            self.wfile.write(b"x")
            self.wfile.flush()
            time.sleep(30)
            return
        return super().do_GET()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--lifetime", type=float, default=120)
    parser.add_argument("--log", default="", help="a file that gets the path of every GET, one a line")
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    server.request_log = args.log
    print("port %d" % server.server_address[1], flush=True)
    threading.Timer(args.lifetime, server.shutdown).start()
    server.serve_forever()
    sys.exit(0)


if __name__ == "__main__":
    main()
