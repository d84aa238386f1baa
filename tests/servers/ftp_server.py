#!/usr/bin/python3
"""Local FTP servers for the tests, on free ports of 127.0.0.1: a plain one, one without MLSD, one with explicit
TLS, one that cuts the first upload of each file name ("cut_port": it keeps the first 112 KiB and answers
"426 Failure reading network stream." when the name holds "426", else "226" as if all arrived; and it sends
half of a file whose name holds "corto", in either transfer type, answering "226" as if all went), one whose
listings never end ("endless_port": 32 MB of lines that hold no entry), one whose disk fills ("full_port": an
upload whose name holds "452" keeps its first 64 KiB, then the server drops the data connection while the client
still sends and answers "452 Transfer aborted. No space left on device"; one whose name holds "552" is refused at
STOR with "552 Exceeded storage allocation.", the file untouched), and one without the SIZE and MLSD commands
("nosize_port": sizes come from LIST, which shows a link's own length) and one that refuses SIZE
("deniedsize_port": "550 Permission denied." for every file, as vsftpd and proftpd answer when SIZE is denied;
its MLSD gives the size of the file a link leads to); these two cut a "corto" file as "cut_port" does. And one
with explicit TLS that behaves as proftpd does with a data connection ("late_tls_port"): it takes the connection
only once a transfer opens and, when it refuses the transfer, closes its listener (resetting the client's
connection, its TLS handshake unanswered) before it sends the refusal. Names
travel as the bytes they are on disk, UTF-8 or not (a Windows client's Latin-1 name). The user "visitante"
starts in the folder "/entrada".

  ftp_server.py start DIR   start them in the background; DIR/state.json names ports, users and files
  ftp_server.py stop DIR    stop them (they also stop by themselves after an hour)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from serverfixture import live_until_stopped, main, make_certificate, write_state  # noqa: E402

USERS = {"escritor": ("clave-escritor", "elradfmwMT"), "lector": ("clave-lector", "elr"),
         "visitante": ("clave-visitante", "elr")}
ENTRY = "/entrada"  # where "visitante" starts
CUT = 114688
FULL = 65536


def serve(folder):
    import asynchat
    import socket
    import struct
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import DTPHandler, FTPHandler, PassiveDTP, TLS_FTPHandler
    from pyftpdlib.ioloop import RetryError
    from pyftpdlib.log import logger
    from pyftpdlib.servers import FTPServer

    root = os.path.join(folder, "root")
    os.makedirs(root + ENTRY, exist_ok=True)
    key, cert = make_certificate(folder)
    auth = DummyAuthorizer()
    for user, (password, perm) in USERS.items():
        auth.add_user(user, password, root, perm=perm)

    class Plain(FTPHandler):
        authorizer = auth
        auth_failed_timeout = 0  # tests try wrong passwords; no need to wait
        banner = "zentora test server"
        unicode_errors = "surrogateescape"  # a name that is not UTF-8 keeps its bytes both ways

        def push(self, s):  # replies too ("250 "/Espa\xf1a" is the current directory."), where pyftpdlib is strict
            asynchat.async_chat.push(self, s.encode("utf8", self.unicode_errors))

        def on_login(self, username):
            if username == "visitante":
                self.fs.cwd = ENTRY

    class KeepingDTP(DTPHandler):
        """Stores only the first keep() bytes of an upload (None: all, as usual) and reads on."""
        def keep(self):
            return None

        def received(self):
            pass

        def handle_read(self):
            limit = self.keep()
            if limit is None:
                return DTPHandler.handle_read(self)
            try:
                chunk = self.recv(self.ac_in_buffer_size)
            except RetryError:
                return
            except socket.error:
                return self.handle_error()
            before = self.tot_bytes_received
            self.tot_bytes_received += len(chunk)
            if chunk and before < limit:
                self.file_obj.write(chunk[:limit - before])
            self.received()

        handle_read_event = handle_read  # the base class binds its own

    class ShortRetr(Plain):
        """Sends half of a file whose name holds "corto", then "226" as if all went."""
        def ftp_RETR(self, file):
            if "corto" not in os.path.basename(file):
                return Plain.ftp_RETR(self, file)
            with open(file, "rb") as f:
                data = f.read()
            self.push_dtp_data(data[:len(data) // 2], cmd="RETR")
            return file

    cut_names = set()

    class CuttingDTP(KeepingDTP):
        def keep(self):
            if not hasattr(self, "cutting"):
                self.cutting = self.receive and self.file_obj.name not in cut_names
                cut_names.add(self.file_obj.name)
            return CUT if self.cutting else None

        def handle_close(self):
            if not getattr(self, "cutting", False) or self._closed:
                return DTPHandler.handle_close(self)
            refused = "426" in os.path.basename(self.file_obj.name)
            self.transfer_finished = not refused
            self._resp = ("426 Failure reading network stream." if refused else "226 Transfer complete.", logger.debug)
            self.close()

    class Cutting(ShortRetr):
        dtp_handler = CuttingDTP

    class FullDTP(KeepingDTP):
        # As a server whose disk fills: the connection dropped with the client's bytes unread (a reset), then the
        # reply on the control connection.
        def keep(self):
            return FULL if "452" in os.path.basename(self.file_obj.name) else None

        def received(self):
            if self.tot_bytes_received >= FULL:
                self.transfer_finished = False
                self._resp = ("452 Transfer aborted. No space left on device", logger.debug)
                self.close()

    class Full(Plain):
        dtp_handler = FullDTP

        def ftp_STOR(self, file, mode="w"):
            if "552" in os.path.basename(file):
                return self.respond("552 Exceeded storage allocation.")
            return Plain.ftp_STOR(self, file, mode)

    class NoSize(ShortRetr):
        proto_cmds = {k: v for k, v in FTPHandler.proto_cmds.items() if k not in ("SIZE", "MLSD", "MLST")}

    class DeniedSize(ShortRetr):
        def ftp_SIZE(self, path):
            self.respond("550 Permission denied.")

    class EndlessListing:
        LINES = (b"x" * 1022 + b"\r\n") * 64

        def __init__(self):
            self.left = 32 * 1024 * 1024 // len(self.LINES)

        def more(self):
            self.left -= 1
            return self.LINES if self.left >= 0 else b""

    class Endless(Plain):
        def ftp_MLSD(self, path):
            self.push_dtp_data(EndlessListing(), isproducer=True, cmd="MLSD")
            return path

        def ftp_LIST(self, path):
            self.push_dtp_data(EndlessListing(), isproducer=True, cmd="LIST")
            return path

    from OpenSSL import SSL
    context = SSL.Context(SSL.TLS_SERVER_METHOD)
    context.use_certificate_chain_file(cert)
    context.use_privatekey_file(key)
    # The data channel resumes the control channel's session, as FTP clients expect.
    context.set_session_id(b"zentora-tests")
    context.set_options(SSL.OP_NO_TICKET)

    class Tls(TLS_FTPHandler):
        authorizer = auth
        auth_failed_timeout = 0
        ssl_context = context
        tls_control_required = True
        tls_data_required = True

    class HeldDTP(PassiveDTP):
        """Holds the client's data connection, its TLS handshake unanswered, until the transfer opens."""
        def handle_accepted(self, sock, addr):
            if self.cmd_channel.opened:
                return PassiveDTP.handle_accepted(self, sock, addr)
            self.cmd_channel.held = (sock, addr)

    class LateTls(Tls):
        """As proftpd: the data connection is taken only once the transfer opens, and a refused transfer closes
        the listener, resetting the connection waiting there, before its reply goes."""
        passive_dtp = HeldDTP
        held = None
        opened = False
        command = None
        transfers = ("RETR", "STOR", "APPE", "STOU", "LIST", "NLST", "MLSD")

        def pre_process_command(self, line, cmd, arg):  # also what is refused before its ftp_ method runs
            self.command, self._last_response = cmd, ""
            if cmd in ("PASV", "EPSV"):
                self.opened = False
            Tls.pre_process_command(self, line, cmd, arg)
            if cmd in self.transfers and self._last_response[:1] == "1":
                self.opened = True
                if self.held:
                    (sock, addr), self.held = self.held, None
                    PassiveDTP.handle_accepted(self._dtp_acceptor, sock, addr)

        def respond(self, resp, logfun=logger.debug):
            if self.command in self.transfers and resp[:1] in "45" and not self.opened:
                if self.held:
                    sock, self.held = self.held[0], None
                    sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                    sock.close()
                self._shutdown_connecting_dtp()
            Tls.respond(self, resp, logfun)

    class Older(Plain):  # a server without MLSD: listings come from LIST
        proto_cmds = {k: v for k, v in FTPHandler.proto_cmds.items() if k not in ("MLSD", "MLST")}

    plain = FTPServer(("127.0.0.1", 0), Plain)
    older = FTPServer(("127.0.0.1", 0), Older)
    tls = FTPServer(("127.0.0.1", 0), Tls)
    late_tls = FTPServer(("127.0.0.1", 0), LateTls)
    cutting = FTPServer(("127.0.0.1", 0), Cutting)
    endless = FTPServer(("127.0.0.1", 0), Endless)
    full = FTPServer(("127.0.0.1", 0), Full)
    nosize = FTPServer(("127.0.0.1", 0), NoSize)
    deniedsize = FTPServer(("127.0.0.1", 0), DeniedSize)
    state = {"port": plain.address[1], "tls_port": tls.address[1], "late_tls_port": late_tls.address[1],
             "list_port": older.address[1],
             "cut_port": cutting.address[1], "endless_port": endless.address[1],
             "full_port": full.address[1], "nosize_port": nosize.address[1],
             "deniedsize_port": deniedsize.address[1], "root": root, "entry": ENTRY,
             "cafile": cert, "users": {u: p for u, (p, _) in USERS.items()}}
    write_state(folder, state)
    import threading
    threading.Thread(target=plain.serve_forever, daemon=True).start()  # every server above: one event loop
    live_until_stopped()


if __name__ == "__main__":
    main(serve, __doc__)
