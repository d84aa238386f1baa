#!/usr/bin/python3
"""Local FTP servers for the tests: a plain one, one without MLSD and one with explicit TLS, on free ports of 127.0.0.1.

  ftp_server.py start DIR   start them in the background; DIR/state.json names ports, users and files
  ftp_server.py stop DIR    stop them
"""
import json
import os
import signal
import subprocess
import sys
import time

USERS = {"escritor": ("clave-escritor", "elradfmwMT"), "lector": ("clave-lector", "elr")}


def make_certificate(folder):
    cert = os.path.join(folder, "cert.pem")
    key = os.path.join(folder, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                    "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                    "-keyout", key, "-out", cert], check=True, capture_output=True)
    return cert, key


def serve(folder):
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler, TLS_FTPHandler
    from pyftpdlib.servers import FTPServer

    root = os.path.join(folder, "root")
    os.makedirs(root, exist_ok=True)
    cert, key = make_certificate(folder)
    auth = DummyAuthorizer()
    for user, (password, perm) in USERS.items():
        auth.add_user(user, password, root, perm=perm)

    class Plain(FTPHandler):
        authorizer = auth
        auth_failed_timeout = 0  # tests try wrong passwords; no need to wait
        banner = "zentora test server"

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

    class Older(Plain):  # a server without MLSD: listings come from LIST
        proto_cmds = {k: v for k, v in FTPHandler.proto_cmds.items() if k not in ("MLSD", "MLST")}

    plain = FTPServer(("127.0.0.1", 0), Plain)
    older = FTPServer(("127.0.0.1", 0), Older)
    tls = FTPServer(("127.0.0.1", 0), Tls)
    state = {"pid": os.getpid(), "port": plain.address[1], "tls_port": tls.address[1], "list_port": older.address[1], "root": root,
             "cafile": cert, "users": {u: p for u, (p, _) in USERS.items()}}
    tmp = os.path.join(folder, "state.json.tmp")
    with open(tmp, "w") as f:
        json.dump(state, f)
    os.rename(tmp, os.path.join(folder, "state.json"))
    plain.serve_forever()


def start(folder):
    os.makedirs(folder, exist_ok=True)
    stop(folder)
    state = os.path.join(folder, "state.json")
    log = open(os.path.join(folder, "server.log"), "w")
    subprocess.Popen([sys.executable, os.path.abspath(__file__), "serve", folder], stdout=log, stderr=log,
                     stdin=subprocess.DEVNULL, start_new_session=True)
    for _ in range(200):
        if os.path.exists(state):
            return 0
        time.sleep(0.05)
    print("the FTP server did not start; see", log.name, file=sys.stderr)
    return 1


def ours(pid, folder):
    # A stale state file may name a process id the system has given to another program since.
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            args = f.read().split(b"\0")
    except OSError:
        return False
    return b"serve" in args and os.fsencode(folder) in args and any(a.endswith(b"ftp_server.py") for a in args)


def stop(folder):
    state = os.path.join(folder, "state.json")
    try:
        with open(state) as f:
            pid = int(json.load(f)["pid"])
        os.remove(state)
        if ours(pid, folder):
            os.kill(pid, signal.SIGTERM)
    except (OSError, ValueError, KeyError, TypeError):
        pass
    return 0


if __name__ == "__main__":
    action, folder = sys.argv[1], os.path.abspath(sys.argv[2])
    sys.exit({"start": start, "stop": stop, "serve": lambda d: serve(d) or 0}[action](folder))
