"""What the local test servers share: a free port, a certificate made at start, atomic state files, and
start/stop of a server process in its own session that lives at most an hour.

A server script calls main(serve, __doc__): "start STATE_DIR" runs serve(STATE_DIR) in the background and
returns once serve has written STATE_DIR/state.json (with "pid"); "stop STATE_DIR" ends it.
"""
import json, os, signal, socket, subprocess, sys, time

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


def write_state(state, info):
    write_atomically(os.path.join(state, "state.json"), json.dumps(dict(info, pid=os.getpid())).encode())


def live_until_stopped():
    """Sleeps for the server's lifetime; a SIGTERM from stop() ends it early, through the caller's finally."""
    signal.signal(signal.SIGTERM, lambda *a: (_ for _ in ()).throw(SystemExit(0)))
    time.sleep(LIFETIME)


def start(state, serve):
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


def ours(pid, state):
    # A stale state file may name a process id the system has given to another program since: ours was
    # started with this state folder among its arguments.
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            args = f.read().split(b"\0")
        cwd = os.readlink("/proc/%d/cwd" % pid)
    except OSError:
        return False
    state = os.path.abspath(state)
    return any(a and os.path.normpath(os.path.join(cwd, os.fsdecode(a))) == state for a in args)


def stop(state):
    path = os.path.join(state, "state.json")
    if os.path.exists(path):
        try:
            pid = json.load(open(path)).get("pid")
            if pid and ours(pid, state):
                os.kill(pid, signal.SIGTERM)
        except (ProcessLookupError, ValueError, AttributeError):
            pass
        os.remove(path)
    return 0


def main(serve, doc):
    if len(sys.argv) != 3 or sys.argv[1] not in ("start", "stop"):
        sys.exit(doc)
    state = os.path.abspath(sys.argv[2])  # servers change folder (vsftpd: its root) and read paths from state
    sys.exit(start(state, serve) if sys.argv[1] == "start" else stop(state))
