#!/usr/bin/python3
"""Local SMTP servers for the tests, on 127.0.0.1 only: plain, STARTTLS and implicit TLS, one login.

  smtp_server.py start STATE_DIR   starts them in the background and returns once they answer
  smtp_server.py stop STATE_DIR    stops them

STATE_DIR/state.json names the ports, the login, the CA certificate (made at start) and the spool folder,
where every accepted message is kept as NAME.eml with NAME.json (envelope, TLS, login, client port).
Addresses that start with "rechazado" are refused at RCPT. The servers stop by themselves after an hour.
"""
import json, os, sys, uuid

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from serverfixture import free_port, live_until_stopped, main, make_certificate, write_atomically, write_state  # noqa: E402

USER, PASSWORD = "prueba", "clave-smtp"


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
    write_state(state, dict(ports, user=USER, password=PASSWORD, ca=crt, spool=spool))
    try:
        live_until_stopped()
    finally:
        for s in servers:
            s.stop()


if __name__ == "__main__":
    main(serve, __doc__)
