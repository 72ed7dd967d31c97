#!/usr/bin/python3
"""A real FTP server on 127.0.0.1 for the tests: pyftpdlib serving a folder
on a free port to one user with full rights. It prints "port N" once it
listens and ends by itself after --lifetime seconds.

Options: --user, --password, --lifetime (120), --no-active (PORT and EPRT
answered 500, as a server that cannot reach a client behind NAT),
--throttle BYTES (each data connection moves at most BYTES a second, so
that a large transfer lasts long enough to be cancelled), --listing FILE
(every LIST answers FILE's bytes, as a server that names odd entries)."""
import argparse
import sys
import threading
import os

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--user", default="vivadov")
    parser.add_argument("--password", default="secret")
    parser.add_argument("--lifetime", type=float, default=120)
    parser.add_argument("--no-active", action="store_true")
    parser.add_argument("--throttle", type=int, default=0)
    parser.add_argument("--listing")
    args = parser.parse_args()

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.folder, perm="elradfmwMT")

    class Handler(FTPHandler):
        pass

    if args.no_active:
        def refuse(self, line):
            self.respond("500 Active mode is not available.")
        Handler.ftp_PORT = refuse
        Handler.ftp_EPRT = refuse
    if args.throttle > 0:
        class Throttled(ThrottledDTPHandler):
            read_limit = args.throttle
            write_limit = args.throttle
        Handler.dtp_handler = Throttled
    if args.listing:
        with open(args.listing, "rb") as f:
            listing = f.read()

        def fixed_list(self, path):
            self.push_dtp_data(listing, cmd="LIST")
        Handler.ftp_LIST = fixed_list
    Handler.authorizer = authorizer
    Handler.banner = "vivadov test server ready"
    # Quiet: the tests read only the port line.
    import logging
    logging.basicConfig(level=logging.WARNING)

    server = FTPServer(("127.0.0.1", 0), Handler)
    print("port %d" % server.socket.getsockname()[1], flush=True)
    timer = threading.Timer(args.lifetime, lambda: os._exit(0))
    timer.daemon = True
    timer.start()
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    sys.exit(main())
