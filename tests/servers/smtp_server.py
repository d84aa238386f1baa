#!/usr/bin/python3
"""Local SMTP servers for the tests, on 127.0.0.1 only: plain, STARTTLS and implicit TLS, one login.

  smtp_server.py start STATE_DIR   starts them in the background and returns once they answer
  smtp_server.py stop STATE_DIR    stops them

STATE_DIR/state.json names the ports, the login, the CA certificate (made at start) and the spool folder,
where every accepted message is kept as NAME.eml with NAME.json (envelope, TLS, login, client port).
Addresses that start with "rechazado" are refused at RCPT. The servers stop by themselves after an hour.
"""
import asyncio, json, os, signal, socket, subprocess, sys, time, uuid

USER, PASSWORD = "prueba", "clave-smtp"
LIFETIME = 3600


def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def make_certificate(state):
    key, crt = os.path.join(state, "server.key"), os.path.join(state, "ca.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                    "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1",
                    "-keyout", key, "-out", crt], check=True, capture_output=True)
    return key, crt


def write_atomically(path, data):
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.rename(tmp, path)


def serve(state):
    import ssl
    from aiosmtpd.controller import Controller
    from aiosmtpd.smtp import AuthResult, LoginPassword

    key, crt = make_certificate(state)
    ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    ctx.load_cert_chain(crt, key)
    spool = os.path.join(state, "spool")
    os.makedirs(spool, exist_ok=True)

    class Handler:
        def __init__(self, kind):
            self.kind = kind

        async def handle_RCPT(self, server, session, envelope, address, options):
            if address.lower().startswith("rechazado"):
                return "550 5.1.1 No such user"
            envelope.rcpt_tos.append(address)
            return "250 OK"

        async def handle_DATA(self, server, session, envelope):
            name = uuid.uuid4().hex
            meta = {"server": self.kind, "mail_from": envelope.mail_from, "rcpt_tos": envelope.rcpt_tos,
                    "tls": session.ssl is not None or self.kind == "smtps", "login": session.authenticated and USER or "",
                    "client_port": session.peer[1]}
            write_atomically(os.path.join(spool, name + ".eml"), envelope.original_content)
            write_atomically(os.path.join(spool, name + ".json"), json.dumps(meta).encode())
            return "250 OK queued as " + name

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = isinstance(auth_data, LoginPassword) and auth_data.login == USER.encode() \
            and auth_data.password == PASSWORD.encode()
        return AuthResult(success=ok, handled=False)

    ports = {"plain": free_port(), "starttls": free_port(), "smtps": free_port()}
    common = dict(hostname="127.0.0.1", authenticator=authenticator, auth_required=False,
                  data_size_limit=64 * 1024 * 1024)
    servers = [
        Controller(Handler("plain"), port=ports["plain"], auth_require_tls=False, **common),
        Controller(Handler("starttls"), port=ports["starttls"], tls_context=ctx, require_starttls=True,
                   auth_require_tls=True, **common),
        Controller(Handler("smtps"), port=ports["smtps"], ssl_context=ctx, auth_require_tls=False, **common),
    ]
    for s in servers:
        s.start()
    state_json = dict(ports, user=USER, password=PASSWORD, ca=crt, spool=spool, pid=os.getpid())
    write_atomically(os.path.join(state, "state.json"), json.dumps(state_json).encode())
    signal.signal(signal.SIGTERM, lambda *a: (_ for _ in ()).throw(SystemExit(0)))
    try:
        time.sleep(LIFETIME)
    finally:
        for s in servers:
            s.stop()


def start(state):
    os.makedirs(state, exist_ok=True)
    stop(state)
    pid = os.fork()
    if pid == 0:
        os.setsid()
        log = os.open(os.path.join(state, "server.log"), os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
        devnull = os.open(os.devnull, os.O_RDONLY)
        os.dup2(devnull, 0)
        os.dup2(log, 1)
        os.dup2(log, 2)
        code = 0
        try:
            serve(state)
        except SystemExit:
            pass
        except BaseException:
            import traceback
            traceback.print_exc()
            code = 1
        finally:
            sys.stderr.flush()
            os._exit(code)
    path = os.path.join(state, "state.json")
    for _ in range(300):
        if os.path.exists(path):
            return 0
        if os.waitpid(pid, os.WNOHANG)[0] == pid:
            break
        time.sleep(0.1)
    sys.stderr.write(open(os.path.join(state, "server.log")).read())
    return 1


def stop(state):
    path = os.path.join(state, "state.json")
    if os.path.exists(path):
        try:
            os.kill(json.load(open(path))["pid"], signal.SIGTERM)
        except (ProcessLookupError, ValueError, KeyError):
            pass
        os.remove(path)
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in ("start", "stop"):
        sys.exit(__doc__)
    sys.exit(start(sys.argv[2]) if sys.argv[1] == "start" else stop(sys.argv[2]))
