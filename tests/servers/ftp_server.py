#!/usr/bin/python3
"""A real FTP server on 127.0.0.1 for the tests: pyftpdlib serving a folder
on a free port to one user with full rights. It prints "port N" once it
listens and ends by itself after --lifetime seconds.

Options: --user, --password, --lifetime (120), --no-active (PORT and EPRT
answered 500, as a server that cannot reach a client behind NAT),
--throttle BYTES (each data connection moves at most BYTES a second,
evenly, through small socket buffers, as a slow line does, so that a large
transfer lasts long enough to be cancelled), --listing FILE (every LIST
answers FILE's bytes, as a server that names odd entries), --drop-after
BYTES (an upload's data connection is closed by the server once it has
received BYTES), --stall-after BYTES (an upload's data connection stops
reading once it has received BYTES, and stays open), --no-rename (RNFR and
RNTO answered 550), --perm PERMS (the user's pyftpdlib rights, all at
start: "elradmw" is a user who may not rename)."""
import argparse
import socket
import sys
import threading
import os
from timeit import default_timer as timer

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import ActiveDTP, FTPHandler, PassiveDTP, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


def throttled(limit):
    """A data handler moving at most limit bytes a second, in small pieces
    spread over the second (pyftpdlib's own takes a second's worth at once
    and then pauses)."""
    class Throttled(ThrottledDTPHandler):
        read_limit = limit
        write_limit = limit
        auto_sized_buffers = False
        # About a tenth of a second's worth at a time.
        ac_in_buffer_size = max(1024, min(16384, limit // 10))
        ac_out_buffer_size = ac_in_buffer_size

        def _throttle_bandwidth(self, len_chunk, max_speed):
            now = timer()
            if not getattr(self, "_began", None):
                self._began = now
                self._moved = 0
            self._moved += len_chunk
            ahead = self._moved / float(max_speed) - (now - self._began)
            if ahead <= 0:
                return

            def wake():
                self.add_channel(events=self.ioloop.READ if self.receive else self.ioloop.WRITE)
            self.del_channel()
            self._cancel_throttler()
            self._throttler = self.ioloop.call_later(ahead, wake, _errback=self.handle_error)
    return Throttled


def small_buffers(cls):
    """Data sockets with the buffers of a slow line, not of the loopback
    device: the window the client sees opens as the reader takes bytes."""
    class Small(cls):
        def create_socket(self, family, type):
            super().create_socket(family, type)
            self.socket.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 8192)
            self.socket.setsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF, 8192)
    return Small


def cut_uploads(base, after, drop):
    """A data handler that, once an upload brought after bytes, closes the
    data connection (drop) or stops reading it."""
    class Cut(base):
        def handle_read(self):
            if self.tot_bytes_received < after:
                super().handle_read()
            elif drop:
                self._resp = ("426 Connection closed; transfer aborted.", lambda *a: None)
                self.close()
            else:
                self.del_channel()  # never read again
        handle_read_event = handle_read
    return Cut


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--user", default="vivadov")
    parser.add_argument("--password", default="secret")
    parser.add_argument("--lifetime", type=float, default=120)
    parser.add_argument("--no-active", action="store_true")
    parser.add_argument("--throttle", type=int, default=0)
    parser.add_argument("--listing")
    parser.add_argument("--drop-after", type=int, default=0)
    parser.add_argument("--stall-after", type=int, default=0)
    parser.add_argument("--no-rename", action="store_true")
    parser.add_argument("--perm", default="elradfmwMT")
    args = parser.parse_args()

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.folder, perm=args.perm)

    class Handler(FTPHandler):
        pass

    if args.no_active:
        def refuse(self, line):
            self.respond("500 Active mode is not available.")
        Handler.ftp_PORT = refuse
        Handler.ftp_EPRT = refuse
    if args.throttle > 0:
        Handler.dtp_handler = throttled(args.throttle)
        Handler.active_dtp = small_buffers(ActiveDTP)
        Handler.passive_dtp = small_buffers(PassiveDTP)
    if args.drop_after > 0:
        Handler.dtp_handler = cut_uploads(Handler.dtp_handler, args.drop_after, True)
    elif args.stall_after > 0:
        Handler.dtp_handler = cut_uploads(Handler.dtp_handler, args.stall_after, False)
    if args.no_rename:
        def refuse_rename(self, path):
            self.respond("550 Renaming is not allowed here.")
        Handler.ftp_RNFR = refuse_rename
        Handler.ftp_RNTO = refuse_rename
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
